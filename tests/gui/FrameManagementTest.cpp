// The data frame and the ten solution-frame slots, the states that their
// activation gives the menus and tool bars, and the window caption.
#include <QApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QToolBar>

#include "gui/shell/MainForm.h"
#include "gui/common/Text.h"
#include "gui/shell/ShellRules.h"
#include "tests/gui/ShellFixture.h"

namespace vestrado::test {
namespace {

TEST_F(ShellTest, TenSolutionFramesFillTheLowestFreeSlotAndAnEleventhIsRefused) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frames[10] = {};
  for (int i = 0; i < 10; ++i) {
    frames[i] = form.NewSolutionFrame();
    ASSERT_NE(frames[i], nullptr);
    EXPECT_EQ(frames[i]->Tag, i);
    EXPECT_EQ(frames[i]->windowTitle(), QStringLiteral("Soluciones %1").arg(i + 1));
    EXPECT_EQ(form.MarcoSoluc(), frames[i]);
  }
  EXPECT_EQ(frames[0]->objectName(), QStringLiteral("MarcoSoluc"));
  EXPECT_EQ(frames[1]->objectName(), QStringLiteral("MarcoSoluc_1"));
  EXPECT_EQ(services.Count("TranslateForm:MarcoSoluc"), 1);
  // The first frame brought the data frame with it.
  ASSERT_NE(form.MarcoDatos(), nullptr);
  EXPECT_EQ(services.Count("BuildAssignmentKeys"), 1);

  EXPECT_EQ(form.NewSolutionFrame(), nullptr);
  EXPECT_EQ(form.MarcoSoluc(), frames[9]);
  EXPECT_EQ(form.OpenSolutionFrames(), 10);
  EXPECT_TRUE(form.ItemStateEnabled("MMarcoSoluciones"));

  // Closing slot 3 frees it for the next frame, which takes its number.
  ASSERT_TRUE(frames[3]->close());
  EXPECT_FALSE(form.SolutionSlotUsed(3));
  EXPECT_EQ(form.ListaMarcoSoluc(3), nullptr);
  TMarcoSoluc* again = form.NewSolutionFrame();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Tag, 3);
  EXPECT_EQ(again->windowTitle(), QStringLiteral("Soluciones 4"));
  EXPECT_FALSE(form.ItemStateEnabled("MMosaicoHor"));
}

TEST_F(ShellTest, TheCaptionOfASolutionFrameComesFromTheLanguageFile) {
  services.texts.values = {{"SSoluciones", "Solutions"}};
  TMainForm form(model, ui, services);
  EXPECT_EQ(form.NewSolutionFrame()->windowTitle(), QStringLiteral("Solutions 1"));
}

TEST_F(ShellTest, TileItemsAreEnabledExactlyWhileOneSolutionFrameIsOpen) {
  TMainForm form(model, ui, services);
  model.SolutionExists = true;
  TMarcoSoluc* first = form.NewSolutionFrame();
  EXPECT_TRUE(form.ItemStateEnabled("MMosaicoHor"));
  EXPECT_TRUE(form.Action("MMosaicoVert")->isEnabled());
  TMarcoSoluc* second = form.NewSolutionFrame();
  EXPECT_FALSE(form.ItemStateEnabled("MMosaicoHor"));
  EXPECT_FALSE(form.Action("MMosaicoVert")->isEnabled());
  ASSERT_TRUE(first->close());
  EXPECT_TRUE(form.ItemStateEnabled("MMosaicoHor"));
  EXPECT_TRUE(model.SolutionExists);
  EXPECT_EQ(form.MarcoSoluc(), second);

  // The last frame takes the solution with it.
  model.CurrentSession = 12;
  ASSERT_TRUE(second->close());
  EXPECT_EQ(form.MarcoSoluc(), nullptr);
  EXPECT_FALSE(model.SolutionExists);
  EXPECT_EQ(model.CurrentSession, -1);
  EXPECT_FALSE(form.ItemStateEnabled("MSoluciones"));
  EXPECT_FALSE(form.ItemStateEnabled("MExportar"));
  EXPECT_TRUE(ui.messages.empty());  // nothing was modified
}

