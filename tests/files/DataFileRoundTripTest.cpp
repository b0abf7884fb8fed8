/*
 * Checks that writing a data set, reading it back and writing it again gives the same bytes and an
 * equal model. Tests cover a school filled to every capacity, a small school, an empty data set
 * and, when present, a real school's file. The fixture owns two models: `written` is built and
 * saved, and `read` is loaded from that file and saved a second time. RoundTrip drives that
 * sequence and keeps both files' bytes. Other tests check what a read sets besides the data:
 * paths, flags, status texts, departments and the pool use counters.
 */
#include <gtest/gtest.h>

#include "tests/support/SharedSchools.h"

#include <cstdlib>
#include <string>

#include "core/base/FixedText.h"
#include "core/files/DataFile.h"
#include "tests/files/DataFileSchools.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

using test::FakeUserInterface;
using test::ReadBytes;
using test::TempFolder;

class DataFileRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both models need their storage allocated before they can be built or read into.
    ASSERT_TRUE(AllocateModel(written));
    ASSERT_TRUE(AllocateModel(read));
  }
  // Writes `written`, reads the file into `read` and writes that again.
  void RoundTrip() {
    const std::string first = (folder / "first.DAT").string();
    const std::string second = (folder / "second.DAT").string();
    ASSERT_TRUE(WriteDataFile(written, ui, first));
    read.DataPath = first;
    // The empty path argument makes the reader use read.DataPath, set just above, and the result
    // gathers extra details such as the departments.
    ASSERT_TRUE(ReadDataFile(read, ui, {}, &result));
    ASSERT_TRUE(WriteDataFile(read, ui, second));
    firstBytes = ReadBytes(first);
    secondBytes = ReadBytes(second);
  }
  TempFolder folder;
  FakeUserInterface ui;
  Model written, read;
  DataFileReadResult result;
  std::string firstBytes, secondBytes;
};

TEST_F(DataFileRoundTrip, FullCapacityGivesIdenticalBytesAndModel) {
  test::BuildFullCapacitySchool(written);
  RoundTrip();
  ASSERT_FALSE(firstBytes.empty());
  EXPECT_TRUE(firstBytes == secondBytes);
  EXPECT_TRUE(test::SameDataSet(written, read));
  // A file written now carries the version letter 'G', which the reader records.
  EXPECT_EQ(read.LoadedFileVersion, 'G');
  EXPECT_TRUE(ui.messages.empty());
  // Day blocks of the breaks 2, 4, 7, 11, 15, 20 in a day of 20 hours.
  EXPECT_EQ(read.DayBlockCount, 7);
  // Start 1 is 4 for the break after hour 2, and starts 6 and 7 are both 40 for the break at hour
  // 20, the day's end, so the last block is empty.
  EXPECT_EQ(read.DayBlockStart[0], 0);
  EXPECT_EQ(read.DayBlockStart[1], 4);
  EXPECT_EQ(read.DayBlockStart[6], 40);
  EXPECT_EQ(read.DayBlockStart[7], 40);
}

TEST_F(DataFileRoundTrip, SmallSchoolGivesIdenticalBytesAndModel) {
  test::BuildSmallSchool(written);
  written.DataModified = true;
  RoundTrip();
  EXPECT_TRUE(firstBytes == secondBytes);
  EXPECT_TRUE(test::SameDataSet(written, read));
  // A successful write clears the modified flag of the model it saved.
  EXPECT_FALSE(written.DataModified);
  EXPECT_TRUE(read.DataLoaded);
  EXPECT_FALSE(read.DataModified);
  // "Ciencias" belongs to two teachers but appears once in the department list.
  EXPECT_EQ(result.departments, (std::vector<std::string>{"Ciencias", "Letras"}));
  // The header text: breaks 3 and 5 stand alone, the "½" sessions keep half hours on.
  const std::string header = "QUIMAR-VG.00E 5 7 3 5 5 2 4 3 3 2 5 0 0 1 1 ";
  EXPECT_EQ(firstBytes.substr(0, header.size() + 3), header + "Mat");
}

// The use counters of the teacher pools are what the last session build
// counted; a data set saved unchanged keeps the file's own bytes whatever
// the run counted since.
TEST_F(DataFileRoundTrip, PoolUseCountersAreWrittenAsTheFileHadThem) {
  test::BuildSmallSchool(written);
  // Only the stored counter is set, so the file carries 6 for this pool's second teacher.
  written.TeacherPools[0].storedUsed[1] = 6;
  const std::string first = (folder / "first.DAT").string();
  ASSERT_TRUE(WriteDataFile(written, ui, first));
  read.DataPath = first;
  ASSERT_TRUE(ReadDataFile(read, ui));
  for (const int counted : {0, 2}) {
    SCOPED_TRACE(counted);
    // What a session build, a solution or a saved state leave in memory.
    ClearSessions(read, true);
    // The live counter differs from the stored 6 in both passes, yet the rewritten file must
    // match, so the writer emits the stored value.
    read.TeacherPools[0].used[1] = static_cast<std::uint8_t>(counted);
    const std::string again = (folder / "again.DAT").string();
    ASSERT_TRUE(WriteDataFile(read, ui, again));
    EXPECT_TRUE(ReadBytes(again) == ReadBytes(first));
  }
}

