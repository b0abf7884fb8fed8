#include "gui/dataentry/CodeLookupDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "gui/common/DbfTableModel.h"
#include "gui/common/LookupComboDlg.h"

namespace vestrado {

CodeLookupDelegate::CodeLookupDelegate(DataGrid& grid, Model& model, UserInterface& ui,
                                       std::map<std::string, Column> columns)
    : DataGridDelegate(grid), grid_(grid), model_(model), ui_(ui), columns_(std::move(columns)) {}

const CodeLookupDelegate::Column* CodeLookupDelegate::ColumnOf(const QModelIndex& index) const {
  const auto found = columns_.find(grid_.Model()->FieldName(index.column()));
  return found == columns_.end() ? nullptr : &found->second;
}

QWidget* CodeLookupDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  const Column* column = ColumnOf(index);
  if (column == nullptr) return DataGridDelegate::createEditor(parent, option, index);
  auto* self = const_cast<CodeLookupDelegate*>(this);
  LookupComboDlg* lookup = NewCodeLookup(column->editorName, model_, ui_, column->kind, false, parent);
  MarkCellEditor(*lookup, index);
  lookup->setAutoFillBackground(true);
  lookup->RunDialog = RunDialog;
  // The focus reaches the field, not the lookup the view knows as the
  // editor: the field's leaving is handled as the editor's.
  lookup->Edit()->installEventFilter(self);
  // A code chosen in the list is written as a typed one ended by Return.
  connect(lookup, &LookupComboDlg::Chosen, self, [self, lookup] {
    emit self->commitData(lookup);
    emit self->closeEditor(lookup, QAbstractItemDelegate::NoHint);
  });
  return lookup;
}

void CodeLookupDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* lookup = qobject_cast<LookupComboDlg*>(editor)) {
    lookup->SetText(index.data(Qt::EditRole).toString());
    lookup->Edit()->selectAll();
    return;
  }
  DataGridDelegate::setEditorData(editor, index);
}

void CodeLookupDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* lookup = qobject_cast<LookupComboDlg*>(editor)) {
    model->setData(index, lookup->Text(), Qt::EditRole);
    return;
  }
  DataGridDelegate::setModelData(editor, model, index);
}

void CodeLookupDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
  auto* lookup = qobject_cast<LookupComboDlg*>(editor);
  if (lookup == nullptr) return DataGridDelegate::updateEditorGeometry(editor, option, index);
  // The button stands beyond the cell, as a drop-down's does, so that the
  // narrow code columns keep their whole width for the code.
  QRect rect = option.rect;
  rect.setWidth(rect.width() + lookup->Button()->sizeHint().width());
  editor->setGeometry(rect);
}

void CodeLookupDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  // A closed editor's field says nothing more to the view, even while it
  // waits to be deleted.
  if (auto* lookup = qobject_cast<LookupComboDlg*>(editor)) {
    lookup->Edit()->removeEventFilter(const_cast<CodeLookupDelegate*>(this));
  }
  DataGridDelegate::destroyEditor(editor, index);
}

bool CodeLookupDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(object);
  auto* lookup = edit == nullptr ? nullptr : qobject_cast<LookupComboDlg*>(edit->parentWidget());
  if (lookup == nullptr || lookup->Edit() != edit) return DataGridDelegate::eventFilter(object, event);
  if (event->type() == QEvent::KeyPress && grid_.HalfKey() && IsDoubleQuoteKey(*static_cast<QKeyEvent*>(event))) {
    edit->insert(QString(QChar(0xBD)));
    return true;
  }
  // A code that cannot be stored is not taken by the key that confirms it.
  if (event->type() == QEvent::KeyPress) {
    if (const auto held = HoldCellEntry(*lookup, *event, &ui_, Refusal())) return *held;
  }
  // The keys the field leaves pass on to the lookup, where the view meets
  // them; the focus leaves the field alone, so its leaving is the lookup's
  // (the list dialog, a child of the lookup, is no leaving).
  if (event->type() == QEvent::FocusOut) return DataGridDelegate::eventFilter(lookup, event);
  return false;
}

}  // namespace vestrado

#include "moc_CodeLookupDelegate.cpp"
