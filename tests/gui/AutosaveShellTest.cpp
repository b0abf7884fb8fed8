// The autosave driven by the main window's idle tick with a fake clock, its
// settings dialog and the about box.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/base/Paths.h"
#include "core/base/FixedText.h"
#include "core/files/Autosave.h"
#include "core/files/BackupRecovery.h"
#include "core/files/ConfigFile.h"
#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "core/model/Placement.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/shell/FormAcercade.h"
#include "gui/shell/FormRespaldo.h"
#include "gui/shell/Translate.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/gui/ShellFixture.h"

namespace vestrado::test {
namespace {

constexpr std::int64_t Start = 1'800'000'000;

class AutosaveShellTest : public AppShellTest {
 protected:
  // The data in a folder of its own, apart from the program folder.
  TMainForm& OpenSchool(bool withSolution) {
    services.SetClock([this] { return now; });
    std::filesystem::create_directory(folder / "datos");
    data = WriteSchool("datos/Colegio.DAT");
    TMainForm& window = StartForm();
    dialogs.answers = {Q(data)};
    window.FileOpen();
    if (withSolution) {
      dialogs.answers = {Q(WriteSolution(data, "datos/Colegio.R01"))};
      window.MAbrirSolClick();
    }
    return window;
  }
  // Whether the copy of the open school under the backup name, with the
  // extension, is in the program folder.
  bool InProgramFolder(const std::string& backupName, const char* extension) const {
    return FileExists(ChangeExtension(AutosaveFilePaths(folder.Path(), backupName, model.DataPath).data, extension));
  }