TEST_F(ShellTest, ActivatedFramesSwitchMenusAndToolBars) {
  TMainForm form(model, ui, services);
  form.show();
  TMarcoSoluc* solution = form.NewSolutionFrame();
  TMarcoDatos* data = form.MarcoDatos();
  ASSERT_NE(data, nullptr);

  form.MdiArea()->setActiveSubWindow(data);
  EXPECT_EQ(form.CurrentMenu(), MainMenuKind::Datos);
  EXPECT_TRUE(form.ToolBar("SpeedBarDatos")->isVisible());
  EXPECT_FALSE(form.ToolBar("SpeedBarInicio")->isVisible());
  EXPECT_FALSE(form.ToolBar("SpeedBarSoluc")->isVisible());
  EXPECT_TRUE(form.Action("MEditar")->isVisible());
  EXPECT_FALSE(form.ItemStateEnabled("MPonerNoColocadas"));  // no solution yet
  EXPECT_TRUE(form.ItemStateEnabled("MPonerTodas"));
  EXPECT_EQ(services.Count("TranslateForm:MarcoDatos"), 1);

  form.MdiArea()->setActiveSubWindow(solution);
  EXPECT_EQ(form.MarcoSoluc(), solution);
  EXPECT_TRUE(form.ToolBar("SpeedBarSoluc")->isVisible());
  EXPECT_FALSE(form.ToolBar("SpeedBarDatos")->isVisible());
  EXPECT_FALSE(form.Action("MEditar")->isVisible());
  for (const char* name : {"MMover", "MPonerNoColocadas", "MPonerEditada", "MMoverNoCondic", "MMoverMarcadas",
                           "MMoverEditada", "MReorganizarSistema", "MPonerActual"}) {
    EXPECT_TRUE(form.ItemStateEnabled(name)) << name;
    if (QString::fromLatin1(name) == QLatin1String("MReorganizarSistema")) {
      EXPECT_TRUE(form.Action(name)->isEnabled()) << name;
    } else if (QString::fromLatin1(name) != QLatin1String("MMover")) {  // a submenu head opens its menu
      EXPECT_FALSE(form.Action(name)->isEnabled()) << name << " has no command yet";
    }
  }

  // "No active window" while the application is in the background changes nothing.
  emit form.MdiArea()->subWindowActivated(nullptr);
  EXPECT_EQ(form.MarcoSoluc(), solution);
  EXPECT_TRUE(form.ToolBar("SpeedBarSoluc")->isVisible());

  // The data frame is translated at its first activation only; with a
  // solution the solution items stay enabled there.
  model.SolutionExists = true;
  form.MdiArea()->setActiveSubWindow(data);
  EXPECT_EQ(services.Count("TranslateForm:MarcoDatos"), 1);
  EXPECT_TRUE(form.ItemStateEnabled("MPonerNoColocadas"));
  EXPECT_TRUE(form.Action("MEditar")->isVisible());

  // Coming back to the application reports the same frame again: it is no
  // new activation.
  model.SolutionExists = false;
  emit form.MdiArea()->subWindowActivated(nullptr);
  emit form.MdiArea()->subWindowActivated(data);
  EXPECT_TRUE(form.ItemStateEnabled("MPonerNoColocadas"));
}

TEST_F(ShellTest, TheUserClosingTheDataFrameOnlyMinimisesItAndCloseFramesDestroysAll) {
  TMainForm form(model, ui, services);
  form.show();
  form.NewSolutionFrame();
  form.NewSolutionFrame();
  QPointer<TMarcoDatos> data = form.MarcoDatos();
  EXPECT_FALSE(data->close());
  EXPECT_TRUE(data->isMinimized());

  EXPECT_TRUE(form.CloseFrames());
  EXPECT_TRUE(data.isNull());
  EXPECT_EQ(form.MarcoDatos(), nullptr);
  EXPECT_EQ(form.MarcoSoluc(), nullptr);
  EXPECT_EQ(form.OpenSolutionFrames(), 0);
  EXPECT_TRUE(form.MdiArea()->subWindowList().isEmpty());
}

