// A run that halts on a ring it cannot place, in the real main window: the
// pause says when the run goes on by itself and that Generar goes on at
// once, and the window alone counts the sessions left out; Escape does not leave
// it; Salir ends it like the end of the stack, with its end and its save
// question; the end shows the most memory the search held and the deepest
// it went, and the clock stands still while the question is open.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "core/model/Placement.h"
#include "gui/generation/TFormGenerar.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/gui/GenerationDriver.h"
#include "tests/support/QuietGeneration.h"
#include "tests/support/SchoolBuilder.h"
#include "tests/support/SolutionInvariants.h"

namespace vestrado::test {
namespace {

// Two days of six hours and one group with twelve hours: ten one-hour
// subjects of P1, and two of P2, who is open only on Monday at the first
// hour. One of P2's sessions can never be placed; the other eleven can.
std::string WriteHaltingSchool(const std::filesystem::path& folder) {
  Model school;
  SchoolBuilder b(school);
  b.Week(2, 6);
  Entity& group = b.EntityRef(EntityKind::Group, b.Group("1A", "ESO", "1"));
  group.GRUPO()[0] = 'A';
  for (const char* code : {"P1", "P2"}) {
    Entity& t = b.EntityRef(EntityKind::Teacher, b.Teacher(code));
    t.SetMAXHDIA(6);
    t.SetMINHDIA(0);
  }
  Entity& p2 = b.EntityRef(EntityKind::Teacher, 1);
  for (char& c : p2.grid) c = 'z';
  p2.grid[0] = p2.grid[1] = '.';
  for (int i = 0; i < 10; ++i) {
    const std::string subject = "S" + std::to_string(i);
    b.Subject(subject);
    b.Assign(subject, "1A", "P1", "", "1", "1");
  }
  for (const char* subject : {"B1", "B2"}) {
    b.Subject(subject);
    b.Assign(subject, "1A", "P2", "", "1", "1");
  }
  school.DataLoaded = true;
  const std::string path = (folder / "PARADA.DAT").string();
  SilentUserInterface silent;
  EXPECT_TRUE(WriteDataFile(school, silent, path));
  return path;
}

// One day of three hours, one group and one teacher with one lesson, and
// its solution; then the teacher's whole day becomes blocked ('z'): the
// lesson stands on a blocked cell and has nowhere else to go.
void WriteBlockedSchool(const std::filesystem::path& folder) {
  Model school;
  SchoolBuilder b(school);
  b.Week(1, 3);
  b.EntityRef(EntityKind::Group, b.Group("1A", "ESO", "1")).GRUPO()[0] = 'A';
  Entity& teacher = b.EntityRef(EntityKind::Teacher, b.Teacher("P1"));
  teacher.SetMAXHDIA(3);
  teacher.SetMINHDIA(0);
  b.Subject("S");
  b.Assign("S", "1A", "P1", "", "1", "1");
  SilentUserInterface silent;
  GenerateQuietly(school, silent);
  for (char& c : school.Teachers[0].grid) c = 'z';
  school.DataLoaded = true;
  school.SolutionExists = true;
  EXPECT_TRUE(WriteDataFile(school, silent, (folder / "BLOQUEO.DAT").string()));
  EXPECT_TRUE(WriteSolutionFile(school, silent, (folder / "BLOQUEO.R01").string()));
}

class GenerationHaltTest : public AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    TMainForm& window = StartForm();
    window.resize(1200, 800);
    window.show();
  }
  void OpenHaltingSchool() {
    dialogs.answers = {QString::fromStdString(WriteHaltingSchool(folder.Path()))};
    form->Action(QStringLiteral("MAbrirDatos0"))->trigger();
    ASSERT_TRUE(model.DataLoaded);
  }

  static QString Text(TFormGenerar& window, const char* label) {
    return window.findChild<QLabel*>(QString::fromLatin1(label))->text();
  }
  static void Press(TFormGenerar& window, const char* button) {
    window.findChild<QPushButton*>(QString::fromLatin1(button))->click();
  }

  // Generar > Poner > Todas las sesiones; every 10 ms while the generation
  // window is the modal window, step gets it and the number of the tick.
  void PlaceAll(std::function<void(TFormGenerar&, int)> step) { Generate("MPonerTodas", std::move(step)); }
  void Generate(const char* command, std::function<void(TFormGenerar&, int)> step) {
    RunGenerationCommand(*form, command, step);
  }

  static bool Halted(TFormGenerar& window) {
    return Text(window, "labTextoGen").contains(QStringLiteral("NO PUEDO COLOCAR")) &&
           window.findChild<QPushButton*>(QStringLiteral("BGenerar"))->isVisible();
  }
};

