// The language editors with the program's own services in a program
// folder: switching the language, editing a section of the language file,
// the untouched twin, and the editor of the print titles, day names and
// half-hour texts.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/model/SessionLists.h"
#include "gui/common/DbfTableModel.h"
#include "gui/solution/SolutionFrame.h"

#include "core/files/ConfigFile.h"
#include "core/texts/LanguageFile.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/shell/FormCambioIdioma.h"
#include "gui/shell/FormCambioIdioma2.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

// The configured language's file, with three sections. That is why the section box holds three
// entries and the Menu section shows three rows. Tests compare the file's bytes with this string
// to show that nothing was written.
const std::string kCastellano =
    "[Menu]\r\nMainForm=Vestrado\r\nMArchivos0=&Archivos\r\nMExtra=Extra\r\n"
    "[Datos]\r\nMarcoDatos=Datos\r\n"
    "[Otros]\r\nSAtencion=Atenci\xF3n\r\nSLunes=Lunes\r\nSHorario=Horario\r\n";
// The twin lacks the key MExtra.
const std::string kTwin =
    "[Menu]\r\nMainForm=Vestrado\r\nMArchivos0=&Archivos\r\n"
    "[Datos]\r\nMarcoDatos=Datos\r\n"
    "[Otros]\r\nSAtencion=Atenci\xF3n\r\nSLunes=Lunes\r\nSHorario=Horario\r\n";
// The second language has no MainForm key. It adds SElemento, which the value editor uses as the
// title of its first column once this language is in force.
const std::string kIngles =
    "[Menu]\r\nMArchivos0=&Files\r\n[Datos]\r\nMarcoDatos=Data\r\n"
    "[Otros]\r\nSAtencion=Attention\r\nSLunes=Monday\r\nSHorario=Timetable\r\nSElemento=Item\r\n";

// Each test starts with three files in the program folder (the Castellano file, its .INI twin and
// the Ingles file) and a started, activated main form.
class LanguageEditorsTest : public AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    folder.Write("Castellano.IDI", kCastellano);
    folder.Write("Castellano.INI", kTwin);
    folder.Write("Ingles.IDI", kIngles);
    // The files are written before the form starts, so its start-up already finds the Castellano
    // file.
    StartForm();
    ASSERT_TRUE(form->ModelReady());
    // Activation is run once here, so captions and day names hold the Castellano texts before any
    // test reads them.
    form->FormActivate();
  }
  std::string Value(const char* file, const char* section, const char* key) {
    IniFile ini;
    EXPECT_TRUE(ini.Load(folder.Path() / file));
    return ini.Read(section, key, "<none>");
  }
  // Returns the row whose first column holds the key. If no row matches, the test is marked failed
  // but row 0 is returned, so the caller's expression still runs.
  int RowOf(TFormCambioIdioma2& editor, const char* key) {
    for (int r = 0; r < editor.ValueListEditor1->rowCount(); ++r) {
      if (editor.ValueListEditor1->item(r, 0)->text() == QLatin1String(key)) return r;
    }
    ADD_FAILURE() << key;
    return 0;
  }
  // Only the files a test wrote are left: no temporary files of the writers.
  void ExpectNoStrayFiles() {
    // A name fails if it contains .tmp anywhere, not only at its end.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
  }
};

