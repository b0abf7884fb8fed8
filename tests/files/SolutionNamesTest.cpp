/*
 * Tests the naming rules of solution files and the commands that save and open them. The plain
 * tests check how a companion path is derived, how a chosen name is checked against the data
 * file's base name and the R extension, and the unnamed ".R##" form. The fixture names a new
 * solution for a data file Colegio.dat in a temporary folder. Every command test starts from that
 * unnamed solution and the single message naming it showed.
 */
#include <gtest/gtest.h>

#include "core/base/Paths.h"
#include "core/files/FreeTextFile.h"
#include "core/base/FixedText.h"
#include "core/files/SolutionCommands.h"
#include "core/files/SolutionNames.h"
#include "tests/files/SolutionTestSchool.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

const std::string SameName =
    "El nombre del archivo de la soluci\xF3n debe ser el mismo que el del archivo de datos.";
const std::string FirstLetterR = "La primera letra de la extensi\xF3n debe ser 'R'";

TEST(SolutionNames, CompanionTakesTheLetterOfItsKind) {
  // The companion keeps the case of the letter it replaces (R to T, S to L) and the rest of the
  // extension; a name with no extension or a bare dot gets ".T", and a dot in a folder name is not
  // taken for one.
  const std::pair<const char*, const char*> cases[] = {
      {"/d/COLEGIO.R03", "/d/COLEGIO.T03"}, {"/d/COLEGIO.S05", "/d/COLEGIO.L05"},
      {"/d/colegio.r03", "/d/colegio.t03"}, {"/d/Colegio.s05", "/d/Colegio.l05"},
      {"/d/COLEGIO.R##", "/d/COLEGIO.T##"}, {"/d.x/COLEGIO", "/d.x/COLEGIO.T"},
      {"/d/COLEGIO.", "/d/COLEGIO.T"},
  };
  for (const auto& [solution, companion] : cases) EXPECT_EQ(FreeTextPathFor(solution), companion);
}

TEST(SolutionNames, ChosenNamesAreChecked) {
  EXPECT_EQ(CheckSolutionName("/d/COLEGIO.R01", "COLEGIO"), SolutionNameCheck::Ok);
  // Base names are compared without regard to case.
  EXPECT_EQ(CheckSolutionName("/d/colegio.r01", "Colegio"), SolutionNameCheck::Ok);
  EXPECT_EQ(CheckSolutionName("/d/OTRO.R01", "COLEGIO"), SolutionNameCheck::BaseNameDiffers);
  EXPECT_EQ(CheckSolutionName("/d/COLEGIO.T01", "COLEGIO"), SolutionNameCheck::ExtensionNotR);
  // No extension at all counts as an extension not starting with R.
  EXPECT_EQ(CheckSolutionName("/d/COLEGIO", "COLEGIO"), SolutionNameCheck::ExtensionNotR);
  EXPECT_EQ(NewSolutionPath("/d/Colegio.dat"), "/d/Colegio.R##");
  EXPECT_TRUE(IsUnnamedSolution("/d/Colegio.r##"));
  EXPECT_FALSE(IsUnnamedSolution("/d/Colegio.R01"));
  EXPECT_EQ(SolutionDialogFilter("Soluciones", "COLEGIO"),
            "Soluciones (COLEGIO.R?"
            "?)|COLEGIO.R??");
  EXPECT_EQ(SolutionSaveProposal("COLEGIO", "/d/COLEGIO.R02"), "COLEGIO.R02");
  // With no file name in the path, the proposal falls back to the base name with ".R##".
  EXPECT_EQ(SolutionSaveProposal("COLEGIO", "/d/"), "COLEGIO.R##");
}

class SolutionCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuildSchool(model);
    test::AddSessions(model);
    model.DataPath = (dir / "Colegio.dat").string();
    NameNewSolution(model, ui);
  }
  Model model;
  test::FakeUserInterface ui;
  test::TempFolder dir;
};

TEST_F(SolutionCommandsTest, ANewSolutionIsNamedR) {
  EXPECT_EQ(model.SolutionPath, (dir / "Colegio.R##").string());
  EXPECT_TRUE(model.SolutionExists);
  EXPECT_TRUE(ui.Showed("Se ha habilitado espacio para una nueva soluci\xF3n. Su nombre es .R##"));
  // An unnamed solution cannot be saved in place; it needs a name first.
  EXPECT_EQ(SaveSolution(model, ui), SolutionSaveOutcome::NeedsName);
}

