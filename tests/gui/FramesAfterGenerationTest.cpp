// The frames after the generation window in the running program: the frame
// the user worked in comes back normal, at the place and size it had before
// it was maximised, and stays there however often the window is opened and
// closed again.
#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>

#include "gui/generation/TFormGenerar.h"
#include "gui/solution/SolutionFrame.h"
#include "tests/gui/AppShellFixture.h"

namespace vestrado::test {
namespace {

class FramesAfterGenerationTest : public AppShellTest {
 protected:
  // Generar > Poner > Todas las sesiones, then Salir at once.
  void OpenAndLeaveGenerationWindow() {
    bool closed = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      auto* window = qobject_cast<TFormGenerar*>(QApplication::activeModalWidget());
      if (window == nullptr) return;
      driver.stop();
      window->findChild<QPushButton*>(QStringLiteral("BSalir"))->click();
      closed = true;
    });
    driver.start(10);
    form->Action(QStringLiteral("MPonerTodas"))->trigger();
    driver.stop();
    QApplication::processEvents();
    ASSERT_TRUE(closed);
  }
};

TEST_F(FramesAfterGenerationTest, TheFrameKeepsItsNormalPlaceOverThreeGenerationWindows) {
  struct Case {
    bool solutionFrame;
    bool maximised;
  };
  const Case cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.solutionFrame ? "solution frame" : "data frame") +
                 (c.maximised ? ", maximised" : ", normal"));
    const std::string data = WriteSchool("COLEGIO.DAT");
    const std::string solution = WriteSolution(data, "COLEGIO.R01");
    TMainForm& window = StartForm();
    window.resize(1400, 1000);
    window.show();
    dialogs.answers = {QString::fromStdString(data)};
    window.FileOpen();
    ASSERT_NE(window.MarcoDatos(), nullptr);
    QMdiSubWindow* frame = window.MarcoDatos();
    if (c.solutionFrame) {
      dialogs.answers = {QString::fromStdString(solution)};
      window.Action(QStringLiteral("MAbrirSol"))->trigger();
      ASSERT_NE(window.MarcoSoluc(), nullptr);
      frame = window.MarcoSoluc();
    }
    window.MdiArea()->setActiveSubWindow(frame);
    frame->showNormal();
    const QRect normal(20, 30, 900, 600);
    frame->setGeometry(normal);
    if (c.maximised) frame->showMaximized();
    QApplication::processEvents();

    for (int round = 1; round <= 3; ++round) {
      SCOPED_TRACE(round);
      OpenAndLeaveGenerationWindow();
      EXPECT_FALSE(frame->isMaximized());
      EXPECT_FALSE(frame->isMinimized());
      EXPECT_EQ(frame->geometry(), normal);
      EXPECT_EQ(window.MdiArea()->activeSubWindow(), frame);
    }
    form.reset();
    std::filesystem::remove(std::filesystem::path(data).replace_extension(".CFG"));
  }
}

}  // namespace
}  // namespace vestrado::test
