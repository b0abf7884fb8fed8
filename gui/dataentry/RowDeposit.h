#pragma once
// The row deposit of the data window: the table "Deposito.dbf" beside the
// working tables, shaped like the data set rows were last cut, copied or
// suppressed from. Rows go in by Cortar, Copiar and Suprimir línea and come
// back by Pegar and Recuperar línea; the deposit keeps them, so they can
// come back more than once. It has no index: rows stay in the order added.

#include <memory>
#include <string>

namespace vestrado {

namespace dbf {
class Table;
}

class RowDeposit {
 public:
  static constexpr const char* FileName = "Deposito.dbf";

  RowDeposit();
  ~RowDeposit();

  // Replaces the deposit by an empty table with the fields of the data set,
  // on the data set's database; false when it could not be made.
  bool Open(dbf::Table& dataSet);
  bool IsOpen() const;
  // True when the deposit's fields differ from the data set's in count,
  // type or size at some position.
  bool Differs(dbf::Table& dataSet) const;
  int RowCount() const;
  // Adds the data set's current row.
  bool Add(dbf::Table& dataSet);
  // Inserts the deposit's row at the data set's current place, with the
  // number n in its N field (its own N when n is empty); false when the
  // data set refused it.
  bool InsertInto(dbf::Table& dataSet, int row, const std::string& n);
  dbf::Table& Table() { return *table_; }

 private:
  std::unique_ptr<dbf::Table> table_;
};

// Copies every field of the source's current row into the target's row being
// edited, position by position over the source's field count.
void CopyFieldsByPosition(dbf::Table& source, dbf::Table& target);

}  // namespace vestrado