  std::int64_t now = Start;
  std::string data;
};

TEST_F(AutosaveShellTest, CopiesGoToTheProgramFolderAfterTheIntervalAndNotDuringWork) {
  TMainForm& window = OpenSchool(true);
  SetField(model.SolutionComment, "sin grabar");
  model.DataModified = model.SolutionModified = true;
  now = Start + 600;
  window.IdleTimerFired();
  EXPECT_FALSE(InProgramFolder("RESPALDO", ".DAT"));

  now = Start + 601;
  {
    WorkGuard run(window.Work());
    window.IdleTimerFired();
  }
  EXPECT_FALSE(InProgramFolder("RESPALDO", ".DAT"));

  now = Start + 602;
  window.IdleTimerFired();
  EXPECT_TRUE(InProgramFolder("RESPALDO", ".DAT"));
  EXPECT_TRUE(InProgramFolder("RESPALDO", ".R00"));
  EXPECT_TRUE(InProgramFolder("RESPALDO", ".T00"));
  EXPECT_FALSE(FileExists(folder / "datos" / "RESPALDO.DAT"));
  EXPECT_EQ(model.DataPath, data);
  EXPECT_EQ(model.SolutionPath, (folder / "datos" / "Colegio.R01").string());

  // The copies saved nothing of the user's: closing still asks for both.
  ui.messages.clear();
  ui.answers = {Answer::No, Answer::No};
  EXPECT_TRUE(window.close());
  EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(AutosaveShellTest, NothingIsCopiedWithoutData) {
  services.SetClock([this] { return now; });
  TMainForm& window = StartForm();
  now = Start + 100000;
  window.IdleTimerFired();
  EXPECT_FALSE(InProgramFolder("RESPALDO", ".DAT"));
}

TEST_F(AutosaveShellTest, TheSettingsDialogChangesNameAndIntervalOnlyOnOk) {
  TMainForm& window = OpenSchool(false);
  const auto answer = [&](const QString& name, int minutes, bool ok) {
    window.SetModalRunner([=](QDialog& dialog) {
      auto& backup = dynamic_cast<TFormRespaldo&>(dialog);
      EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Copia de seguridad"));
      backup.EdArchivo->setText(name);
      backup.SpinIntervalo->setValue(minutes);
      (ok ? backup.BOK : backup.BCancelar)->click();
      return dialog.result();
    });
    window.Action("MCopiaSeguridad")->trigger();
  };
  QString shownName;
  int shownInterval = 0;
  window.SetModalRunner([&](QDialog& dialog) {
    auto& backup = dynamic_cast<TFormRespaldo&>(dialog);
    shownName = backup.EdArchivo->text();
    shownInterval = backup.SpinIntervalo->value();
    return 2;
  });
  window.MCopiaSeguridadClick();
  EXPECT_EQ(shownName, QStringLiteral("RESPALDO"));
  EXPECT_EQ(shownInterval, 10);

  answer(QStringLiteral("Otra"), 30, false);
  EXPECT_EQ(services.BackupName(), "RESPALDO");
  EXPECT_EQ(services.AutosaveInterval(), 10);

  answer(QStringLiteral("Copia"), 1, true);
  EXPECT_EQ(services.BackupName(), "Copia");
  EXPECT_EQ(services.AutosaveInterval(), 1);
  // Kept at once, as a run that breaks off finds them at the next start.
  Configuration kept;
  ASSERT_EQ(ReadProgramConfiguration(folder.Path(), kept), ConfigurationRead::Read);
  EXPECT_EQ(kept.BackupName, "Copia");
  EXPECT_EQ(kept.AutosaveInterval, 1);
  // The next copy takes them: one minute after the last save.
  now = Start + 61;
  window.IdleTimerFired();
  EXPECT_TRUE(InProgramFolder("Copia", ".DAT"));
  EXPECT_FALSE(InProgramFolder("RESPALDO", ".DAT"));
}

// A run that broke off left a copy of the school with work not saved, and
// the temporary files of a save it was in: the next start offers the copy
// and clears the temporary files.
TEST_F(AutosaveShellTest, AStartAfterACrashOffersTheNewerCopyAndClearsInterruptedSaves) {
  namespace fs = std::filesystem;
  fs::create_directory(folder / "datos");
  data = WriteSchool("datos/Colegio.DAT");
  {
    // The autosave of the broken run: the school with a comment never saved.
    Model run;
    FakeUserInterface silent;
    ASSERT_TRUE(AllocateModel(run));
    run.DataPath = data;
    ASSERT_TRUE(ReadDataFile(run, silent, data));
    SetField(run.DataComment, "sin grabar");
    run.DataModified = true;
    AutosaveSettings settings;
    settings.folder = folder.Path();
    AutosaveClock clock = MakeAutosaveClock(Start);
    ASSERT_EQ(AutosaveTick(clock, run, silent, settings, Start + 700), AutosaveResult::Saved);
  }
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(data, old);
  fs::last_write_time(folder.Write("datos/Colegio.DAT.tmpK3x9Qa", "a medias"), old);
  fs::last_write_time(folder.Write("Errores.dbf.tmpP0w7Zr", "a medias"), old);

  // The shipped texts: the recovered window shows their day names before
  // the main window is ever activated.
  fs::copy_file(fs::path(VESTRADO_SOURCE_DIR) / "resources" / "Castellano.IDI", folder / "Castellano.IDI");
  ui.answers = {Answer::Yes};
  TMainForm& window = StartForm();
  EXPECT_EQ(window.DayNames()[2], "Mi\xE9rcoles");
  EXPECT_EQ(window.DayNames()[5], "S\xE1" "bado");
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages[0].text.rfind("Hay una copia autom\xE1tica m\xE1s reciente de " + data + ": \xBFrecuperarla?", 0),
            0u)
      << ui.messages[0].text;
  EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
  EXPECT_FALSE(fs::exists(folder / "datos" / "Colegio.DAT.tmpK3x9Qa"));
  EXPECT_FALSE(fs::exists(folder / "Errores.dbf.tmpP0w7Zr"));

  // The copy is the school again, not yet saved: the data window shows it.
  ASSERT_TRUE(model.DataLoaded);
  EXPECT_EQ(model.DataPath, data);
  EXPECT_EQ(FieldText(model.DataComment), "sin grabar");
  EXPECT_TRUE(model.DataModified);
  EXPECT_NE(window.MarcoDatos(), nullptr);
  EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("/datos/Colegio")));

  // Saving writes the school; an orderly end leaves no copy to offer.
  window.Action("MSalvarDatos")->trigger();
  Model saved;
  FakeUserInterface silent;
  ASSERT_TRUE(AllocateModel(saved));
  ASSERT_TRUE(ReadDataFile(saved, silent, data));
  EXPECT_EQ(FieldText(saved.DataComment), "sin grabar");
  window.close();
  EXPECT_TRUE(NewerBackups(folder.Path()).empty());
}

