/*
 * Keeps cut, copied or suppressed rows in a table of its own, created on the data set's database
 * with the data set's fields. Open has to succeed before Add or InsertInto does anything. Add
 * appends a copy of the data set's current row. InsertInto copies a deposit row back into the data
 * set. Both copy the fields by position through CopyFieldsByPosition, so the two tables must line
 * up by position, which Differs checks.
 */
#include "gui/dataentry/RowDeposit.h"

#include <algorithm>

#include "core/dbf/Database.h"
#include "core/dbf/Table.h"

namespace vestrado {

RowDeposit::RowDeposit() : table_(std::make_unique<dbf::Table>()) {}
RowDeposit::~RowDeposit() = default;

bool RowDeposit::Open(dbf::Table& dataSet) {
  // Any earlier deposit is closed before it is made again.
  table_->Close();
  dbf::Database* database = dataSet.GetDatabase();
  if (database == nullptr) return false;
  table_->SetDatabase(database);
  table_->SetTableName(FileName);
  if (!database->CreateTable(FileName, dataSet.FieldDefs())) return false;
  // The table created is emptied once it is open, so it always starts with no rows.
  return table_->Open() && table_->EmptyTable();
}

bool RowDeposit::IsOpen() const { return table_->Active(); }

bool RowDeposit::Differs(dbf::Table& dataSet) const {
  if (!table_->Active()) return true;
  const auto& mine = table_->FieldDefs();
  const auto& theirs = dataSet.FieldDefs();
  if (mine.size() != theirs.size()) return true;
  for (std::size_t i = 0; i < mine.size(); ++i) {
    // Field names are not compared; only type and length at each position count.
    if (mine[i].type != theirs[i].type || mine[i].length != theirs[i].length) return true;
  }
  return false;
}

int RowDeposit::RowCount() const { return table_->Active() ? table_->RecordCount() : 0; }

void CopyFieldsByPosition(dbf::Table& source, dbf::Table& target) {
  const int count = std::min(source.FieldCount(), target.FieldCount());
  for (int i = 0; i < count; ++i) {
    dbf::Field from = source.FieldAt(i);
    dbf::Field to = target.FieldAt(i);
    // A null source field clears the target field. A logical field ('L' in the source) is copied
    // as a boolean, and every other type is copied as text.
    if (from.IsNull()) {
      to.Clear();
    } else if (source.FieldDefs()[static_cast<std::size_t>(i)].type == 'L') {
      to.SetAsBoolean(from.AsBoolean());
    } else {
      to.SetAsString(from.AsString());
    }
  }
}

bool RowDeposit::Add(dbf::Table& dataSet) {
  if (!table_->Active() || !table_->Append()) return false;
  CopyFieldsByPosition(dataSet, *table_);
  // When posting fails, the appended row is cancelled, so a failed copy does not remain in the
  // deposit.
  if (table_->Post()) return true;
  table_->Cancel();
  return false;
}

bool RowDeposit::InsertInto(dbf::Table& dataSet, int row, const std::string& n) {
  if (!table_->Active() || row < 0 || row >= RowCount()) return false;
  table_->First();
  // First then MoveBy positions the deposit on the row with index row, counted from 0.
  table_->MoveBy(row);
  // The row takes the number of the row it is put beside, so it sorts there;
  // without one it keeps its own, and goes back where it was.
  if (!n.empty() && table_->Edit()) {
    // The new N is posted into the deposit row itself, so that row keeps the number when it is
    // pasted again later.
    if (dbf::Field nf = table_->FindField("N"); nf.IsValid()) nf.SetAsString(n);
    table_->Post();
  }
  if (!dataSet.Insert()) return false;
  CopyFieldsByPosition(*table_, dataSet);
  if (dataSet.Post()) return true;
  // When the data set refuses the row, the insert is cancelled and the data set keeps no partial
  // row.
  dataSet.Cancel();
  return false;
}

}  // namespace vestrado
