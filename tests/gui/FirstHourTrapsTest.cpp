// What a newcomer meets in the first hour, in the running program: the save
// question of a generated solution asked once when another solution is
// opened over it; a cancelled "Abrir datos" that says no data set is open;
// the generation window's labels and clocks.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <map>

#include "core/files/DataFile.h"
#include "core/tables/DataModule.h"
#include "gui/common/DbfTableModel.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/common/Text.h"
#include "gui/generation/TFormGenerar.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado::test {
namespace {

constexpr char SaveQuestion[] = "han sido modificada";

class FirstHourTrapsTest : public AppShellTest {
 protected:
  // Two groups whose assignments are in one connection: the first with its
  // hours, sessions and connected sessions, the second with one hour. The
  // first's default needs a filler session beside the connected ones.
  std::string WriteConnectedSchool(const char* hours = "4", const char* sessions = "22",
                                   const char* connected = "2") {
    Model school;
    SchoolBuilder b(school);
    b.Subject("MAT");
    b.Subject("LEN");
    b.Group("G1");
    b.Group("G2");
    for (const char* teacher : {"T1", "T2"}) {
      Entity& t = b.EntityRef(EntityKind::Teacher, b.Teacher(teacher));
      t.SetMAXHDIA(static_cast<std::uint8_t>(school.HoursPerDay));
      t.SetMINHDIA(0);
    }
    b.Room("R1");
    b.Room("R2");
    const int a = b.Assign("MAT", "G1", "T1", "R1", hours, sessions);
    const int c = b.Assign("LEN", "G2", "T2", "R2", "1", "1");
    b.Connect(a, 5, connected).Connect(c, 5, "1");
    school.DataLoaded = true;
    const std::string path = (folder / "COLEGIO.DAT").string();
    SilentUserInterface silent;
    EXPECT_TRUE(vestrado::WriteDataFile(school, silent, path));
    return path;
  }
  TMainForm& OpenData(const std::string& path) {
    TMainForm& window = StartForm();
    window.resize(1200, 900);
    window.show();
    dialogs.answers = {QString::fromStdString(path)};
    window.FileOpen();
    EXPECT_TRUE(model.DataLoaded);
    return window;
  }
  // Generar > Poner > Todas las sesiones; beforeGenerar runs in the waiting
  // window; the checks are made and the run's end question is answered No.
  void GenerateAll(const std::function<void(TFormGenerar&)>& beforeGenerar = {}) {
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      auto* window = qobject_cast<TFormGenerar*>(QApplication::activeModalWidget());
      if (window == nullptr) return;
      driver.stop();
      if (beforeGenerar) beforeGenerar(*window);
      ui.answers = {Answer::Yes, Answer::No};
      window->findChild<QPushButton*>(QStringLiteral("BGenerar"))->click();
    });
    driver.start(10);
    form->Action(QStringLiteral("MPonerTodas"))->trigger();
    driver.stop();
    QApplication::processEvents();
  }
  int SaveQuestions() const {
    int count = 0;
    for (const auto& m : ui.messages) count += m.text.find(SaveQuestion) != std::string::npos ? 1 : 0;
    return count;
  }
};

TEST_F(FirstHourTrapsTest, OpeningASolutionOverAGeneratedOneAsksToSaveItOnce) {
  const std::string data = WriteConnectedSchool();
  const std::string other = WriteSolution(data, "COLEGIO.R01");
  OpenData(data);
  GenerateAll();
  ASSERT_TRUE(model.SolutionExists);
  ASSERT_TRUE(model.SolutionModified);
  ASSERT_NE(form->MarcoSoluc(), nullptr);
  ASSERT_EQ(SaveQuestions(), 1);  // the run's end

  ui.answers = {Answer::No};
  dialogs.answers = {QString::fromStdString(other)};
  form->Action(QStringLiteral("MAbrirSol"))->trigger();
  EXPECT_EQ(SaveQuestions(), 2);
  EXPECT_EQ(model.SolutionPath, other);
  EXPECT_NE(form->MarcoSoluc(), nullptr);
}

