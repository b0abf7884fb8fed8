// The main window's generation commands: routed only with an engine; each
// runs the generator with its mode word while the autosave waits.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "gui/generation/TFormGenerar.h"
#include "gui/shell/AppServices.h"
#include "gui/shell/MainForm.h"
#include "tests/gui/EngineServices.h"
#include "tests/gui/ShellFixture.h"

namespace vestrado::test {
namespace {

TEST_F(ShellTest, GenerationCommandsNeedAnEngine) {
  TMainForm main(model, ui, services);
  for (const char* name : {"MPonerTodas", "MPonerNoColocadas", "MPonerEditada", "MMoverNoCondic", "MMoverMarcadas",
                           "MMoverEditada"}) {
    EXPECT_FALSE(main.IsRouted(QString::fromLatin1(name))) << name;
  }
  EngineServices withEngine;
  TMainForm second(model, ui, withEngine);
  EXPECT_TRUE(second.IsRouted(QStringLiteral("MMoverMarcadas")));
}

TEST_F(ShellTest, MenuCommandRunsItsModeWhileTheAutosaveWaits) {
  EngineServices withEngine;
  TMainForm main(model, ui, withEngine);
  ASSERT_TRUE(main.ModelReady());
  model.LastSession = 1;
  for (int i = 0; i < 2; ++i) {
    model.Sessions[static_cast<std::size_t>(i)].assignment = 0;
    model.Sessions[static_cast<std::size_t>(i)].next = i;
    model.Sessions[static_cast<std::size_t>(i)].startSlot = -1;
  }
  bool busyDuringRun = false;
  // Waits for the window's own loop, then presses Generar once.
  QTimer driver;
  PressGenerarWhenShown(driver, [&] { busyDuringRun = main.Work().Busy(); });
  main.Action(QStringLiteral("MMoverMarcadas"))->trigger();
  EXPECT_TRUE(busyDuringRun);
  EXPECT_FALSE(main.Work().Busy());
  EXPECT_EQ(withEngine.engine.calls, 1);
  EXPECT_EQ(withEngine.engine.lastMode, GeneratorMode::MoveMarked);
  // No solution frame was open and the data have no errors: one opens.
  EXPECT_EQ(main.OpenSolutionFrames(), 1);
}

TEST_F(ShellTest, ProgramServicesHandTheirDataModuleToTheGenerator) {
  AppServices app(ui);
  ShellServices& services = app;
  EXPECT_EQ(services.Data(), nullptr);
  app.CreateDataModule(folder.Path());
  EXPECT_NE(services.Data(), nullptr);
  EXPECT_EQ(services.Data(), app.Data());
  app.DestroyDataModule();
}

}  // namespace
}  // namespace vestrado::test