TEST_F(LanguageEditorsTest, SwitchingTheLanguageTranslatesTheWindowsAndReloadsTheTexts) {
  form->ShowDataFrame(0);
  EXPECT_EQ(form->Menu(QStringLiteral("MArchivos0"))->title(), QStringLiteral("&Archivos"));
  // The label shows the configured name as written, while the combo lists the .IDI files in lower
  // case. Only the two .IDI files appear, so the .INI twin is not offered as a language.
  TFormCambioIdioma2 editor(*form);
  EXPECT_EQ(editor.labIdioma->text(), QStringLiteral("Castellano"));
  ASSERT_EQ(editor.ComboBoxIdiomas->count(), 2);
  EXPECT_EQ(editor.ComboBoxIdiomas->currentText(), QStringLiteral("castellano"));
  EXPECT_EQ(editor.ComboBoxSecciones->count(), 3);

  // Choosing an entry switches the language at once, with no button press. The services, the
  // menus, the data window, the captions, the day names, the print titles and the editor itself
  // all take the Ingles texts.
  editor.ComboBoxIdiomas->setCurrentIndex(editor.ComboBoxIdiomas->findText(QStringLiteral("ingles")));
  EXPECT_EQ(services.LanguageName(), "ingles");
  EXPECT_EQ(editor.labIdioma->text(), QStringLiteral("ingles"));
  EXPECT_EQ(form->Menu(QStringLiteral("MArchivos0"))->title(), QStringLiteral("&Files"));
  EXPECT_EQ(form->MarcoDatos()->windowTitle(), QStringLiteral("Data"));
  EXPECT_EQ(ui.CaptionText(Caption::Attention), "Attention");
  EXPECT_EQ(form->DayNames()[0], "Monday");
  EXPECT_EQ(services.ViewSettings().PrintTitles[0], "Timetable");
  EXPECT_EQ(ui.LangText("SLunes", "Lunes"), "Monday");
  // The column title comes from SElemento, a key that only the Ingles file has.
  EXPECT_EQ(editor.ValueListEditor1->horizontalHeaderItem(0)->text(), QStringLiteral("Item"));
  EXPECT_EQ(editor.ComboBoxSecciones->count(), 3);
  // Nothing was written into either language's file.
  EXPECT_EQ(ReadBytes(folder.Path() / "Ingles.IDI"), kIngles);
  EXPECT_EQ(ReadBytes(folder.Path() / "Castellano.IDI"), kCastellano);

  // "Salir" keeps the language in the program configuration.
  editor.BSalirClick();
  // Only the exit button stores the choice; reading the configuration back shows the lower-case
  // name.
  EXPECT_EQ(editor.result(), TFormCambioIdioma2::ExitResult);
  Configuration stored;
  ReadProgramConfiguration(folder.Path(), stored);
  EXPECT_EQ(stored.LanguageName, "ingles");
}

TEST_F(LanguageEditorsTest, EditedTextIsWrittenWhenTheSectionChangesAndTheTwinStaysUntouched) {
  TFormCambioIdioma2 editor(*form);
  // Picking a section fills the grid with that section's keys. The form also remembers the
  // section, and a later editor opens on it.
  editor.ComboBoxSecciones->setCurrentText(QStringLiteral("Menu"));
  ASSERT_EQ(editor.ValueListEditor1->rowCount(), 3);
  EXPECT_EQ(form->EditedLanguageSection, "Menu");
  const int row = RowOf(editor, "MArchivos0");
  // The leading blanks are typed on purpose, to show that they survive the write.
  editor.ValueListEditor1->item(row, 1)->setText(QStringLiteral("  &Ficheros"));
  EXPECT_EQ(ReadBytes(folder.Path() / "Castellano.IDI"), kCastellano);  // nothing written yet

  // Leaving the section is what writes the edits. The file gets the new text and the main form's
  // menu is retitled, while the twin keeps its exact bytes.
  editor.ComboBoxSecciones->setCurrentText(QStringLiteral("Otros"));
  EXPECT_EQ(Value("Castellano.IDI", "Menu", "MArchivos0"), "  &Ficheros");  // blanks kept
  EXPECT_EQ(Value("Castellano.IDI", "Otros", "SLunes"), "Lunes");
  EXPECT_EQ(form->Menu(QStringLiteral("MArchivos0"))->title(), QStringLiteral("  &Ficheros"));
  EXPECT_EQ(ReadBytes(folder.Path() / "Castellano.INI"), kTwin);
  ExpectNoStrayFiles();

  // The restore button takes the twin's text, or nothing for a key the twin lacks;
  // nothing is written until the next save.
  editor.ComboBoxSecciones->setCurrentText(QStringLiteral("Menu"));
  // The restore button works on the current cell, so the cell is selected first.
  editor.ValueListEditor1->setCurrentCell(RowOf(editor, "MArchivos0"), 1);
  editor.BRecuperarClick();
  EXPECT_EQ(editor.ValueListEditor1->item(RowOf(editor, "MArchivos0"), 1)->text(), QStringLiteral("&Archivos"));
  // MExtra exists only in the .IDI file, so restoring it empties the cell instead of keeping
  // Extra. The file still says Extra until a save.
  editor.ValueListEditor1->setCurrentCell(RowOf(editor, "MExtra"), 1);
  editor.BRecuperarClick();
  EXPECT_EQ(editor.ValueListEditor1->item(RowOf(editor, "MExtra"), 1)->text(), QString());
  EXPECT_EQ(Value("Castellano.IDI", "Menu", "MExtra"), "Extra");
  ASSERT_TRUE(editor.SaveAndApplyLanguage());
  EXPECT_EQ(Value("Castellano.IDI", "Menu", "MArchivos0"), "&Archivos");
  EXPECT_EQ(Value("Castellano.IDI", "Menu", "MExtra"), "");
  EXPECT_EQ(ReadBytes(folder.Path() / "Castellano.INI"), kTwin);

  // The section shown comes back with the next opening of the editor.
  TFormCambioIdioma2 again(*form);
  EXPECT_EQ(again.ComboBoxSecciones->currentText(), QStringLiteral("Menu"));
  EXPECT_EQ(again.ValueListEditor1->rowCount(), 3);
}

