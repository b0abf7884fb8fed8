// The data commands of the main window (new, open, save, save as) driven
// with scripted dialogs and answers over the real files and tables.
#include <QAction>
#include <QComboBox>

#include <cerrno>

#include "core/base/AtomicFile.h"
#include "core/files/ConfigFile.h"
#include "core/tables/DataModule.h"
#include "gui/common/Text.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/support/SharedSchools.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// The data file is written with a configuration beside it that sets automatic reorganisation off
// and the data font size to 17; opening it must carry both values into the model and the window.
TEST_F(AppShellTest, OpenReadsTheFileAndItsConfigurationAndFillsTheDepartments) {
  const std::string data = WriteSchool("COLEGIO.DAT");
  // The data configuration beside it turns the automatic reorganisation off.
  Configuration stored;
  stored.AutoReorganise = false;
  stored.DataFont.Size = 17;
  ASSERT_TRUE(WriteDataConfiguration(data, stored));
  TMainForm& window = StartForm();
  // MSoluciones is switched on beforehand, so the later check shows that opening a file switches
  // it off.
  window.SetItemEnabled("MSoluciones", true);
  // The queued answer is the path that the next file dialog returns.
  dialogs.answers = {Q(data)};
  window.Action("MAbrirDatos0")->trigger();

  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_FALSE(dialogs.shown[0].save);
  EXPECT_EQ(dialogs.shown[0].request.folder, QString::fromStdString(DefaultDataFolder(folder.Path())));
  EXPECT_EQ(QtNameFilters(dialogs.shown[0].request.windowsFilter),
            QStringList{"Archivos de datos de Vestrado (*.dat)"});
  EXPECT_TRUE(model.DataLoaded);
  EXPECT_EQ(model.TeacherCount, 3);
  EXPECT_EQ(model.DataPath, data);
  // The title is "Vestrado", two spaces, and the data path without its extension.
  EXPECT_EQ(window.windowTitle(), "Vestrado  " + Q(folder.Path().string()) + "/COLEGIO");
  EXPECT_NE(window.MarcoDatos(), nullptr);
  // The data frame found the assignment keys built.
  ASSERT_NE(model.AssignmentKeyAt(0), nullptr);
  EXPECT_EQ(model.AssignmentKeyAt(0)->teacher, 0);
  EXPECT_FALSE(window.ItemStateEnabled("MSoluciones"));
  EXPECT_FALSE(window.ItemStateEnabled("MExportar"));
  EXPECT_FALSE(model.AutoReorganise);
  EXPECT_FALSE(window.Action("MReorganizarAutomat")->isChecked());
  EXPECT_EQ(window.FontSizeBox()->currentText(), QStringLiteral("17"));
  // The department column starts with an empty entry, followed by the departments of the school.
  EXPECT_EQ(Column(services.Data()->TablaDepart, "DEP"), (Texts{"", "CIENCIAS", "LETRAS"}));

  // Opening it again adds no department twice.
  dialogs.answers = {Q(data)};
  // The same file is opened a second time; the department list must come out unchanged, not with
  // each department twice.
  window.FileOpen();
  EXPECT_EQ(Column(services.Data()->TablaDepart, "DEP"), (Texts{"", "CIENCIAS", "LETRAS"}));
}

TEST_F(AppShellTest, OpenRefusesAnotherExtensionAndACancelReadsNothing) {
  const std::string data = WriteSchool("COLEGIO.DAT");
  TMainForm& window = StartForm();
  dialogs.answers = {Q(data)};
  window.FileOpen();
  ASSERT_TRUE(model.DataLoaded);

  // The file's content does not matter: it is refused by its extension alone.
  const std::string text = folder.Write("notas.txt", "QUIMAR-VG.00E 5 6").string();
  dialogs.answers = {Q(text)};
  window.FileOpen();
  EXPECT_TRUE(ui.Showed("La extensi\xF3n debe ser  'DAT'"));
  EXPECT_EQ(model.DataPath, data);
  // A refused file leaves the window as it was.
  EXPECT_NE(window.MarcoDatos(), nullptr);

  // An empty answer list makes the dialog come back cancelled, so nothing is read.
  dialogs.answers = {};  // cancel
  window.FileOpen();
  EXPECT_EQ(model.DataPath, data);
  // Three dialogs were shown: two answered opens and the cancelled one.
  EXPECT_EQ(dialogs.shown.size(), 3u);
}