// A copy answered No is given up: kept through this run (it may be opened
// by hand), never offered again, and gone at the next start. A copy of a
// run that broke off with nothing left to offer goes at the start too.
TEST_F(AutosaveShellTest, ACopyAnsweredNoIsNotOfferedAgainAndTheNextStartRemovesIt) {
  namespace fs = std::filesystem;
  data = WriteSchool("Colegio.DAT");
  const AutosavePaths copy = AutosaveFilePaths(folder.Path(), "RESPALDO", data);
  fs::copy_file(data, copy.data);
  const std::string note = FormatBackupOrigin(data, "", BackupContents{false, true, false});
  folder.Write(fs::path(copy.origin).filename().string(), note);
  fs::remove(data);  // the school's file is gone: the copy is all there is
  // A copy of another school whose work was saved before the crash.
  const std::string other = WriteSchool("Otro.DAT");
  const AutosavePaths saved = AutosaveFilePaths(folder.Path(), "RESPALDO", other);
  fs::copy_file(other, saved.data);
  folder.Write(fs::path(saved.origin).filename().string(), FormatBackupOrigin(other, "", BackupContents{}));
  // A file of the user's that only looks like a note.
  const fs::path mine = folder.Write("Mio.ORI", "notas");
  folder.Write("Mio.DAT", "mio");

  ui.answers = {Answer::No};
  StartForm();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Hay una copia autom\xE1tica m\xE1s reciente de " + data +
                                     ": \xBFrecuperarla?\n\nLa copia est\xE1 en: " + copy.data +
                                     "\nCon No, no se vuelve a ofrecer y se borra en el pr\xF3ximo arranque.");
  EXPECT_FALSE(model.DataLoaded);
  EXPECT_TRUE(fs::exists(copy.data));
  EXPECT_FALSE(fs::exists(saved.data));
  EXPECT_FALSE(fs::exists(saved.origin));

  form.reset();
  ui.messages.clear();
  StartForm();
  EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
  EXPECT_FALSE(fs::exists(copy.data));
  EXPECT_FALSE(fs::exists(copy.origin));
  EXPECT_TRUE(fs::exists(mine));
  EXPECT_TRUE(fs::exists(folder / "Mio.DAT"));
}

// The example school and its solution, saved an hour ago in a folder of
// their own, opened through the menus with the copies' clock at Start.
class ExampleCrashTest : public AutosaveShellTest {
 protected:
  TMainForm& OpenExample() {
    namespace fs = std::filesystem;
    const fs::path resources = fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples";
    fs::create_directory(folder / "datos");
    data = (folder / "datos" / "EJEMPLO.DAT").string();
    solution = (folder / "datos" / "EJEMPLO.R01").string();
    fs::copy_file(resources / "Ejemplo.DAT", data);
    fs::copy_file(resources / "Ejemplo.R01", solution);
    fs::copy_file(resources / "Ejemplo.T01", folder / "datos" / "EJEMPLO.T01");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {"EJEMPLO.DAT", "EJEMPLO.R01", "EJEMPLO.T01"}) fs::last_write_time(folder / "datos" / name, old);
    services.SetClock([this] { return now; });
    TMainForm& window = StartForm();
    dialogs.answers = {Q(data), Q(solution)};
    window.FileOpen();
    window.MAbrirSolClick();
    EXPECT_TRUE(model.SolutionExists);
    return window;
  }
  // The first placed ring taken off the timetable, as a drag to nowhere
  // would: the solution alone changes. Returns its head.
  int TakeOffARing() {
    for (int i = 0; i <= model.LastSession; ++i) {
      if (model.Sessions[static_cast<std::size_t>(i)].assignment < 0 || !model.Sessions[static_cast<std::size_t>(i)].Placed()) continue;
      EXPECT_GE(RemoveRing(model, i), 0);
      return i;
    }
    ADD_FAILURE() << "no placed session";
    return -1;
  }
  int Placed(const Model& m) const {
    int n = 0;
    for (int i = 0; i <= m.LastSession; ++i) n += m.Sessions[static_cast<std::size_t>(i)].assignment >= 0 && m.Sessions[static_cast<std::size_t>(i)].Placed();
    return n;
  }
  // The run breaks off: the window goes without its closing questions.
  void Crash() {
    form.reset();
    services.DestroyDataModule();
  }
  // The program started again in the same folder, the copy's question
  // answered Yes.
  TMainForm& Restart() {
    restarted = std::make_unique<AppServices>(ui);
    restarted->CreateDataModule(folder.Path());
    ui.messages.clear();
    ui.answers = {Answer::Yes};
    second = std::make_unique<TMainForm>(again, ui, *restarted);
    return *second;
  }
  void TearDown() override {
    second.reset();
    if (restarted) restarted->DestroyDataModule();
    AutosaveShellTest::TearDown();
  }

  std::string solution;
  Model again;
  std::unique_ptr<AppServices> restarted;
  std::unique_ptr<TMainForm> second;
};

