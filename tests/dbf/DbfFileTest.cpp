// Reading files of other writers, our own file layout, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/dbf/Database.h"
#include "core/dbf/Table.h"
#include "tests/dbf/DbfFixture.h"
#include "tests/support/TempFolder.h"

namespace vestrado::dbf {
namespace {

using test::BuildDbf;
using test::FixtureField;

// Each record is 41 bytes: the flag byte plus 4+12+5+1+8+10. HORAS is 5 wide with one decimal, and
// the memo field NOTAS keeps a block number in 10 bytes.
const std::vector<FixtureField> kForeignFields = {{"CODIGO", 'C', 4, 0}, {"NOMBRE", 'C', 12, 0},
                                                  {"HORAS", 'N', 5, 1},  {"ACTIVO", 'L', 1, 0},
                                                  {"ALTA", 'D', 8, 0},   {"NOTAS", 'M', 10, 0}};

// Builds one record as raw bytes: the flag byte, then each value padded with spaces to its field
// width. Callers pass values no wider than their fields.
std::string ForeignRecord(char flag, const std::string& code, const std::string& name, const std::string& hours,
                          char active, const std::string& date, const std::string& memo) {
  // right=true pads on the left, right-aligning the value as numbers and memo numbers are stored:
  // pad("3", 10, true) gives nine spaces then "3".
  auto pad = [](std::string s, std::size_t n, bool right) {
    if (s.size() < n) s = right ? std::string(n - s.size(), ' ') + s : s + std::string(n - s.size(), ' ');
    return s;
  };
  return std::string(1, flag) + pad(code, 4, false) + pad(name, 12, false) + pad(hours, 5, true) +
         std::string(1, active) + pad(date, 8, false) + pad(memo, 10, true);
}

// An OEM (code page 850) table of another writer, with a deleted record.
std::string ForeignTable() {
  // Mark 0x02 is code page 850. The second record is flagged '*', so it is deleted.
  return BuildDbf(kForeignFields,
                  {ForeignRecord(' ', "P01", "Mu\xA4oz", "12.5", 'T', "19990901", "3"),
                   ForeignRecord('*', "P02", "Borrado", "1.0", 'F', "19990902", ""),
                   ForeignRecord(' ', "P03", "Pe\xA5" "A", "7.0", 'F', "", "")},
                  0x02);
}

TEST(DbfFile, ReadsAnOemTableOfAnotherWriter) {
  test::TempFolder dir;
  dir.Write("PROFES.DBF", ForeignTable());
  Database db("Import", dir.Path());
  Table t(&db, "profes");  // found without regard to case, ".dbf" added
  ASSERT_TRUE(t.Open()) << t.LastError();
  EXPECT_EQ(t.RecordCount(), 2);  // the deleted record is not shown
  EXPECT_EQ(t.FieldByName("codigo").AsString(), "P01");
  EXPECT_EQ(t.FieldByName("NOMBRE").AsString(), "Mu\xF1oz");  // 850 0xA4 is 1252 0xF1
  EXPECT_DOUBLE_EQ(t.FieldByName("HORAS").AsFloat(), 12.5);
  // 12.5 read as an integer gives 13, not the truncated 12.
  EXPECT_EQ(t.FieldByName("HORAS").AsInteger(), 13);
  EXPECT_TRUE(t.FieldByName("ACTIVO").AsBoolean());
  EXPECT_EQ(t.FieldByName("ALTA").AsString(), "19990901");
  EXPECT_EQ(t.FieldByName("NOTAS").AsInteger(), 3);  // memo kept as its block number
  // Next passes over the deleted P02 and lands on P03.
  ASSERT_TRUE(t.Next());
  EXPECT_EQ(t.FieldByName("CODIGO").AsString(), "P03");
  // 850 0xA5 is 1252 0xD1.
  EXPECT_EQ(t.FieldByName("NOMBRE").AsString(), "Pe\xD1" "A");
  // An all-blank date field reads as null.
  EXPECT_TRUE(t.FieldByName("ALTA").IsNull());
  EXPECT_FALSE(t.Next());
  EXPECT_TRUE(t.Eof());
}

TEST(DbfFile, LanguageDriversNameTheirCodePages) {
  // Marks 0x00 and the unknown 0xF0 both give 0.
  const std::pair<std::uint8_t, int> cases[] = {
      {0x00, 0},    {0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x14, 850},  {0x18, 437},   {0x26, 866},
      {0x57, 1252}, {0x64, 852},  {0x7B, 932},  {0xC8, 1250}, {0xCC, 1257}, {0x04, 10000}, {0xF0, 0},
  };
  for (const auto& [mark, codePage] : cases) EXPECT_EQ(CodePageOfMark(mark), codePage) << int(mark);
  EXPECT_EQ(MarkOfCodePage(850), 0x02);
  // 1252 comes from both 0x03 and 0x57, and the reverse lookup answers kMarkWindows1252. Likewise
  // 850 comes from 0x02 and 0x14 but maps back to 0x02.
  EXPECT_EQ(MarkOfCodePage(1252), kMarkWindows1252);
  EXPECT_EQ(MarkOfCodePage(12345), kMarkNone);
}

TEST(DbfFile, AnUnmarkedTableIsReadInTheDatabasesCodePage) {
  test::TempFolder dir;
  std::string bytes = ForeignTable();
  // BuildDbf writes the mark at byte 29, so zeroing it leaves the code page to the database
  // setting.
  bytes[29] = 0;  // no language driver
  dir.Write("PROFES.DBF", bytes);
  // Read as 1252, the stored 0xA4 comes back unchanged. Read as 850, it becomes 1252 0xF1.
  for (const auto& [codePage, name] : {std::pair{1252, "Mu\xA4oz"}, std::pair{850, "Mu\xF1oz"}}) {
    Database db("Import", dir.Path());
    db.SetUnmarkedCodePage(codePage);
    Table t(&db, "profes");
    ASSERT_TRUE(t.Open()) << t.LastError();
    EXPECT_EQ(t.FieldByName("NOMBRE").AsString(), name) << codePage;
  }
}

TEST(DbfFile, WritesBackIntoTheTablesOwnCodePageAndKeepsItConsistent) {
  test::TempFolder dir;
  const auto path = dir.Write("profes.dbf", ForeignTable());
  Database db("Import", dir.Path());
  {
    Table t(&db, "PROFES");
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.Edit());
    ASSERT_TRUE(t.FieldByName("NOMBRE").SetAsString("Ib\xE1\xF1" "ez"));  // "Ibáñez" in 1252
    ASSERT_TRUE(t.Post()) << t.LastError();
    ASSERT_TRUE(t.Append());
    ASSERT_TRUE(t.FieldByName("CODIGO").SetAsString("P04"));
    ASSERT_TRUE(t.Post()) << t.LastError();
  }
  const std::string bytes = test::ReadBytes(path);
  // 32-byte header, six 32-byte descriptors and the 0x0D terminator give 225. Each record is 41
  // bytes.
  const int headerLength = 32 + 32 * 6 + 1;
  const int recordLength = 1 + 4 + 12 + 5 + 1 + 8 + 10;
  // 225 + 4 * 41 + 1 = 390 bytes: the three old records, the appended one, and the 0x1A end mark.
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(headerLength + 4 * recordLength + 1));
  EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 4);  // header count: 3 old records and the new one
  EXPECT_EQ(bytes.back(), '\x1A');
  // NOMBRE of the first record starts after its flag byte and the 4-byte CODIGO. 1252 0xE1 and
  // 0xF1 become 850 0xA0 and 0xA4.
  EXPECT_EQ(bytes.substr(headerLength + 1 + 4, 6), "Ib\xA0\xA4" "ez");  // stored as code page 850
  // The second record's flag byte.
  EXPECT_EQ(bytes[headerLength + recordLength], '*');       // the deleted record stays deleted
  Database again("Import", dir.Path());
  Table t(&again, "Profes");
  ASSERT_TRUE(t.Open());
  // P01, P03 and P04 are live; the deleted P02 is not counted.
  EXPECT_EQ(t.RecordCount(), 3);
  EXPECT_EQ(t.FieldByName("NOMBRE").AsString(), "Ib\xE1\xF1" "ez");
}