// A file that does not fit what its header announces is refused with its
// name and the reason, and the program stays where it was: the data set,
// its window, its caption and its pending changes, or no data set at all.
TEST_F(AppShellTest, ARefusedOpenLeavesTheProgramWhereItWas) {
  const std::string data = WriteSchool("COLEGIO.DAT");
  // LARGO.DAT is COLEGIO.DAT with 5000 zero bytes added, so it is longer than its header says and
  // the message reports that surplus.
  const std::string longer = folder.Write("LARGO.DAT", ReadBytes(data) + std::string(5000, '\0')).string();
  TMainForm& window = StartForm();
  const QString startCaption = window.windowTitle();
  dialogs.answers = {Q(longer)};
  window.FileOpen();
  EXPECT_TRUE(ui.Showed("Archivo incompatible.\n" + longer + "\nEl archivo tiene 5000 bytes de m\xE1s."));
  // Without a loaded data set, the refusal leaves none loaded, no data window, and the starting
  // caption.
  EXPECT_FALSE(model.DataLoaded);
  EXPECT_EQ(window.windowTitle(), startCaption);
  EXPECT_EQ(window.MarcoDatos(), nullptr);

  dialogs.answers = {Q(data)};
  window.FileOpen();
  ASSERT_TRUE(model.DataLoaded);
  TMarcoDatos* frame = window.MarcoDatos();
  const QString caption = window.windowTitle();
  // Pending changes and a "No" to the save question let the check show that a refused open keeps
  // the data set, its window, its caption and its changes.
  model.DataModified = true;
  ui.answers = {Answer::No};
  ui.messages.clear();
  dialogs.answers = {Q(longer)};
  window.FileOpen();
  EXPECT_TRUE(ui.Showed("El archivo tiene 5000 bytes de m\xE1s."));
  EXPECT_EQ(model.DataPath, data);
  EXPECT_EQ(model.TeacherCount, 3);
  EXPECT_TRUE(model.DataModified);
  EXPECT_EQ(window.windowTitle(), caption);
  EXPECT_EQ(window.MarcoDatos(), frame);
  // The save question of the data set in memory still writes it to its own file.
  window.Action("MSalvarDatos")->trigger();
  EXPECT_FALSE(model.DataModified);
  // The save went to COLEGIO.DAT: LARGO.DAT still carries its 5000 extra bytes.
  EXPECT_EQ(ReadBytes(longer).size(), ReadBytes(data).size() + 5000);
}