TEST_F(ExampleCrashTest, AStartBesideACopyWhoseSolutionAloneIsNewerOffersItBack) {
  TMainForm& window = OpenExample();
  const int before = Placed(model);
  const int ring = TakeOffARing();
  ASSERT_TRUE(model.SolutionModified);
  ASSERT_FALSE(model.DataModified);
  now = Start + 601;
  window.IdleTimerFired();
  Crash();

  TMainForm& restart = Restart();
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages[0].text.rfind("Hay una copia autom\xE1tica m\xE1s reciente de " + data, 0), 0u)
      << ui.messages[0].text;
  // The school's data and the solution of that moment, under the school's names.
  ASSERT_TRUE(again.SolutionExists);
  EXPECT_EQ(again.DataPath, data);
  EXPECT_EQ(again.SolutionPath, solution);
  EXPECT_FALSE(again.DataModified);
  EXPECT_TRUE(again.SolutionModified);
  EXPECT_LT(Placed(again), before);
  EXPECT_FALSE(again.Sessions[static_cast<std::size_t>(ring)].Placed());
  EXPECT_NE(restart.MarcoSoluc(), nullptr);

  // Saved, it is the school's solution, and nothing is offered any more.
  ui.messages.clear();
  restart.Action(QStringLiteral("MSalvarSol"))->trigger();
  EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
  EXPECT_FALSE(again.SolutionModified);
  Model saved;
  FakeUserInterface silent;
  ASSERT_TRUE(AllocateModel(saved));
  ASSERT_TRUE(ReadDataFile(saved, silent, data));
  ASSERT_TRUE(ReadSolutionFile(saved, silent, solution));
  EXPECT_FALSE(saved.Sessions[static_cast<std::size_t>(ring)].Placed());
  EXPECT_EQ(Placed(saved), Placed(again));
  EXPECT_TRUE(restart.close());
  EXPECT_TRUE(NewerBackups(folder.Path()).empty());
}

TEST_F(ExampleCrashTest, ASolutionGivenUpIsNotOfferedAndLaterDataComeBackAlone) {
  TMainForm& window = OpenExample();
  TakeOffARing();
  now = Start + 601;
  window.IdleTimerFired();
  ASSERT_EQ(NewerBackups(folder.Path()).size(), 1u);

  // "No" to saving the solution as its window closes: that work is given up.
  ui.answers = {Answer::No};
  ASSERT_NE(window.MarcoSoluc(), nullptr);
  ASSERT_TRUE(window.MarcoSoluc()->close());
  ASSERT_FALSE(model.SolutionExists);
  window.IdleTimerFired();
  EXPECT_TRUE(NewerBackups(folder.Path()).empty());

  // The data changed later, copied without a solution: only they come back.
  model.DataModified = true;
  SetField(model.DataComment, "sin grabar");
  now = Start + 1300;
  window.IdleTimerFired();
  Crash();

  TMainForm& restart = Restart();
  ASSERT_TRUE(ui.Showed("Hay una copia autom\xE1tica m\xE1s reciente de " + data));
  ASSERT_TRUE(again.DataLoaded);
  EXPECT_EQ(FieldText(again.DataComment), "sin grabar");
  EXPECT_TRUE(again.DataModified);
  EXPECT_FALSE(again.SolutionExists);
  EXPECT_EQ(restart.MarcoSoluc(), nullptr);
}