TEST_F(SolutionCommandsTest, SaveAsChecksTheNameAndKeepsItsSpelling) {
  const std::string other = (dir / "Otro.R01").string();
  EXPECT_FALSE(SaveSolutionAs(model, ui, other));
  EXPECT_TRUE(ui.Showed(SameName));
  EXPECT_FALSE(FileExists(other));
  // Refused names write nothing and leave the path as it was.
  EXPECT_FALSE(SaveSolutionAs(model, ui, (dir / "colegio.X01").string()));
  EXPECT_TRUE(ui.Showed(FirstLetterR));
  EXPECT_EQ(model.SolutionPath, (dir / "Colegio.R##").string());

  model.SolutionModified = true;
  const std::string chosen = (dir / "colegio.r03").string();
  ASSERT_TRUE(SaveSolutionAs(model, ui, chosen));
  EXPECT_EQ(model.SolutionPath, chosen);
  EXPECT_TRUE(FileExists(chosen));
  // The companion follows the lowercase spelling chosen.
  EXPECT_TRUE(FileExists(dir / "colegio.t03"));
  EXPECT_FALSE(model.SolutionModified);
  EXPECT_EQ(SaveSolution(model, ui), SolutionSaveOutcome::Saved);
}

TEST_F(SolutionCommandsTest, NamingTheSolutionRNeedsAYes) {
  const std::string chosen = (dir / "Colegio.R##").string();
  // Choosing the placeholder name itself asks first; No writes nothing.
  ui.answers = {Answer::No};
  EXPECT_FALSE(SaveSolutionAs(model, ui, chosen));
  EXPECT_FALSE(FileExists(chosen));
  EXPECT_TRUE(ui.Showed("\xBFSeguro que quiere llamar a esta soluci\xF3n 'R##'.?"));
  ui.answers = {Answer::Yes};
  EXPECT_TRUE(SaveSolutionAs(model, ui, chosen));
  EXPECT_TRUE(FileExists(chosen));
}

TEST_F(SolutionCommandsTest, TheSaveQuestion) {
  model.SolutionModified = false;
  // Not modified: nothing is asked and the call succeeds.
  EXPECT_TRUE(SaveModifiedSolution(model, ui, true));
  EXPECT_EQ(ui.messages.size(), 1u);  // only the new-solution message

  model.SolutionModified = true;
  ui.answers = {Answer::Cancel};
  // Cancel makes the call return false; the third argument decides whether Cancel is offered at
  // all.
  EXPECT_FALSE(SaveModifiedSolution(model, ui, true));
  EXPECT_TRUE(ui.Showed("Soluci\xF3n actual (Colegio.R##) han sido modificada. \xBFSalvar?"));
  EXPECT_EQ(ui.messages.back().buttons, Buttons::YesNoCancel);
  ui.answers = {Answer::No};
  EXPECT_TRUE(SaveModifiedSolution(model, ui, false));
  EXPECT_EQ(ui.messages.back().buttons, Buttons::YesNo);
  EXPECT_FALSE(FileExists(model.SolutionPath));
  // No gives the solution up: nothing asks about it again.
  EXPECT_FALSE(model.SolutionModified);
  // Yes saves under the unnamed ".R##"; a failed save stops the command.
  model.SolutionModified = true;
  ui.answers = {Answer::Yes};
  EXPECT_TRUE(SaveModifiedSolution(model, ui, true));
  EXPECT_TRUE(FileExists(model.SolutionPath));
  // Marked modified but what its file holds: nothing is asked, nothing written.
  model.SolutionModified = true;
  const std::size_t shown = ui.messages.size();
  EXPECT_TRUE(SaveModifiedSolution(model, ui, true));
  EXPECT_EQ(ui.messages.size(), shown);
  EXPECT_FALSE(model.SolutionModified);
  // A comment changed is something to write: asked again.
  SetField(model.SolutionComment, "otra");
  model.SolutionModified = true;
  ui.answers = {Answer::No};
  EXPECT_TRUE(SaveModifiedSolution(model, ui, true));
  EXPECT_EQ(ui.messages.size(), shown + 1);
  model.SolutionModified = true;
  // A path in a folder that does not exist makes the save fail, so the call returns false and the
  // flag stays set.
  model.SolutionPath = (dir / "missing" / "Colegio.R01").string();
  ui.answers = {Answer::Yes};
  EXPECT_FALSE(SaveModifiedSolution(model, ui, false));
  EXPECT_TRUE(model.SolutionModified);
}

TEST_F(SolutionCommandsTest, OpenChecksTheNameBeforeReading) {
  ASSERT_TRUE(SaveSolutionAs(model, ui, (dir / "Colegio.R01").string()));
  model.SolutionPath = "antes";
  std::filesystem::copy_file(dir / "Colegio.R01", dir / "Otro.R01");
  // The name is checked before anything is read, so a copy under another base name is refused and
  // the path stays "antes".
  EXPECT_FALSE(OpenSolution(model, ui, (dir / "Otro.R01").string()));
  EXPECT_TRUE(ui.Showed(SameName));
  EXPECT_EQ(model.SolutionPath, "antes");

  Model other;
  test::BuildSchool(other);
  other.DataPath = model.DataPath;
  ASSERT_TRUE(OpenSolution(other, ui, (dir / "Colegio.R01").string()));
  EXPECT_EQ(other.SolutionPath, (dir / "Colegio.R01").string());
  EXPECT_EQ(other.LastSession, 5);
  EXPECT_EQ(SolutionExtension(other), ".R01");
}

}  // namespace
}  // namespace vestrado
