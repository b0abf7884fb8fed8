// The saved-state commands of the main window: saving a state, and the
// dialog of the earlier states (recover, delete, delete all), driven with
// scripted dialogs and answers over real files.
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include "core/base/FixedText.h"
#include "core/base/Paths.h"
#include "core/files/DataFile.h"
#include "core/files/SavedStates.h"
#include "core/tables/DataModule.h"
#include "gui/shell/FormEstados.h"
#include "tests/gui/AppShellFixture.h"

namespace vestrado::test {
namespace {

// Fixture for the saved-state commands; `data` keeps the path of the school written by the test,
// so the tests can compare it with `model.DataPath` and read the file back.
class SavedStatesCommandsTest : public AppShellTest {
 protected:
  // The school and its solution open in the window, unmodified.
  TMainForm& OpenSchoolAndSolution() {
    // The scripted file answers are listed data first and solution second, matching the order of
    // FileOpen and then MAbrirSolClick below.
    data = WriteSchool("Colegio.DAT");
    TMainForm& window = StartForm();
    dialogs.answers = {Q(data), Q(WriteSolution(data, "Colegio.R01"))};
    window.FileOpen();
    window.MAbrirSolClick();
    EXPECT_TRUE(model.SolutionExists);
    return window;
  }
  // Runs the states dialog with what the user does in it.
  void RunStatesDialog(TMainForm& window, const std::function<void(TFormEstados&)>& user) {
    int runs = 0;
    // The runner returns whatever result the user's clicks left on the dialog, so the command sees
    // the outcome of the buttons pressed inside `user`.
    window.SetModalRunner([&](QDialog& dialog) {
      ++runs;
      auto* states = dynamic_cast<TFormEstados*>(&dialog);
      EXPECT_NE(states, nullptr);
      if (states != nullptr) user(*states);
      return dialog.result();
    });
    window.Action("MRecuperarEstadosAnteriores")->trigger();
    // Checks that the command opened exactly one modal dialog; zero would mean `user` never ran
    // and its expectations were silently skipped.
    EXPECT_EQ(runs, 1);
  }
  bool Exists(const std::string& name) const { return FileExists(folder / name); }
  // The data comment is used as a marker to tell which state, if any, ended up loaded in the
  // model.
  std::string Comment() const { return std::string(FieldText(model.DataComment)); }

  std::string data;
};

TEST_F(SavedStatesCommandsTest, ASavedStateIsRecoveredWithItsSolution) {
  TMainForm& window = OpenSchoolAndSolution();
  SetField(model.DataComment, "Estado guardado");
  model.DataModified = true;
  // A saved state is numbered from 01 and writes three files beside the data (.Q, .S and .L); the
  // data path itself stays the same.
  window.Action("MSalvarestadoactual")->trigger();
  EXPECT_TRUE(Exists("Colegio.Q01"));
  EXPECT_TRUE(Exists("Colegio.S01"));
  EXPECT_TRUE(Exists("Colegio.L01"));
  EXPECT_EQ(model.DataPath, data);

  // Later work, not saved; the user throws it away.
  SetField(model.DataComment, "Trabajo posterior");
  model.DataModified = true;
  SetField(model.SolutionComment, "Trabajo posterior");
  model.SolutionModified = true;
  // Both questions get No, so the later work is discarded rather than saved before the recovery.
  ui.answers = {Answer::No, Answer::No};
  RunStatesDialog(window, [](TFormEstados& states) {
    ASSERT_EQ(states.ListBoxEstados->count(), 1);
    // Each list row is the two-digit state number, three spaces, then the save date and time.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^01   \\d{4}-\\d\\d-\\d\\d  \\d\\d:\\d\\d:\\d\\d$"))
                    .match(states.ListBoxEstados->item(0)->text())
                    .hasMatch());
    states.ListBoxEstados->setCurrentRow(0);
    states.BRecuperar->click();
  });

