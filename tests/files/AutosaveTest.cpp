#include <gtest/gtest.h>

#include "core/base/AtomicFile.h"
#include "core/base/FixedText.h"
#include "core/base/Paths.h"
#include "core/files/Autosave.h"
#include "core/files/DataFile.h"
#include "core/files/FreeTextFile.h"
#include "core/files/SolutionFile.h"
#include "tests/files/SolutionTestSchool.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

constexpr std::int64_t Start = 1'700'000'000;

class AutosaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuildSchool(model);
    test::AddSessions(model);
    FreeText& text = model.FreeTexts[0];
    text = FreeText{};
    text.slot = 2;
    SetField(text.lines[0], "Recreo");
    model.DataLoaded = true;
    model.DataPath = (data / "Colegio.DAT").string();
    model.SolutionPath = (data / "Colegio.R01").string();
    settings.folder = backups.Path();
    settings.intervalMinutes = 10;
  }

  AutosaveResult Tick(std::int64_t now) { return AutosaveTick(clock, model, ui, settings, now); }
  bool Backup(const std::string& name) const { return FileExists(backups / name); }

  test::TempFolder data;
  test::TempFolder backups;
  Model model;
  test::FakeUserInterface ui;
  AutosaveSettings settings;
  AutosaveClock clock = MakeAutosaveClock(Start);
};

TEST_F(AutosaveTest, TheFirstSaveComesAfterTheIntervalAndWritesBothFiles) {
  EXPECT_EQ(Tick(Start), AutosaveResult::SameSecond);
  EXPECT_EQ(Tick(Start + 1), AutosaveResult::NotDue);
  EXPECT_EQ(Tick(Start + 600), AutosaveResult::NotDue);  // "at most" the interval: not yet
  EXPECT_FALSE(Backup("RESPALDO.DAT"));
  EXPECT_EQ(Tick(Start + 601), AutosaveResult::Saved);
  EXPECT_EQ(Tick(Start + 601), AutosaveResult::SameSecond);

  Model copy;
  AllocateModel(copy);
  ASSERT_TRUE(ReadDataFile(copy, ui, (backups / "RESPALDO.DAT").string()));
  EXPECT_TRUE(test::SameDataSet(test::AsReadBack(model, data), copy));
  ASSERT_TRUE(ReadSolutionFile(copy, ui, (backups / "RESPALDO.R00").string()));
  EXPECT_EQ(EncodeSolutionFile(copy), EncodeSolutionFile(model));
  EXPECT_TRUE(Backup("RESPALDO.T00"));
  EXPECT_EQ(EncodeFreeTextFile(copy), EncodeFreeTextFile(model));
  // The copies go beside nothing of the user's and rename nothing.
  EXPECT_FALSE(FileExists(data / "RESPALDO.DAT"));
  EXPECT_EQ(model.DataPath, (data / "Colegio.DAT").string());
  EXPECT_EQ(model.SolutionPath, (data / "Colegio.R01").string());

  // The next one comes an interval after the last.
  EXPECT_EQ(Tick(Start + 1201), AutosaveResult::NotDue);
  EXPECT_EQ(Tick(Start + 1202), AutosaveResult::Saved);
}

TEST_F(AutosaveTest, NothingIsWrittenWithoutADataSet) {
  model.DataLoaded = false;
  for (std::int64_t t = Start + 1; t < Start + 5000; t += 500) EXPECT_EQ(Tick(t), AutosaveResult::NoData);
  EXPECT_TRUE(std::filesystem::is_empty(backups.Path()));
  // A data set loaded later is saved at the next tick: the time ran on.
  model.DataLoaded = true;
  EXPECT_EQ(Tick(Start + 5001), AutosaveResult::Saved);
}

TEST_F(AutosaveTest, WithoutSolutionOnlyTheDataIsCopied) {
  model.SolutionExists = false;
  ASSERT_EQ(Tick(Start + 700), AutosaveResult::Saved);
  EXPECT_TRUE(Backup("RESPALDO.DAT"));
  EXPECT_FALSE(Backup("RESPALDO.R00"));
}

TEST_F(AutosaveTest, TheModifiedFlagsKeepTheirValues) {
  model.Sessions[0].flags = SessionFixed | SessionPlacedByRun;
  for (bool modified : {true, false}) {
    SCOPED_TRACE(modified);
    model.DataModified = model.SolutionModified = modified;
    ASSERT_EQ(Tick(Start + (modified ? 700 : 1400)), AutosaveResult::Saved);
    EXPECT_EQ(model.DataModified, modified);
    EXPECT_EQ(model.SolutionModified, modified);
    EXPECT_EQ(model.Sessions[0].flags, SessionFixed | SessionPlacedByRun);
  }
}

TEST_F(AutosaveTest, AFailedCopyIsReportedKeepsTheOldOneAndIsNotRetriedEverySecond) {
  model.SolutionExists = false;
  ASSERT_EQ(Tick(Start + 700), AutosaveResult::Saved);
  const std::string before = test::ReadBytes(backups / "RESPALDO.DAT");
  model.DataModified = true;
  testing_hooks::FailWritesAfter(50);
  EXPECT_EQ(Tick(Start + 1400), AutosaveResult::Failed);
  testing_hooks::FailWritesAfter(-1);
  EXPECT_FALSE(ui.messages.empty());
  EXPECT_TRUE(model.DataModified);
  EXPECT_EQ(test::ReadBytes(backups / "RESPALDO.DAT"), before);
  EXPECT_EQ(Tick(Start + 1401), AutosaveResult::NotDue);
}

TEST_F(AutosaveTest, TheWritersAreTheOnesGiven) {
  std::vector<std::string> written;
  AutosaveWriters writers;
  writers.data = [&](Model&, const std::string& path) {
    written.push_back(path);
    return true;
  };
  writers.solution = [&](Model&, const std::string& path) {
    written.push_back(path);
    return false;
  };
  settings.backupName = "Copia";
  EXPECT_EQ(AutosaveTick(clock, model, ui, settings, Start + 700, writers), AutosaveResult::Failed);
  EXPECT_EQ(written, (std::vector<std::string>{(backups / "Copia.DAT").string(), (backups / "Copia.R00").string()}));
}

TEST(AutosaveNames, TheBackupNameStaysInTheFolder) {
  const std::filesystem::path folder = "/prog";
  struct Case {
    const char* name;
    const char* data;
  };
  for (const Case& c : {Case{"RESPALDO", "/prog/RESPALDO.DAT"}, Case{"Mi Copia", "/prog/Mi Copia.DAT"},
                        Case{"", "/prog/RESPALDO.DAT"}, Case{"../../etc/x", "/prog/x.DAT"},
                        Case{"C:\\datos\\copia", "/prog/copia.DAT"}, Case{"sub/", "/prog/RESPALDO.DAT"},
                        Case{"..", "/prog/RESPALDO.DAT"}}) {
    SCOPED_TRACE(c.name);
    const AutosavePaths paths = AutosaveFilePaths(folder, c.name);
    EXPECT_EQ(paths.data, c.data);
    EXPECT_EQ(paths.solution, ChangeExtension(c.data, ".R00"));
  }
}

}  // namespace
}  // namespace vestrado
