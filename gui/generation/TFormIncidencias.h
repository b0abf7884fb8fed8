#pragma once
// The incidents list shown after a run that recorded any: the rows of the
// incidents table, in the order of their assignment, in a one-column grid.

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>
#include <vector>

#include "core/generation/GenerationHost.h"

class QTableView;

namespace vestrado {

class IncidentsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit IncidentsModel(std::vector<Incident> rows, QObject* parent = nullptr)
      : QAbstractTableModel(parent), rows_(std::move(rows)) {}
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<Incident> rows_;
};

class TFormIncidencias : public QDialog {
  Q_OBJECT
 public:
  // print: the print command on the list; without one "Imprimir" is disabled.
  TFormIncidencias(std::vector<Incident> rows, std::function<bool()> print, QWidget* parent = nullptr);

  IncidentsModel& Rows() { return *model_; }
  void BImprimirClick();

 private:
  IncidentsModel* model_;
  std::function<bool()> print_;
};

}  // namespace vestrado
