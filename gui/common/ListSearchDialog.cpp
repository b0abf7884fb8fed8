/*
 * Builds a dialog from a CodeList: a search box above a read-only grid with one row per listed
 * row, and OK and Cancel buttons below. Typing in the box makes current the first row whose
 * first-column text begins with what was typed. OK and a double click end the dialog with 1;
 * Cancel and reject end it with 2. After exec returns, ChosenRow and ChosenCode read the grid's
 * current row.
 */
#include "gui/common/ListSearchDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vestrado {

TListSearchDialog::TListSearchDialog(const QString& name, const QString& caption, const CodeList& list,
                                     int currentRow, QWidget* parent)
    : QDialog(parent) {
  setObjectName(name);
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  EdBuscar = new QLineEdit(this);
  EdBuscar->setObjectName(QStringLiteral("EdBuscar"));
  layout->addWidget(EdBuscar);
  const int rows = static_cast<int>(list.rows.size());
  GridBuscar = new QTableWidget(rows, static_cast<int>(list.titles.size()), this);
  GridBuscar->setObjectName(QStringLiteral("GridBuscar"));
  // Cells cannot be edited and whole rows are selected one at a time, so the current row is the
  // choice.
  GridBuscar->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridBuscar->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridBuscar->setSelectionMode(QAbstractItemView::SingleSelection);
  GridBuscar->verticalHeader()->hide();
  GridBuscar->setHorizontalHeaderLabels(list.titles);
  // Each row fills at most one cell per title. Fields beyond the titles are dropped, and a row
  // with fewer fields leaves its last cells without items.
  for (int r = 0; r < rows; ++r) {
    const QStringList& fields = list.rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < fields.size() && c < GridBuscar->columnCount(); ++c) {
      GridBuscar->setItem(r, c, new QTableWidgetItem(fields[c]));
    }
  }
  layout->addWidget(GridBuscar);
  // The buttons of the program's messages, in the words of its language.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  BOK = buttons->button(QDialogButtonBox::Ok);
  BOK->setObjectName(QStringLiteral("BOK"));
  // As the default button, OK is the one that Return presses.
  BOK->setDefault(true);
  BCancelar = buttons->button(QDialogButtonBox::Cancel);
  BCancelar->setObjectName(QStringLiteral("BCancelar"));
  layout->addWidget(buttons);
  connect(BOK, &QPushButton::clicked, this, [this] { done(1); });
  connect(BCancelar, &QPushButton::clicked, this, [this] { done(2); });
  // textEdited fires only on the user's typing, so setText on the box starts no search.
  connect(EdBuscar, &QLineEdit::textEdited, this, &TListSearchDialog::Search);
  connect(GridBuscar, &QTableWidget::cellDoubleClicked, this, [this] { done(1); });
  // Only a row inside the list is made current here; -1 or a row past the end sets none.
  if (currentRow >= 0 && currentRow < rows) GridBuscar->setCurrentCell(currentRow, 0);
  resize(420, 360);
}

int TListSearchDialog::ChosenRow() const { return GridBuscar->currentRow(); }

QString TListSearchDialog::ChosenCode() const {
  // A row with no item in its first column, as a row with no fields has, gives an empty code, the
  // same as no row.
  const QTableWidgetItem* code = ChosenRow() >= 0 ? GridBuscar->item(ChosenRow(), 0) : nullptr;
  return code != nullptr ? code->text() : QString();
}

// Scans from the top and stops at the first match. With codes "AC", "ABX", "AB", typing "ab" goes
// to row 1. Empty text matches the first row that has a code, and text that matches nothing leaves
// the current row where it was.
void TListSearchDialog::Search(const QString& text) {
  for (int r = 0; r < GridBuscar->rowCount(); ++r) {
    const QTableWidgetItem* code = GridBuscar->item(r, 0);
    if (code != nullptr && code->text().startsWith(text, Qt::CaseInsensitive)) {
      GridBuscar->setCurrentCell(r, 0);
      return;
    }
  }
}

}  // namespace vestrado

#include "moc_ListSearchDialog.cpp"