TEST_F(LanguageEditorsTest, UnreadableLanguageFileIsNotWrittenOver) {
  TFormCambioIdioma2 editor(*form);
  editor.ComboBoxSecciones->setCurrentText(QStringLiteral("Menu"));
  editor.ValueListEditor1->item(RowOf(editor, "MArchivos0"), 1)->setText(QStringLiteral("X"));
  // The language file becomes a folder: it can be neither read nor replaced.
  std::filesystem::remove(folder.Path() / "Castellano.IDI");
  std::filesystem::create_directory(folder.Path() / "Castellano.IDI");
  // Earlier messages are dropped, so the count below sees only the failed save's message.
  ui.messages.clear();
  // The save reports failure and gives one message naming the file. The directory standing in the
  // file's place is left as it was.
  EXPECT_FALSE(editor.SaveAndApplyLanguage());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("Castellano.IDI"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "Castellano.IDI"));
}

TEST_F(LanguageEditorsTest, PrintTextsEditorKeepsTitlesAndDayNamesInTheLanguageFile) {
  TFormCambioIdioma editor(*form);
  EXPECT_EQ(editor.EdHorario->text(), QStringLiteral("Horario"));
  EXPECT_EQ(editor.EdProf->text(), QStringLiteral("Profesor"));  // the built-in default
  // Without half-hours one row per hour.
  int visible = 0;
  // Only the hour rows are shown: 20 rows are visible, with row 2 shown and row 3 hidden.
  for (int r = 0; r < editor.OvcTableHoras->rowCount(); ++r) visible += editor.OvcTableHoras->isRowHidden(r) ? 0 : 1;
  EXPECT_EQ(visible, 20);
  EXPECT_FALSE(editor.OvcTableHoras->isRowHidden(2));
  EXPECT_TRUE(editor.OvcTableHoras->isRowHidden(3));

  // Day names and half-hour texts change as they are typed, cut to their fields.
  editor.OvcTableDias->item(0, 0)->setText(QStringLiteral("Lunes de la semana larga"));
  // Day names are cut to 20 characters, so the 24-character text keeps "Lunes de la semana l".
  EXPECT_EQ(form->DayNames()[0], "Lunes de la semana l");
  editor.OvcTableHoras->item(2, 1)->setText(QStringLiteral("Segunda hora larga"));
  editor.OvcTableHoras->item(2, 2)->setText(QStringLiteral("9:5"));
  // The slot label keeps 15 characters, so the 18-character "Segunda hora larga" becomes "Segunda
  // hora la". The start time keeps its typed length of 3.
  const SlotEntry& entry = services.ViewSettings().SlotEntries[2];
  EXPECT_STREQ(entry.Label, "Segunda hora la");
  EXPECT_STREQ(entry.StartTime, "9:5");
  EXPECT_EQ(entry.StartLength, 3);

  editor.EdHorario->setText(QStringLiteral("Horario escolar del centro"));  // 26 characters
  // OK cuts the title to 20 characters. It writes the texts into the Otros section, including
  // defaults for keys the file lacked, such as SProfe and SDomingo.
  ASSERT_TRUE(editor.BOKClick());
  EXPECT_EQ(services.ViewSettings().PrintTitles[0], "Horario escolar del ");
  EXPECT_EQ(Value("Castellano.IDI", "Otros", "SHorario"), "Horario escolar del ");
  EXPECT_EQ(Value("Castellano.IDI", "Otros", "SProfe"), "Profesor");
  EXPECT_EQ(Value("Castellano.IDI", "Otros", "SLunes"), "Lunes de la semana l");
  EXPECT_EQ(Value("Castellano.IDI", "Otros", "SDomingo"), "Domingo");
  EXPECT_EQ(ReadBytes(folder.Path() / "Castellano.INI"), kTwin);
  // The texts in force are the new ones.
  EXPECT_EQ(ui.LangText("SHorario", "Horario"), "Horario escolar del ");
  ExpectNoStrayFiles();
}

