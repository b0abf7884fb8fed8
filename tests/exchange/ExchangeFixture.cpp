/*
 * Helpers for the exchange tests: they write DBF tables from field specs and string rows, read one
 * column back, snapshot a folder's files as bytes, run an import and then load the working tables
 * into the model, and seed the working database with a one-row-per-table previous school.
 * RunImport empties the model only after ImportTables succeeds, so a failed import leaves the
 * model untouched.
 */
#include "tests/exchange/ExchangeFixture.h"

#include "core/dbf/Table.h"
#include "core/exchange/ImportFrame.h"
#include "core/tables/WorkingSchemas.h"

namespace vestrado::test {

void WriteTable(const std::filesystem::path& folder, const std::string& name, const std::vector<std::string>& fields,
                const Rows& rows, std::uint8_t codePageMark) {
  // Each field spec is "NAME:WIDTH": a width of "N" makes a 32-bit integer field, and any other
  // width is parsed as a character length, so "ABREV:4" gives a four-wide character field.
  std::vector<dbf::FieldDef> defs;
  for (const std::string& f : fields) {
    const auto colon = f.find(':');
    const std::string fieldName = f.substr(0, colon);
    const std::string width = f.substr(colon + 1);
    defs.push_back(width == "N" ? dbf::Int32Field(fieldName) : dbf::CharField(fieldName, std::stoi(width)));
  }
  dbf::Database db("fixture", folder);
  ASSERT_TRUE(db.CreateTable(name, defs, {}, codePageMark)) << db.LastError();
  dbf::Table t(&db, name);
  ASSERT_TRUE(t.Open()) << t.LastError();
  for (const auto& row : rows) {
    ASSERT_TRUE(t.Append());
    for (std::size_t i = 0; i < row.size(); ++i) {
      // Empty strings are not set, so those fields keep whatever value Append gives a new record.
      if (!row[i].empty()) {
        ASSERT_TRUE(t.FieldAt(static_cast<int>(i)).SetAsString(row[i])) << t.LastError();
      }
    }
    ASSERT_TRUE(t.Post()) << t.LastError();
  }
}

std::vector<std::string> Column(const std::filesystem::path& folder, const std::string& table,
                                const std::string& field) {
  dbf::Database db("check", folder);
  dbf::Table t(&db, table);
  std::vector<std::string> values;
  // An open failure comes back as a one-element column holding the error in angle brackets, so a
  // failed comparison shows the cause.
  if (!t.Open()) return {"<" + t.LastError() + ">"};
  for (t.First(); !t.Eof(); t.Next()) values.push_back(t.FieldByName(field).AsString());
  return values;
}

std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Only regular files are kept, keyed by file name; the iterator does not enter subfolders.
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadBytes(entry.path());
  }
  return files;
}

bool ExchangeTest::RunImport(ImportRoute route, std::string* error) {
  std::string reason;
  if (!ImportTables(route, dm, model, ui, reason)) {
    if (error != nullptr) *error = reason;
    return false;
  }
  // The model is emptied first so the working tables fill it from nothing.
  EmptyModelForImport(model);
  const bool read = ReadWorkingTablesIntoModel(dm, model, ui, reason);
  EXPECT_TRUE(read) << reason;
  return read;
}

void ExchangeTest::WritePreviousSchool() {
  dbf::Database& db = dm.Database;
  // An ASSERT failure inside the lambda returns only from the lambda, so the later fills still
  // run.
  const auto fill = [&](const TableSchema& schema, const std::vector<std::pair<const char*, const char*>>& values) {
    dbf::Table t(&db, schema.creationName);
    ASSERT_TRUE(t.Open()) << t.LastError();
    ASSERT_TRUE(t.Append());
    for (const auto& [field, value] : values) ASSERT_TRUE(t.FieldByName(field).SetAsString(value));
    ASSERT_TRUE(t.Post()) << t.LastError();
  };
  fill(NomAsgSchema(), {{"N", "1"}, {"ABREV", "OLD"}, {"NOMBRE", "Antigua"}, {"POND", "1"}});
  fill(ProfSchema(), {{"N", "10"}, {"ABREV", "TOLD"}, {"NOMBRE", "Profesor antiguo"}});
  fill(GrupSchema(), {{"N", "10"}, {"ABREV", "GOLD"}, {"NIVEL", "ESO"}, {"CURSO", "1"}});
  fill(AulaSchema(), {{"N", "10"}, {"ABREV", "ROLD"}, {"NOMBRE", "Aula antigua"}});
  fill(AsigSchema(), {{"N", "1"}, {"ASIG", "OLD"}, {"GRUP", "GOLD"}, {"PROF", "TOLD"}, {"NHORAS", "2"}, {"SESI", "11"}});
}

}  // namespace vestrado::test
