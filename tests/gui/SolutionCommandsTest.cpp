// The solution commands of the main window (new, open, save, save as)
// driven with scripted dialogs and answers.
#include <QAction>

#include "core/base/FixedText.h"
#include "core/files/SolutionHeader.h"
#include "core/files/SolutionNames.h"
#include "core/files/SolutionRecord.h"
#include "core/tables/ErrorRows.h"
#include "core/tables/DataModule.h"
#include "tests/gui/AppShellFixture.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Fixture for the solution commands; OpenSchool must run first in each test, because WriteSolution
// pairs a solution with the data path it stores and the scripted dialogs count from its one open
// dialog.
class SolutionCommandsTest : public AppShellTest {
 protected:
  // Writes COLEGIO.DAT, starts the main window and answers its open dialog with that path, so
  // dialogs.shown holds one entry afterwards and the next dialog is shown[1].
  TMainForm& OpenSchool() {
    data = WriteSchool("COLEGIO.DAT");
    TMainForm& window = StartForm();
    dialogs.answers = {Q(data)};
    window.FileOpen();
    EXPECT_TRUE(model.DataLoaded);
    return window;
  }
  std::string data;
};

// Opens a solution written for the same data file through the menu action, then again through the
// click handler.
TEST_F(SolutionCommandsTest, OpenReadsTheSolutionShowsItAndKeepsItsCellTexts) {
  TMainForm& window = OpenSchool();
  const std::string solution = WriteSolution(data, "COLEGIO.R01");
  dialogs.answers = {Q(solution)};
  window.Action("MAbrirSol")->trigger();

  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(QtNameFilters(dialogs.shown[1].request.windowsFilter),
            QStringList{"Archivos de soluciones de Vestrado (COLEGIO.R?" "?)"});
  EXPECT_TRUE(model.SolutionExists);
  EXPECT_FALSE(model.SolutionModified);
  EXPECT_EQ(model.SolutionPath, solution);
  EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("/COLEGIO.R01")));
  EXPECT_EQ(window.OpenSolutionFrames(), 1);
  EXPECT_TRUE(window.ItemStateEnabled("MSoluciones"));
  EXPECT_EQ(Column(services.Data()->TablaTextosCelda, "TEXTO"), (Texts{"Guardia", "Patio"}));

  // Opening it again replaces the frame and adds no text twice.
  dialogs.answers = {Q(solution)};
  // A second open of the same file must replace the one frame rather than add one, and must not
  // append the cell texts again.
  window.MAbrirSolClick();
  EXPECT_EQ(window.OpenSolutionFrames(), 1);
  EXPECT_EQ(Column(services.Data()->TablaTextosCelda, "TEXTO"), (Texts{"Guardia", "Patio"}));
}

// OTRO.R01 does not share the data file's base name, so the open is refused, and the path and
// state from before stay as they were.
TEST_F(SolutionCommandsTest, ASolutionOfAnotherDataFileIsRefused) {
  TMainForm& window = OpenSchool();
  const std::string before = model.SolutionPath;
  const std::string other = WriteSolution(data, "OTRO.R01");
  dialogs.answers = {Q(other)};
  window.MAbrirSolClick();
  // On failure, prints the last message shown so that the mismatch can be seen.
  EXPECT_TRUE(ui.Showed("debe ser el mismo que el del archivo de datos.")) << (ui.messages.empty() ? std::string() : ui.messages.back().text);
  EXPECT_EQ(model.SolutionPath, before);
  EXPECT_FALSE(model.SolutionExists);
  EXPECT_EQ(window.OpenSolutionFrames(), 0);
}

// The shipped example with the two hours of a class of its connection 4 cut
// into a ring for each hour (the `next` of sessions 974 and 977 changed):
// opened from the menu, it is refused with the two sessions named, and no
// timetable is shown.
TEST_F(SolutionCommandsTest, ASolutionThatCutsAConnectionsClassInTwoIsRefusedNamingItsSessions) {
  // Starts from the shipped example pair and damages only the solution's bytes.
  const fs::path examples = fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples";
  fs::copy_file(examples / "Ejemplo.DAT", folder / "EJEMPLO.DAT");
  std::string bytes = ReadBytes(examples / "Ejemplo.R01");
  // Session records begin at the header's dataOffset; each is SessionFileRecordSize bytes, and the
  // `next` link sits 46 bytes into a record.
  const std::size_t records = ParseSolutionHeader(bytes)->dataOffset;
  for (const auto& [session, next] : {std::pair(974, 976), std::pair(977, 979)}) {
    const std::size_t at = records + static_cast<std::size_t>(session) * SessionFileRecordSize + 46;
    // The link is stored low byte first; for 976 that is 976 & 0xFF = 208, then 976 >> 8 = 3.
    bytes[at] = static_cast<char>(next & 0xFF);
    bytes[at + 1] = static_cast<char>(next >> 8);
  }
  const std::string solution = folder.Write("EJEMPLO.R01", bytes).string();
  TMainForm& window = StartForm();
  // The two answers are taken in order: the data file for MAbrirDatos, then the solution for
  // MAbrirSol.
  dialogs.answers = {Q((folder / "EJEMPLO.DAT").string()), Q(solution)};
  window.Action("MAbrirDatos")->trigger();
  ASSERT_TRUE(model.DataLoaded);
  // Clears the messages from loading the data, so that exactly one message, the refusal, remains;
  // it names the sessions one above the patched record indices, 975 and 978.
  ui.messages.clear();
  window.Action("MAbrirSol")->trigger();

  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Archivo incompatible.\n" + solution +
                                     "\nLas sesiones n.\xBA 975 y n.\xBA 978 van juntas en su conexi\xF3n, pero "
                                     "est\xE1n en anillos distintos.");
  EXPECT_FALSE(model.SolutionExists);
  EXPECT_EQ(window.OpenSolutionFrames(), 0);
}

