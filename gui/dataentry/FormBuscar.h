#pragma once
// The find and replace dialog of the data window: it searches the selected
// column of the window's current grid for a text, row by row from the row
// after the current one, forwards or backwards, and replaces the column's
// value in the found row or in every following row that matches. Closing it
// only hides it; it lives as long as the window.

#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vestrado {

class DataGrid;
class UserInterface;
namespace dbf {
class Table;
}

class TFormBuscar : public QDialog {
  Q_OBJECT
 public:
  // The grid and data set the dialog works on, at each use (either may be
  // missing, as on the crosstab page); edited is told of every replacement.
  struct Target {
    DataGrid* grid = nullptr;
    dbf::Table* dataSet = nullptr;
  };
  TFormBuscar(UserInterface& ui, std::function<Target()> target, std::function<void()> edited,
              QWidget* parent = nullptr);

  // True when a matching row was found (the cursor is on it).
  bool FindNext();
  bool Matches(const std::string& value, const std::string& text) const;
  void BBuscaClick();
  void BReemplazarClick();
  void ReemplazaTodo0Click();

  QLineEdit* TextoBuscar() const { return textoBuscar_; }
  QLineEdit* TextoReemplazar() const { return textoReemplazar_; }
  QCheckBox* CBPalabraCompleta() const { return palabraCompleta_; }
  QCheckBox* CBMayoMin() const { return mayoMin_; }
  QRadioButton* Backwards() const { return backwards_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The field of the grid's selected column; empty without one.
  std::string SelectedField(const Target& t) const;
  // Sets the selected field of the current row to the replacement.
  void ReplaceCurrent(const Target& t, const std::string& field);
  // False, after a message naming the range, when the field is a number
  // that the model would not keep as the replacement stands.
  bool ReplacementFits(const std::string& field);

  UserInterface& ui_;
  std::function<Target()> target_;
  std::function<void()> edited_;
  QLineEdit* textoBuscar_ = nullptr;
  QLineEdit* textoReemplazar_ = nullptr;
  QCheckBox* palabraCompleta_ = nullptr;
  QCheckBox* mayoMin_ = nullptr;
  QRadioButton* forwards_ = nullptr;
  QRadioButton* backwards_ = nullptr;
};

}  // namespace vestrado
