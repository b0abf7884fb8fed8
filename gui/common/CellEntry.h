#pragma once
// One way for every grid cell editor of a stored value to take it. Each key
// and paste is judged by the editor's guard (StoredText.h), which refuses
// what the field cannot hold and keeps the text as it was. A key that
// confirms the cell (Return, Enter, Tab, Shift+Tab) commits it only when
// the whole value can be stored: otherwise the message says why and the
// editor stays open with the text, to be corrected or given up with Escape,
// which leaves the stored value. The focus that a refusal's message takes
// neither commits the editor nor closes it.

#include <QString>
#include <functional>
#include <optional>
#include <string>

class QEvent;
class QModelIndex;
class QWidget;

namespace vestrado {

class UserInterface;

// Remembers the cell an editor was made for (from createEditor).
void MarkCellEditor(QWidget& editor, const QModelIndex& index);
// The cell it was made for (invalid when none, or gone).
QModelIndex CellOfEditor(const QWidget& editor);

// The text an editor holds: a line edit's, an editable drop-down's, a
// lookup's field.
QString CellEditorText(const QWidget& editor);

// Why a whole value cannot be stored in the cell (empty when it can).
using CellRefusal = std::function<std::string(const QModelIndex& cell, const QString& text)>;

// The delegate's part in its event filter, before its own handling: a
// value means the filter returns it at once (the event stops, or goes to
// the editor alone); none means the delegate handles the event as usual.
std::optional<bool> HoldCellEntry(QWidget& editor, const QEvent& event, UserInterface* ui,
                                  const CellRefusal& refusal);

}  // namespace vestrado