// The tool bars take turns above the frames as frames are activated, so the
// area changes height under them; the frames keep their states all the same.
TEST_F(ShellTest, FramesKeepTheirStatesWhateverTheToolBarHeight) {
  for (int icon : {14, 24, 48}) {
    SCOPED_TRACE(icon);
    TMainForm form(model, ui, services);
    for (const char* bar : {"SpeedBarInicio", "SpeedBarDatos", "SpeedBarSoluc"}) {
      form.ToolBar(bar)->setIconSize(QSize(icon, icon));
    }
    form.resize(1000, 800);
    form.show();
    QWidget* viewport = form.MdiArea()->viewport();

    form.ShowDataFrame(0);
    TMarcoDatos* data = form.MarcoDatos();
    EXPECT_TRUE(data->isMaximized());
    EXPECT_EQ(data->size(), viewport->size());

    // The solution frame takes the maximised state over; the data frame goes
    // back behind it to its default place, not to its minimum size; the
    // default place is measured on the area as it is then.
    TMarcoSoluc* first = form.NewSolutionFrame();
    EXPECT_TRUE(first->isMaximized());
    EXPECT_EQ(first->size(), viewport->size());
    EXPECT_FALSE(data->isMaximized());
    EXPECT_EQ(data->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(data->width(), 640);
    EXPECT_NEAR(data->height(), form.MdiArea()->height() - 70, 2);

    TMarcoSoluc* second = form.NewSolutionFrame();
    EXPECT_TRUE(second->isMaximized());
    EXPECT_FALSE(first->isMaximized());

    // Closing the data frame makes it an icon and leaves the solution frame
    // maximised and in charge of the menus and tool bars.
    EXPECT_FALSE(data->close());
    EXPECT_TRUE(data->isMinimized());
    EXPECT_FALSE(data->isMaximized());
    EXPECT_EQ(form.MdiArea()->activeSubWindow(), second);
    EXPECT_TRUE(second->isMaximized());
    EXPECT_EQ(second->size(), viewport->size());
    EXPECT_TRUE(form.ToolBar("SpeedBarSoluc")->isVisible());
    EXPECT_FALSE(form.ToolBar("SpeedBarDatos")->isVisible());
  }
}

TEST_F(ShellTest, TheErrorPaneKeepsItsHeightWhateverIsListed) {
  // A frame of normal size, which showing it again keeps.
  services.ViewSettings().DataFrameState = WindowNormal;
  TMainForm form(model, ui, services);
  form.show();
  form.ShowDataFrame(0);
  TMarcoDatos* data = form.MarcoDatos();
  ASSERT_NE(data, nullptr);
  QApplication::processEvents();
  const int pane = data->ErrorPaneHeight();
  EXPECT_GT(pane, 0);  // in sight without errors

  model.ErrorsPresent = true;
  form.ShowDataFrame(0);
  EXPECT_EQ(form.MarcoDatos(), data);  // the same frame
  EXPECT_EQ(data->ErrorPaneHeight(), pane);
  form.ClearErrorTable();
  EXPECT_FALSE(model.ErrorsPresent);
  EXPECT_EQ(data->ErrorPaneHeight(), pane);
  // A taller frame gives its pages the room.
  data->resize(data->width(), data->height() + 100);
  QApplication::processEvents();
  EXPECT_EQ(data->ErrorPaneHeight(), pane);
  EXPECT_EQ(services.Count("BuildAssignmentKeys"), 1);  // only for the new frame
}

struct CaptionCase {
  const char* dataPath;
  bool solutionExists;
  const char* solutionPath;
  const char* caption;
};

TEST_F(ShellTest, TheCaptionFollowsTheDataAndSolutionPaths) {
  const CaptionCase cases[] = {
      // As the files are named, letter case included.
      {"/home/ana/Horarios/COLEGIO.DAT", false, "/home/ana/Horarios/", "Vestrado  /home/ana/Horarios/COLEGIO"},
      {"/home/ana/Horarios/COLEGIO.DAT", true, "/home/ana/Horarios/COLEGIO.R01",
       "Vestrado  /home/ana/Horarios/COLEGIO.R01"},
      {"/home/ana/Horarios/COLEGIO.DAT", true, "/home/ana/Horarios/COLEGIO.R##",
       "Vestrado  /home/ana/Horarios/COLEGIO.R##"},
      {"/home/ana/Horarios/Ejemplo.DAT", true, "/home/ana/Horarios/Ejemplo.R01",
       "Vestrado  /home/ana/Horarios/Ejemplo.R01"},
      {"C:\\Horarios\\COLEGIO.DAT", true, "C:\\Horarios\\COLEGIO.R01", "Vestrado  C:\\Horarios\\COLEGIO.R01"},
      {"/datos/\xC1RBOL.DAT", false, "", "Vestrado  /datos/\xC1RBOL"},
      {"/datos.v2/anonimo", false, "", "Vestrado  /datos.v2/anonimo"},
  };
  TMainForm form(model, ui, services);
  for (const CaptionCase& c : cases) {
    model.DataPath = c.dataPath;
    model.SolutionExists = c.solutionExists;
    model.SolutionPath = c.solutionPath;
    form.UpdateCaption();
    EXPECT_EQ(form.windowTitle(), FromAnsi(c.caption)) << c.dataPath;
  }
  EXPECT_EQ(form.DataFileBaseName(), "anonimo");
  EXPECT_EQ(form.SolutionExtension(), ".r01");
}

}  // namespace
}  // namespace vestrado::test
