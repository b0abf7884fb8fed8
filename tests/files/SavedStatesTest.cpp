/*
 * Tests numbered saved states of a data file: SaveCurrentState writes a Q, S and L file under the
 * data file's base name with a two-digit number, ReadStateData and ReadStateSolution bring them
 * back into another model, and DeleteStates and ListSavedStates manage the numbers. Each fixture
 * test starts from the shared test school with its sessions and one free text, under a mixed-case
 * data path, so every derived name is checked for keeping its spelling. The other tests cover gaps
 * in the numbering, the limit of 99, missing or damaged state files, failed writes, nothing
 * loaded, and the name, list and time helpers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "core/base/AtomicFile.h"
#include "core/base/FixedText.h"
#include "core/base/Paths.h"
#include "core/files/DataFile.h"
#include "core/files/FreeTextFile.h"
#include "core/files/SavedStates.h"
#include "core/files/SolutionFile.h"
#include "tests/files/SolutionTestSchool.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

class SavedStatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuildSchool(model);
    test::AddSessions(model);
    // The first free text is reset before filling, so only its slot, teacher and first line are
    // set; FreeTextCount is set to match this one text.
    FreeText& text = model.FreeTexts[0];
    text = FreeText{};
    text.slot = 4;
    SetField(text.teacher, "ANA");
    SetField(text.lines[0], "Guardia");
    model.FreeTextCount = 1;
    model.DataLoaded = true;
    // A mixed-case name: every state file must keep its spelling.
    model.DataPath = (folder / "Colegio.dat").string();
    // An R03 solution path lets the tests check that saving a state leaves it alone and that a
    // recovered solution gets a new name instead.
    model.SolutionPath = (folder / "Colegio.R03").string();
  }

  // In the order ListSavedStates gives; the tests compare it with ascending vectors, so they rely
  // on that order.
  std::vector<int> Numbers() const {
    std::vector<int> numbers;
    for (const SavedStateEntry& s : ListSavedStates(model.DataPath)) numbers.push_back(s.number);
    return numbers;
  }
  bool Exists(const std::string& name) const { return FileExists(folder / name); }

  test::TempFolder folder;
  Model model;
  test::FakeUserInterface ui;
};

TEST_F(SavedStatesTest, SavedAndRecoveredGiveEqualDataAndSolution) {
  model.DataModified = model.SolutionModified = true;
  int number = 0;
  // In an empty folder the first state is number 1, reported through the last argument.
  ASSERT_EQ(SaveCurrentState(model, ui, {}, &number), StateSaveOutcome::Saved);
  EXPECT_EQ(number, 1);
  EXPECT_TRUE(Exists("Colegio.Q01"));
  EXPECT_TRUE(Exists("Colegio.S01"));
  EXPECT_TRUE(Exists("Colegio.L01"));
  // A state is a copy: the flags stay, so NAME.DAT is still asked for; the paths stay.
  EXPECT_TRUE(model.DataModified);
  EXPECT_TRUE(model.SolutionModified);
  EXPECT_EQ(model.DataPath, (folder / "Colegio.dat").string());
  EXPECT_EQ(model.SolutionPath, (folder / "Colegio.R03").string());

  Model other;
  AllocateModel(other);
  // The other model gets only the data path; ReadStateData finds state 1's file from that path and
  // the number.
  other.DataPath = model.DataPath;
  ASSERT_TRUE(ReadStateData(other, ui, 1));
  EXPECT_TRUE(test::SameDataSet(test::AsReadBack(model, folder), other));
  EXPECT_EQ(other.DataPath, model.DataPath);
  ASSERT_EQ(ReadStateSolution(other, ui, 1), StateSolutionRead::Read);
  EXPECT_TRUE(other.SolutionExists);
  // The recovered solution is a new, unnamed one of the data file.
  EXPECT_EQ(other.SolutionPath, (folder / "Colegio.R##").string());
  // Comparing encoded bytes checks every session and the free text in one step.
  EXPECT_EQ(EncodeSolutionFile(other), EncodeSolutionFile(model));
  EXPECT_EQ(EncodeFreeTextFile(other), EncodeFreeTextFile(model));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SavedStatesTest, NumbersFillTheFirstGapAndIgnoreOtherNames) {
  for (int i = 0; i < 4; ++i) ASSERT_EQ(SaveCurrentState(model, ui), StateSaveOutcome::Saved);
  // Four saves give states 1 to 4; deleting state 3 removes its Q, S and L files, hence 3.
  EXPECT_EQ(DeleteStates(model.DataPath, 3), 3);
  // Not states of this data file: other digits, another base name, the
  // comments file; a state spelt in lower case counts.
  folder.Write("Colegio.Q123", "x");
  folder.Write("Colegio.Q7", "x");
  folder.Write("Colegio.Q00", "x");
  folder.Write("Colegio.QOM", "x");
  folder.Write("Otro.Q03", "x");
  folder.Write("colegio.q09", "x");
  // Only the base name Colegio in any case, the letter Q and exactly two digits from 01 count:
  // Q123, Q7, Q00, QOM and Otro.Q03 are skipped, while colegio.q09 gives 9.
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 4, 9}));
  int number = 0;
  // A new state takes the lowest free number, 3, not one past the highest.
  ASSERT_EQ(SaveCurrentState(model, ui, {}, &number), StateSaveOutcome::Saved);
  EXPECT_EQ(number, 3);
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3, 4, 9}));
}

TEST_F(SavedStatesTest, AStateWithoutSolutionDropsTheOldSolutionOfItsNumber) {
  ASSERT_EQ(SaveCurrentState(model, ui), StateSaveOutcome::Saved);
  // The data file of state 1 lost by hand; its solution files stay behind.
  std::filesystem::remove(folder / "Colegio.Q01");
  model.SolutionExists = false;
  // With Q01 gone, number 1 is free again; its stale S01 and L01 must go, or ReadStateSolution
  // would pair them with the new data.
  ASSERT_EQ(SaveCurrentState(model, ui), StateSaveOutcome::Saved);
  EXPECT_TRUE(Exists("Colegio.Q01"));
  EXPECT_FALSE(Exists("Colegio.S01"));
  EXPECT_FALSE(Exists("Colegio.L01"));

  Model other;
  AllocateModel(other);
  other.DataPath = model.DataPath;
  ASSERT_TRUE(ReadStateData(other, ui, 1));
  EXPECT_EQ(ReadStateSolution(other, ui, 1), StateSolutionRead::None);
  EXPECT_FALSE(other.SolutionExists);
}

TEST_F(SavedStatesTest, RecoveringAMissingStateDoesNothing) {
  Model other;
  AllocateModel(other);
  other.DataPath = model.DataPath;
  other.DataLoaded = true;
  // With no state 5, both reads fail without a message and leave the loaded data as they were.
  EXPECT_FALSE(ReadStateData(other, ui, 5));
  EXPECT_EQ(ReadStateSolution(other, ui, 5), StateSolutionRead::None);
  EXPECT_TRUE(other.DataLoaded);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SavedStatesTest, DamagedStateFilesAreRefusedCleanly) {
  ASSERT_EQ(SaveCurrentState(model, ui), StateSaveOutcome::Saved);
  // A state whose solution file is damaged: the data come back, the solution not.
  const std::string solution = test::ReadBytes(folder / "Colegio.S01");
  folder.Write("Colegio.S01", solution.substr(0, solution.size() / 2));
  Model other;
  AllocateModel(other);
  other.DataPath = model.DataPath;
  ASSERT_TRUE(ReadStateData(other, ui, 1));
  EXPECT_EQ(ReadStateSolution(other, ui, 1), StateSolutionRead::Failed);
  EXPECT_FALSE(other.SolutionExists);
  EXPECT_FALSE(ui.messages.empty());

  // A damaged data file: refused, the data set in memory stays whole.
  folder.Write("Colegio.Q02", "QUIMAR-VG.00E garbage");
  ui.messages.clear();
  const int groups = other.GroupCount;
  EXPECT_FALSE(ReadStateData(other, ui, 2));
  EXPECT_TRUE(other.DataLoaded);
  EXPECT_EQ(other.GroupCount, groups);
  EXPECT_TRUE(ui.Showed((folder / "Colegio.Q02").string()));
}

TEST_F(SavedStatesTest, AllNinetyNineInUseIsRefusedWithTheMessage) {
  // Every number from 01 to 99 is taken by a placeholder file, so none is free and the save must
  // be refused.
  for (int n = 1; n <= 99; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "Colegio.Q%02d", n);
    folder.Write(name, "x");
  }
  EXPECT_EQ(SaveCurrentState(model, ui), StateSaveOutcome::AllInUse);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("limite de estados"), std::string::npos);
  EXPECT_EQ(ui.messages[0].caption, Caption::Attention);
}

TEST_F(SavedStatesTest, AFailedWriteLeavesNoStateAndTheFlags) {
  model.DataModified = model.SolutionModified = true;
  // The solution cannot be written: the data file written before goes again.
  StateWriters writers;
  // Replacing only the solution writer makes the save fail after the data file is written; that
  // file must be removed again, leaving no state number and both modified flags as they were.
  writers.solution = [](Model&, const std::string&) { return false; };
  EXPECT_EQ(SaveCurrentState(model, ui, writers), StateSaveOutcome::Failed);
  EXPECT_FALSE(Exists("Colegio.Q01"));
  EXPECT_TRUE(Numbers().empty());
  EXPECT_TRUE(model.DataModified);
  EXPECT_TRUE(model.SolutionModified);

  // The data file cannot be written: reported, nothing left behind.
  testing_hooks::FailWritesAfter(100);
  EXPECT_EQ(SaveCurrentState(model, ui), StateSaveOutcome::Failed);
  testing_hooks::FailWritesAfter(-1);
  EXPECT_FALSE(ui.messages.empty());
  EXPECT_TRUE(Numbers().empty());
  EXPECT_TRUE(model.DataModified);
}

TEST_F(SavedStatesTest, NothingIsSavedWithoutADataSet) {
  model.DataLoaded = false;
  EXPECT_EQ(SaveCurrentState(model, ui), StateSaveOutcome::NothingLoaded);
  EXPECT_TRUE(Numbers().empty());
}

TEST_F(SavedStatesTest, DeletingOneOrAllRemovesOnlyStateFiles) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(SaveCurrentState(model, ui), StateSaveOutcome::Saved);
  // A lower-case S02 belongs to state 2, so deleting state 2 removes Q02, S02, L02 and this file,
  // 4 in all; number 0 deletes nothing.
  folder.Write("colegio.s02", "x");  // a second spelling goes too
  EXPECT_EQ(DeleteStates(model.DataPath, 0), 0);
  EXPECT_EQ(DeleteStates(model.DataPath, 2), 4);
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 3}));

  const std::vector<std::string> kept = {"Colegio.dat", "Colegio.R01", "Colegio.T01", "Colegio.QOM",
                                         "Colegio.CFG", "Colegio.LOG", "Colegio.SAV", "Otro.Q01"};
  for (const std::string& name : kept) folder.Write(name, "x");
  folder.Write("COLEGIO.Q44", "x");
  // -1 deletes every state, the three files of states 1 and 3 and COLEGIO.Q44, 7 in all, while
  // other extensions and other base names stay.
  EXPECT_EQ(DeleteStates(model.DataPath, -1), 7);
  EXPECT_TRUE(Numbers().empty());
  for (const std::string& name : kept) EXPECT_TRUE(Exists(name)) << name;
}

TEST(SavedStateNames, PathsKeepTheSpellingOfTheDataFile) {
  // Folder and base name keep their spelling, spaces included; only the extension becomes the
  // letter and the two-digit number.
  const StateFilePaths paths = StateFilePathsFor("/home/Ana/Mis Datos/Colegio.Dat", 7);
  EXPECT_EQ(paths.data, "/home/Ana/Mis Datos/Colegio.Q07");
  EXPECT_EQ(paths.solution, "/home/Ana/Mis Datos/Colegio.S07");
  EXPECT_EQ(paths.freeTexts, "/home/Ana/Mis Datos/Colegio.L07");
  // Base name and letter are compared ignoring case; another letter, a non-digit or a longer base
  // name gives 0.
  EXPECT_EQ(StateNumberOf("colegio.q07", "COLEGIO", 'Q'), 7);
  EXPECT_EQ(StateNumberOf("COLEGIO.S99", "Colegio", 's'), 99);
  EXPECT_EQ(StateNumberOf("COLEGIO.S99", "Colegio", 'Q'), 0);
  EXPECT_EQ(StateNumberOf("COLEGIO.Q1A", "Colegio", 'Q'), 0);
  EXPECT_EQ(StateNumberOf("COLEGIOS.Q10", "Colegio", 'Q'), 0);
}

TEST(SavedStateNames, ListItemShowsNumberAndLocalTime) {
  std::tm local{};
  local.tm_year = 2024 - 1900;
  // Months count from 0, so 2 is March; tm_isdst -1 lets mktime decide daylight saving, so the
  // local clock reading comes back unchanged.
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 14;
  local.tm_min = 7;
  local.tm_sec = 9;
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  // The number padded to two digits, three spaces, the date, two spaces and the time.
  EXPECT_EQ(StateListItem(7, when), "07   2024-03-05  14:07:09");
}

TEST(SavedStateNames, FileTimeIsTheLastChange) {
  test::TempFolder folder;
  const auto file = folder.Write("A.Q01", "x");
  // Read after the write, so the file's time should be within a few seconds of it either way; a
  // missing path gives no time.
  const std::time_t before = std::time(nullptr);
  const auto when = StateFileTime(file);
  ASSERT_TRUE(when.has_value());
  EXPECT_LE(std::abs(static_cast<long long>(*when - before)), 5);
  EXPECT_FALSE(StateFileTime(folder / "missing").has_value());
}

}  // namespace
}  // namespace vestrado