  // Asked once for the data, once for the solution (with Cancel for the data).
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNoCancel);
  EXPECT_EQ(ui.messages[1].buttons, Buttons::YesNo);
  EXPECT_EQ(Comment(), "Estado guardado");
  EXPECT_EQ(model.DataPath, data);
  // After recovery the solution is no longer tied to Colegio.R01; its path carries the R##
  // pattern, which the window title repeats.
  EXPECT_EQ(model.SolutionPath, (folder / "Colegio.R##").string());
  EXPECT_TRUE(model.SolutionExists);
  // The recovered data differ from Colegio.DAT: closing asks about them.
  EXPECT_TRUE(model.DataModified);
  EXPECT_EQ(window.OpenSolutionFrames(), 1);
  EXPECT_NE(window.MarcoDatos(), nullptr);
  EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("/Colegio.R##")));
  // The cell texts of the state's free texts are in their table.
  EXPECT_EQ(Column(services.Data()->TablaTextosCelda, "TEXTO"), (std::vector<std::string>{"Guardia", "Patio"}));
}

TEST_F(SavedStatesCommandsTest, CancelKeepsTheWorkAndYesSavesItFirst) {
  TMainForm& window = OpenSchoolAndSolution();
  // The state is saved before the comment is set, so it holds an empty comment; "Sin guardar"
  // exists only in the model.
  window.MSalvarestadoactualClick();
  SetField(model.DataComment, "Sin guardar");
  model.DataModified = true;

  // Cancel on the data question aborts the recovery, so the unsaved comment, the flag and the open
  // solution frame all stay.
  ui.answers = {Answer::Cancel};
  RunStatesDialog(window, [](TFormEstados& states) {
    states.ListBoxEstados->setCurrentRow(0);
    states.BRecuperar->click();
  });
  EXPECT_EQ(Comment(), "Sin guardar");
  EXPECT_TRUE(model.DataModified);
  EXPECT_EQ(window.OpenSolutionFrames(), 1);

  ui.answers = {Answer::Yes};
  RunStatesDialog(window, [](TFormEstados& states) {
    states.ListBoxEstados->setCurrentRow(0);
    states.BRecuperar->click();
  });
  // With Yes, the work is first written to Colegio.DAT and then replaced by the state, so the
  // model shows the state's empty comment while the file keeps "Sin guardar".
  EXPECT_EQ(Comment(), "");
  Model saved;
  SilentUserInterface silent;
  AllocateModel(saved);
  ASSERT_TRUE(ReadDataFile(saved, silent, data));
  EXPECT_EQ(std::string(FieldText(saved.DataComment)), "Sin guardar");
}

