/*
 * Presents a PreferenceGrid as a table model: each row is an hour of the model's day and each of
 * the 14 columns is one half-hour. data reads the shown code of a cell, and the two colour
 * functions give that code's background and text colours. setData checks a typed code before the
 * grid stores it. Positions for which PreferenceGrid::CellIndex gives a negative index are blank
 * and cannot be selected or edited. Refresh must be called whenever the grid or the model's hours
 * per day change as a whole.
 */
#include "gui/dataentry/PrefGridModel.h"

#include "core/base/UserInterface.h"
#include "core/model/ConditionCodes.h"
#include "core/model/Model.h"
#include "core/model/PreferenceGrid.h"

namespace vestrado {
namespace {

// The low byte is red, the next byte green and the third blue; the top byte is ignored.
QColor FromValue(unsigned value) {  // 0x00BBGGRR
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace

// Codes without a case of their own, including the '.' that data passes for cells outside the
// grid, fall to the default colour.
QColor PrefCellBackground(char code) {
  switch (code) {
    case 'p': return FromValue(0x808080);
    case 'x': return FromValue(0x0000FF);
    case 'z': return FromValue(0x800080);
    case 'o': return FromValue(0x800000);
    case 'a': return FromValue(0x00FFFF);
    case 'd': return FromValue(0xFFFF00);
    default: return FromValue(0xC0C0C0);
  }
}

// The four codes grouped here get the light text value; every other code gets the dark one.
QColor PrefCellText(char code) {
  switch (code) {
    case 'p':
    case 'x':
    case 'z':
    case 'o': return FromValue(0xFFFFFF);
    default: return FromValue(0x000000);
  }
}

PrefGridModel::PrefGridModel(const Model& model, PreferenceGrid& grid, UserInterface& ui, QObject* parent)
    : QAbstractTableModel(parent), model_(model), grid_(grid), ui_(ui), rows_(model.HoursPerDay) {}

int PrefGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int PrefGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns; }

QVariant PrefGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int cell = PreferenceGrid::CellIndex(model_, index.row(), index.column());
  // Cells outside the grid are coloured as '.' even though they show no text.
  const char code = cell < 0 ? '.' : grid_.ShownAt(cell);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return cell < 0 ? QString() : QString(QLatin1Char(code));
    case Qt::BackgroundRole: return PrefCellBackground(code);
    case Qt::ForegroundRole: return PrefCellText(code);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    default: return {};
  }
}

QVariant PrefGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Rows are numbered from 1, so section 0 is shown as hour 1.
  if (orientation == Qt::Vertical) return section + 1;
  // There is one entry per column, so the index check below also covers any section past the 14
  // columns.
  static const char* const Letters[Columns] = {"L", "u", "M", "a", "M", "i", "J", "u", "V", "i", "S", "a", "D", "o"};
  if (section < 0 || section >= Columns) return {};
  return QString::fromLatin1(Letters[section]);
}

Qt::ItemFlags PrefGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || PreferenceGrid::CellIndex(model_, index.row(), index.column()) < 0) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool PrefGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid()) return false;
  const int cell = PreferenceGrid::CellIndex(model_, index.row(), index.column());
  const QString text = value.toString();
  // Only the first character counts, so "xyz" stores 'x'. Characters above 0x7F are refused before
  // toLatin1, so a non-ASCII character never reaches the code test.
  if (cell < 0 || text.isEmpty() || text[0].unicode() > 0x7F || !IsAvailabilityCode(text[0].toLatin1())) {
    ui_.Beep();
    return false;
  }
  grid_.SetCell(model_, cell, text[0].toLatin1());
  // Without half hours the second half of the hour follows.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), Columns - 1));
  return true;
}

void PrefGridModel::Refresh() {
  beginResetModel();
  // rows_ is read again inside the reset so that views ask for the new row count only after
  // endResetModel.
  rows_ = model_.HoursPerDay;
  endResetModel();
}

}  // namespace vestrado

#include "moc_PrefGridModel.cpp"
