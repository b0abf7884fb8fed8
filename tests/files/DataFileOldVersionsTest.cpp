// Data files of the older versions, built byte by byte from their record
// layouts, each read into the current model.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/FixedText.h"
#include "core/files/DataFile.h"
#include "tests/files/DataFileSchools.h"
#include "tests/support/ByteBuilder.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

using test::ByteBuilder;

// Header text: magic, then days, hours, breaks 1+21x5, 2+21x6, max, min,
// subject names, groups, teachers, rooms, assignments, break 3, break 4,
// half hours, pools.
std::string VersionHeader(const std::string& magic, const std::vector<int>& n) {
  std::string s = magic + " ";
  for (int v : n) s += std::to_string(v) + " ";
  return s;
}

// Entity of versions "2" to "9": 37 bytes.
void Entity37(ByteBuilder& b, const std::string& name, const std::string& code, int limits) {
  b.Text(name, 21).Text(code, 5).I16(limits).Fill(9, '\x7F');
}
// Entity of versions "A" (98 bytes) and "B" (100 bytes).
void EntityAB(ByteBuilder& b, char version, const std::string& name, const std::string& code, int limits,
              const std::string& pref) {
  b.Text(name, 41).Text(code, 5).I16(limits).U8(0x7F).Text(pref, 40).Fill(version == 'A' ? 9 : 11, '\x7F');
}
// Assignment of versions "2" to "8": 42 bytes.
void Assignment42(ByteBuilder& b, const std::string& asig, const std::string& grup, const std::string& prof,
                  const std::string& aula, int hours, const std::string& sesi, int pupils, char type, int ncon,
                  const std::string& sesicon) {
  b.Text(asig, 5).Text(grup, 5).Text(prof, 5).Text(aula, 5).U8(static_cast<unsigned>(hours)).Text(sesi, 8);
  b.I16(pupils).U8(static_cast<unsigned char>(type)).I16(ncon).Text(sesicon, 8);
}
// The four codes of the assignment forms from version "9" on.
void Codes(ByteBuilder& b, const std::string& asig, const std::string& grup, const std::string& prof,
           const std::string& aula) {
  b.Text(asig, 5).Text(grup, 5).Text(prof, 5).Text(aula, 5);
}

std::string Field(const char* field, std::size_t size) { return std::string(FieldText(field, size)); }

class OldVersions : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AllocateModel(m));
    m.Breaks[4] = 1;  // a configured break that a read replaces
  }
  bool Read(const std::string& bytes) {
    m.DataPath = folder.Write("VIEJO.DAT", bytes).string();
    return ReadDataFile(m, ui, {}, &result);
  }
  test::TempFolder folder;
  test::FakeUserInterface ui;
  Model m;
  DataFileReadResult result;
};

// Versions "2" to "4": short subject names, 37-byte entities, hourly grids,
// 42-byte assignments, OEM texts; the comment from "4" on.
std::string HourlyFile(char version) {
  ByteBuilder b;
  b.Raw(VersionHeader(std::string("QUIMAR-V") + version + ".00E", {2, 3, 1, 0, 4, 1, 1, 1, 1, 1, 1, 0, 0, 0, 9}));
  b.Text("Qu\x82mica", 21).Text("QU\x8D", 5);                  // code page 850 é and ì
  Entity37(b, "NOMBRE VIEJO", "2B", 30);
  b.Raw("x.a..z");                                            // 2 days x 3 hours
  Entity37(b, "Jos\x82 P\x82rez", "JPE", 0x0104);             // MAXHDIA 4, MINHDIA 1
  b.Raw("......");
  Entity37(b, "Laboratorio", "LAB", 24);
  b.Raw("zz....");
  Assignment42(b, "QU\x8D", "2B", "JPE", "LAB", 3, "21", 20, 'B', 12, "1");
  if (version >= '4') b.Text("Comentario \xA4", 1200);   // ñ in code page 850
  return b.Bytes();
}

