/*
 * Shows the warnings recorded during a generation run in a one-column table, with Imprimir and
 * Cerrar buttons. IncidentsModel takes ownership of the rows moved into it and serves each row's
 * TEXTO both as display text and as tooltip. The dialog owns the model through Qt parenting and
 * keeps the optional print callback, which the Imprimir button calls.
 */
#include "gui/generation/TFormIncidencias.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/common/Text.h"

namespace vestrado {

int IncidentsModel::rowCount(const QModelIndex& parent) const {
  // The model is a flat table, so only the invisible root has children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int IncidentsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant IncidentsModel::data(const QModelIndex& index, int role) const {
  // Out-of-range or foreign indexes return an empty QVariant, which views render as nothing.
  if (!index.isValid() || index.column() != 0 || index.row() < 0 || index.row() >= rowCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  // The same text is returned for the tooltip so that a row clipped in the grid can still be read
  // in full.
  return FromAnsi(rows_[static_cast<std::size_t>(index.row())].TEXTO);
}

QVariant IncidentsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return section == 0 ? QVariant(QStringLiteral("Advertencias")) : QVariant();
  // The vertical header numbers rows from 1, so section 0 shows 1.
  return section + 1;
}

TFormIncidencias::TFormIncidencias(std::vector<Incident> rows, std::function<bool()> print, QWidget* parent)
    : QDialog(parent), print_(std::move(print)) {
  setObjectName(QStringLiteral("FormIncidencias"));
  setProperty("helpContext", 1046);
  setWindowTitle(QString::fromUtf8("Incidencias en la generación"));
  auto* main = new QVBoxLayout(this);
  auto* lDurante = new QLabel(QString::fromUtf8("Durante la generación se han producido algunas incidencias"), this);
  lDurante->setObjectName(QStringLiteral("LDurante"));
  main->addWidget(lDurante);

  model_ = new IncidentsModel(std::move(rows), this);
  auto* grid = new QTableView(this);
  grid->setObjectName(QStringLiteral("wwDBGrid1"));
  grid->setModel(model_);
  grid->setWordWrap(true);
  grid->setAlternatingRowColors(true);
  grid->horizontalHeader()->setStretchLastSection(true);
  // Row heights are computed only after setModel, so the wrapped text of long rows gets room.
  grid->resizeRowsToContents();
  grid->setMinimumWidth(600);
  main->addWidget(grid);

  auto* buttons = new QHBoxLayout;
  auto* imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
  imprimir->setObjectName(QStringLiteral("BImprimir"));
  // An empty std::function converts to false, which leaves Imprimir disabled.
  imprimir->setEnabled(static_cast<bool>(print_));
  auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
  cerrar->setObjectName(QStringLiteral("BCerrar"));
  buttons->addStretch();
  buttons->addWidget(imprimir);
  buttons->addWidget(cerrar);
  main->addLayout(buttons);
  connect(imprimir, &QPushButton::clicked, this, &TFormIncidencias::BImprimirClick);
  connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormIncidencias::BImprimirClick() {
  // The bool that print returns is ignored here.
  if (print_) print_();
}

}  // namespace vestrado

#include "moc_TFormIncidencias.cpp"
