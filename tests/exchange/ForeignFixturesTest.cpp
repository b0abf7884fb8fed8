// Tables as the other products write them, built byte by byte: dBase IV
// with memo fields and a production index, numbers with decimals, deleted
// rows, OEM language drivers and tables that name no code page.
#include <gtest/gtest.h>

#include <fstream>

#include "core/base/Paths.h"
#include "core/exchange/ExportSolution.h"
#include "core/exchange/ImportFrame.h"
#include "tests/exchange/ExchangeFixture.h"
#include "tests/support/ForeignDbf.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

// Code page 850 (and 437): a-acute 0xA0, n-tilde 0xA4, u-acute 0xA3, e-acute 0x82.
const char MatematicasOem[] = "Matem\xA0ticas";
const char BegonaOem[] = "Bego\xA4" "a N\xA3\xA4" "ez";
// The same names in Windows-1252, as the model holds them after conversion.
const char Matematicas1252[] = "Matem\xE1ticas";
const char Begona1252[] = "Bego\xF1" "a N\xFA\xF1" "ez";

// Field helpers in the order ForeignField takes: name, type letter, length, decimals and index
// flag. A memo field is always ten wide and never indexed.
ForeignField C(const char* name, int length, bool indexed = false) { return {name, 'C', length, 0, indexed}; }
ForeignField N(const char* name, int length, int decimals = 0, bool indexed = false) {
  return {name, 'N', length, decimals, indexed};
}
ForeignField Memo(const char* name) { return {name, 'M', 10, 0, false}; }

// Every table file of a folder declares a production index exactly when
// its index file lies beside it.
void ExpectIndexFlagsAgreeWithIndexFiles(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Only the extensions .dbf and .DBF are checked, so a table with other casing is passed over.
    if (entry.path().extension() != ".dbf" && entry.path().extension() != ".DBF") continue;
    // The last four characters, the extension, are cut off, and the index file is looked for in
    // any case.
    const bool index = FindFileNoCase(folder, name.substr(0, name.size() - 4) + ".mdx").has_value();
    EXPECT_EQ(DeclaresProductionIndex(entry.path()), index) << folder / name;
    // Without an index file, no field may still be marked as indexed either.
    if (!index) {
      EXPECT_FALSE(AnyFieldIndexFlag(entry.path())) << folder / name;
    }
  }
}

class ForeignFixturesTest : public ExchangeTest {
 protected:
  // Runs an import the way RunImport does, but with a code page for tables that name none. A
  // refusal returns before the model is emptied, so the model stays as it was.
  bool ImportWith(ImportRoute route, int unmarkedCodePage, std::string* error = nullptr) {
    std::string message;
    if (!ImportTables(route, dm, model, ui, message, unmarkedCodePage)) {
      if (error != nullptr) *error = message;
      return false;
    }
    EmptyModelForImport(model);
    std::string reason;
    const bool read = ReadWorkingTablesIntoModel(dm, model, ui, reason);
    // A read failure is reported here with its reason and also returned.
    EXPECT_TRUE(read) << reason;
    return read;
  }

  // The newer generation's tables: subject names that name no code page
  // (their texts in 850) with a memo field and a production index,
  // teachers in 437, and assignments in Spanish 850 with hours N(5,1) and
  // deleted rows.
  void WriteNewerGenerationTables() {
    // After its first value, each table gives the language driver (0x00 names no code page),
    // whether a production index goes with it, the fields, and the rows; a trailing true marks a
    // row as deleted.
    WriteForeignDbf(Scratch(), "AsigNomt.DBF",
                    {0x8B, 0x00, true,
                     {C("NOMBRE", 40, true), C("COD", 6, true), C("CODLARGO", 10), Memo("NOTAS")},
                     {{{MatematicasOem, "MAT", "MATEMATIC", "1"}},
                      {{"Borrada", "BOR", "BORRADA", ""}, true},
                      {{"Lengua espa\xA4ola", "LEN", "LENGUA", "2"}}}});
    WriteForeignDbf(Scratch(), "proft.DBF",
                    {0x03, 0x01, false, {C("ABREV", 4), C("NOMBRE", 40), C("DEPART", 40)},
                     {{{"BNU", BegonaOem, "Matem\xA0ticas"}}}});
    // The hours 4.5 are a number with one decimal. The sessions text holds an 850 one-half between
    // its digits, and the deleted XXX row must not be read.
    WriteForeignDbf(Scratch(), "ASIGT.DBF",
                    {0x8B, 0x14, true,
                     {C("CASIG", 4, true), C("CPROF", 4), C("CGRUP", 4), C("CAULA", 4), N("HORAS", 5, 1),
                      C("SESIONES", 20), Memo("OBS")},
                     {{{"MAT", "BNU", "1A", "", "4.5", "2\xAB" "11", "3"}},
                      {{"XXX", "BNU", "1A", "", "9.0", "", ""}, true},
                      {{"LEN", "BNU", "1A", "", "3.0", "111", ""}}}});
  }
};

