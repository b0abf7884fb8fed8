#pragma once
// The weights dialog: edits the weight profiles of the advanced search, the
// rows of the weights table, with a navigator that also adds and deletes
// rows. Every control writes its field of the current row; moving to
// another row or closing posts the edit.

#include <QDialog>
#include <array>

class QLineEdit;
class QSpinBox;
class QToolButton;

namespace vestrado {

class UserInterface;
namespace dbf {
class Table;
}

class TFormConfGenAv2 : public QDialog {
  Q_OBJECT
 public:
  // The table must be open.
  TFormConfGenAv2(dbf::Table& table, QWidget* parent = nullptr, UserInterface* ui = nullptr);

  static constexpr int OkResult = 1;
  // Navigator buttons.
  enum Nav { First, Prior, Next, Last, InsertRow, DeleteRow };

  void Navigate(Nav what);
  void BOKClick();
  // Shows the current row in the controls.
  void ShowRow();

 public slots:
  void done(int result) override;

 private:
  void WriteField(const char* field, int value);
  void WriteDescription();
  bool BeginEdit();

  dbf::Table& table_;
  UserInterface* ui_;
  bool showing_ = false;
  QLineEdit* description_ = nullptr;
  std::array<QSpinBox*, 5> spins_{};
  std::array<QToolButton*, 6> navigator_{};
};

}  // namespace vestrado
