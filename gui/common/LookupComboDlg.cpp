/*
 * Builds the lookup editor as a line edit with a "..." tool button beside it. The button, F4 or
 * Alt+Down in the field open a search dialog over the rows that Rows gives. A row chosen there
 * replaces the field's text and emits Chosen. Leaving the field, or pressing Return in it, emits
 * Left through editingFinished.
 */
#include "gui/common/LookupComboDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace vestrado {

LookupComboDlg::LookupComboDlg(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(1);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(name + QStringLiteral("Edit"));
  line->addWidget(edit_, 1);
  button_ = new QToolButton(this);
  button_->setObjectName(name + QStringLiteral("Button"));
  button_->setText(QStringLiteral("..."));
  // The button leaves the focus in the field, as a drop-down button does.
  button_->setFocusPolicy(Qt::NoFocus);
  line->addWidget(button_);
  // Focus given to the whole widget goes to the field.
  setFocusProxy(edit_);
  edit_->installEventFilter(this);
  connect(button_, &QToolButton::clicked, this, &LookupComboDlg::OpenDialog);
  connect(edit_, &QLineEdit::editingFinished, this, &LookupComboDlg::Left);
}

bool LookupComboDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // These two keys are consumed; every other key reaches the field.
    if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier)) {
      OpenDialog();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QString LookupComboDlg::Text() const { return edit_->text(); }

void LookupComboDlg::SetText(const QString& text) { edit_->setText(text); }

void LookupComboDlg::SetCaption(const QString& caption) {
  caption_ = caption;
  setToolTip(caption);
}

void LookupComboDlg::OpenDialog() {
  // Without Rows the dialog lists nothing.
  const CodeList list = Rows ? Rows() : CodeList{};
  // The dialog opens on the row of the code in the field.
  int current = -1;
  const QString code = Text().trimmed();
  // Looks for the first row whose first field equals the trimmed text, ignoring case: " ab " opens
  // on a row "AB". An empty field opens on no row.
  for (int r = 0; r < static_cast<int>(list.rows.size()) && !code.isEmpty(); ++r) {
    const QStringList& row = list.rows[static_cast<std::size_t>(r)];
    if (!row.isEmpty() && row.front().compare(code, Qt::CaseInsensitive) == 0) {
      current = r;
      break;
    }
  }
  TListSearchDialog dialog(objectName() + QStringLiteral("Dialog"), caption_, list, current, this);
  const int result = RunDialog ? RunDialog(dialog) : dialog.exec();
  // If the dialog was cancelled, or OK was pressed with no row current, the field keeps its text
  // and Chosen is not emitted.
  if (result != 1 || dialog.ChosenRow() < 0) return;
  edit_->setText(dialog.ChosenCode());
  // Focus goes back to the field so that typing continues there.
  edit_->setFocus();
  emit Chosen();
}

}  // namespace vestrado

#include "moc_LookupComboDlg.cpp"