TEST_F(SavedStatesCommandsTest, AStateWithoutSolutionLeavesNone) {
  data = WriteSchool("Colegio.DAT");
  TMainForm& window = StartForm();
  dialogs.answers = {Q(data)};
  window.FileOpen();
  // With no solution open, the state has a .Q file but no .S file, and recovering it opens no
  // solution frame.
  window.MSalvarestadoactualClick();
  EXPECT_TRUE(Exists("Colegio.Q01"));
  EXPECT_FALSE(Exists("Colegio.S01"));
  RunStatesDialog(window, [](TFormEstados& states) {
    states.ListBoxEstados->setCurrentRow(0);
    states.BRecuperar->click();
  });
  EXPECT_TRUE(model.DataLoaded);
  EXPECT_FALSE(model.SolutionExists);
  EXPECT_EQ(window.OpenSolutionFrames(), 0);
  // Nothing was modified, so recovery asks no question.
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SavedStatesCommandsTest, DeleteOneDeleteAllAndCancel) {
  TMainForm& window = OpenSchoolAndSolution();
  // Three saves give states 01, 02 and 03.
  for (int i = 0; i < 3; ++i) window.MSalvarestadoactualClick();
  int result = -1;
  window.SetModalRunner([&](QDialog& dialog) {
    auto& states = dynamic_cast<TFormEstados&>(dialog);
    EXPECT_EQ(states.ListBoxEstados->count(), 3);
    // Nothing selected: nothing deleted.
    states.ListBoxEstados->clearSelection();
    states.BBorrar->click();
    EXPECT_EQ(states.ListBoxEstados->count(), 3);
    // Row 1 is the second state, 02; deleting it leaves 03 under its own number, so states are not
    // renumbered.
    states.ListBoxEstados->setCurrentRow(1);
    states.BBorrar->click();
    EXPECT_EQ(states.ListBoxEstados->count(), 2);
    EXPECT_FALSE(Exists("Colegio.Q02"));
    EXPECT_FALSE(Exists("Colegio.S02"));
    EXPECT_FALSE(Exists("Colegio.L02"));
    EXPECT_TRUE(Exists("Colegio.Q03"));
    states.BBorrartodos->click();
    EXPECT_EQ(states.ListBoxEstados->count(), 0);
    states.BCancelar->click();
    result = dialog.result();
    return result;
  });
  window.MRecuperarEstadosAnterioresClick();
  // Cancel closes the dialog with result 2 here, and nothing is recovered after the deletions.
  EXPECT_EQ(result, 2);
  EXPECT_TRUE(ListSavedStates(model.DataPath).empty());
  EXPECT_FALSE(Exists("Colegio.S01"));
  // Deleting states removes only state files; the school's data and solution files remain.
  EXPECT_TRUE(Exists("Colegio.DAT"));
  EXPECT_TRUE(Exists("Colegio.R01"));
  EXPECT_TRUE(model.SolutionExists);  // nothing was recovered
  EXPECT_EQ(window.OpenSolutionFrames(), 1);
}

// Recuperar with no row picked takes the only state, or asks for one and
// leaves the dialog open when there are several.
TEST_F(SavedStatesCommandsTest, RecuperarWithoutAPickTakesTheOnlyStateOrAsksForOne) {
  TMainForm& window = OpenSchoolAndSolution();
  SetField(model.DataComment, "Primero");
  window.MSalvarestadoactualClick();
  SetField(model.DataComment, "Segundo");
  window.MSalvarestadoactualClick();
  SetField(model.DataComment, "Sin guardar");
  // Clearing both flags means recovery asks nothing, so the messages list can hold only the prompt
  // to pick a state.
  model.DataModified = false;
  model.SolutionModified = false;

  RunStatesDialog(window, [](TFormEstados& states) {
    ASSERT_EQ(states.ListBoxEstados->count(), 2);
    states.ListBoxEstados->clearSelection();
    states.BRecuperar->click();
    // With two states and no pick, Recuperar shows the prompt and leaves the dialog's result at 0.
    EXPECT_EQ(states.result(), 0);  // still open
  });
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Elija en la lista el estado que quiere recuperar.");
  EXPECT_EQ(Comment(), "Sin guardar");

  // Removing state 1 leaves only the "Segundo" state, which an unpicked Recuperar then takes
  // directly with result 1.
  DeleteStates(model.DataPath, 1);
  ui.messages.clear();
  RunStatesDialog(window, [](TFormEstados& states) {
    ASSERT_EQ(states.ListBoxEstados->count(), 1);
    states.ListBoxEstados->clearSelection();
    states.BRecuperar->click();
    EXPECT_EQ(states.result(), 1);
  });
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Comment(), "Segundo");
  EXPECT_EQ(window.OpenSolutionFrames(), 1);
}

TEST_F(SavedStatesCommandsTest, NoStateIsSavedWithoutData) {
  TMainForm& window = StartForm();
  window.MSalvarestadoactualClick();
  // The directory is scanned by extension because no data file, and so no state name, exists to
  // check.
  EXPECT_TRUE(std::none_of(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator(),
                           [](const auto& entry) { return entry.path().extension() == ".Q01"; }));
}

}  // namespace
}  // namespace vestrado::test
