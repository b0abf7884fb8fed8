#include <gtest/gtest.h>

#include <algorithm>

#include "core/base/AtomicFile.h"
#include "core/base/FixedText.h"
#include "core/base/Paths.h"
#include "core/files/Autosave.h"
#include "core/files/BackupRecovery.h"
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
  // The copies of the school Colegio.DAT.
  AutosavePaths Copies() const { return AutosaveFilePaths(backups.Path(), "RESPALDO", model.DataPath); }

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
  EXPECT_FALSE(FileExists(Copies().data));
  EXPECT_EQ(Tick(Start + 601), AutosaveResult::Saved);
  EXPECT_EQ(Tick(Start + 601), AutosaveResult::SameSecond);

  Model copy;
  AllocateModel(copy);
  ASSERT_TRUE(ReadDataFile(copy, ui, Copies().data));
  EXPECT_TRUE(test::SameDataSet(test::AsReadBack(model, data), copy));
  ASSERT_TRUE(ReadSolutionFile(copy, ui, Copies().solution));
  EXPECT_EQ(EncodeSolutionFile(copy), EncodeSolutionFile(model));
  EXPECT_TRUE(FileExists(FreeTextPathFor(Copies().solution)));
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
  EXPECT_TRUE(FileExists(Copies().data));
  EXPECT_FALSE(FileExists(Copies().solution));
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
  const std::string before = test::ReadBytes(Copies().data);
  model.DataModified = true;
  testing_hooks::FailWritesAfter(50);
  EXPECT_EQ(Tick(Start + 1400), AutosaveResult::Failed);
  testing_hooks::FailWritesAfter(-1);
  EXPECT_FALSE(ui.messages.empty());
  EXPECT_TRUE(model.DataModified);
  EXPECT_EQ(test::ReadBytes(Copies().data), before);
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
  const AutosavePaths copies = AutosaveFilePaths(backups.Path(), "Copia", model.DataPath);
  EXPECT_EQ(written, (std::vector<std::string>{copies.data, copies.solution}));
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

namespace vestrado {
namespace {

namespace fs = std::filesystem;

TEST(AutosaveNames, EverySchoolHasItsOwnCopy) {
  const AutosavePaths a = AutosaveFilePaths("/prog", "RESPALDO", "/curso1/Colegio.DAT");
  const AutosavePaths b = AutosaveFilePaths("/prog", "RESPALDO", "/curso2/Colegio.DAT");
  const AutosavePaths c = AutosaveFilePaths("/prog", "RESPALDO", "/curso1/Instituto.DAT");
  EXPECT_EQ(a.data, AutosaveFilePaths("/prog", "RESPALDO", "/curso1/Colegio.DAT").data);
  EXPECT_NE(a.data, b.data);
  EXPECT_NE(a.data, c.data);
  EXPECT_EQ(a.data.rfind("/prog/RESPALDO-Colegio-", 0), 0u) << a.data;
  EXPECT_EQ(a.origin, ChangeExtension(a.data, ".ORI"));
  EXPECT_EQ(AutosaveFilePaths("/prog", "../x", "/a/b.DAT").data.rfind("/prog/x-b-", 0), 0u);
}

class BackupRecoveryTest : public AutosaveTest {
 protected:
  void SetUp() override {
    AutosaveTest::SetUp();
    model.SolutionExists = false;
    ASSERT_TRUE(WriteDataFile(model, ui, model.DataPath));
    // The school was saved before the session whose copy is made.
    fs::last_write_time(model.DataPath, fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
};

TEST_F(BackupRecoveryTest, ACopyNewerThanItsSchoolAndDifferentIsOffered) {
  SetField(model.DataComment, "sin grabar");
  model.DataModified = true;
  ASSERT_EQ(Tick(Start + 700), AutosaveResult::Saved);
  std::vector<BackupOffer> offers = NewerBackups(backups.Path());
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].backupData, Copies().data);
  EXPECT_EQ(offers[0].backupSolution, "");
  EXPECT_EQ(offers[0].schoolData, model.DataPath);
  EXPECT_EQ(offers[0].schoolSolution, model.SolutionPath);
  EXPECT_EQ(BackupOfferQuestion(ui, offers[0]),
            "Hay una copia autom\xE1tica m\xE1s reciente de " + model.DataPath + ": \xBFrecuperarla?\n\n" +
                "La copia est\xE1 en: " + Copies().data +
                "\nCon No, no se vuelve a ofrecer y se borra en el pr\xF3ximo arranque.");

