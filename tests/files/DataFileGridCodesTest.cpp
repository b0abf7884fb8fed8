// A data file whose length fits but whose availability grids hold bytes
// that are no availability code: read, each such cell taken as free, and
// the user told which grids held which bytes.
#include <gtest/gtest.h>

#include <string>

#include "core/files/DataFile.h"
#include "tests/files/SolutionTestSchool.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

constexpr char Header[] =
    "Estas casillas de los cuadros horarios ten\xED" "an caracteres desconocidos y se han le\xED" "do como libres ('.'):";
// The opening cells of group 1A's and teacher LUIS's grids: marks to find them by.
constexpr char GroupCells[] = "opadxzop";
constexpr char TeacherCells[] = "zzxxaapp";

class DataFileGridCodes : public ::testing::Test {
 protected:
  void SetUp() override {
    Model school;
    test::BuildSchool(school);
    school.DataLoaded = true;
    std::copy(GroupCells, GroupCells + 8, school.Groups[0].grid.begin());
    std::copy(TeacherCells, TeacherCells + 8, school.Teachers[1].grid.begin());
    test::FakeUserInterface ui;
    ASSERT_TRUE(WriteDataFile(school, ui, (dir / "GOOD.DAT").string()));
    good = test::ReadBytes(dir / "GOOD.DAT");
    groupAt = good.find(GroupCells);
    teacherAt = good.find(TeacherCells);
    ASSERT_NE(groupAt, std::string::npos);
    ASSERT_NE(teacherAt, std::string::npos);
    expectedGroup.assign(school.Groups[0].grid.begin(), school.Groups[0].grid.end());
    expectedTeacher.assign(school.Teachers[1].grid.begin(), school.Teachers[1].grid.end());
  }

  test::TempFolder dir;
  std::string good;
  std::size_t groupAt = 0, teacherAt = 0;
  std::string expectedGroup, expectedTeacher;
};

TEST_F(DataFileGridCodes, UnknownBytesAreReadAsFreeAndListed) {
  struct Case {
    const char* name;
    std::string groupBytes;    // written over the group's first cells
    std::string teacherBytes;  // written over the teacher's first cells
    std::string lines;         // what the message lists
  };
  const std::vector<Case> cases = {
      {"a zero byte", std::string(1, '\0'), "", "\nGrupo 1A: 1 casilla (0x00)"},
      {"a capital Z", "Z", "", "\nGrupo 1A: 1 casilla ('Z')"},
      {"0xFF", "\xFF", "", "\nGrupo 1A: 1 casilla (0xFF)"},
      {"a letter that is no code", "y", "", "\nGrupo 1A: 1 casilla ('y')"},
      {"a control character", "\x07", "", "\nGrupo 1A: 1 casilla (0x07)"},
      {"all of them in two grids", std::string("\0Z\xFFy\x07", 5), "ZZ",
       "\nGrupo 1A: 5 casillas (0x00, 0x07, 'Z', 'y', 0xFF)\nProfesor LUIS: 2 casillas ('Z')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = good;
    bytes.replace(groupAt, c.groupBytes.size(), c.groupBytes);
    bytes.replace(teacherAt, c.teacherBytes.size(), c.teacherBytes);
    const auto path = dir.Write("MALO.DAT", bytes);
    Model model;
    ASSERT_TRUE(AllocateModel(model));
    test::FakeUserInterface ui;
    ASSERT_TRUE(ReadDataFile(model, ui, path.string()));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, std::string(Header) + c.lines + "\n" + path.string());
    EXPECT_EQ(ui.messages[0].caption, Caption::Attention);
    // The cells are free; every other cell is as written.
    std::string group = expectedGroup, teacher = expectedTeacher;
    group.replace(0, c.groupBytes.size(), std::string(c.groupBytes.size(), '.'));
    teacher.replace(0, c.teacherBytes.size(), std::string(c.teacherBytes.size(), '.'));
    EXPECT_EQ(std::string(model.Groups[0].grid.begin(), model.Groups[0].grid.end()), group);
    EXPECT_EQ(std::string(model.Teachers[1].grid.begin(), model.Teachers[1].grid.end()), teacher);
    EXPECT_TRUE(model.DataLoaded);
    EXPECT_FALSE(model.DataModified);
  }
}

TEST_F(DataFileGridCodes, AFileOfKnownCodesIsReadWithoutAWord) {
  Model model;
  ASSERT_TRUE(AllocateModel(model));
  test::FakeUserInterface ui;
  ASSERT_TRUE(ReadDataFile(model, ui, (dir / "GOOD.DAT").string()));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(std::string(model.Groups[0].grid.begin(), model.Groups[0].grid.end()), expectedGroup);
}

}  // namespace
}  // namespace vestrado