TEST_F(ForeignFixturesTest, NewerGenerationTablesImportWithTheirAccentsAndHours) {
  WriteNewerGenerationTables();
  // The code page 850 applies only to AsigNomt, whose driver is 0x00; proft and ASIGT carry their
  // own drivers.
  ASSERT_TRUE(ImportWith(ImportRoute::NewerGeneration, 850));

  ASSERT_EQ(model.SubjectNameCount, 2) << "the deleted row is left out";
  EXPECT_EQ(Str(model.SubjectNames[0].NOMBRE), Matematicas1252);
  EXPECT_EQ(Str(model.SubjectNames[1].NOMBRE), "Lengua espa\xF1ola");
  ASSERT_EQ(model.TeacherCount, 1);
  EXPECT_EQ(Str(model.Teachers[0].name), Begona1252);
  EXPECT_EQ(Str(model.Teachers[0].second), Matematicas1252);
  ASSERT_EQ(model.AssignmentCount, 2);
  // 4.5 hours become 4 followed by the 1252 one-half.
  EXPECT_EQ(Str(model.Assignments[0].NHORAS), "4\xBD");
  EXPECT_EQ(Str(model.Assignments[0].SESI), "2\xBD" "11") << "850 one-half becomes 1252 one-half";
  EXPECT_EQ(Str(model.Assignments[1].ASIG), "LEN");
  EXPECT_EQ(Str(model.Assignments[1].NHORAS), "3");
}

TEST_F(ForeignFixturesTest, UnmarkedTablesAreReadInTheCodePageChosen) {
  WriteNewerGenerationTables();
  ASSERT_TRUE(ImportWith(ImportRoute::NewerGeneration, 1252));
  // With 1252, the unmarked table's OEM bytes pass through unconverted.
  EXPECT_EQ(Str(model.SubjectNames[0].NOMBRE), MatematicasOem) << "Windows-1252 takes the bytes as they are";
  EXPECT_EQ(Str(model.Teachers[0].name), Begona1252) << "a marked table keeps its own code page";
}

TEST_F(ForeignFixturesTest, EveryLanguageDriverOfTheOemCodePagesIsConverted) {
  const struct {
    unsigned char driver;
    const char* oem;
    const char* windows;
  } cases[] = {
      {0x01, BegonaOem, Begona1252},                     // 437
      {0x02, BegonaOem, Begona1252},                     // 850
      {0x14, "Jos\x82 \x90rica", "Jos\xE9 \xC9rica"},      // Spanish 850
      {0x18, "Jos\x82 Pe\xA4" "a", "Jos\xE9 Pe\xF1" "a"},  // Spanish 437
      {0x26, "\x80\xA0", "??"},                          // Russian 866: no 1252 letters
      {0x64, "\xB5", "\xC1"},                            // Eastern European 852: A-acute
      {0xC8, "\xE1", "\xE1"},                            // Windows 1250: a-acute
  };
  // proft is written again for each driver. ImportWith empties the model before reading, so each
  // pass finds the single teacher.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.driver));
    WriteForeignDbf(Scratch(), "proft.DBF",
                    {0x03, c.driver, false, {C("ABREV", 4), C("NOMBRE", 40), C("DEPART", 40)}, {{{"T1", c.oem, ""}}}});
    ASSERT_TRUE(ImportWith(ImportRoute::NewerGeneration, 1252));
    ASSERT_EQ(model.TeacherCount, 1);
    EXPECT_EQ(Str(model.Teachers[0].name), c.windows);
  }
}

// The previous school is written first, so there are working tables whose bytes must survive the
// refusal. The refusal names code page 932.
TEST_F(ForeignFixturesTest, ATableInAMultiByteCodePageIsRefused) {
  WritePreviousSchool();
  WriteForeignDbf(Scratch(), "proft.DBF",
                  {0x03, 0x7B, false, {C("ABREV", 4), C("NOMBRE", 40), C("DEPART", 40)}, {{{"T1", "x", ""}}}});
  const auto program = Snapshot(Program());
  std::string error;
  EXPECT_FALSE(ImportWith(ImportRoute::NewerGeneration, 1252, &error));
  EXPECT_NE(error.find("932"), std::string::npos) << error;
  EXPECT_EQ(Snapshot(Program()), program);
}