TEST_F(DataFileRoundTrip, ReadSetsPathsAndStatus) {
  test::BuildSmallSchool(written);
  const std::string path = (folder / "Colegio.DAT").string();
  ASSERT_TRUE(WriteDataFile(written, ui, path));
  read.DataPath = path;
  read.SolutionExists = read.SolutionModified = read.ErrorsPresent = true;
  ASSERT_TRUE(ReadDataFile(read, ui));
  EXPECT_EQ(read.DataPath, path);
  EXPECT_EQ(read.DataFolder, folder.Path().string());
  // The solution path is the data file's folder with a trailing separator.
  EXPECT_EQ(read.SolutionPath, folder.Path().string() + "/");
  // A successful read clears all solution and error state left by the data set it replaces.
  EXPECT_FALSE(read.SolutionExists || read.SolutionModified || read.ErrorsPresent || read.SessionsUpToDate);
  ASSERT_FALSE(ui.statusTexts[0].empty());
  // The second-to-last status text names the file being read, and the last clears the status line
  // once the read ends.
  EXPECT_EQ(ui.statusTexts[0][ui.statusTexts[0].size() - 2], " - Trabajando . . .: " + path);
  EXPECT_EQ(ui.statusTexts[0].back(), "");
  EXPECT_EQ(ui.busyDepth, 0);
  // The read marks itself busy exactly once, without nesting.
  EXPECT_EQ(ui.maxBusyDepth, 1);
}

TEST_F(DataFileRoundTrip, EmptyDataSetEndsWithCommentAndConnections) {
  written.DataLoaded = true;
  written.Breaks[1] = 5;
  written.Breaks[5] = 3;
  written.Connections[500].COLORFONDO = 0x010203;
  written.Connections[999].COLORFUENT = 0x0A0B0C;
  written.Connections[999].ESTILOFOND = 7;
  RoundTrip();
  // Apart from DataLoaded the model is left as AllocateModel left it, and the header starts with 5
  // days and 6 hours.
  const std::string header = "QUIMAR-VG.00E 5 6 0 68 5 2 0 0 0 0 0 0 0 0 0 ";
  EXPECT_EQ(firstBytes.substr(0, header.size()), header);
  // With every count zero the file holds only the header and the fixed 1200 and 32000 byte blocks.
  EXPECT_EQ(firstBytes.size(), header.size() + 1200 + 32000);
  EXPECT_EQ(read.Breaks[1], 5);
  EXPECT_EQ(read.Breaks[5], 3);
  EXPECT_EQ(read.Connections[500].COLORFONDO, 0x010203);
  EXPECT_EQ(read.Connections[999].COLORFUENT, 0x0A0B0C);
  EXPECT_EQ(read.Connections[999].ESTILOFOND, 7);
  EXPECT_TRUE(firstBytes == secondBytes);
}

// The data of a real school, written by a writer made apart from this one.
TEST(DataFileRealSchool, ReadsCountsAndWritesIdenticalBytes) {
  const std::string path = test::RealSchoolPath();
  const std::string original = ReadBytes(path);
  // Without the real school's file the test is skipped rather than failed.
  if (original.empty()) GTEST_SKIP() << "no real school data at " << path;
  Model m;
  ASSERT_TRUE(AllocateModel(m));
  FakeUserInterface ui;
  m.DataPath = path;
  ASSERT_TRUE(ReadDataFile(m, ui));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(m.GroupCount, 112);
  EXPECT_EQ(m.TeacherCount, 56);
  EXPECT_EQ(m.RoomCount, 37);
  EXPECT_EQ(m.AssignmentCount, 1559);
  EXPECT_EQ(m.LoadedFileVersion, 'G');
  EXPECT_EQ(m.HalfHourMode, 0);
  int connected = 0;
  // At least one assignment must carry a connection index, so the connection fields are really
  // exercised.
  for (int i = 0; i < m.AssignmentCount; ++i) connected += m.AssignmentAt(i)->NCON != NoneIndex;
  EXPECT_GT(connected, 0);
  TempFolder folder;
  const auto copy = folder / "copia.DAT";
  ASSERT_TRUE(WriteDataFile(m, ui, copy.string()));
  const std::string rewritten = ReadBytes(copy);
  EXPECT_EQ(rewritten.size(), original.size());
  // The size is checked separately first so a mismatch reports the two lengths before the full
  // byte comparison.
  EXPECT_TRUE(rewritten == original);
}

}  // namespace
}  // namespace vestrado
