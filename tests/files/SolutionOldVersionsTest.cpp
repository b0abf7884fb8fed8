// Solution and free-text files of the older forms, built byte by byte.
#include <gtest/gtest.h>

#include "core/base/FixedText.h"
#include "core/files/FreeTextFile.h"
#include "core/files/SolutionFile.h"
#include "core/files/SolutionRecord.h"
#include "tests/files/SolutionTestSchool.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

using test::Bytes;

std::string OldSolutionHeader(char version, int count) {
  // Version 'G' with count 0 gives 8 + 1 + 5 + 1 + 1 = 16 bytes; a count of -1 would give 17.
  return std::string("QUIMAR-V") + version + ".00E " + std::to_string(count) + " ";
}

std::string Comment(const std::string& text) {
  // Pads the text with NULs to the 1200 bytes of the comment block that ends a solution file.
  std::string c = text;
  c.resize(1200, '\0');
  return c;
}

class OldSolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuildSchool(model);
    // A teacher whose code holds a letter that the OEM code page spells otherwise.
    Entity& t = model.Teachers[3];
    SetField(t.ABREV, "NU\xD1");  // "NUÑ" in Windows-1252
    // Grids are allocated and TeacherCount raised so this fourth teacher takes part in matching
    // and placement.
    AllocateEntityGrids(t);
    model.TeacherCount = 4;
  }
  bool Read(const std::string& bytes, const std::string& name = "COLEGIO.R01") {
    // Writes the bytes under the name in the temporary folder and reads them into the fixture's
    // model; a COLEGIO.T01 written beforehand in the same folder is read as its companion.
    return ReadSolutionFile(model, ui, dir.Write(name, bytes).string());
  }
  const Session& S(int i) const { return model.Sessions[static_cast<std::size_t>(i)]; }

  Model model;
  test::FakeUserInterface ui;
  test::TempFolder dir;
};

TEST_F(OldSolutionTest, CurrentFormFollowsItsLayout) {
  // A pool session of 1B with chosen teacher PEP, chosen room LAB and a
  // reassigned room A1, every numeric field set, built from the layout. Alone
  // in its ring it stands on the first row of its grid column.
  Bytes b;
  b.Text(OldSolutionHeader('G', 0));
  b.Code("LEN").Code("1B").Code("*").Code("PEP").Code("*").Code("LAB").Code("").Code("").Code("A1");
  b.U8(0).I16(0).U8(SessionFixed | SessionMarked).U8(0).I16(44).U8(2).U8(0).I16(31).U8('B').U8(0);
  b.I16(NoneIndex).I16(1).I16(2).I16(3).I16(8).Zeros(2).I16(4).I16(15).U8(1).U8(0).U8(6).U8(0);
  // The hand-built record must be exactly one stored record long, or every field after a misplaced
  // byte would be read shifted.
  ASSERT_EQ(b.data.size(), OldSolutionHeader('G', 0).size() + SessionFileRecordSize);
  b.Text(Comment("Actual"));
  const std::string path = dir.Write("COLEGIO.R01", b.data).string();
  ASSERT_TRUE(ReadSolutionFile(model, ui, path));
  const Session& s = S(0);
  EXPECT_EQ(s.assignment, 1);
  EXPECT_EQ(s.subject, 1);
  EXPECT_EQ(s.group, 1);
  EXPECT_EQ(s.teacher, AnyIndex);
  EXPECT_EQ(s.chosenTeacher, 2);
  EXPECT_EQ(s.room, AnyIndex);
  EXPECT_EQ(s.chosenRoom, 1);
  EXPECT_EQ(s.group2, NoneIndex);
  EXPECT_EQ(s.room2, 0);
  EXPECT_EQ(s.flags, SessionFixed | SessionMarked);
  EXPECT_EQ(s.startSlot, 44);
  EXPECT_EQ(s.length, 2);
  EXPECT_EQ(s.pupils, 31);
  EXPECT_EQ(s.type, 'B');
  EXPECT_EQ(s.NCON, NoneIndex);
  EXPECT_EQ(s.offset, 1);
  EXPECT_EQ(s.part, 2);
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.splitId, 8);
  EXPECT_EQ(s.NIVELCON, 4);
  EXPECT_EQ(s.NCONFLEX, 15);
  EXPECT_EQ(s.splitUp, 1);
  EXPECT_EQ(s.gridRow, 0);
  EXPECT_EQ(s.gridColumn, 6);
  EXPECT_EQ(model.Rooms[0].occupancy[45], 0);  // the reassigned room
  // The chosen room LAB gets no cell because the reassigned room stands in for it.
  EXPECT_EQ(model.Rooms[1].occupancy[45], -1);
  EXPECT_EQ(model.Teachers[2].occupancy[44], 0);
  // Written again, the record is the same byte for byte, but for the week
  // it is now known to be made for (5 days of 6 hours) in the two bytes
  // that a file without it holds as zeros.
  ASSERT_TRUE(WriteSolutionFile(model, ui, (dir / "COPIA.R01").string()));
  std::string expected = b.data;
  // Offset 68 is where Zeros(2) sits: 78 minus the ten bytes from Zeros(2) to the end of the
  // record.
  expected[OldSolutionHeader('G', 0).size() + 68] = 5;
  expected[OldSolutionHeader('G', 0).size() + 69] = 6;
  EXPECT_EQ(test::ReadBytes(dir / "COPIA.R01"), expected);
}

