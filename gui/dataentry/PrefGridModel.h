#pragma once
// The preference editor's grid as an item model: one row per hour of the
// day, two columns per day (first and second half-hour), each cell the shown
// availability code with its colours.

#include <QAbstractTableModel>
#include <QColor>

namespace vestrado {

class Model;
class PreferenceGrid;
class UserInterface;

// Background and text colours of a code ('.' for anything unknown).
QColor PrefCellBackground(char code);
QColor PrefCellText(char code);

class PrefGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int Columns = 14;  // seven days of two half-hours

  PrefGridModel(const Model& model, PreferenceGrid& grid, UserInterface& ui, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A text that does not begin with an availability code is refused with a beep.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // The grid changed as a whole (reloaded, cut, pasted).
  void Refresh();

 private:
  const Model& model_;
  PreferenceGrid& grid_;
  UserInterface& ui_;
  int rows_ = 0;
};

}  // namespace vestrado