// After an import with 850, the newer export rewrites the tables it owns in the code page each was
// read in. It drops the production index from every table it writes.
TEST_F(ForeignFixturesTest, TheNewerExportWritesBackInEachTablesCodePageWithoutStaleIndexes) {
  WriteNewerGenerationTables();
  WriteForeignDbf(Scratch(), "GRUPOST.DBF",
                  {0x8B, 0x02, true,
                   {C("ABREV", 4, true), C("TURNO", 1), C("NIVEL", 5), C("CURSO", 3), C("GRUPO", 1), Memo("OBS")},
                   {{{"1A", "M", "ESO", "1", "A", ""}}}});
  ASSERT_TRUE(ImportWith(ImportRoute::NewerGeneration, 850));
  std::string error;
  ASSERT_TRUE(ExportTables(ExportRoute::NewerGeneration, dm, model, ui, error, 850)) << error;

  const std::string asignomt = ReadBytes(Scratch() / "AsigNomt.DBF");
  EXPECT_NE(asignomt.find(MatematicasOem), std::string::npos) << "written back in code page 850";
  EXPECT_EQ(asignomt.find(Matematicas1252), std::string::npos);
  EXPECT_EQ(LanguageDriverOf(Scratch() / "AsigNomt.DBF"), 0x00) << "the table still names no code page";
  EXPECT_NE(ReadBytes(Scratch() / "proft.DBF").find(BegonaOem), std::string::npos);
  // AsigNomt and GRUPOST were written with an index, and SOLUC is new. After the export, none of
  // them declares an index or marks a field.
  for (const char* table : {"AsigNomt.DBF", "GRUPOST.DBF", "SOLUC.DBF"}) {
    EXPECT_FALSE(DeclaresProductionIndex(Scratch() / table)) << table;
    EXPECT_FALSE(AnyFieldIndexFlag(Scratch() / table)) << table;
  }
  EXPECT_FALSE(FindFileNoCase(Scratch(), "AsigNomt.mdx"));
  EXPECT_TRUE(FindFileNoCase(Scratch(), "ASIGT.MDX")) << "a table the export does not write keeps its index";
  ExpectIndexFlagsAgreeWithIndexFiles(Scratch());
  // The groups table is rewritten with its one group.
  EXPECT_EQ(Column(Scratch(), "GRUPOST", "ABREV"), (std::vector<std::string>{"1A"}));
}

TEST_F(ForeignFixturesTest, OlderGenerationTablesImportExactlyAndLeaveNoStaleIndex) {
  // The older generation's subject table, with numeric fields and a memo, as it lies in the import
  // folder.
  const std::vector<ForeignField> nomasg{N("N", 6, 0, true), C("ABREV", 4, true), C("ABREV8", 8), C("NOMBRE", 40, true),
                                         N("POND", 6),       C("COLORFUENT", 10),  C("COLORFONDO", 10),
                                         N("ESTILOFOND", 6), Memo("NOTAS")};
  // The import folder is emptied so that only the three tables below are there.
  for (const auto& entry : fs::directory_iterator(Import())) fs::remove(entry.path());
  WriteForeignDbf(Import(), "NOMASG.DBF",
                  {0x8B, 0x00, true, nomasg,
                   {{{"1", "MAT", "MATEMAT", MatematicasOem, "1", "0", "0", "5", "1"}},
                    {{"2", "BOR", "BORRADA", "Borrada", "1", "0", "0", "5", ""}, true}}});
  // The teacher's two grids are 200 dots each, and its limits are 5 and 2.
  WriteForeignDbf(Import(), "prof.dbf",
                  {0x8B, 0x18, true,
                   {N("N", 6), C("NOMBRE", 40), C("ABREV", 4, true), N("MAXHDIA", 6), N("MINHDIA", 6), C("DEPART", 40),
                    C("PREF", 80), C("CUAD1", 200), C("CUAD2", 200), Memo("NOTAS")},
                   {{{"10", BegonaOem, "BNU", "5", "2", "Ciencias", "", std::string(200, '.'), std::string(200, '.')}}}});
  WriteForeignDbf(Import(), "ASIG.DBF",
                  {0x8B, 0x14, true,
                   {C("ASIG", 4, true), C("GRUP", 4), C("PROF", 4), C("AULA", 4), N("NHORAS", 5, 1), C("SESI", 20),
                    Memo("OBS")},
                   {{{"MAT", "1A", "BNU", "", "4.5", "2\xAB" "11", "7"}},
                    {{"XXX", "1A", "BNU", "", "2.0", "11", ""}, true},
                    {{"MAT", "1B", "BNU", "", "3.0", "111", ""}}}});
  // An index file of an earlier import lies beside the working teacher table.
  std::ofstream(Program() / "PROF.MDX") << "stale";
  // The older tables are read with 850 wherever they name no code page; the deleted rows of
  // subjects and assignments must be left out.
  ASSERT_TRUE(ImportWith(ImportRoute::OlderGeneration, 850));

  ASSERT_EQ(model.SubjectNameCount, 1);
  EXPECT_EQ(Str(model.SubjectNames[0].NOMBRE), Matematicas1252);
  ASSERT_EQ(model.TeacherCount, 1);
  EXPECT_EQ(Str(model.Teachers[0].name), Begona1252);
  ASSERT_EQ(model.AssignmentCount, 2);
  EXPECT_EQ(Str(model.Assignments[0].NHORAS), "4\xBD");
  EXPECT_EQ(Str(model.Assignments[0].SESI), "2\xBD" "11");
  EXPECT_EQ(Str(model.Assignments[1].GRUP), "1B");
  // The tables are brought into the working layout, with its code page.
  EXPECT_EQ(LanguageDriverOf(dm.Database.TablePath("nomasg")), 0x03);
  EXPECT_EQ(LanguageDriverOf(dm.Database.TablePath("prof")), 0x03);
  ExpectIndexFlagsAgreeWithIndexFiles(Program());
  EXPECT_FALSE(FindFileNoCase(Program(), "prof.mdx")) << "the index file of the table replaced goes";
}