TEST_F(OldSolutionTest, Version8CountsHoursAndConvertsOemCodes) {
  Bytes b;
  b.Text(OldSolutionHeader('8', 1));
  // MAT 1A NUÑ(OEM) A1, placed at hour 3 for 1 hour.
  b.Code("MAT").Code("1A").Code("NU\xA5").Code("A1").Code("").I16(0).U8(1).U8(3).U8(1).I16(28).U8(
      'N');
  // LEN 1B * * with chosen room LAB, not placed (255), 2 hours.
  b.Code("LEN").Code("1B").Code("*").Code("*").Code("LAB").I16(1).U8(2).U8(255).U8(2).I16(0).U8(0);
  b.Text(
      Comment("Se\xA4"
              "al"));  // "Señal" in OEM
  ASSERT_TRUE(Read(b.data));
  // The version character of the header is kept on the model.
  EXPECT_EQ(model.LoadedFileVersion, '8');
  ASSERT_EQ(model.LastSession, 1);
  EXPECT_EQ(S(0).teacher, 3);
  // Version 8 counts hours: hour 3 becomes slot 6 and 1 hour a length of 2, so teacher 3 holds
  // slots 6 and 7.
  EXPECT_EQ(S(0).startSlot, 6);
  EXPECT_EQ(S(0).length, 2);
  EXPECT_EQ(S(0).pupils, 28);
  EXPECT_EQ(S(0).flags, SessionFixed);
  EXPECT_EQ(S(0).assignment, -1);  // MAT 1A NUÑ is no assignment
  EXPECT_EQ(model.Teachers[3].occupancy[7], 0);
  // The "*" codes read as AnyIndex, and the chosen room LAB resolves to room 1.
  EXPECT_EQ(S(1).assignment, 1);
  EXPECT_EQ(S(1).teacher, AnyIndex);
  EXPECT_EQ(S(1).chosenTeacher, NoneIndex);
  EXPECT_EQ(S(1).chosenRoom, 1);
  // A start of 255 means not placed and is read as -1; 2 hours become a length of 4.
  EXPECT_EQ(S(1).startSlot, -1);
  EXPECT_EQ(S(1).length, 4);
  EXPECT_EQ(S(1).NCON, NoneIndex);
  EXPECT_EQ(S(1).count, 1);
  EXPECT_EQ(S(1).splitId, NoneIndex);
  EXPECT_EQ(FieldText(model.SolutionComment),
            "Se\xF1"
            "al");
}

TEST_F(OldSolutionTest, Versions9AndATakeTheConnectionOfTheAssignment) {
  // Versions 9 and A store no connection number; each session takes the one of the assignment it
  // matches.
  Bytes b9;
  b9.Text(OldSolutionHeader('9', 0));
  b9.Code("MAT").Code("1A").Code("ANA").Code("A1").Code("").I16(0).U8(0).I16(13).U8(1).I16(20).U8(
      0);
  b9.Text(Comment(""));
  ASSERT_TRUE(Read(b9.data));
  EXPECT_EQ(S(0).assignment, 0);
  EXPECT_EQ(S(0).NCON, 7);  // from assignment 0
  EXPECT_EQ(S(0).startSlot, 13);
  // Version 9 stores the start in half-hours already, and a length of one half-hour sets
  // HalfHourMode as it does for current files.
  EXPECT_EQ(S(0).length, 1);
  EXPECT_EQ(model.HalfHourMode, 1);

  Bytes bA;
  bA.Text(OldSolutionHeader('A', 0));
  bA.Code("LEN").Code("1B").Code("*").Code("PEP").Code("*").Code("LAB");
  bA.I16(0).U8(0).I16(20).U8(2).I16(15).U8('G');
  bA.Text(Comment(""));
  ASSERT_TRUE(Read(bA.data));
  EXPECT_EQ(model.LoadedFileVersion, 'A');
  EXPECT_EQ(S(0).assignment, 1);
  EXPECT_EQ(S(0).chosenTeacher, 2);
  // The chosen teacher read is also kept in savedChosenTeacher.
  EXPECT_EQ(S(0).savedChosenTeacher, 2);
  EXPECT_EQ(S(0).chosenRoom, 1);
  EXPECT_EQ(S(0).type, 'G');
  EXPECT_EQ(model.Teachers[2].occupancy[21], 0);
  EXPECT_EQ(model.Rooms[1].occupancy[20], 0);
  EXPECT_EQ(model.Teachers[0].occupancy[13], -1);  // the first read left no trace
}

