// Start-up, activation, the autosave hook, the entry and the shutdown order.
#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

#include "gui/shell/Application.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/ProgramEntry.h"
#include "tests/gui/ShellFixture.h"

namespace vestrado::test {
namespace {

using Log = std::vector<std::string>;

// Collects the object names of the menu bar's visible entries, in bar order, for comparison with
// the expected menu set.
QStringList VisibleMenus(TMainForm& form) {
  QStringList names;
  for (QAction* a : form.menuBar()->actions()) {
    if (a->isVisible()) names << a->objectName();
  }
  return names;
}

TEST_F(ShellTest, StartUpRunsInOrderAndShowsTheStartMenu) {
  // The file is written in lower case while the configuration names it Castellano.IDI, to show
  // that the look-up ignores case.
  folder.Write("castellano.idi", "[Otros]\n");
  TMainForm form(model, ui, services);
  form.show();

  // The menus are translated as soon as the language file is open.
  EXPECT_EQ(services.log, (Log{"ReadProgramConfiguration", "RecreateWorkingTables", "CreateAutosaveClock",
                               "OpenLanguageFile", "TranslateForm:MainForm", "AllocateModel"}));
  EXPECT_EQ(form.ProgramFolder(), folder.Path());
  // Found without regard to case.
  EXPECT_EQ(services.languagePath, folder / "castellano.idi");
  // From here on, the UI reads its texts from the services' text store.
  EXPECT_EQ(ui.Texts(), &services.texts);
  EXPECT_TRUE(form.IdleTimer()->isActive());

  // The model's start values replace the configuration's, all but the last two breaks.
  ASSERT_TRUE(form.ModelReady());
  EXPECT_EQ(model.Days, 5);
  EXPECT_EQ(model.HoursPerDay, 6);
  EXPECT_EQ(model.Breaks[4], 3);
  EXPECT_FALSE(model.DataModified);
  EXPECT_FALSE(model.SolutionModified);
  EXPECT_TRUE(model.ChecksEnabled);
  EXPECT_TRUE(model.AssignmentKeysStale);
  EXPECT_EQ(model.CurrentSession, -1);
  EXPECT_EQ(form.FontSizeBox()->currentText(), QStringLiteral("11"));
  EXPECT_TRUE(form.Action("MReorganizarAutomat")->isChecked());

  // Start shows only the three start menus and the start tool bar. No data or solution frame
  // exists yet, and the title is the bare program name.
  EXPECT_EQ(form.CurrentMenu(), MainMenuKind::Inicio);
  EXPECT_EQ(VisibleMenus(form), (QStringList{"MArchivos0", "MUtilidades0", "MAyuda0"}));
  EXPECT_TRUE(form.ToolBar("SpeedBarInicio")->isVisible());
  EXPECT_FALSE(form.ToolBar("SpeedBarDatos")->isVisible());
  EXPECT_FALSE(form.ToolBar("SpeedBarSoluc")->isVisible());
  EXPECT_EQ(form.MarcoDatos(), nullptr);
  EXPECT_EQ(form.MarcoSoluc(), nullptr);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Vestrado"));
}

TEST_F(ShellTest, TheLanguageFileIsNamedAfterTheConfiguredLanguage) {
  TMainForm form(model, ui, services);
  // Not there: the name that a created file would get.
  EXPECT_EQ(services.languagePath, folder / "Castellano.IDI");
}

TEST_F(ShellTest, ActivationTranslatesAndReloadsCaptionsAndDayNames) {
  // The texts are a long information caption, an empty Wednesday and an overlong Sunday, to test
  // the length limits and the fallback to defaults.
  services.texts.values = {{"SAtencion", "Cuidado"},
                           {"SInformacion", std::string(80, 'i')},
                           {"SLunes", "Monday"},
                           {"SMiercoles", ""},
                           {"SDomingo", "Domingo-muy-largo-de-verdad"}};
  TMainForm form(model, ui, services);
  services.log.clear();
  form.FormActivate();
  // Activation translates only the main form, and only once.
  EXPECT_EQ(services.log, (Log{"TranslateForm:MainForm"}));
  EXPECT_EQ(ui.CaptionText(Caption::Attention), "Cuidado");
  EXPECT_EQ(ui.CaptionText(Caption::Warning), "Advertencia");
  // The information caption keeps 49 of the 80 characters.
  EXPECT_EQ(ui.CaptionText(Caption::Information), std::string(49, 'i'));
  EXPECT_EQ(form.DayNames()[0], "Monday");
  EXPECT_EQ(form.DayNames()[1], "Martes");
  EXPECT_EQ(form.DayNames()[2], "Miercoles");  // an empty text gives the default
  EXPECT_EQ(form.DayNames()[6], "Domingo-muy-largo-de");  // 20 characters
}

TEST_F(ShellTest, TheAutosaveHookRunsOnlyWhileNoLongWorkIsUnderWay) {
  TMainForm form(model, ui, services);
  // The timer fires at most once a second.
  EXPECT_GE(form.IdleTimer()->interval(), 1000);
  form.IdleTimerFired();
  EXPECT_EQ(services.Count("AutosaveTick"), 1);
  {
    // While both guards are alive the tick is skipped. Once both go out of scope, the next firing
    // runs it again.
    WorkGuard generating(form.Work());
    WorkGuard writing(form.Work());
    form.IdleTimerFired();
  }
  EXPECT_EQ(services.Count("AutosaveTick"), 1);
  form.IdleTimerFired();
  EXPECT_EQ(services.Count("AutosaveTick"), 2);
}

TEST_F(ShellTest, HintsGoToTheFirstStatusPanel) {
  TMainForm form(model, ui, services);
  QStatusTipEvent tip(QStringLiteral("Salva datos actuales."));
  QApplication::sendEvent(&form, &tip);
  ASSERT_FALSE(ui.statusTexts[0].empty());
  EXPECT_EQ(ui.statusTexts[0].back(), "Salva datos actuales.");
}

// The close is queued with a zero timer, so it runs only after the program entry's event loop
// starts handling events.
void CloseMainWindowSoon() {
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<TMainForm*>(w) != nullptr && w->isVisible()) w->close();
    }
  });
}

