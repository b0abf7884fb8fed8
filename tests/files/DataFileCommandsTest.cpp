/*
 * Tests how data-set file names are derived, and how the new, open, save and save-as commands
 * change the model's paths and flags. The path helpers are plain string functions. The commands
 * run on a model holding a small school whose data folder is a temporary folder, with a fake user
 * interface collecting the messages shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/base/FixedText.h"
#include "core/base/Paths.h"
#include "core/files/DataFileCommands.h"
#include "core/files/DataFilePaths.h"
#include "tests/files/DataFileSchools.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

TEST(DataFilePaths, NewDataSetIsNamedInTheDataFolder) {
  // A trailing slash on the folder is not doubled, and an empty folder gives the bare name.
  EXPECT_EQ(NewDataSetPaths("/home/ana/Horarios").dataPath, "/home/ana/Horarios/anonimo.dat");
  EXPECT_EQ(NewDataSetPaths("/home/ana/Horarios/").dataPath, "/home/ana/Horarios/anonimo.dat");
  EXPECT_EQ(NewDataSetPaths("/home/ana/Horarios").solutionPath, "/home/ana/Horarios/");
  EXPECT_EQ(NewDataSetPaths("").dataPath, "anonimo.dat");
  EXPECT_TRUE(IsUnnamedDataSet("/x/ANONIMO.DAT"));
  EXPECT_TRUE(IsUnnamedDataSet("/x/anonimo.dat"));
  // The unnamed name is matched whole, ignoring case.
  EXPECT_FALSE(IsUnnamedDataSet("/x/anonimos.dat"));
  EXPECT_EQ(DataFolderOf("/x/Datos/Colegio.DAT"), "/x/Datos");
  EXPECT_EQ(SolutionFolderOf("/x/Datos/Colegio.DAT"), "/x/Datos/");
}

TEST(DataFilePaths, ExtensionsAreComparedWithoutCase) {
  for (const char* name : {"a.dat", "A.DAT", "/x/Colegio.Dat"}) EXPECT_TRUE(HasDataFileExtension(name)) << name;
  // Only the last component's extension counts, and it must be exactly DAT, so "/x.dat/colegio"
  // and "a.data" fail.
  for (const char* name : {"a.txt", "a", "/x.dat/colegio", "a.data"}) EXPECT_FALSE(HasDataFileExtension(name)) << name;
}

TEST(DataFilePaths, SolutionFollowsSaveAs) {
  struct Case {
    const char *chosen, *solution, *data, *newSolution;
  };
  const Case cases[] = {
      {"/X/nuevo.dat", "/Y/COLEGIO.R01", "/X/nuevo.dat", "/X/nuevo.R01"},
      {"/X/Nuevo", "/Y/COLEGIO.R##", "/X/Nuevo.DAT", "/X/Nuevo.R##"},
      {"/X/Nuevo.txt", "/Y/", "/X/Nuevo.DAT", "/X/"},
      {"/X/Otro.DAT", "", "/X/Otro.DAT", "/X/"},
  };
  for (const Case& c : cases) {
    const DataPaths p = SaveAsPaths(c.chosen, c.solution);
    EXPECT_EQ(p.dataPath, c.data) << c.chosen;
    EXPECT_EQ(p.solutionPath, c.newSolution) << c.chosen;
  }
}

class DataCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AllocateModel(m));
    test::BuildSmallSchool(m);
    m.DataFolder = folder.Path().string();
  }
  test::TempFolder folder;
  test::FakeUserInterface ui;
  Model m;
};

TEST_F(DataCommands, NewDataSetEmptiesTheModelAndKeepsTheWeek) {
  m.DataModified = m.SolutionExists = m.ErrorsPresent = true;
  // The model is emptied and given the unnamed path in the data folder. Since that name counts as
  // unnamed, SaveData then asks for a name.
  StartNewDataSet(m);
  EXPECT_EQ(m.DataPath, folder.Path().string() + "/anonimo.dat");
  EXPECT_EQ(m.SolutionPath, folder.Path().string() + "/");
  EXPECT_EQ(m.GroupCount + m.AssignmentCount + m.SubjectNameCount, 0);
  EXPECT_TRUE(m.DataLoaded);
  EXPECT_FALSE(m.DataModified || m.SolutionExists || m.ErrorsPresent);
  EXPECT_EQ(m.HalfHourMode, 0);
  EXPECT_EQ(m.HoursPerDay, 7);
  EXPECT_EQ(m.Breaks[1], 5);
  EXPECT_EQ(SaveData(m, ui), DataSaveOutcome::NeedsName);
  EXPECT_EQ(NewDataSetMessage(ui),
            "Se ha habilitado espacio para un nuevo conjunto de datos. Su nombre es 'ANONIMO.DAT'");
  EXPECT_EQ(DataSaveQuestion(ui, "COLEGIO"), "Archivo actual (COLEGIO) han sido modificado. \xBFSalvar?");
}

TEST_F(DataCommands, OpenKeepsTheChosenCaseAndRefusesOtherExtensions) {
  const std::string saved = (folder / "Colegio.dat").string();
  ASSERT_TRUE(WriteDataFile(m, ui, saved));
  m.DataPath = "/antes/COLEGIO.DAT";
  // A non-DAT extension is refused before reading, so the path and the groups stay as they were.
  EXPECT_FALSE(OpenDataFile(m, ui, (folder / "notas.TXT").string()));
  EXPECT_TRUE(ui.Showed("La extensi\xF3n debe ser  'DAT'"));
  EXPECT_EQ(m.DataPath, "/antes/COLEGIO.DAT");
  EXPECT_EQ(m.GroupCount, 3);
  DataFileReadResult result;
  ASSERT_TRUE(OpenDataFile(m, ui, saved, &result));
  EXPECT_EQ(m.DataPath, saved);
  // A successful open keeps the chosen spelling and moves the data folder to the file's folder.
  EXPECT_EQ(m.DataFolder, folder.Path().string());
  EXPECT_EQ(result.departments.size(), 2u);
}

TEST_F(DataCommands, AFileThatCannotBeReadLeavesTheDataSetItsOwnName) {
  const std::string school = (folder / "A.DAT").string();
  ASSERT_TRUE(WriteDataFile(m, ui, school));
  m.DataPath = school;
  m.DataLoaded = true;
  const int groups = m.GroupCount;
  // B.DAT is not there (or cannot be read): the school in memory stays A.
  EXPECT_FALSE(OpenDataFile(m, ui, (folder / "B.DAT").string()));
  EXPECT_TRUE(ui.Showed("Imposible abrir archivo"));
  EXPECT_EQ(m.DataPath, school);
  EXPECT_EQ(m.GroupCount, groups);
  m.DataModified = true;
  EXPECT_EQ(SaveData(m, ui), DataSaveOutcome::Written);
  EXPECT_FALSE(FileExists(folder / "B.DAT"));
}

TEST_F(DataCommands, SaveAsMovesThePathsOnlyWhenWritten) {
  m.DataPath = (folder / "Colegio.DAT").string();
  m.SolutionPath = "/otra/COLEGIO.R01";
  m.DataModified = true;
  const std::string failing = (folder / "falta" / "Nuevo.dat").string();
  // The subfolder does not exist, so the write fails and the paths and the modified flag stay
  // unchanged.
  EXPECT_EQ(SaveDataAs(m, ui, failing), DataSaveOutcome::Failed);
  EXPECT_EQ(m.DataPath, (folder / "Colegio.DAT").string());
  EXPECT_EQ(m.SolutionPath, "/otra/COLEGIO.R01");
  EXPECT_TRUE(m.DataModified);
  EXPECT_EQ(SaveDataAs(m, ui, (folder / "Nuevo.dat").string()), DataSaveOutcome::Written);
  EXPECT_EQ(m.DataPath, (folder / "Nuevo.dat").string());
  // The solution file follows the new name: COLEGIO.R01 becomes Nuevo.R01 in the new folder.
  EXPECT_EQ(m.SolutionPath, (folder / "Nuevo.R01").string());
  EXPECT_FALSE(m.DataModified);
  EXPECT_TRUE(!test::ReadBytes(folder / "Nuevo.dat").empty());
  m.DataLoaded = false;
  // With nothing loaded, neither save command writes.
  EXPECT_EQ(SaveData(m, ui), DataSaveOutcome::NothingLoaded);
  EXPECT_EQ(SaveDataAs(m, ui, (folder / "Otro.dat").string()), DataSaveOutcome::NothingLoaded);
}

}  // namespace
}  // namespace vestrado