TEST_F(OldVersions, Version3ConvertsEveryOldForm) {
  ASSERT_TRUE(Read(HourlyFile('3')));
  EXPECT_EQ(m.LoadedFileVersion, '3');
  EXPECT_EQ(m.Days, 2);
  EXPECT_EQ(m.HoursPerDay, 3);
  EXPECT_EQ(m.Breaks[0], 1);
  EXPECT_EQ(m.Breaks[4], 0);
  const SubjectName& s = m.SubjectNames[0];
  EXPECT_EQ(Field(s.NOMBRE, 41), "Qu\xE9mica");
  EXPECT_EQ(Field(s.ABREV, 5), "QU\xEC");
  EXPECT_EQ(s.POND, 1);
  EXPECT_EQ(s.COLORFONDO, PaletteColour(0));
  EXPECT_EQ(s.ESTILOFOND, 4);
  const Entity& g = m.Groups[0];
  EXPECT_EQ(Field(g.NIVEL(), 6), "2");  // the old name is cleared, the fields come from the code
  EXPECT_EQ(Field(g.CURSO(), 4), "2");
  EXPECT_EQ(Field(g.GRUPO(), 2), "B");
  EXPECT_EQ(std::string(g.name + 16, 25), std::string(25, '\0'));
  EXPECT_EQ(g.MAXALUM(), 30);
  EXPECT_EQ(g.N, 10);
  EXPECT_EQ(g.readMark, 1);
  EXPECT_EQ(std::string(g.grid.data(), 12), "xx..aa....zz");
  const Entity& t = m.Teachers[0];
  EXPECT_EQ(Field(t.name, 41), "Jos\xE9 P\xE9rez");
  EXPECT_EQ(t.MAXHDIA(), 4);
  EXPECT_EQ(t.MINHDIA(), 1);
  EXPECT_EQ(std::string(m.Rooms[0].grid.data(), 4), "zzzz");
  const Assignment& a = *m.AssignmentAt(0);
  EXPECT_EQ(Field(a.ASIG, 5), "QU\xEC");
  EXPECT_EQ(Field(a.NHORAS, 4), "3");
  EXPECT_EQ(Field(a.SESI, 29), "21");
  EXPECT_EQ(a.NALUM, 20);
  EXPECT_EQ(a.TIPO, 'B');
  EXPECT_EQ(a.NCON, 12);
  EXPECT_EQ(a.NCONFLEX, NoneIndex);
  EXPECT_EQ(Field(a.SESICON, 29), "1");
  EXPECT_EQ(m.PoolCount, 0);  // no pool block before "A", whatever the header says
  EXPECT_EQ(Field(m.DataComment, 1200), "");
  EXPECT_EQ(m.Connections[5].COLORFONDO, 0x00DF00);
}

TEST_F(OldVersions, Version2TeachersTakeTheDataSetLimits) {
  ASSERT_TRUE(Read(HourlyFile('2')));
  EXPECT_EQ(m.Teachers[0].MAXHDIA(), 4);
  EXPECT_EQ(m.Teachers[0].MINHDIA(), 1);
  EXPECT_EQ(m.MaxHoursPerDay, 4);
  EXPECT_EQ(m.MinHoursPerDay, 1);
}

TEST_F(OldVersions, Version4AddsTheComment) {
  ASSERT_TRUE(Read(HourlyFile('4')));
  EXPECT_EQ(Field(m.DataComment, 1200), "Comentario \xF1");
}

