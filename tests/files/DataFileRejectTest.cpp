// Files that the reader must refuse, and writes that must fail cleanly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/AtomicFile.h"
#include "core/base/FixedText.h"
#include "core/base/Paths.h"
#include "core/files/DataFile.h"
#include "tests/files/DataFileSchools.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

constexpr char Incompatible[] = "Archivo incompatible.";
constexpr char TooLarge[] = "Este archivo no cabe en la memoria.";

std::string Header(const std::string& magic, const std::vector<int>& n) {
  std::string s = magic + " ";
  for (int v : n) s += std::to_string(v) + " ";
  return s;
}
// A header of the current version: 5 days, 6 hours, no breaks, counts as given.
std::string CountsHeader(int subjects, int groups, int teachers, int rooms, int assignments, int pools) {
  return Header("QUIMAR-VG.00E", {5, 6, 0, 0, 5, 2, subjects, groups, teachers, rooms, assignments, 0, 0, 0, pools});
}
std::string ParamsHeader(int days, int hours, int field4, int halfHours) {
  return Header("QUIMAR-VG.00E", {days, hours, field4, 0, 5, 2, 0, 0, 0, 0, 0, 0, 0, halfHours, 0});
}

class DataFileReject : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AllocateModel(m));
    test::BuildSmallSchool(m);
    m.DataPath = (folder / "bueno.DAT").string();
    ASSERT_TRUE(WriteDataFile(m, ui, m.DataPath));
    good = test::ReadBytes(m.DataPath);
    ui.messages.clear();
  }
  // A model with a data set, a solution and pending changes, as a user has it.
  void Prepare() {
    test::BuildSmallSchool(m);
    m.DataModified = m.SolutionExists = m.SolutionModified = m.SessionsUpToDate = true;
    m.DataPath = (folder / "bueno.DAT").string();
    ui.messages.clear();
  }
  test::TempFolder folder;
  test::FakeUserInterface ui;
  Model m;
  std::string good;
};

TEST_F(DataFileReject, RefusedFilesLeaveAnEmptyUnmodifiedModel) {
  const std::size_t headerSize = good.find(" Mat") + 1;
  auto withLetter = [&](char letter) {
    std::string s = good;
    s[8] = letter;
    return s;
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"empty file", "", Incompatible},
      {"foreign file", "PK\x03\x04 not a data file at all 1 2 3", Incompatible},
      {"header cut short", good.substr(0, 30), Incompatible},
      {"cut inside the subject names", good.substr(0, headerSize + 10), Incompatible},
      {"cut inside the grids", good.substr(0, headerSize + 4 * 68 + 3 * 144 + 20), Incompatible},
      {"cut inside the assignments", good.substr(0, good.size() - 33200 - 85 - 100), Incompatible},
      {"cut inside the connections", good.substr(0, good.size() - 1), Incompatible},
      {"future version", withLetter('H'), Incompatible},
      {"version 1", withLetter('1'), Incompatible},
      {"version between 9 and A", withLetter(':'), Incompatible},
      {"lower-case version", withLetter('g'), Incompatible},
      {"other magic", "QUIMAR-XG.00E" + good.substr(13), Incompatible},
      {"magic without a version", Header("QUIMAR-V", {5, 6, 0, 0, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}), Incompatible},
      {"negative count", CountsHeader(0, 0, 0, 0, -1, 0), Incompatible},
      {"401 rooms", CountsHeader(0, 0, 0, 401, 0, 0), TooLarge},
      {"601 subject names", CountsHeader(601, 0, 0, 0, 0, 0), TooLarge},
      {"6001 assignments", CountsHeader(0, 0, 0, 0, 6001, 0), TooLarge},
      {"501 teacher pools", CountsHeader(0, 0, 0, 0, 0, 501), TooLarge},
      {"no days", ParamsHeader(0, 6, 0, 0), Incompatible},
      {"8 days", ParamsHeader(8, 6, 0, 0), Incompatible},
      {"21 hours", ParamsHeader(5, 21, 0, 0), Incompatible},
      {"break after the day", ParamsHeader(5, 6, 7, 0), Incompatible},
      {"fifth break after the day", ParamsHeader(5, 6, 21 * 9, 0), Incompatible},
      {"negative breaks", ParamsHeader(5, 6, -1, 0), Incompatible},
      {"half-hour mode 2", ParamsHeader(5, 6, 0, 2), Incompatible},
      {"number of too many digits", ParamsHeader(5, 6, 0, 0).replace(14, 1, "5000000000"), Incompatible},
      {"missing number", "QUIMAR-VG.00E 5 6 0 0 5 2 0 0 0 0 0 0 0 0 ", Incompatible},
      {"no blank after the last number", "QUIMAR-VG.00E 5 6 0 0 5 2 0 0 0 0 0 0 0 0 0", Incompatible},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    const int days = m.Days, hours = m.HoursPerDay, break1 = m.Breaks[0], half = m.HalfHourMode;
    const auto path = folder.Write("malo.DAT", c.bytes);
    EXPECT_FALSE(ReadDataFile(m, ui, path.string()));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, c.message);
    EXPECT_EQ(ui.messages[0].caption, Caption::Attention);
    EXPECT_FALSE(m.DataLoaded || m.DataModified || m.SolutionExists || m.SolutionModified || m.SessionsUpToDate);
    EXPECT_EQ(m.SubjectNameCount + m.GroupCount + m.TeacherCount + m.RoomCount + m.AssignmentCount + m.PoolCount,
              0);
    EXPECT_FALSE(m.Groups[0].HasGrids());
    EXPECT_EQ(FieldText(m.SubjectNames[0].NOMBRE), "");
    EXPECT_EQ(FieldText(m.DataComment), "");
    EXPECT_EQ(m.Connections[7].COLORFONDO, PaletteColour(7));
    EXPECT_EQ(m.Days, days);
    EXPECT_EQ(m.HoursPerDay, hours);
    EXPECT_EQ(m.Breaks[0], break1);
    EXPECT_EQ(m.HalfHourMode, half);
    EXPECT_EQ(ui.busyDepth, 0);
    // Nothing is left to save over the good file.
    EXPECT_FALSE(WriteDataFile(m, ui));
    EXPECT_TRUE(test::ReadBytes(folder / "bueno.DAT") == good);
  }
}