// Gives a loaded solution the unnamed .R## path, so that Save has to go through the save-as
// dialog.
TEST_F(SolutionCommandsTest, AnUnnamedSolutionIsSavedThroughSaveAsAndNamingItRNeedsAYes) {
  TMainForm& window = OpenSchool();
  dialogs.answers = {Q(WriteSolution(data, "COLEGIO.R01"))};
  window.MAbrirSolClick();
  // As a new solution is named.
  model.SolutionPath = NewSolutionPath(model.DataPath);
  model.SolutionModified = true;

  // "R##" asks; No writes nothing.
  dialogs.answers = {Q((folder / "COLEGIO.R##").string())};
  ui.answers = {Answer::No};
  window.Action("MSalvarSol")->trigger();
  ASSERT_EQ(dialogs.shown.size(), 3u);
  EXPECT_TRUE(dialogs.shown[2].save);
  EXPECT_EQ(dialogs.shown[2].request.fileName, QStringLiteral("COLEGIO.R##"));
  EXPECT_TRUE(ui.Showed("\xBFSeguro que quiere llamar a esta soluci\xF3n 'R##'.?"));
  EXPECT_FALSE(fs::exists(folder / "COLEGIO.R##"));
  EXPECT_TRUE(model.SolutionModified);

  // A real name writes both the R02 file and its T02 companion, clears the modified flag and
  // renames the window.
  dialogs.answers = {Q((folder / "COLEGIO.R02").string())};
  window.MSalvarSolClick();
  EXPECT_TRUE(fs::exists(folder / "COLEGIO.R02"));
  EXPECT_TRUE(fs::exists(folder / "COLEGIO.T02"));
  EXPECT_FALSE(model.SolutionModified);
  EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("/COLEGIO.R02")));

  // Named now: saving asks for no name.
  fs::remove(folder / "COLEGIO.R02");
  window.MSalvarSolClick();
  EXPECT_EQ(dialogs.shown.size(), 4u);
  EXPECT_TRUE(fs::exists(folder / "COLEGIO.R02"));
}

TEST_F(SolutionCommandsTest, AModifiedSolutionIsOfferedForSavingBeforeAnotherIsOpened) {
  TMainForm& window = OpenSchool();
  const std::string first = WriteSolution(data, "COLEGIO.R01");
  dialogs.answers = {Q(first)};
  window.MAbrirSolClick();
  model.SolutionModified = true;
  // The file is removed, so its presence afterwards shows that the Yes answer saved it.
  fs::remove(first);

  ui.answers = {Answer::Yes};
  // With no scripted answer the open dialog is cancelled, yet the save has already happened and no
  // frame remains.
  dialogs.answers = {};  // the dialog is then cancelled
  window.MAbrirSolClick();
  EXPECT_TRUE(ui.Showed("Soluci\xF3n actual (COLEGIO.R01) han sido modificada. \xBFSalvar?"));
  EXPECT_TRUE(fs::exists(first));
  EXPECT_FALSE(model.SolutionModified);
  EXPECT_EQ(window.OpenSolutionFrames(), 0);
}

TEST_F(SolutionCommandsTest, WithoutASolutionSavingDoesNothing) {
  TMainForm& window = OpenSchool();
  window.MSalvarSolClick();
  window.MSalvarSolComoClick();
  // Only the data-file dialog from OpenSchool was shown.
  EXPECT_EQ(dialogs.shown.size(), 1u);  // the data file's only
}

TEST_F(SolutionCommandsTest, ANewSolutionStacksTheSessionsAndIsNamedRHashes) {
  TMainForm& window = OpenSchool();
  ASSERT_TRUE(window.Action("MNuevaSol")->isEnabled());
  window.Action("MNuevaSol")->trigger();
  EXPECT_TRUE(ui.Showed("Se ha habilitado espacio para una nueva soluci\xF3n. Su nombre es .R##"));
  EXPECT_TRUE(model.SolutionExists);
  EXPECT_FALSE(model.SolutionModified);
  EXPECT_EQ(model.SolutionPath, NewSolutionPath(data));
  // LastSession is the index of the last session, so 1 means the two sessions 0 and 1.
  EXPECT_EQ(model.LastSession, 1);  // the two sessions of the one assignment
  EXPECT_EQ(window.OpenSolutionFrames(), 1);
  EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("/COLEGIO.R##")));

  // A modified solution is asked about first; Cancel keeps it.
  model.SolutionModified = true;
  // Cancel at the YesNoCancel question keeps the modified solution and its one frame.
  ui.answers = {Answer::Cancel};
  window.NuevaSolucClick();
  EXPECT_EQ(ui.messages.back().buttons, Buttons::YesNoCancel);
  EXPECT_TRUE(model.SolutionModified);
  EXPECT_EQ(window.OpenSolutionFrames(), 1);
}

TEST_F(SolutionCommandsTest, DataWithErrorsGiveNoNewSolutionAndShowTheirErrors) {
  TMainForm& window = OpenSchool();
  // A teacher code that no teacher has.
  SetField(model.Assignments[0].PROF, "NADIE");
  model.AssignmentKeysStale = true;
  window.NuevaSolucClick();
  EXPECT_FALSE(model.SolutionExists);
  EXPECT_EQ(window.OpenSolutionFrames(), 0);
  EXPECT_NE(window.MarcoDatos(), nullptr);
  EXPECT_TRUE(model.ErrorsPresent);
  EXPECT_FALSE(ReadErrorRows(services.Data()->TablaErrores).empty());
}

}  // namespace
}  // namespace vestrado::test