  // A school file gone: the copy is all there is.
  fs::remove(model.DataPath);
  EXPECT_EQ(NewerBackups(backups.Path()).size(), 1u);
  // Once removed (an orderly end), nothing is offered.
  RemoveBackup(offers[0]);
  EXPECT_TRUE(NewerBackups(backups.Path()).empty());
  EXPECT_TRUE(fs::is_empty(backups.Path()));
}

TEST_F(BackupRecoveryTest, ACopyOlderThanItsSchoolOrTheSameIsNotOffered) {
  ASSERT_EQ(Tick(Start + 700), AutosaveResult::Saved);
  // The same bytes as the school: nothing was lost.
  EXPECT_TRUE(NewerBackups(backups.Path()).empty());
  // Different, but the school was saved after the copy.
  SetField(model.DataComment, "grabado");
  ASSERT_TRUE(WriteDataFile(model, ui, model.DataPath));
  fs::last_write_time(Copies().data, fs::file_time_type::clock::now() - std::chrono::hours(2));
  EXPECT_TRUE(NewerBackups(backups.Path()).empty());
}

// The school's solution saved an hour ago; the session 0 then fixed and
// not saved.
class SolutionBackupTest : public BackupRecoveryTest {
 protected:
  void SetUp() override {
    BackupRecoveryTest::SetUp();
    model.SolutionExists = true;
    ASSERT_TRUE(WriteSolutionFile(model, ui, model.SolutionPath));
    for (const std::string& file : {model.SolutionPath, FreeTextPathFor(model.SolutionPath)}) {
      fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    model.Sessions[0].flags ^= SessionFixed;
    model.SolutionModified = true;
  }
};

TEST_F(SolutionBackupTest, ACopyWhoseSolutionAloneIsNewerIsOfferedWithTheDataOfItsMoment) {
  ASSERT_EQ(Tick(Start + 700), AutosaveResult::Saved);
  std::vector<BackupOffer> offers = NewerBackups(backups.Path());
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].backupData, Copies().data);
  EXPECT_EQ(offers[0].backupSolution, Copies().solution);
  EXPECT_EQ(offers[0].schoolSolution, model.SolutionPath);
  EXPECT_TRUE(offers[0].dataAsSchool);

  // Only a free text changed: the solution copy is newer all the same.
  model.Sessions[0].flags ^= SessionFixed;
  SetField(model.FreeTexts[0].lines[1], "Biblioteca");
  ASSERT_EQ(Tick(Start + 1400), AutosaveResult::Saved);
  EXPECT_EQ(test::ReadBytes(Copies().solution), test::ReadBytes(model.SolutionPath));
  EXPECT_EQ(NewerBackups(backups.Path()).size(), 1u);

  // Nothing unsaved when copied (the same solution saved meanwhile under
  // another name): the copy is no work to recover.
  model.SolutionModified = false;
  ASSERT_EQ(Tick(Start + 2100), AutosaveResult::Saved);
  EXPECT_TRUE(NewerBackups(backups.Path()).empty());
}

TEST_F(SolutionBackupTest, ASolutionCopyOfAnEarlierMomentNeverComesBackWithLaterData) {
  ASSERT_EQ(Tick(Start + 700), AutosaveResult::Saved);
  ASSERT_TRUE(FileExists(Copies().solution));
  // A later run of the school without a solution, its data changed.
  model.SolutionExists = false;
  model.DataModified = true;
  SetField(model.DataComment, "sin grabar");
  AutosaveClock later = MakeAutosaveClock(Start + 5000);
  ASSERT_EQ(AutosaveTick(later, model, ui, settings, Start + 5700), AutosaveResult::Saved);
  EXPECT_FALSE(FileExists(Copies().solution));
  EXPECT_FALSE(FileExists(FreeTextPathFor(Copies().solution)));
  std::vector<BackupOffer> offers = NewerBackups(backups.Path());
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].backupSolution, "");
  EXPECT_FALSE(offers[0].dataAsSchool);

  // A note of two lines names no contents: a solution copy older than the
  // data is of another moment, one written after them of the same.
  AtomicFileWriter stale(Copies().solution);
  ASSERT_TRUE(stale.Open() && stale.Write(EncodeSolutionFile(model)) && stale.Commit());
  const std::string note = Copies().data.substr(0, Copies().data.size() - 4) + ".ORI";
  const std::string twoLines = model.DataPath + "\n" + model.SolutionPath + "\n";
  ASSERT_TRUE(WriteFileAtomically(note, twoLines.data(), twoLines.size()));
  const auto now = fs::file_time_type::clock::now();
  for (const bool after : {false, true}) {
    SCOPED_TRACE(after);
    fs::last_write_time(Copies().data, now);
    fs::last_write_time(Copies().solution, now + (after ? std::chrono::seconds(1) : -std::chrono::hours(1)));
    offers = NewerBackups(backups.Path());
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].backupSolution, after ? Copies().solution : "");
  }
}