TEST_F(LanguageEditorsTest, TheCaptionKeepsTheDataPathAfterADialog) {
  // A data path is set so that the caption carries the data file's name, which must survive the
  // main form's retranslation when it is activated again.
  model.DataPath = (folder.Path() / "ESCUELA.DAT").string();
  form->UpdateCaption();
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  ASSERT_TRUE(form->windowTitle().contains(QStringLiteral("ESCUELA"))) << form->windowTitle().toStdString();
  // The about box takes the activation; closing it gives it back, and the
  // window's translation ("MainForm=Vestrado") must not drop the path.
  form->SetModalRunner([](QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.close();
    return 1;
  });
  form->Action(QStringLiteral("MAcercaDe0"))->trigger();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // The translated program name stays in front, and the data file's name follows it.
  EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Vestrado")));
  EXPECT_TRUE(form->windowTitle().contains(QStringLiteral("ESCUELA"))) << form->windowTitle().toStdString();
}

TEST_F(LanguageEditorsTest, ALanguageChangeRetranslatesTheTitlesOfTheSessionLists) {
  // This third language has a single key and is written after start-up, yet the editor offers it
  // as frances when it opens.
  folder.Write("Frances.IDI", "[Otros]\r\nSAsig=Mati\xE8re\r\n");
  ViewSchool school;
  ASSERT_TRUE(BuildViewSchool(model, school));
  form->show();
  TMarcoSoluc* frame = form->NewSolutionFrame();
  ASSERT_NE(frame, nullptr);
  frame->PageControl->setCurrentWidget(frame->Page("TabSinColocar"));
  // The unplaced-sessions list on the solution frame. Its ASIG column starts with the built-in
  // title.
  DbfTableModel* list = frame->Reports().listModels[static_cast<std::size_t>(SessionList::Unplaced)];
  ASSERT_NE(list, nullptr);
  const int asig = list->ColumnOf("ASIG");
  ASSERT_GE(asig, 0);
  EXPECT_EQ(list->headerData(asig, Qt::Horizontal).toString(), QStringLiteral("Asig."));
  TFormCambioIdioma2 editor(*form);
  editor.ComboBoxIdiomas->setCurrentIndex(editor.ComboBoxIdiomas->findText(QStringLiteral("frances")));
  // Switching the language retitles a column of a list that is already open, using the new file's
  // SAsig.
  EXPECT_EQ(list->headerData(asig, Qt::Horizontal).toString(), QString::fromUtf8("Matière"));
}

}  // namespace
}  // namespace vestrado::test