TEST(DbfFile, CreatedTableHasTheDbaseLayout) {
  test::TempFolder dir;
  Database db("Quimar", dir.Path());
  ASSERT_TRUE(db.CreateTable("Errores", {CharField("TEXTO", 100), Int16Field("LINEA"), FloatField("HORA")}))
      << db.LastError();
  const std::string empty = test::ReadBytes(dir / "Errores.dbf");
  // 32 + 96 + 1 + 1 = 130 bytes: no records, only the 0x0D terminator and the 0x1A end mark.
  ASSERT_EQ(empty.size(), 32u + 3 * 32 + 1 + 1);
  EXPECT_EQ(empty[0], '\x03');
  EXPECT_EQ(empty[29], '\x03');  // Windows-1252 mark
  EXPECT_EQ(empty[32 + 3 * 32], '\x0D');
  EXPECT_EQ(empty.back(), '\x1A');
  EXPECT_EQ(empty.substr(32, 5), "TEXTO");
  EXPECT_EQ(empty[32 + 11], 'C');
  EXPECT_EQ(empty[32 + 16], 100);
  // The 16-bit integer field is stored as type N, and the float field as type F.
  EXPECT_EQ(empty[64 + 11], 'N');
  EXPECT_EQ(empty[96 + 11], 'F');
  EXPECT_FALSE(std::filesystem::exists(dir / "Errores.mdx"));

  // Found without regard to case, with the extension given by the caller.
  Table t(&db, "errores.DBF");
  ASSERT_TRUE(t.Open());
  ASSERT_TRUE(t.Append());
  ASSERT_TRUE(t.FieldByName("TEXTO").SetAsString("Atenci\xF3n"));
  ASSERT_TRUE(t.FieldByName("LINEA").SetAsInteger(-1));
  ASSERT_TRUE(t.FieldByName("HORA").SetAsFloat(1.5));
  ASSERT_TRUE(t.Post());
  const std::string bytes = test::ReadBytes(dir / "Errores.dbf");
  // The first record starts just after the 0x0D at byte 128.
  const std::size_t rec = 32 + 3 * 32 + 1;
  EXPECT_EQ(bytes[rec], ' ');
  // Written unchanged, since the table is marked 1252.
  EXPECT_EQ(bytes.substr(rec + 1, 8), "Atenci\xF3n");
  // TEXTO takes 100 bytes, so LINEA starts at rec+101 and is 6 wide, right-aligned. HORA follows
  // at rec+107 and is 20 wide with four decimals.
  EXPECT_EQ(bytes.substr(rec + 101, 6), "    -1");
  EXPECT_EQ(bytes.substr(rec + 107, 20), std::string(14, ' ') + "1.5000");
  EXPECT_EQ(bytes.back(), '\x1A');
  EXPECT_EQ(bytes[4], 1);
}

