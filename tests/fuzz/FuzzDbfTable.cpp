// A dBase table of any content, read in any code page: refused, or every
// live row can be walked in every field's order with every field read.
#include "core/dbf/Database.h"
#include "core/dbf/Table.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vestrado;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const int codePages[] = {1252, 850, 437, 866, 1250, 932};
  const int unmarked = codePages[data[0] % (sizeof codePages / sizeof codePages[0])];
  fuzz::WriteBytes(fuzz::WorkFolder() / "FUZZ.DBF", data + 1, size - 1);
  dbf::Database db("fuzz", fuzz::WorkFolder());
  db.SetUnmarkedCodePage(unmarked);
  dbf::Table t(&db, "FUZZ.DBF");
  if (!t.Open()) return 0;
  const auto table = t.Data();
  fuzz::Require(table->LiveCount() <= table->PhysicalCount(), "live rows are rows");
  for (int f = -1; f < t.FieldCount() && f < 8; ++f) {
    if (f >= 0 && !t.SetIndexName(t.FieldDefs()[static_cast<std::size_t>(f)].name)) continue;
    int rows = 0;
    for (t.First(); !t.Eof(); t.Next()) {
      for (int g = 0; g < t.FieldCount(); ++g) {
        dbf::Field field = t.FieldAt(g);
        (void)field.AsString();
        (void)field.AsFloat();
        (void)field.AsInteger();
      }
      ++rows;
    }
    fuzz::Require(static_cast<std::uint32_t>(rows) == table->LiveCount(), "every live row is walked once");
  }
  return 0;
}