TEST_F(OldSolutionTest, VersionCReadsConnectionNumbersInRangeOnly) {
  Bytes b;
  b.Text(OldSolutionHeader('C', 2));
  // Every record is the same class with its own connection number, next-in-ring index and start.
  auto record = [&](int ncon, int next, int start) {
    b.Code("MAT").Code("1A").Code("ANA").Code("").Code("A1").Code("");
    b.I16(next).U8(0xEE).U8(SessionMarked).I16(start).U8(2).I16(30).U8('N');
    b.I16(ncon).I16(1).I16(4).Zeros(2);
  };
  record(7, 1, 0);
  // 1000 lies outside the connection numbers, so it is read as NoneIndex and the assignment is
  // looked up as one without connection.
  record(1000, 0, 2);
  // A start of -1 stays unplaced.
  record(0, 2, -1);
  b.Text(Comment("Prueba C"));
  ASSERT_TRUE(Read(b.data));
  ASSERT_EQ(model.LastSession, 2);
  EXPECT_EQ(S(0).NCON, 7);
  EXPECT_EQ(S(0).assignment, 0);
  EXPECT_EQ(S(0).part, 1);
  EXPECT_EQ(S(0).splitId, 4);
  EXPECT_EQ(S(0).flags, SessionMarked);
  EXPECT_EQ(S(0).next, 1);
  EXPECT_EQ(S(1).NCON, NoneIndex);
  EXPECT_EQ(S(1).assignment, 2);  // the assignment without connection is preferred
  EXPECT_EQ(S(2).NCON, NoneIndex);
  EXPECT_EQ(S(2).startSlot, -1);
  EXPECT_EQ(FieldText(model.SolutionComment), "Prueba C");
}

TEST_F(OldSolutionTest, VersionDMovesAFlexibleConnectionIntoNconflex) {
  Bytes b;
  b.Text(OldSolutionHeader('D', 0));
  b.Code("MAT").Code("1A").Code("ANA").Code("").Code("A1").Code("").Code("1B").Code("LUIS").Code(
      "LAB");
  b.U8(0).I16(0).U8(0).U8(SessionFixed).I16(30).U8(2).I16(22).U8(0).U8('N').U8(0);
  // 'F' marks the connection as flexible: the 12 read moves to NCONFLEX, NCON becomes NoneIndex, 6
  // is the split and the last 3 goes to NIVELCON.
  b.I16(12).I16(0).I16(6).U8(0).U8('F').I16(3);
  // A version D record is 68 bytes, ten fewer than a current one.
  ASSERT_EQ(b.data.size(), OldSolutionHeader('D', 0).size() + 68);
  b.Text(Comment(""));
  ASSERT_TRUE(Read(b.data));
  EXPECT_EQ(S(0).NCONFLEX, 12);
  EXPECT_EQ(S(0).NCON, NoneIndex);
  EXPECT_EQ(S(0).NIVELCON, 3);
  EXPECT_EQ(S(0).splitId, 6);
  EXPECT_EQ(S(0).pupils, 22);
  EXPECT_EQ(S(0).type, 'N');
  EXPECT_EQ(S(0).assignment, 0);  // looked up with the connection number read
  EXPECT_EQ(S(0).group2, 1);
  EXPECT_EQ(S(0).teacher2, 1);
  EXPECT_EQ(S(0).room2, 1);
  // Start 30 with length 2 covers 30 and 31; the cells go to the reassigned group 1B, not to 1A.
  EXPECT_EQ(model.Groups[1].occupancy[31], 0);
  EXPECT_EQ(model.Groups[0].occupancy[31], -1);
}

