#pragma once
// The editor of a code that a list backs: the code can be typed into the
// field, or the button beside it opens a dialog that lists the rows the
// code may come from (the code and its other fields) under a search box;
// the row chosen there, by a double click or OK, puts its code into the
// field.

#include <QWidget>
#include <functional>

#include "gui/common/ListSearchDialog.h"

class QDialog;
class QLineEdit;
class QToolButton;

namespace vestrado {

class LookupComboDlg : public QWidget {
  Q_OBJECT
 public:
  // name is the editor's object name; the button and the dialog are named
  // after it with "Button" and "Dialog".
  LookupComboDlg(const QString& name, QWidget* parent);

  QLineEdit* Edit() const { return edit_; }
  QToolButton* Button() const { return button_; }
  QString Text() const;
  void SetText(const QString& text);
  // The dialog's caption, also the hint of the editor.
  void SetCaption(const QString& caption);
  QString Caption() const { return caption_; }

  // The rows listed, asked for each time the dialog opens.
  std::function<CodeList()> Rows;
  // Shows the dialog modally and returns its result; the window that owns
  // the editor may route it through its own runner.
  std::function<int(QDialog&)> RunDialog;
  void OpenDialog();

 signals:
  // A row was chosen in the dialog (its code is in the field).
  void Chosen();
  // The field was left or Return pressed in it.
  void Left();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edit_ = nullptr;
  QToolButton* button_ = nullptr;
  QString caption_;
};

}  // namespace vestrado
