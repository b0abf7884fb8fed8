// The program's own services behind the main window: start-up in a program
// folder, the configuration written at the end, the language file, a second
// copy refused, the errors table, and the configuration's fonts.
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <cstring>

#include "core/base/Paths.h"
#include "core/files/ConfigFile.h"
#include "core/tables/DataModule.h"
#include "gui/shell/Application.h"
#include "gui/shell/ProgramEntry.h"
#include "tests/gui/AppShellFixture.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

TEST_F(AppShellTest, StartUpMakesTheWorkingTablesAndTheEndWritesTheConfiguration) {
  folder.Write("Castellano.IDI", "[Otros]\r\nSAtencion=Cuidado\r\nSLunes=Lun\r\n");
  TMainForm& window = StartForm();
  ASSERT_TRUE(window.ModelReady());
  for (const char* table : {"errores.dbf", "Depart.dbf", "textocel.dbf", "asig.dbf", "prof.dbf"}) {
    EXPECT_TRUE(fs::exists(ResolveFileNoCase(folder.Path(), table))) << table;
  }
  EXPECT_TRUE(fs::is_directory(folder / "QTEMP"));
  EXPECT_TRUE(fs::is_directory(folder / "Import"));
  // The language file of the configuration's language (the default) is open.
  EXPECT_EQ(ui.LangText("SAtencion", "Atenci\xF3n"), "Cuidado");
  window.FormActivate();
  EXPECT_EQ(window.DayNames()[0], "Lun");
  EXPECT_FALSE(fs::exists(folder / "VESTRADO.CFG"));

  model.AutoReorganise = false;
  window.Fonts().DataFont.setPointSize(13);
  form.reset();
  ASSERT_EQ(FileSizeOf(folder / "VESTRADO.CFG"), ConfigFileSize);
  EXPECT_EQ(ui.Texts(), nullptr);

  // The next start finds what the last one wrote.
  Model next;
  TMainForm again(next, ui, services);
  EXPECT_FALSE(next.AutoReorganise);
  EXPECT_FALSE(again.Action("MReorganizarAutomat")->isChecked());
  EXPECT_EQ(again.Fonts().DataFont.pointSize(), 13);
  EXPECT_EQ(next.DataFolder, DefaultDataFolder(folder.Path()));
}

TEST_F(AppShellTest, ASecondCopyInTheSameFolderIsRefusedAndEndsInOrder) {
  TMainForm& first = StartForm();
  ASSERT_TRUE(first.ModelReady());

  FakeUserInterface otherUi;
  AppServices otherServices(otherUi);
  Model otherModel;
  auto* app = static_cast<VestradoApplication*>(QApplication::instance());
  // A loop that ran would be ended here; a refused start runs none.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<TMainForm*>(w) != nullptr && w->isVisible()) w->close();
    }
  });
  EXPECT_EQ(RunProgram(*app, otherModel, otherUi, otherServices), 0);
  ASSERT_EQ(otherUi.messages.size(), 1u);
  EXPECT_TRUE(otherUi.Showed("El programa ya se est\xE1 ejecutando en esta carpeta"));
  EXPECT_EQ(otherUi.messages[0].caption, Caption::Attention);
  EXPECT_FALSE(otherModel.Allocated());
  EXPECT_EQ(otherServices.Data(), nullptr);
  // The refused copy leaves the first one's folder alone.
  EXPECT_FALSE(fs::exists(folder / "VESTRADO.CFG"));
  EXPECT_TRUE(fs::exists(ResolveFileNoCase(folder.Path(), "errores.dbf")));

  // Once the first copy ends, the folder is free again.
  form.reset();
  services.DestroyDataModule();
  AppServices third(otherUi);
  third.CreateDataModule(folder.Path());
  Model thirdModel;
  TMainForm thirdForm(thirdModel, otherUi, third);
  EXPECT_TRUE(thirdForm.ModelReady());
  EXPECT_EQ(otherUi.messages.size(), 1u);
}

TEST_F(AppShellTest, ClearingTheErrorTableEmptiesIt) {
  TMainForm& window = StartForm();
  dbf::Table& errors = services.Data()->TablaErrores;
  ASSERT_TRUE(errors.Open());
  for (const char* text : {"Falta profesor", "Grupo sin aula"}) {
    ASSERT_TRUE(errors.Append());
    ASSERT_TRUE(errors.FieldByName("TEXTO").SetAsString(text));
    ASSERT_TRUE(errors.Post());
  }
  errors.Close();
  model.ErrorsPresent = true;
  window.ClearErrorTable();
  EXPECT_TRUE(Column(errors, "TEXTO").empty());
  EXPECT_FALSE(model.ErrorsPresent);
}

TEST(AppServicesFonts, TheConfigurationsFontsReachTheWindowAndComeBackWithTheirColour) {
  Configuration config;
  std::strcpy(config.DataFont.Name, "Courier");
  config.DataFont.Size = 15;
  config.DataFont.Colour = 0x0000FF;
  config.CellLayoutFonts[2].ElementFonts[9].Size = 21;
  ShellFonts fonts;
  AppServices::FontsFromConfiguration(config, fonts);
  EXPECT_EQ(fonts.DataFont.family(), QStringLiteral("Courier"));
  EXPECT_EQ(fonts.DataFont.pointSize(), 15);
  EXPECT_EQ(fonts.CellLayoutFonts[2][10].pointSize(), 21);

  fonts.DataFont.setFamily(QStringLiteral("Arial"));
  fonts.CellLayoutFonts[5][0].setPointSize(30);
  AppServices::FontsIntoConfiguration(fonts, config);
  EXPECT_STREQ(config.DataFont.Name, "Arial");
  EXPECT_EQ(config.DataFont.Colour, 0x0000FF);  // Qt fonts carry no colour
  EXPECT_EQ(config.CellLayoutFonts[5].ViewFont.Size, 30);
  EXPECT_EQ(config.CellLayoutFonts[2].ElementFonts[9].Size, 21);
}

}  // namespace
}  // namespace vestrado::test