TEST(DbfFile, RefusesDamagedFilesWithAReason) {
  // Header of 65 bytes and two 5-byte records, plus the end mark: 76 bytes in all.
  const std::string good = BuildDbf({{"A", 'C', 4, 0}}, {" abcd", " efgh"}, 0x03);
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  std::string badVersion = good;
  badVersion[0] = 0x42;
  std::string badHeaderLength = good;
  // Claims a header of 0x7FFF bytes, far past the end of the file.
  badHeaderLength[8] = static_cast<char>(0xFF);
  badHeaderLength[9] = 0x7F;
  std::string badRecordLength = good;
  // Claims 9 bytes per record where the single field plus its flag make 5.
  badRecordLength[10] = 9;
  std::string noTerminator = good;
  // Byte 64 is where the 0x0D ending the one descriptor stands.
  noTerminator[64] = 'X';
  // Dropping 4 bytes removes the end mark and part of the last record. The count case claims 1000
  // records where only one is present.
  const std::vector<Case> cases = {
      {"empty", "", "demasiado corto"},
      {"short header", good.substr(0, 20), "demasiado corto"},
      {"version", badVersion, "no es una tabla dBase"},
      {"header length", badHeaderLength, "longitud de cabecera"},
      {"record length", badRecordLength, "longitud de registro"},
      {"no terminator", noTerminator, "descripciones de los campos"},
      {"truncated records", good.substr(0, good.size() - 4), "archivo incompleto"},
      {"count beyond file", BuildDbf({{"A", 'C', 4, 0}}, {" abcd"}, 0x03, 0x03, 1000), "archivo incompleto"},
  };
  for (const Case& c : cases) {
    test::TempFolder dir;
    dir.Write("bad.dbf", c.bytes);
    Database db("Quimar", dir.Path());
    Table t(&db, "bad");
    // After a failed Open, the table stays inactive and empty. Reads through it return nothing
    // rather than failing.
    EXPECT_FALSE(t.Open()) << c.name;
    EXPECT_NE(t.LastError().find(c.reason), std::string::npos) << c.name << ": " << t.LastError();
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_FALSE(t.Next());
    EXPECT_EQ(t.FieldByName("A").AsString(), "");
  }
}

TEST(DbfFile, MissingTableIsReported) {
  test::TempFolder dir;
  Database db("Quimar", dir.Path());
  Table t(&db, "Nada");
  EXPECT_FALSE(t.Open());
  EXPECT_NE(t.LastError().find("no existe"), std::string::npos);
}

}  // namespace
}  // namespace vestrado::dbf