// Data changed, the solution not: the copy brings both back, and the
// solution, which is its file's byte for byte, is asked about no more.
TEST_F(ExampleCrashTest, ARecoveredSolutionThatIsItsFileIsNotAskedAbout) {
  TMainForm& window = OpenExample();
  // Saved once in the program's own form (the shipped file is an older one).
  window.Action(QStringLiteral("MSalvarSol"))->trigger();
  ASSERT_FALSE(model.SolutionModified);
  SetField(model.DataComment, "sin grabar");
  model.DataModified = true;
  now = Start + 601;
  window.IdleTimerFired();
  Crash();

  TMainForm& restart = Restart();
  ASSERT_TRUE(again.SolutionExists);
  EXPECT_EQ(again.SolutionPath, solution);
  ui.messages.clear();
  ui.answers = {Answer::No};  // the data are not saved
  EXPECT_TRUE(restart.close());
  ASSERT_EQ(ui.messages.size(), 1u) << ui.messages[1].text;
  EXPECT_EQ(ui.messages[0].text.rfind("Archivo actual (", 0), 0u) << ui.messages[0].text;
}

// The school was saved after its last copy, and a later save of it broke
// off: no copy is offered, and the temporary file in the school's folder
// still goes.
TEST_F(AutosaveShellTest, AStartAfterACrashClearsTheLastSchoolsFolderWithoutAnOffer) {
  namespace fs = std::filesystem;
  fs::create_directory(folder / "datos");
  data = WriteSchool("datos/Colegio.DAT");
  const AutosavePaths copy = AutosaveFilePaths(folder.Path(), "RESPALDO", data);
  fs::copy_file(data, copy.data);
  folder.Write(fs::path(copy.origin).filename().string(), FormatBackupOrigin(data, "", BackupContents{}));
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(copy.data, old - std::chrono::hours(1));
  const fs::path leftover = folder.Write("datos/Colegio.DAT.tmpK3x9Qa", "a medias");
  fs::last_write_time(leftover, old);

  StartForm();
  EXPECT_FALSE(ui.Showed("Hay una copia autom\xE1tica"));
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(data));
  const std::string said = "Se han borrado los archivos temporales que dej\xF3 una escritura interrumpida.";
  EXPECT_NE(std::find(ui.statusTexts[0].begin(), ui.statusTexts[0].end(), said), ui.statusTexts[0].end());
}

TEST(BackupDialog, TheIntervalStaysWithinOneToOneHundred) {
  TFormRespaldo dialog(nullptr);
  EXPECT_EQ(dialog.SpinIntervalo->value(), 10);
  dialog.SpinIntervalo->setValue(0);
  EXPECT_EQ(dialog.SpinIntervalo->value(), 1);
  dialog.SpinIntervalo->setValue(250);
  EXPECT_EQ(dialog.SpinIntervalo->value(), 100);
  // Typed text beyond the range or three digits is not taken.
  dialog.SpinIntervalo->setValue(42);
  QLineEdit* edit = dialog.SpinIntervalo->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  edit->insert(QStringLiteral("1000"));
  dialog.SpinIntervalo->interpretText();
  EXPECT_LE(dialog.SpinIntervalo->value(), 100);
  EXPECT_GE(dialog.SpinIntervalo->value(), 1);
}

// Services with a school's name and the shipped language file.
class AboutServices : public RecordingServices {
 public:
  std::string CentreName() const override { return "IES Las Encinas"; }
  void TranslateForm(QWidget* form) override {
    RecordingServices::TranslateForm(form);
    vestrado::TranslateForm(*form, std::filesystem::path(VESTRADO_SOURCE_DIR) / "resources" / "Castellano.IDI");
  }
};

class AboutBoxTest : public ShellTest {
 protected:
  AboutServices about;
};

TEST_F(AboutBoxTest, ShowsTheVersionAndTheSchoolAfterTranslation) {
  TMainForm window(model, ui, about);
  QString version, centre, caption;
  window.SetModalRunner([&](QDialog& dialog) {
    auto& box = dynamic_cast<TFormAcercade&>(dialog);
    caption = box.windowTitle();
    version = box.OvcLabel3->text();
    centre = box.OvcLabelNombre->text();
    box.BOK->click();
    return dialog.result();
  });
  window.Action("MAcercaDe")->trigger();
  EXPECT_EQ(caption, QStringLiteral("Acerca de Vestrado"));
  EXPECT_EQ(version, QString::fromUtf8("Versión: ") + TFormAcercade::Version());
  EXPECT_EQ(centre, QStringLiteral("IES Las Encinas"));
  EXPECT_EQ(about.Count("TranslateForm:FormAcercade"), 1);
}

}  // namespace
}  // namespace vestrado::test
