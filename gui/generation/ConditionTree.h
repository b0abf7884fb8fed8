#pragma once
// The condition tree of the generation window: one item per option, found
// by its data string, with one check-box child per choice; the first checked
// child gives the option's values. Images are kept as item data (the
// option's image follows its chosen child).

#include <vector>

#include "core/base/UserInterface.h"
#include "core/generation/GenerationOptions.h"
#include "core/generation/GenerationSettings.h"
#include "gui/generation/ConditionTreeLayout.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace vestrado {

constexpr int TreeDataRole = 0x0100;       // Qt::UserRole: the data string (QString)
constexpr int TreeImageRole = 0x0100 + 1;  // the image index (int)

// The window's own tree, shown until a layout is loaded: all ten options.
std::vector<TreeLayoutNode> BuiltInTreeLayout();

// Replaces the tree's items by the layout's.
void FillConditionTree(QTreeWidget& tree, const std::vector<TreeLayoutNode>& layout);

// The option item whose data string is the option's (without regard to
// case; the first in the tree's order), or nothing.
QTreeWidgetItem* FindOptionItem(QTreeWidget& tree, GenerationOption option);

// Translates the captions of the options found and checks, for each, the
// child that matches the current values; options missing from the tree are
// skipped.
void ShowOptionsInTree(QTreeWidget& tree, const GenerationSettings& settings, const UserInterface& ui);

// Reads the first checked child of every option found into settings; an
// option without a checked child, or missing, keeps its values. Without
// half-hour mode the half-hour sessions are off and shown so.
void ReadOptionsFromTree(QTreeWidget& tree, GenerationSettings& settings, bool movingMode, int halfHourMode);

// A child was toggled: a checked child unchecks its siblings (one choice per
// option) and gives its option its image.
void ConditionChildToggled(QTreeWidgetItem& child);

}  // namespace vestrado