// "No" to saving, then the open dialog cancelled: nothing replaced the data
// set, so the program is where it was (no grey workspace under a stray tool
// bar), and the edit is still there to save.
TEST_F(FirstHourTrapsTest, ACancelledOpenOfDataLeavesTheDataSetAndItsWindowsAsTheyWere) {
  const std::string data = WriteSchool("COLEGIO.DAT");
  const std::string solution = WriteSolution(data, "COLEGIO.R01");
  TMainForm& window = OpenData(data);
  dialogs.answers = {QString::fromStdString(solution)};
  window.Action(QStringLiteral("MAbrirSol"))->trigger();
  ASSERT_NE(window.MarcoSoluc(), nullptr);
  ASSERT_TRUE(window.ToolBar(QStringLiteral("SpeedBarSoluc"))->isVisible());
  model.DataModified = true;
  const QString caption = window.windowTitle();

  ui.answers = {Answer::No};      // not saved
  dialogs.answers = {QString()};  // and the dialog cancelled
  window.Action(QStringLiteral("MAbrirDatos"))->trigger();
  QApplication::processEvents();
  ASSERT_NE(window.MarcoDatos(), nullptr);
  ASSERT_NE(window.MarcoSoluc(), nullptr);
  EXPECT_TRUE(window.MarcoSoluc()->isVisible());
  EXPECT_TRUE(window.ToolBar(QStringLiteral("SpeedBarSoluc"))->isVisible());
  EXPECT_TRUE(window.Menu(QStringLiteral("MGenerar"))->menuAction()->isVisible());
  EXPECT_EQ(window.windowTitle(), caption);
  auto* word = window.MdiArea()->findChild<QLabel*>(QStringLiteral("LSinDatos"));
  EXPECT_TRUE(word == nullptr || !word->isVisible());
  EXPECT_TRUE(model.DataLoaded);
  EXPECT_TRUE(model.DataModified) << "the edit is still there to save";
  EXPECT_TRUE(model.SolutionExists);
}

TEST_F(FirstHourTrapsTest, TheGenerationWindowLabelsWhatItShowsAndCountsTaughtSessions) {
  OpenData(WriteConnectedSchool());
  std::map<std::string, QString> atStart;
  std::map<std::string, QString> atEnd;
  const char* watched[] = {"labTotSes", "labActSes", "labSinColSes", "labMemDisp", "OvcClockTotal"};
  TFormGenerar* shown = nullptr;
  ui.onMessage = [&](const ShownMessage& m) {
    if (shown == nullptr || m.text.find(SaveQuestion) == std::string::npos) return;
    for (const char* name : watched) atEnd[name] = shown->findChild<QLabel*>(QString::fromLatin1(name))->text();
  };
  GenerateAll([&](TFormGenerar& w) {
    shown = &w;
    // Every value of the conditions row has its caption beside it.
    for (const char* value : {"labPond", "labAlter", "labContig", "labPrefer", "labProhib", "labPot"}) {
      auto* label = w.findChild<QLabel*>(QString::fromLatin1(value));
      ASSERT_NE(label, nullptr) << value;
      bool captioned = false;
      for (QLabel* caption : w.findChildren<QLabel*>()) {
        captioned = captioned || (caption->buddy() == label && !caption->text().isEmpty() && caption->isVisible());
      }
      EXPECT_TRUE(captioned) << value;
    }
    // A window left waiting has spent no time generating.
    QTest::qWait(2200);
    atStart["OvcClockTotal"] = w.findChild<QLabel*>(QStringLiteral("OvcClockTotal"))->text();
  });
  ASSERT_FALSE(atEnd.empty());

  int taught = 0;
  int fillers = 0;
  for (int i = 0; i <= model.LastSession; ++i) (model.SessionAt(i)->assignment >= 0 ? taught : fillers) += 1;
  ASSERT_GT(fillers, 0);
  EXPECT_EQ(atStart["OvcClockTotal"], QStringLiteral("00:00:00"));
  EXPECT_EQ(atEnd["labTotSes"], QString::number(taught));
  EXPECT_EQ(atEnd["labSinColSes"], QStringLiteral("0"));
  EXPECT_EQ(atEnd["labActSes"], QStringLiteral("0"));  // no session is being placed
  EXPECT_GT(atEnd["labMemDisp"].toLongLong(), 0);  // the most memory the search held, not what it kept
}

// A one-hour connected assignment needs its connected sessions too: the
// check says so, and the grid's column and the guide call that column by
// the check's words.
TEST_F(FirstHourTrapsTest, TheConnectedSessionsColumnIsNamedAsTheCheckAsksForIt) {
  OpenData(WriteConnectedSchool("1", "1", ""));
  GenerateAll();
  EXPECT_TRUE(ui.Showed("Los errores impiden generar"));
  std::string refusal;
  for (const std::string& text : Column(services.Data()->TablaErrores, "TEXTO")) {
    if (text.find("no hay sesiones conectadas") != std::string::npos) refusal = text;
  }
  ASSERT_FALSE(refusal.empty());

  const auto& grid = *form->MarcoDatos()->Grid(QStringLiteral("DBGridAsig"))->Model();
  QString heading = grid.headerData(grid.ColumnOf("SESICON"), Qt::Horizontal).toString();
  heading.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('~'), QLatin1Char(' '));
  EXPECT_TRUE(FromAnsi(refusal).contains(heading, Qt::CaseInsensitive)) << heading.toStdString();

  QFile guide(QStringLiteral(VESTRADO_SOURCE_DIR "/resources/help/conexiones.html"));
  ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(guide.readAll()).contains(QStringLiteral("<b class=\"columna\">%1</b>").arg(heading)))
      << heading.toStdString();
}

}  // namespace
}  // namespace vestrado::test