TEST_F(OldSolutionTest, OldFreeTextFormsAreRead) {
  Bytes solution;
  solution.Text(OldSolutionHeader('8', 0));
  solution.Code("MAT")
      .Code("1A")
      .Code("ANA")
      .Code("A1")
      .Code("")
      .I16(0)
      .U8(0)
      .U8(255)
      .U8(1)
      .I16(0)
      .U8(0);
  solution.Text(Comment(""));
  Bytes texts8;
  // Three records, of which only the one for slot 7 survives: 255 marks an unused record and 200
  // lies past the 60-slot week.
  texts8.Text(OldSolutionHeader('8', 3));
  texts8.U8(255).Code("ANA").Code("").Code("").Field("libre", 130);  // unused record
  // The 130-byte text splits into two lines of 26 and 104 bytes, each read up to its first NUL,
  // and OEM bytes are converted as for solutions.
  texts8.U8(7).Code("NU\xA5").Code("1A").Code("").Field("Reuni\xA2n", 26).Field("x", 104);
  texts8.U8(200).Code("ANA").Code("").Code("").Field("fuera", 130);  // outside the week
  dir.Write("COLEGIO.T01", texts8.data);
  ASSERT_TRUE(Read(solution.data));
  ASSERT_EQ(model.FreeTextCount, 1);
  EXPECT_EQ(model.FreeTexts[0].slot, 7);
  EXPECT_EQ(FieldText(model.FreeTexts[0].teacher), "NU\xD1");
  EXPECT_EQ(FieldText(model.FreeTexts[0].lines[0]), "Reuni\xF3n");
  EXPECT_EQ(FieldText(model.FreeTexts[0].lines[1]), "x");

  Bytes textsA;
  textsA.Text(OldSolutionHeader('A', 1));
  // Version A stores the slot in 16 bits and can name a room.
  textsA.I16(59).Code("").Code("1B").Code("LAB").Field("Fin", 130);
  dir.Write("COLEGIO.T01", textsA.data);
  ASSERT_TRUE(Read(solution.data));
  ASSERT_EQ(model.FreeTextCount, 1);
  EXPECT_EQ(model.FreeTexts[0].slot, 59);
  EXPECT_EQ(FieldText(model.FreeTexts[0].room), "LAB");
  // Entries past the count are emptied to -1, though the earlier read had filled one.
  EXPECT_EQ(model.FreeTexts[1].slot, -1);
}

TEST_F(OldSolutionTest, TheFreeTextCountIsCutToTheCapacity) {
  model.FreeTextCapacity = 2;
  Bytes solution;
  // One 78-byte record (52 + 1 + 25) of zeros except for a length of 2.
  solution.Text(OldSolutionHeader('G', 0)).Zeros(52).U8(2).Zeros(25).Text(Comment(""));
  Bytes texts;
  texts.Text(OldSolutionHeader('G', 3));
  // Each text is 148 bytes: a 2-byte slot, three 5-byte codes, 130 bytes of lines and one trailing
  // byte.
  for (int slot : {1, 2, 3}) texts.I16(slot).Code("ANA").Code("").Code("").Field("t", 130).U8(0);
  dir.Write("COLEGIO.T01", texts.data);
  ASSERT_TRUE(Read(solution.data));
  // Only the first two fit, so the count is cut to FreeTextCapacity.
  EXPECT_EQ(model.FreeTextCount, 2);
  EXPECT_EQ(model.FreeTexts[1].slot, 2);
  // The one left out is not lost without a word.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("Tiene m\xE1s textos libres de los 2 que caben"), std::string::npos);
}

TEST_F(OldSolutionTest, TextsEndInsideTheirFields) {
  Bytes b;
  b.Text(OldSolutionHeader('G', 0));
  // Five bytes with no NUL fill a five-byte code field; the reader keeps four and ends the text
  // inside the field, and 5 + 5 + 42 + 1 + 25 = 78 keeps the record size.
  b.Text("MATXY").Text("1AAAA").Zeros(42).U8(2).Zeros(25);
  std::string comment(1200, 'c');
  b.Text(comment);
  ASSERT_TRUE(Read(b.data));
  EXPECT_EQ(S(0).subject, NoneIndex);  // "MATX" is no subject
  EXPECT_EQ(S(0).group, NoneIndex);
  // A comment of 1200 non-NUL bytes comes back as 1199, one byte of the field being given up to
  // end the text.
  EXPECT_EQ(FieldText(model.SolutionComment).size(), 1199u);
}

}  // namespace
}  // namespace vestrado
