#pragma once
// The find and replace dialog of the data window: it searches the selected
// column of the window's current grid for a text, row by row from the row
// after the current one, forwards or backwards, and replaces the text found
// inside the column's value, in the current row or in it and
// every following row that holds it (asking first when more than one row
// would change). Closing it only hides it; it lives as long as the window.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "core/dbf/Table.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vestrado {

class DataGrid;
class UserInterface;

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
  // The value with the text sought replaced by the replacement: the whole
  // value under "Palabra completa", else every place it occurs.
  QString Replaced(const QString& value) const;
  // Replaces the text in those rows that hold it, through the grid, once
  // every new value was found to fit its field and, for more than one row,
  // the user agreed; the count is asked, a refusal or no row to change is
  // told. True when a row changed.
  bool ReplaceRows(const Target& t, const std::string& field, const std::vector<dbf::Bookmark>& marks);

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
