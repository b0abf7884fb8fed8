#pragma once
// A dialog that lists rows of codes with their other fields under a search
// box: typing goes to the first row whose code (the first column) begins
// with the text. OK or a double click (result 1) takes the current row,
// Cancelar (2) nothing.

#include <QDialog>
#include <QStringList>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vestrado {

// The rows a list dialog shows, the code first in each, and the titles of
// its columns.
struct CodeList {
  QStringList titles;
  std::vector<QStringList> rows;
};

class TListSearchDialog : public QDialog {
  Q_OBJECT
 public:
  TListSearchDialog(const QString& name, const QString& caption, const CodeList& list, int currentRow,
                    QWidget* parent);
  void reject() override { done(2); }

  // The row chosen, -1 for none; its code, empty for none.
  int ChosenRow() const;
  QString ChosenCode() const;
  // Goes to the first row whose code begins with text (letter case ignored).
  void Search(const QString& text);

  QLineEdit* EdBuscar = nullptr;
  QTableWidget* GridBuscar = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;
};

}  // namespace vestrado