TEST_F(GenerationHaltTest, TheHaltSaysWhatItWaitsForAndEscapeDoesNotLeaveIt) {
  OpenHaltingSchool();
  ui.answers = {Answer::No, Answer::No};  // no inspection of the warnings; no save at the end
  QString pause, unplacedAtHalt;
  bool escaped = false, stillOpen = false;
  std::string question;
  QString memory, depth;
  bool clockRunning = true;
  PlaceAll([&](TFormGenerar& window, int tick) {
    if (tick == 0) {
      window.findChild<QSlider*>(QStringLiteral("TrackBarPotencia"))->setValue(3);
      Press(window, "BGenerar");
      return;
    }
    if (!Halted(window)) return;
    if (!escaped) {
      pause = Text(window, "labPausa");
      unplacedAtHalt = Text(window, "labSinColSes");
      QTest::keyClick(&window, Qt::Key_Escape);
      escaped = true;
      return;
    }
    stillOpen = window.isVisible();
    // Generar goes on at once; the end's question is watched below.
    ui.onMessage = [&](const ShownMessage& m) {
      if (m.text.find("\xBFSalvar?") == std::string::npos) return;
      question = m.text;
      memory = Text(window, "labMemDisp");
      depth = Text(window, "labPot");
      clockRunning = window.Run().GenerationClock.Running();
    };
    Press(window, "BGenerar");
  });
  ui.onMessage = nullptr;
  ASSERT_TRUE(escaped);
  EXPECT_TRUE(pause.contains(QRegularExpression(QStringLiteral("sigue sola dentro de (10|9) s"))))
      << pause.toStdString();
  EXPECT_TRUE(pause.contains(QStringLiteral("pulse Generar para seguir ya"))) << pause.toStdString();
  EXPECT_TRUE(pause.endsWith(QStringLiteral("\nSi quedan muchas sesiones sin colocar, suba la Potencia.")))
      << pause.toStdString();
  // One count of the sessions not placed: the window's.
  EXPECT_FALSE(pause.contains(QRegularExpression(QStringLiteral("[0-9]+\\.")))) << pause.toStdString();
  EXPECT_GT(unplacedAtHalt.toInt(), 0) << unplacedAtHalt.toStdString();
  EXPECT_TRUE(stillOpen) << "Escape left the halted run";
  EXPECT_NE(question.find("(PARADA.R##)"), std::string::npos) << question;
  EXPECT_GT(memory.toLongLong(), 0) << memory.toStdString();
  EXPECT_EQ(depth, QStringLiteral("3"));
  EXPECT_FALSE(clockRunning);
  EXPECT_TRUE(CheckSolutionInvariants(model));
  int unplaced = 0;
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& s = *model.SessionAt(i);
    unplaced += s.assignment >= 0 && !s.Placed() ? 1 : 0;
  }
  EXPECT_EQ(unplaced, 1);
}

// Salir during the pause ends the run as its end does: the end shown, the
// save question asked, and Sí saves the solution under the name chosen.
TEST_F(GenerationHaltTest, SalirDuringTheHaltEndsTheRunWithItsQuestion) {
  OpenHaltingSchool();
  ui.answers = {Answer::No, Answer::Yes};  // no inspection; save at the end
  dialogs.answers = {QString::fromStdString((folder.Path() / "PARADA.R01").string())};
  QString bannerAtQuestion;
  bool left = false;
  PlaceAll([&](TFormGenerar& window, int tick) {
    if (tick == 0) {
      Press(window, "BGenerar");
      return;
    }
    if (left || !Halted(window)) return;
    ui.onMessage = [&](const ShownMessage& m) {
      if (m.text.find("\xBFSalvar?") != std::string::npos) bannerAtQuestion = Text(window, "labTextoGen");
    };
    left = true;
    Press(window, "BSalir");
  });
  ui.onMessage = nullptr;
  ASSERT_TRUE(left);
  EXPECT_TRUE(ui.Showed("(PARADA.R##) han sido modificada. \xBFSalvar?"));
  EXPECT_TRUE(bannerAtQuestion.contains(QStringLiteral("F I N"))) << bannerAtQuestion.toStdString();
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "PARADA.R01"));
  EXPECT_FALSE(model.SolutionPath.ends_with(".R##")) << model.SolutionPath;
}

// "Mover sesiones que no cumplen las condiciones" on a lesson that stands on
// a blocked cell and cannot move: the run halts on it, goes on by itself,
// and its end says that one session still breaks a prohibition.
TEST_F(GenerationHaltTest, MovingTheBreakingSessionsEndsSayingHowManyStillBreakAProhibition) {
  WriteBlockedSchool(folder.Path());
  dialogs.answers = {QString::fromStdString((folder.Path() / "BLOQUEO.DAT").string()),
                     QString::fromStdString((folder.Path() / "BLOQUEO.R01").string())};
  form->Action(QStringLiteral("MAbrirDatos0"))->trigger();
  form->MAbrirSolClick();
  ASSERT_TRUE(model.SolutionExists);
  ui.messages.clear();
  ui.answers = {Answer::No};  // no inspection of the warnings
  Generate("MMoverNoCondic", [&](TFormGenerar& window, int tick) {
    if (tick == 0) Press(window, "BGenerar");
  });
  EXPECT_TRUE(ui.Showed("Sesiones que siguen en una celda prohibida: 1"));
  EXPECT_TRUE(CheckSolutionInvariants(model));
}

}  // namespace
}  // namespace vestrado::test