TEST_F(SolutionBackupTest, WorkSavedOrGivenUpIsNotOfferedAgain) {
  model.DataModified = true;
  SetField(model.DataComment, "sin grabar");
  ASSERT_EQ(Tick(Start + 700), AutosaveResult::Saved);
  BackupContents made{true, true, true};
  // The same: nothing to do.
  SettleBackup(Copies().data, made, true, true, true);
  ASSERT_EQ(NewerBackups(backups.Path()).size(), 1u);
  EXPECT_EQ(NewerBackups(backups.Path())[0].backupSolution, Copies().solution);

  // The solution given up ("No" at its closing): the data still come back, alone.
  SettleBackup(Copies().data, made, true, true, false);
  EXPECT_FALSE(made.withSolution);
  EXPECT_FALSE(FileExists(Copies().solution));
  std::vector<BackupOffer> offers = NewerBackups(backups.Path());
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].backupSolution, "");

  // Another data set opened over data given up: the copy goes.
  SettleBackup(Copies().data, made, false, true, false);
  EXPECT_TRUE(NewerBackups(backups.Path()).empty());
  EXPECT_TRUE(fs::is_empty(backups.Path()));
}

// Beside a school: the leftovers of its own interrupted saves go, the files
// of other programs stay whatever they are called, and a save of a minute
// ago may still be running.
TEST(InterruptedSaves, OnlyOldTemporaryFilesOfTheProgramsOwnFilesAreRemoved) {
  test::TempFolder data, program;
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  struct Case {
    test::TempFolder* folder;
    const char* name;
    bool removed;
  };
  const Case cases[] = {
      {&data, "Colegio.DAT", false},              // the user's files themselves
      {&data, "Colegio.R01", false},
      {&data, "Colegio.DAT.tmpAb12Cd", true},     // the school's data, configuration,
      {&data, "Colegio.CFG.tmpAb12Ce", true},     // solutions and free texts,
      {&data, "colegio.r##.tmpAb12Cf", true},
      {&data, "Colegio.T01.tmpAb12Cg", true},
      {&data, "Colegio.Q03.tmpAb12Ch", true},     // saved states
      {&data, "Colegio.S03.tmpAb12Ci", true},
      {&data, "Colegio.L03.tmpAb12Cj", true},
      {&data, "Colegio.QOM.tmpAb12Ck", true},     // and comments
      {&data, "Nuevo.DAT.tmpAb12Cl", true},       // the first save of a new school
      {&data, "Notas.txt.tmpQwe456", false},      // other programs' files
      {&data, "informe.odt.tmp123456", false},
      {&data, "Otro.R01.tmpAb12Cm", false},       // no school of that name here
      {&data, "Colegio.RTF.tmpAb12Cn", false},
      {&data, "notas.tmp", false},
      {&data, "x.tmpABCDEFG", false},
      {&program, "Errores.dbf.tmpXYZ123", true},  // the program's working tables,
      {&program, "VESTRADO.CFG.tmpXYZ124", true},  // configuration, language file
      {&program, "Castellano.IDI.tmpXYZ125", true},
      {&program, "RESPALDO-Colegio-1a2b3c4d.ORI.tmpXYZ126", true},  // and copies
      {&program, "Notas.txt.tmpXYZ127", false},
  };
  for (const Case& c : cases) fs::last_write_time(c.folder->Write(c.name, "a medias"), old);
  const fs::path fresh = data.Write("Colegio.R02.tmpQQQQQQ", "otra grabaci\xF3n en curso");

  std::vector<fs::path> removed =
      RemoveInterruptedSaves(program.Path(), {data.Path()}, fs::file_time_type::clock::now() - std::chrono::minutes(1));
  std::vector<fs::path> expected;
  for (const Case& c : cases) {
    if (c.removed) expected.push_back(c.folder->Path() / c.name);
    EXPECT_EQ(fs::exists(c.folder->Path() / c.name), !c.removed) << c.name;
  }
  std::sort(removed.begin(), removed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(removed, expected);
  EXPECT_TRUE(fs::exists(fresh));
}

}  // namespace
}  // namespace vestrado
