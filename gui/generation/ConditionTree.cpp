/*
 * Keeps the generation window's condition tree and the generation settings in step. The tree is
 * built from a layout, and options are found by matching each item's data string. Settings are
 * shown by checking one child per option and are read back from the first checked child. A toggle
 * handler enforces the single choice. Signal blockers surround programmatic changes, so those
 * changes emit no item-change signals.
 */
#include "gui/generation/ConditionTree.h"

#include <QSignalBlocker>
#include <QTreeWidget>

#include "core/generation/GenerationOptions.h"
#include "gui/common/Text.h"

namespace vestrado {
namespace {

void SetChecked(QTreeWidgetItem& option, int child) {
  // A child index outside the range, such as -1, leaves every child unchecked.
  for (int i = 0; i < option.childCount(); ++i) {
    option.child(i)->setCheckState(0, i == child ? Qt::Checked : Qt::Unchecked);
  }
}

void SetImage(QTreeWidgetItem& item, int image) { item.setData(0, TreeImageRole, image); }

}  // namespace

std::vector<TreeLayoutNode> BuiltInTreeLayout() {
  std::vector<TreeLayoutNode> nodes;
  for (int i = 0; i < GenerationOptionCount; ++i) {
    const OptionDescription& d = DescribeOption(i);
    // Built-in nodes use the option's data string as both caption and data, and each choice's
    // Spanish text as both, so FindOptionItem matches them as it matches a loaded layout.
    TreeLayoutNode node{std::string(d.dataString), std::string(d.dataString), 0, {}};
    for (int c = 0; c < d.childCount; ++c) {
      const std::string caption(d.children[c].spanish);
      node.children.push_back({caption, caption, OptionImageIndex(d.option, c), {}});
    }
    nodes.push_back(std::move(node));
  }
  return nodes;
}

void FillConditionTree(QTreeWidget& tree, const std::vector<TreeLayoutNode>& layout) {
  const QSignalBlocker block(tree);
  tree.clear();
  for (const TreeLayoutNode& node : layout) {
    auto* item = new QTreeWidgetItem(&tree, QStringList(FromAnsi(node.caption)));
    item->setData(0, TreeDataRole, FromAnsi(node.data));
    SetImage(*item, node.image);
    // Option items are only enabled, so they can be neither checked nor selected; only children
    // carry check boxes.
    item->setFlags(Qt::ItemIsEnabled);
    for (const TreeLayoutNode& c : node.children) {
      auto* child = new QTreeWidgetItem(item, QStringList(FromAnsi(c.caption)));
      child->setData(0, TreeDataRole, FromAnsi(c.data));
      SetImage(*child, c.image);
      child->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
      child->setCheckState(0, Qt::Unchecked);
    }
  }
  tree.expandAll();
}

QTreeWidgetItem* FindOptionItem(QTreeWidget& tree, GenerationOption option) {
  // Walks every item, options and children alike, in tree order.
  for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it) {
    const auto found = OptionByDataString(ToAnsi((*it)->data(0, TreeDataRole).toString()));
    if (found && *found == option) return *it;
  }
  return nullptr;
}

void ShowOptionsInTree(QTreeWidget& tree, const GenerationSettings& settings, const UserInterface& ui) {
  const QSignalBlocker block(tree);
  for (int i = 0; i < GenerationOptionCount; ++i) {
    const OptionDescription& d = DescribeOption(i);
    QTreeWidgetItem* item = FindOptionItem(tree, d.option);
    if (item == nullptr) continue;
    item->setText(0, FromAnsi(ui.LangText(d.captionKey, d.dataString)));
    for (int c = 0; c < d.childCount && c < item->childCount(); ++c) {
      // A choice without a key keeps its current caption.
      if (d.children[c].key.empty()) continue;
      item->child(c)->setText(0, FromAnsi(ui.LangText(d.children[c].key, d.children[c].spanish)));
    }
    const int checked = CheckedOptionChild(settings, d.option);
    SetChecked(*item, checked);
    SetImage(*item, OptionImageIndex(d.option, checked));
  }
}

void ReadOptionsFromTree(QTreeWidget& tree, GenerationSettings& settings, bool movingMode, int halfHourMode) {
  tree.expandAll();
  for (int i = 0; i < GenerationOptionCount; ++i) {
    const OptionDescription& d = DescribeOption(i);
    QTreeWidgetItem* item = FindOptionItem(tree, d.option);
    if (item != nullptr) {
      for (int c = 0; c < item->childCount(); ++c) {
        if (item->child(c)->checkState(0) != Qt::Checked) continue;
        ApplyOptionChild(settings, d.option, c, movingMode);
        break;
      }
    }
    // Applied after the tree is read, so it overrides whatever child was checked.
    if (d.option == GenerationOption::HalfHourSessions && halfHourMode == 0) {
      settings.HalfHourSessions = false;
      if (item != nullptr && item->childCount() > 0) {
        const QSignalBlocker block(tree);
        SetChecked(*item, 0);
        SetImage(*item, 0);
      }
    }
  }
}

void ConditionChildToggled(QTreeWidgetItem& child) {
  QTreeWidgetItem* option = child.parent();
  // An uncheck changes nothing, so an option can be left with no checked child.
  if (option == nullptr || child.checkState(0) != Qt::Checked) return;
  // Blocks the tree's signals, so unchecking the siblings raises no change signals.
  const QSignalBlocker block(child.treeWidget());
  for (int i = 0; i < option->childCount(); ++i) {
    if (option->child(i) != &child) option->child(i)->setCheckState(0, Qt::Unchecked);
  }
  SetImage(*option, child.data(0, TreeImageRole).toInt());
}

}  // namespace vestrado
