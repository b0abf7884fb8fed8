/*
 * Lets a grid cell editor carry the cell it was made for, as a persistent index in a widget
 * property, and reads its text back whatever kind of editor it is. A delegate's event filter calls
 * HoldCellEntry. It intercepts confirming keys, asks the refusal function about the whole text,
 * and shows the reason through the user interface when there is one.
 */
#include "gui/common/CellEntry.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QWidget>

#include "gui/common/LookupComboDlg.h"
#include "gui/common/StoredText.h"

namespace vestrado {
namespace {

// MarkCellEditor stores the index under this property and CellOfEditor reads it back. A persistent
// index follows moved rows and turns invalid when its row is removed.
constexpr char CellProperty[] = "vestradoCell";

bool ConfirmKey(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    // Ctrl or Alt with one of these keys does not confirm the cell, so such shortcuts pass on
    // unhandled.
    case Qt::Key_Backtab: return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    default: return false;
  }
}

}  // namespace

void MarkCellEditor(QWidget& editor, const QModelIndex& index) {
  editor.setProperty(CellProperty, QVariant::fromValue(QPersistentModelIndex(index)));
}

QModelIndex CellOfEditor(const QWidget& editor) {
  return editor.property(CellProperty).value<QPersistentModelIndex>();
}

QString CellEditorText(const QWidget& editor) {
  if (const auto* lookup = qobject_cast<const LookupComboDlg*>(&editor)) return lookup->Text();
  if (const auto* box = qobject_cast<const QComboBox*>(&editor)) return box->currentText();
  if (const auto* edit = qobject_cast<const QLineEdit*>(&editor)) return edit->text();
  return {};
}

std::optional<bool> HoldCellEntry(QWidget& editor, const QEvent& event, UserInterface* ui,
                                  const CellRefusal& refusal) {
  // The message of a refusal took the focus: the editor waits for it.
  if (event.type() == QEvent::FocusOut && TellingRefusal(editor)) return false;
  if (event.type() != QEvent::KeyPress || !ConfirmKey(static_cast<const QKeyEvent&>(event))) return std::nullopt;
  const QModelIndex cell = CellOfEditor(editor);
  if (!cell.isValid() || !refusal) return std::nullopt;
  const std::string why = refusal(cell, CellEditorText(editor));
  // An empty reason leaves the delegate to commit as usual. A reason returns true, which swallows
  // the key and keeps the editor open, even when there is no UI to tell it.
  if (why.empty()) return std::nullopt;
  if (ui != nullptr) TellRefusal(editor, *ui, why);
  return true;
}

}  // namespace vestrado