TEST_F(AppShellTest, ModifiedDataAreOfferedForSavingBeforeTheyAreReplaced) {
  const std::string data = WriteSchool("COLEGIO.DAT");
  TMainForm& window = StartForm();
  dialogs.answers = {Q(data)};
  window.FileOpen();
  model.DataModified = true;
  // The file's write time is recorded to prove that answering "No" writes nothing.
  const auto before = fs::last_write_time(data);

  // No: nothing written, the new data set replaces it.
  ui.answers = {Answer::No};
  window.FileNew();
  EXPECT_TRUE(ui.Showed("Archivo actual (COLEGIO) han sido modificado. \xBFSalvar?"));
  EXPECT_EQ(fs::last_write_time(data), before);
  // The new data set is named anonimo.dat in the default data folder, and an information message
  // says so.
  EXPECT_EQ(model.DataPath, DefaultDataFolder(folder.Path()) + "anonimo.dat");
  EXPECT_EQ(model.TeacherCount, 0);
  EXPECT_TRUE(ui.Showed("Su nombre es 'ANONIMO.DAT'"));
  EXPECT_EQ(ui.messages.back().caption, Caption::Information);
  EXPECT_EQ(window.windowTitle(), "Vestrado  " + Q(folder.Path().string()) + "/anonimo");
  EXPECT_NE(window.MarcoDatos(), nullptr);

  // Yes with a save that fails: the command stops and the data stay.
  dialogs.answers = {Q(data)};
  window.FileOpen();
  model.DataModified = true;
  // The data path points into a folder that does not exist, so the save answered "Yes" fails, the
  // open stops before its file dialog, and the loaded data stay.
  model.DataPath = (folder / "gone" / "COLEGIO.DAT").string();
  ui.answers = {Answer::Yes};
  const std::size_t shownBefore = dialogs.shown.size();
  window.FileOpen();
  EXPECT_TRUE(ui.Showed("No se han salvado los datos.\n" + model.DataPath));
  EXPECT_EQ(dialogs.shown.size(), shownBefore);
  EXPECT_EQ(model.TeacherCount, 3);
  EXPECT_TRUE(model.DataModified);
  EXPECT_NE(window.MarcoDatos(), nullptr);
}

TEST_F(AppShellTest, SaveWritesTheDataAndTheirConfiguration) {
  const std::string data = WriteSchool("COLEGIO.DAT");
  TMainForm& window = StartForm();
  dialogs.answers = {Q(data)};
  window.FileOpen();
  // The file is removed, so its return after the save proves that the save wrote it.
  fs::remove(data);
  model.DataModified = true;
  // The font size set on the window must reach the configuration file written beside the data.
  window.Fonts().DataFont.setPointSize(19);
  window.Action("MSalvarDatos")->trigger();
  EXPECT_TRUE(fs::exists(data));
  EXPECT_FALSE(model.DataModified);
  // The only dialog counted is the one from the open.
  EXPECT_EQ(dialogs.shown.size(), 1u);  // no dialog for a named data set
  Configuration written;
  ASSERT_EQ(ReadDataConfiguration(data, written), ConfigurationRead::Read);
  EXPECT_EQ(written.DataFont.Size, 19);
}

// A save that the system refuses says why and where, and leaves the file
// and the pending changes as they were.
TEST_F(AppShellTest, ASaveOnAFullDiskOrAReadOnlyFolderSaysWhy) {
  const std::string data = WriteSchool("COLEGIO.DAT");
  TMainForm& window = StartForm();
  dialogs.answers = {Q(data)};
  window.FileOpen();
  const std::string before = ReadBytes(data);
  struct Case {
    int error;
    const char* reason;
  };
  for (const Case& c : {Case{ENOSPC, "disco lleno"}, Case{EROFS, "carpeta de solo lectura"}}) {
    SCOPED_TRACE(c.reason);
    model.DataModified = true;
    ui.messages.clear();
    // The testing hook makes writes fail with the given errno; it is turned off with -1 before the
    // ASSERT, so a failed assertion cannot leave writes failing for the next case.
    testing_hooks::FailWritesAfter(100, c.error);
    window.Action("MSalvarDatos")->trigger();
    testing_hooks::FailWritesAfter(-1);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The message gives the path and then the reason, ending with a period; the file bytes
    // compared against the copy taken before the saves prove the old file was left whole.
    EXPECT_EQ(ui.messages[0].text, "No se han salvado los datos.\n" + data + "\nMotivo: " + c.reason + ".");
    EXPECT_TRUE(model.DataModified);
    EXPECT_EQ(ReadBytes(data), before);
  }
}