TEST_F(ShellTest, TheEntryCreatesTheDataModuleFirstAndDestroysItLast) {
  CloseMainWindowSoon();
  auto* app = static_cast<VestradoApplication*>(QApplication::instance());
  // The data module is created before everything and destroyed last. The second translation comes
  // from activation when the form is shown, and the autosave clock is deleted before the
  // configuration is written.
  EXPECT_EQ(RunProgram(*app, model, ui, services), 0);
  EXPECT_EQ(app->HelpFile(), QStringLiteral("VestradoX4.hlp"));
  EXPECT_EQ(services.log,
            (Log{"CreateDataModule", "ReadProgramConfiguration", "RecreateWorkingTables", "CreateAutosaveClock",
                 "OpenLanguageFile", "TranslateForm:MainForm", "AllocateModel", "TranslateForm:MainForm",
                 "DeleteAutosaveClock",
                 "WriteProgramConfiguration", "FreeModel", "CloseLanguageFile", "DestroyDataModule"}));
  // On exit the UI no longer points at any text store, and the model's memory is released.
  EXPECT_EQ(ui.Texts(), nullptr);
  EXPECT_FALSE(model.Allocated());
}

TEST_F(ShellTest, WithoutMemoryForTheModelTheProgramSaysSoAndEndsInOrder) {
  // Allocation is made to fail. The entry must show one out-of-memory message under the Attention
  // caption, skip writing the configuration, and still tear down in order.
  services.allocateSucceeds = false;
  CloseMainWindowSoon();  // would end a loop that should not run
  auto* app = static_cast<VestradoApplication*>(QApplication::instance());
  EXPECT_EQ(RunProgram(*app, model, ui, services), 0);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "MEMORIA INSUFICIENTE EN INICIO");
  EXPECT_EQ(ui.messages[0].caption, Caption::Attention);
  EXPECT_EQ(services.Count("WriteProgramConfiguration"), 0);
  // Translated once, at its creation, and never shown.
  EXPECT_EQ(services.Count("TranslateForm:MainForm"), 1);
  EXPECT_EQ(services.Count("CloseLanguageFile"), 1);
  EXPECT_EQ(services.log.back(), "DestroyDataModule");
  // Runs the queued close here so that it does not carry into the next test.
  QApplication::processEvents();
}

}  // namespace
}  // namespace vestrado::test