// Index files left in Export, under upper- and lower-case names, must go once the tables beside
// them are written without an index.
TEST_F(ForeignFixturesTest, TheOlderExportLeavesNoIndexFileThatItsTablesDoNotDeclare) {
  const fs::path exported = dm.Folders().Export();
  fs::create_directories(exported);
  for (const char* stale : {"NOMASG.MDX", "soluc.mdx"}) std::ofstream(exported / stale) << "stale";
  std::string error;
  ASSERT_TRUE(ExportTables(ExportRoute::OlderGeneration, dm, model, ui, error)) << error;
  EXPECT_TRUE(FindFileNoCase(exported, "soluc.dbf"));
  ExpectIndexFlagsAgreeWithIndexFiles(exported);
}

// The group organiser route reads groups, subjects per course, connections and group types. CONEX
// is written with a production index that the import must remove.
TEST_F(ForeignFixturesTest, TheOrganisersConnectionTableLosesItsStaleIndex) {
  WriteTable(Scratch(), "GRUPOST.DBF", {"ABREV:4", "TURNO:1", "NIVEL:5", "CURSO:3", "GRUPO:1"},
             {{"1A", "M", "ESO", "1", "A"}});
  WriteForeignDbf(Scratch(), "ASIGCURT.DBF",
                  {0x8B, 0x02, false, {C("NIVEL", 5), C("CURSO", 3), C("ASIG", 4), N("HORAS", 5, 1), Memo("OBS")},
                   {{{"ESO", "1", "MAT", "4.0", ""}}}});
  WriteForeignDbf(Scratch(), "CONEX.DBF",
                  {0x8B, 0x02, true, {C("TNCCON", 8, true), N("NCON", 3), Memo("OBS")}, {{{"T1  C1", "", ""}}}});
  // TIPGRUP has TNCG and TNC followed by 20 fields each of ASIG, CON and DIV, 62 in all. Indexes 2
  // to 21 are ASIG1 to ASIG20, and index 22 is CON1.
  std::vector<ForeignField> tipgrup{C("TNCG", 10), C("TNC", 4)};
  for (const char* f : {"ASIG", "CON", "DIV"}) {
    for (int i = 1; i <= 20; ++i) tipgrup.push_back(C((f + std::to_string(i)).c_str(), 4));
  }
  std::vector<std::string> row(tipgrup.size());
  // The row names teacher T1, subject MAT as ASIG1 and C1 as CON1, the code that CONEX lists
  // beside T1.
  row[0] = "MESO  1  A";
  row[1] = "T1";
  row[2] = "MAT";
  row[22] = "C1";
  WriteForeignDbf(Scratch(), "TIPGRUP.DBF", {0x03, 0x02, false, tipgrup, {{row}}});
  model.Days = 5;
  ASSERT_TRUE(ImportWith(ImportRoute::GroupOrganiser, 1252));
  ASSERT_EQ(model.AssignmentCount, 1);
  // The NCON field of CONEX is empty, yet the assignment's NCON is expected to be 1.
  EXPECT_EQ(model.Assignments[0].NCON, 1);
  EXPECT_FALSE(DeclaresProductionIndex(Scratch() / "CONEX.DBF"));
  EXPECT_FALSE(FindFileNoCase(Scratch(), "CONEX.MDX"));
  ExpectIndexFlagsAgreeWithIndexFiles(Scratch());
}

}  // namespace
}  // namespace vestrado::test
