// "Todas las sesiones" in the running program with a modified solution that
// has no name yet (".R##"): the user agrees to save it first, then cancels
// the Save-As dialog. The new run must not replace the solution: the
// generation window waits with nothing rebuilt.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "core/files/DataFile.h"
#include "core/files/SolutionNames.h"
#include "core/model/Apila.h"
#include "core/model/Numerar.h"
#include "core/model/Placement.h"
#include "gui/generation/TFormGenerar.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/model/StackFixture.h"
#include "tests/support/SolutionInvariants.h"

namespace vestrado::test {
namespace {

class NewSolutionSaveTest : public AppShellTest {};

TEST_F(NewSolutionSaveTest, ACancelledSaveAsKeepsTheSolutionAndTheWindowWaits) {
  const std::string path = WriteSchool("COLEGIO.DAT");
  TMainForm& window = StartForm();
  dialogs.answers = {QString::fromStdString(path)};
  window.FileOpen();
  ASSERT_TRUE(model.DataLoaded);
  // A solution of the school in memory, modified and not yet named.
  QuietChecks quiet(model);
  ASSERT_TRUE(Numerar(model, ui, quiet.checks));
  ASSERT_TRUE(Apila(model, ui));
  ASSERT_TRUE(PlaceRing(model, model.LastSession, 2));
  model.SolutionExists = true;
  model.SolutionModified = true;
  model.SolutionPath = NewSolutionPath(model.DataPath);
  const std::string solutionPath = model.SolutionPath;
  const int lastSession = model.LastSession;
  const int placedAt = model.SessionAt(lastSession)->startSlot;

  ui.answers = {Answer::Yes};  // save the modified solution first
  dialogs.answers = {QString()};  // ... but the Save-As is cancelled
  bool waited = false;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* generation = qobject_cast<TFormGenerar*>(QApplication::activeModalWidget());
    if (generation == nullptr) return;
    driver.stop();
    generation->findChild<QPushButton*>(QStringLiteral("BGenerar"))->click();
    waited = generation->isVisible() && generation->findChild<QPushButton*>(QStringLiteral("BSalir"))->isVisible();
    generation->findChild<QPushButton*>(QStringLiteral("BSalir"))->click();
  });
  driver.start(10);
  window.Action(QStringLiteral("MPonerTodas"))->trigger();
  driver.stop();

  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_TRUE(dialogs.shown.back().save);  // the Save-As was offered
  EXPECT_TRUE(waited);
  EXPECT_EQ(model.SolutionPath, solutionPath);
  EXPECT_TRUE(model.SolutionModified);
  EXPECT_EQ(model.LastSession, lastSession);
  EXPECT_EQ(model.SessionAt(lastSession)->startSlot, placedAt);
  EXPECT_TRUE(CheckSolutionInvariants(model));
}

// A school begun with Nuevos datos and saved into a folder of its own: its
// first solution is saved from that folder, where its data are.
TEST_F(NewSolutionSaveTest, TheFirstSolutionSaveOfANewSchoolOpensInItsDataFolder) {
  TMainForm& window = StartForm();
  window.Action(QStringLiteral("MNuevosDatos"))->trigger();
  ASSERT_TRUE(model.DataLoaded);
  std::filesystem::create_directory(folder / "escuela");
  const std::string data = (folder / "escuela" / "Nueva.DAT").string();
  dialogs.answers = {QString::fromStdString(data)};
  window.Action(QStringLiteral("MSalvarDatosComo"))->trigger();
  ASSERT_EQ(model.DataPath, data);
  // Its solution, not yet named.
  model.SolutionExists = true;
  model.SolutionPath = NewSolutionPath(model.DataPath);
  dialogs.answers = {QString()};
  window.Action(QStringLiteral("MSalvarSolComo"))->trigger();
  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_TRUE(dialogs.shown.back().save);
  EXPECT_EQ(dialogs.shown.back().request.folder, QString::fromStdString((folder / "escuela").string()));
  // The next data dialog opens there too.
  dialogs.answers = {QString()};
  window.Action(QStringLiteral("MAbrirDatos"))->trigger();
  EXPECT_EQ(dialogs.shown.back().request.folder, QString::fromStdString((folder / "escuela").string()));
}

}  // namespace
}  // namespace vestrado::test