TEST_F(AppShellTest, AnUnnamedDataSetIsSavedThroughTheSaveAsDialog) {
  TMainForm& window = StartForm();
  // FileNew leaves an unnamed data set, so saving it has to go through the save dialog, which
  // offers anonimo.dat with the dat suffix.
  window.FileNew();
  const fs::path target = folder / "otra";
  fs::create_directory(target);
  dialogs.answers = {Q((target / "nuevo.dat").string())};
  window.MSalvarDatosClick();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  const FileDialogRequest& request = dialogs.shown[0].request;
  EXPECT_TRUE(dialogs.shown[0].save);
  EXPECT_EQ(QtNameFilters(request.windowsFilter),
            QStringList{"Archivos de datos de Vestrado  (anonimo.dat) (*.dat)"});
  EXPECT_EQ(request.fileName, Q(DefaultDataFolder(folder.Path()) + "anonimo.dat"));
  EXPECT_EQ(request.defaultSuffix, QStringLiteral("dat"));
  EXPECT_TRUE(fs::exists(target / "nuevo.dat"));
  // The configuration file is written beside the data under the same base name.
  EXPECT_TRUE(fs::exists(target / "nuevo.CFG"));
  EXPECT_EQ(model.DataPath, (target / "nuevo.dat").string());
  EXPECT_EQ(window.windowTitle(), "Vestrado  " + Q(target.string()) + "/nuevo");
}

TEST_F(AppShellTest, SaveAsMovesTheSolutionNameAlongAndAFailureKeepsTheNames) {
  const std::string data = WriteSchool("COLEGIO.DAT");
  TMainForm& window = StartForm();
  dialogs.answers = {Q(data)};
  window.FileOpen();
  model.SolutionPath = (folder / "COLEGIO.R01").string();
  const fs::path target = folder / "x";
  fs::create_directory(target);

  // A name given without an extension gets .DAT added, and the solution path follows it to
  // nuevo.R01 in the new folder.
  dialogs.answers = {Q((target / "nuevo").string())};
  window.Action("MSalvarDatosComo")->trigger();
  EXPECT_EQ(model.DataPath, (target / "nuevo.DAT").string());
  EXPECT_EQ(model.SolutionPath, (target / "nuevo.R01").string());
  EXPECT_TRUE(fs::exists(target / "nuevo.DAT"));

  const std::string title = window.windowTitle().toStdString();
  // A save as into a missing folder fails and keeps the data name, the solution name and the
  // caption.
  dialogs.answers = {Q((folder / "gone" / "b.dat").string())};
  window.MSalvarDatosComoClick();
  EXPECT_TRUE(ui.Showed("No se han salvado los datos.\n" + (folder / "gone" / "b.dat").string()));
  EXPECT_EQ(model.DataPath, (target / "nuevo.DAT").string());
  EXPECT_EQ(model.SolutionPath, (target / "nuevo.R01").string());
  EXPECT_EQ(window.windowTitle().toStdString(), title);
}

TEST_F(AppShellTest, TheRealSchoolOpensAndIsSavedElsewhereByteForByte) {
  const std::string real = RealSchoolPath();
  // The test is skipped when there is no real school file to read.
  if (!fs::exists(real)) GTEST_SKIP() << "no real school at " << real;
  TMainForm& window = StartForm();
  dialogs.answers = {Q(real)};
  window.FileOpen();
  ASSERT_TRUE(model.DataLoaded);
  EXPECT_GT(model.AssignmentCount, 0);
  const fs::path copy = folder / "copia" / "instituto";
  fs::create_directory(copy.parent_path());
  dialogs.answers = {Q(copy.string())};
  window.MSalvarDatosComoClick();
  // The copy saved must match the original byte for byte.
  EXPECT_EQ(ReadBytes(copy.string() + ".DAT"), ReadBytes(real));
  EXPECT_EQ(window.windowTitle(), "Vestrado  " + Q(copy.string()));
}

// With no data set, save and save as show no dialog and no message, even with DataModified set.
TEST_F(AppShellTest, WithoutADataSetSavingDoesNothing) {
  TMainForm& window = StartForm();
  model.DataModified = true;
  window.MSalvarDatosClick();
  window.MSalvarDatosComoClick();
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace vestrado::test