// Versions "5" to "B": the magic's eleventh character tells a 27-byte from a 47-byte subject name.
TEST_F(OldVersions, Versions5ToBChooseTheSubjectFormByTheMagic) {
  for (const std::string magic : {"QUIMAR-V5.00E", "QUIMAR-V8.10E"}) {
    SCOPED_TRACE(magic);
    const bool shortName = magic[10] == '0';
    ByteBuilder b;
    b.Raw(VersionHeader(magic, {1, 2, 0, 0, 5, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
    const std::string longName = "Tecnolog\xA1" "a de la informaci\xA2n";  // over 20 characters
    for (int i = 0; i < 2; ++i) {
      b.Text(shortName ? "F\xA1sica" : longName, shortName ? 21 : 41).Text(i == 0 ? "FIS" : "TIC", 5).U8(3);
    }
    b.Text("", 1200);
    ASSERT_TRUE(Read(b.Bytes()));
    EXPECT_EQ(Field(m.SubjectNames[1].NOMBRE, 41),
              shortName ? "F\xEDsica" : "Tecnolog\xED" "a de la informaci\xF3n");
    EXPECT_EQ(Field(m.SubjectNames[1].ABREV, 5), "TIC");
    EXPECT_EQ(m.SubjectNames[1].POND, 3);
    EXPECT_EQ(m.SubjectNames[1].COLORFONDO, PaletteColour(1));
  }
}

TEST_F(OldVersions, Version9SplitsTheGroupTextAndRaisesConditionDays) {
  ByteBuilder b;
  b.Raw(VersionHeader("QUIMAR-V9.10E", {1, 2, 0, 0, 5, 2, 0, 2, 0, 0, 1, 0, 0, 0, 0}));
  Entity37(b, "ABCDEFGHIJKLMNOPQRST", "G1", 0);  // longer than every field it is split into
  Entity37(b, "1A", "G2", 0);
  b.Raw("xa.z");  // half-hourly from "9" on
  b.Raw("....");
  Codes(b, "MAT", "G1", "P1", "A1");
  b.Text("2\xAB", 4).Text("1\xAB" "1", 15).I16(25).U8('N').I16(3).Text("11", 15).Text("1M-T5T-T0x-xAM-T", 41);
  b.Text("", 1200);
  ASSERT_TRUE(Read(b.Bytes()));
  const Entity& g = m.Groups[0];
  EXPECT_EQ(Field(g.TURNO(), 2), "");
  EXPECT_EQ(Field(g.NIVEL(), 6), "GHIJK");
  EXPECT_EQ(Field(g.CURSO(), 4), "ABC");
  EXPECT_EQ(Field(g.GRUPO(), 2), "T");
  EXPECT_EQ(std::string(g.grid.data(), 4), "xa.z");
  EXPECT_EQ(Field(m.Groups[1].NIVEL(), 6), "");
  EXPECT_EQ(Field(m.Groups[1].CURSO(), 4), "1");
  EXPECT_EQ(Field(m.Groups[1].GRUPO(), 2), "A");
  const Assignment& a = *m.AssignmentAt(0);
  EXPECT_EQ(Field(a.NHORAS, 4), "2\xBD");  // code page 850 ½ becomes 1252 ½
  EXPECT_EQ(Field(a.SESI, 29), "1\xBD" "1");
  EXPECT_EQ(a.NALUM, 25);
  EXPECT_EQ(a.TIPO, 'N');
  EXPECT_EQ(a.NCON, 3);
  EXPECT_EQ(Field(a.SESICON, 29), "11");
  EXPECT_EQ(Field(a.PREF, 41), "AM-TET-T0x-xAM-T");
  EXPECT_EQ(m.HalfHourMode, 1);  // the converted "½" switches half hours on
}

TEST_F(OldVersions, VersionsAAndBReadConditionsPoolsAndTheirAssignmentForms) {
  for (char version : {'A', 'B'}) {
    SCOPED_TRACE(version);
    ByteBuilder b;
    b.Raw(VersionHeader(std::string("QUIMAR-V") + version + ".10E", {1, 1, 0, 0, 5, 2, 0, 0, 1, 0, 1, 0, 0, 0, 1}));
    EntityAB(b, version, "Profesora \x90" "rica", "ERI", 0x0205, "L1-2");  // 850 É
    b.Raw("..");
    Codes(b, "LEN", "1A", "ERI", "*");
    b.Text("4", 4).Text("22", 15);
    if (version == 'B') b.U8(0x7F);
    b.I16(18).U8('G');
    if (version == 'B') b.U8(0x7F);
    b.I16(29999).Text("", 15).Text("X1-1", 41);
    // Teacher pool image: ASIG, NIVEL, CURSO, ten teachers, ten counts, ten use counters.
    b.Text("LEN", 5).Text("ES", 6).Text("1", 4).Text("ERI", 5).Fill(45).U8(2).Fill(9).U8(1).Fill(9);
    b.Text("Notas", 1200);
    ASSERT_TRUE(Read(b.Bytes()));
    const Entity& t = m.Teachers[0];
    const std::string expectedName = version == 'A' ? "Profesora \xC9rica" : "Profesora \x90rica";
    EXPECT_EQ(Field(t.name, 41), expectedName);  // OEM texts only before "B"
    EXPECT_EQ(Field(t.PREF, 41), "L1-2");
    EXPECT_EQ(t.MAXHDIA(), 5);
    EXPECT_EQ(t.MINHDIA(), 2);
    EXPECT_EQ(t.N, 10);
    const Assignment& a = *m.AssignmentAt(0);
    EXPECT_EQ(Field(a.NHORAS, 4), "4");
    EXPECT_EQ(Field(a.SESI, 29), "22");
    EXPECT_EQ(a.NALUM, 18);
    EXPECT_EQ(a.TIPO, 'G');
    EXPECT_EQ(a.NCON, NoneIndex);
    EXPECT_EQ(Field(a.PREF, 41), "X1-1");
    ASSERT_EQ(m.PoolCount, 1);
    EXPECT_EQ(Field(m.TeacherPools[0].PR[0], 5), "ERI");
    EXPECT_EQ(m.TeacherPools[0].NGR[0], 2);
    EXPECT_EQ(m.TeacherPools[0].used[0], 1);
    EXPECT_EQ(Field(m.DataComment, 1200), "Notas");
  }
}

// Version "C": 56-byte subject names, entity images, its own 102-byte assignment.
TEST_F(OldVersions, VersionCReadsImagesAndKeepsNumbers) {
  ByteBuilder b;
  b.Raw(VersionHeader("QUIMAR-VC.00E", {1, 1, 0, 0, 5, 2, 1, 0, 2, 0, 1, 0, 0, 0, 0}));
  b.Text("Biolog\xED" "a", 41).Text("BIO", 5).Text("BIOLOGIA", 9).U8(2);
  for (const char* dep : {"Ciencias", "Ciencias"}) {
    ByteBuilder e;
    e.I16(70).Text("Luis", 41).Text("LUI", 5).U8(5).U8(1).Text(dep, 41).U8(0).Text("", 41).Fill(3).Fill(8, '\x55');
    ASSERT_EQ(e.Size(), 144u);
    b.Raw(e.Bytes());
  }
  b.Raw("..");
  b.Raw("..");
  Codes(b, "BIO", "1A", "LUI", "LAB");
  b.U8(0x7F).Text("3", 4).Text("111", 15).I16(12).U8('N').U8(0x7F).I16(40).Text("1", 15).Text("", 41);
  b.Text("", 1200);
  ASSERT_TRUE(Read(b.Bytes()));
  EXPECT_EQ(Field(m.SubjectNames[0].ABREV8, 9), "BIOLOGIA");
  EXPECT_EQ(m.SubjectNames[0].POND, 2);
  EXPECT_EQ(m.SubjectNames[0].ESTILOFOND, 4);
  EXPECT_EQ(m.Teachers[0].N, 70);  // renumbering stops at "C"
  EXPECT_EQ(result.departments, std::vector<std::string>{"Ciencias"});
  const Assignment& a = *m.AssignmentAt(0);
  EXPECT_EQ(Field(a.NHORAS, 4), "3");
  EXPECT_EQ(Field(a.SESI, 29), "111");
  EXPECT_EQ(a.NALUM, 12);
  EXPECT_EQ(a.NCON, 40);
  EXPECT_EQ(m.Connections[40].COLORFONDO, PaletteColour(40));
}

// Version "D": kind "F" moves the connection number; 16-byte connections.
TEST_F(OldVersions, VersionDMovesFlexibleConnectionsAndReadsShortConnections) {
  ByteBuilder b;
  b.Raw(VersionHeader("QUIMAR-VD.00E", {1, 1, 0, 0, 5, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0}));
  for (char kind : {'F', 'N'}) {
    Codes(b, "MUS", "1A", "P", "A");
    b.U8(0).Text("2", 4).Text("11", 15).I16(20).U8('N').U8(0).I16(12).U8(static_cast<unsigned char>(kind)).U8(0);
    b.I16(3).Text("11", 15).Text("", 41);
  }
  b.Text("", 1200);
  for (int i = 0; i < 1000; ++i) b.I32(0x1234).I32(i).I32(i % 8).I32(1000 - i);
  ASSERT_TRUE(Read(b.Bytes()));
  const Assignment& flexible = *m.AssignmentAt(0);
  EXPECT_EQ(flexible.NCON, NoneIndex);
  EXPECT_EQ(flexible.NCONFLEX, 12);
  EXPECT_EQ(flexible.NIVELCON, 3);
  EXPECT_EQ(m.AssignmentAt(1)->NCON, 12);
  EXPECT_EQ(m.AssignmentAt(1)->NCONFLEX, NoneIndex);
  EXPECT_EQ(m.Connections[999].COLORFONDO, 999);
  EXPECT_EQ(m.Connections[999].ESTILOFOND, 7);
  EXPECT_EQ(m.Connections[999].COLORFUENT, 1);
  EXPECT_TRUE(m.Connections[999].members.empty());
}

}  // namespace
}  // namespace vestrado

namespace vestrado {
namespace {

// Versions "E" and "F" already hold the current images.
TEST(DataFileVersionsEF, ReadLikeTheCurrentVersion) {
  Model written, read;
  ASSERT_TRUE(AllocateModel(written));
  ASSERT_TRUE(AllocateModel(read));
  test::BuildSmallSchool(written);
  test::TempFolder folder;
  test::FakeUserInterface ui;
  const auto path = folder / "actual.DAT";
  ASSERT_TRUE(WriteDataFile(written, ui, path.string()));
  std::string bytes = test::ReadBytes(path);
  for (char version : {'E', 'F'}) {
    bytes[8] = version;
    ASSERT_TRUE(ReadDataFile(read, ui, folder.Write("viejo.DAT", bytes).string()));
    EXPECT_EQ(read.LoadedFileVersion, version);
    EXPECT_TRUE(test::SameDataSet(written, read));
  }
}

}  // namespace
}  // namespace vestrado