TEST_F(DataFileReject, MagicLetterCaseOfTheFirstEightCharactersIsFree) {
  Prepare();
  std::string bytes = good;
  bytes.replace(0, 8, "quimar-v");
  EXPECT_TRUE(ReadDataFile(m, ui, folder.Write("minus.DAT", bytes).string()));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(m.GroupCount, 3);
}

TEST_F(DataFileReject, UnopenableFileLeavesTheModelUntouched) {
  for (const auto& path : {folder / "no-existe.DAT", folder.Path()}) {
    Prepare();
    EXPECT_FALSE(ReadDataFile(m, ui, path.string()));
    EXPECT_TRUE(ui.Showed("Imposible abrir archivo."));
    EXPECT_TRUE(m.DataLoaded);
    EXPECT_TRUE(m.DataModified);
    EXPECT_EQ(m.GroupCount, 3);
  }
}

TEST_F(DataFileReject, WriterRefusesWithoutDataSet) {
  m.DataLoaded = false;
  const auto path = folder / "nada.DAT";
  EXPECT_FALSE(WriteDataFile(m, ui, path.string()));
  EXPECT_FALSE(FileExists(path));
}

TEST_F(DataFileReject, FailedWriteKeepsTheOldFileAndTheModifiedFlag) {
  Prepare();
  SetField(m.DataComment, "cambiado");
  for (long long after : {0LL, 10LL, 5000LL, static_cast<long long>(good.size()) - 1}) {
    SCOPED_TRACE(after);
    ui.messages.clear();
    testing_hooks::FailWritesAfter(after);
    EXPECT_FALSE(WriteDataFile(m, ui));
    testing_hooks::FailWritesAfter(-1);
    EXPECT_TRUE(ui.Showed("Imposible abrir archivo."));
    EXPECT_TRUE(m.DataModified);
    EXPECT_TRUE(test::ReadBytes(m.DataPath) == good);
    EXPECT_EQ(ui.statusTexts[0].back(), "");
    EXPECT_EQ(ui.busyDepth, 0);
  }
  ui.messages.clear();
  EXPECT_FALSE(WriteDataFile(m, ui, (folder / "no-existe" / "x.DAT").string()));
  EXPECT_TRUE(ui.Showed("Imposible abrir archivo."));
  EXPECT_TRUE(WriteDataFile(m, ui));
  EXPECT_FALSE(m.DataModified);
  EXPECT_FALSE(test::ReadBytes(m.DataPath) == good);
}

}  // namespace
}  // namespace vestrado
