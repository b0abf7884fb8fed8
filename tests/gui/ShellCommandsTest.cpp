// The main window's remaining commands: the language editors, the
// reorganisation of the system and the move of the session under the
// current cell, and which items stay unrouted.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "gui/generation/TFormGenerar.h"
#include "gui/shell/MainForm.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/TimetableGridView.h"
#include "tests/gui/EngineServices.h"
#include "tests/gui/ShellFixture.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

TEST_F(ShellTest, CommandsOfBuiltFeaturesAreRoutedAndTheOthersStayDisabled) {
  TMainForm form(model, ui, services);
  for (const char* name : {"MCambioIdioma", "MCambioIdioma0", "MCambioTextosImpHorarios", "MCambioTextosImpHorarios0",
                           "MContenidos", "MContenidos0", "MComoUsar", "MComoUsarAyuda0", "MReorganizarSistema",
                           "MFuente", "MMosaicoHor", "MCascada", "MReorganizarAutomat", "MParametrosGenerales",
                           "MCortar", "MPegar", "MSuprimirLinea", "MFiltro", "SpeedButtonBusca"}) {
    EXPECT_TRUE(form.IsRouted(QString::fromLatin1(name))) << name;
  }
  // The commands on the current session run the generator: without its engine they stay unrouted.
  EngineServices withEngine;
  TMainForm second(model, ui, withEngine);
  for (const char* name : {"MMoverActual", "MPonerActual"}) {
    EXPECT_TRUE(second.IsRouted(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(form.IsRouted(QString::fromLatin1(name))) << name;
  }
}

TEST_F(ShellTest, LanguageItemsOpenTheirEditorsTranslated) {
  TMainForm form(model, ui, services);
  std::vector<std::string> shown;
  form.SetModalRunner([&](QDialog& dialog) {
    shown.push_back(dialog.objectName().toStdString());
    return 0;
  });
  form.Action(QStringLiteral("MCambioIdioma0"))->trigger();
  form.Action(QStringLiteral("MCambioTextosImpHorarios"))->trigger();
  EXPECT_EQ(shown, (std::vector<std::string>{"FormCambioIdioma2", "FormCambioIdioma"}));
  EXPECT_EQ(services.Count("TranslateForm:FormCambioIdioma2"), 1);
  EXPECT_EQ(services.Count("TranslateForm:FormCambioIdioma"), 1);
  // Closed with the close box: nothing was stored.
  EXPECT_EQ(services.Count("WriteProgramConfiguration"), 0);
}

TEST_F(ShellTest, ReorganisingTheSystemRegeneratesTheSolutionAndShowsTheDataFrame) {
  TMainForm form(model, ui, services);
  ViewSchool school;
  ASSERT_TRUE(BuildViewSchool(model, school));
  model.SessionsUpToDate = true;
  model.FreeTexts[0].slot = 3;  // kept without a question
  form.Action(QStringLiteral("MReorganizarSistema"))->trigger();
  EXPECT_EQ(services.Count("Regenerate"), 1);
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_NE(form.MarcoDatos(), nullptr);
  EXPECT_EQ(model.FreeTexts[0].slot, 3);

  // Without a solution it is refused with a message and regenerates nothing.
  model.SolutionExists = false;
  form.Action(QStringLiteral("MReorganizarSistema"))->trigger();
  EXPECT_EQ(services.Count("Regenerate"), 1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_FALSE(model.SessionsUpToDate);
}

TEST_F(ShellTest, MovingTheCurrentSessionRunsTheGeneratorOnTheSessionOfTheCurrentCell) {
  EngineServices withEngine;
  TMainForm form(model, ui, withEngine);
  ViewSchool school;
  ASSERT_TRUE(BuildViewSchool(model, school));
  // Without a solution frame nothing runs.
  form.Action(QStringLiteral("MMoverActual"))->trigger();
  EXPECT_EQ(withEngine.engine.calls, 0);

  form.resize(1200, 900);
  form.show();
  TMarcoSoluc* frame = form.NewSolutionFrame();
  frame->PageControl->setCurrentIndex(3);  // all teachers
  TimetableGridView* grid = frame->ActiveGrid;
  // An empty cell holds nothing to move.
  grid->setCurrentIndex(grid->model()->index(school.ana + 1, 1));
  form.Action(QStringLiteral("MMoverActual"))->trigger();
  EXPECT_EQ(withEngine.engine.calls, 0);
  // Day 0, hour 1 of ANA holds the first MAT lesson.
  grid->setCurrentIndex(grid->model()->index(school.ana + 1, 2));
  QTimer driver;
  PressGenerarWhenShown(driver);
  form.Action(QStringLiteral("MMoverActual"))->trigger();
  EXPECT_EQ(withEngine.engine.calls, 1);
  EXPECT_EQ(withEngine.engine.lastMode, GeneratorMode::MoveEdited);
  EXPECT_EQ(model.CurrentSession, RingHeads(model, school.matA)[0]);
}

}  // namespace
}  // namespace vestrado::test
