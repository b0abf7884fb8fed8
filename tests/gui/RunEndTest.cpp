// What a run leaves, in the real main window: the free texts it covers are
// named and kept through later hand changes; a solution saved at its end is
// asked about no more; one declined at its end is no work to copy until it
// changes; a double click on Generar does not stop the run it starts; the
// end of a Mover run shows no button to stop or skip.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

#include "core/base/FixedText.h"
#include "core/base/Paths.h"
#include "core/files/BackupRecovery.h"
#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "core/model/Placement.h"
#include "gui/generation/TFormGenerar.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/TimetableGridView.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/gui/FrameInput.h"
#include "tests/gui/GenerationDriver.h"
#include "tests/support/SchoolBuilder.h"
#include "tests/support/SolutionInvariants.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t RunStart = 1'800'000'000;

// Two days of six hours, groups 1A and 1B. P1 teaches each group six
// one-hour subjects: every hour of P1's week is taken by any timetable.
// P2 teaches each group three: each group has three free hours. The
// solution beside it places nothing yet and holds P1's free text
// "GUARDIA" on Monday at the fifth hour.
void WriteTwoTeacherSchool(const fs::path& folder) {
  Model school;
  SchoolBuilder b(school);
  b.Week(2, 6);
  for (const char* group : {"1A", "1B"}) {
    b.EntityRef(EntityKind::Group, b.Group(group, "ESO", "1")).GRUPO()[0] = group[1];
  }
  for (const char* code : {"P1", "P2"}) {
    Entity& t = b.EntityRef(EntityKind::Teacher, b.Teacher(code));
    t.SetMAXHDIA(6);
    t.SetMINHDIA(0);
  }
  for (const char* group : {"1A", "1B"}) {
    for (int i = 0; i < 9; ++i) {
      const std::string subject = std::string(i < 6 ? "S" : "T") + std::to_string(i) + group;
      b.Subject(subject);
      b.Assign(subject, group, i < 6 ? "P1" : "P2", "", "1", "1");
    }
  }
  school.DataLoaded = true;
  SilentUserInterface silent;
  ASSERT_TRUE(WriteDataFile(school, silent, (folder / "COLEGIO.DAT").string()));
  school.LastSession = -1;
  school.SolutionExists = true;
  FreeText& text = school.FreeTexts[0];
  text.slot = static_cast<std::int16_t>(WeekSlot(school, 0, 4));
  SetField(text.teacher, "P1");
  SetField(text.lines[0], "GUARDIA");
  ASSERT_TRUE(WriteSolutionFile(school, silent, (folder / "COLEGIO.R01").string()));
}

class RunEndTest : public AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    services.SetClock([this] { return now; });
    WriteTwoTeacherSchool(folder.Path());
    TMainForm& window = StartForm();
    window.resize(1400, 900);
    window.show();
    dialogs.answers = {Q("COLEGIO.DAT"), Q("COLEGIO.R01")};
    window.FileOpen();
    window.MAbrirSolClick();
    ASSERT_TRUE(model.SolutionExists);
  }
  QString Q(const char* name) const { return QString::fromStdString((folder / name).string()); }

  void Generate(const char* command, std::function<void(TFormGenerar&, int)> step) {
    RunGenerationCommand(*form, command, step);
  }
  static QPushButton* Button(TFormGenerar& window, const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
  }
  // "Todas las sesiones", no checks, the end's question answered as given
  // (Sí: saved as COLEGIO.R02).
  void PlaceAll(Answer atTheEnd) {
    ui.answers = {Answer::No, atTheEnd};
    if (atTheEnd == Answer::Yes) dialogs.answers = {Q("COLEGIO.R02")};
    Generate("MPonerTodas", [](TFormGenerar& window, int tick) {
      if (tick == 0) Button(window, "BGenerar")->click();
    });
    ASSERT_TRUE(CheckSolutionInvariants(model));
    ASSERT_EQ(Unplaced(), 0);
  }
  int Unplaced() const {
    int n = 0;
    for (int i = 0; i <= model.LastSession; ++i) n += model.Sessions[static_cast<std::size_t>(i)].assignment >= 0 &&
                                                       !model.Sessions[static_cast<std::size_t>(i)].Placed();
    return n;
  }
  int SolutionQuestions() const {
    int n = 0;
    for (const ShownMessage& m : ui.messages) n += m.text.find("modificada. \xBFSalvar?") != std::string::npos;
    return n;
  }

  // A class of P2 dragged on the all-teachers grid to an hour free for P2
  // and its group; the ring's session.
  int DragAClassOfP2() {
    TMarcoSoluc* frame = form->findChild<TMarcoSoluc*>();
    EXPECT_NE(frame, nullptr);
    if (frame == nullptr) return -1;
    frame->PageControl->setCurrentIndex(3);
    frame->ModalRunner = [this](QDialog&) {
      ++reports;
      return 1;
    };
    QApplication::processEvents();
    const int p2 = 1;
    for (int s = 0; s <= model.LastSession; ++s) {
      const Session& session = model.Sessions[static_cast<std::size_t>(s)];
      if (session.assignment < 0 || !session.Placed() || EffectiveTeacher(session) != p2) continue;
      const Entity& group = model.Groups[static_cast<std::size_t>(EffectiveGroup(session))];
      const Entity& teacher = model.Teachers[static_cast<std::size_t>(p2)];
      for (int slot = 0; slot < model.SlotCount(); slot += 2) {
        if (group.occupancy[static_cast<std::size_t>(slot)] >= 0 ||
            teacher.occupancy[static_cast<std::size_t>(slot)] >= 0) {
          continue;
        }
        DragAlongRow(*frame, model, p2, session.startSlot, slot);
        EXPECT_EQ(RingStartSlot(model, s), slot);
        return s;
      }
    }
    ADD_FAILURE() << "no class of P2 to move";
    return -1;
  }
  // The free texts of a saved solution, read back.
  std::vector<FreeText> SavedFreeTexts(const char* solution) {
    Model saved;
    SilentUserInterface silent;
    EXPECT_TRUE(AllocateModel(saved));
    EXPECT_TRUE(ReadDataFile(saved, silent, (folder / "COLEGIO.DAT").string()));
    EXPECT_TRUE(ReadSolutionFile(saved, silent, (folder / solution).string()));
    std::vector<FreeText> texts;
    for (const FreeText& t : saved.FreeTexts) {
      if (t.slot != -1) texts.push_back(t);
    }
    return texts;
  }

  std::int64_t now = RunStart;
  int reports = 0;
};

TEST_F(RunEndTest, ARunSaysWhichFreeTextsItCoversAndAnUnrelatedDragKeepsThem) {
  PlaceAll(Answer::Yes);
  const std::string said =
      "La generaci\xF3n ha puesto clases sobre 1 textos libres, que se conservan debajo y vuelven a verse al quitar "
      "la clase:\n - prof: P1 grupo:  aula: . d\xED" "a: 1 hora: 5: GUARDIA";
  EXPECT_TRUE(ui.Showed(said));
  // Said before the question, which saves the timetable with the text.
  ASSERT_EQ(SavedFreeTexts("COLEGIO.R02").size(), 1u);
  EXPECT_EQ(model.FreeTexts[0].slot, WeekSlot(model, 0, 4));

  // A class of the other teacher moved by hand: no report names the text,
  // which stays under P1's class and in the saved file.
  ASSERT_GE(DragAClassOfP2(), 0);
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(model.FreeTexts[0].slot, WeekSlot(model, 0, 4));
  form->Action(QStringLiteral("MSalvarSol"))->trigger();
  const std::vector<FreeText> texts = SavedFreeTexts("COLEGIO.R02");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(FieldText(texts[0].teacher), "P1");
  EXPECT_EQ(FieldText(texts[0].lines[0]), "GUARDIA");
  EXPECT_EQ(texts[0].slot, WeekSlot(model, 0, 4));
}

TEST_F(RunEndTest, ASolutionSavedAtTheRunsEndIsNotAskedAboutAgain) {
  PlaceAll(Answer::Yes);
  ASSERT_TRUE(fs::exists(folder / "COLEGIO.R02"));
  EXPECT_EQ(SolutionQuestions(), 1);  // the end's own
  const std::string saved = ReadBytes(folder / "COLEGIO.R02");

  // Abrir datos (the same school again) and Salir ask nothing more.
  ui.messages.clear();
  dialogs.answers = {Q("COLEGIO.DAT")};
  form->Action(QStringLiteral("MAbrirDatos"))->trigger();
  EXPECT_EQ(SolutionQuestions(), 0);
  dialogs.answers = {Q("COLEGIO.R02")};
  form->Action(QStringLiteral("MAbrirSol"))->trigger();
  ASSERT_TRUE(model.SolutionExists);
  EXPECT_TRUE(form->close());
  EXPECT_EQ(SolutionQuestions(), 0);
  EXPECT_EQ(ReadBytes(folder / "COLEGIO.R02"), saved);
}

TEST_F(RunEndTest, ASolutionDeclinedAtTheRunsEndIsNotCopiedUntilItChanges) {
  PlaceAll(Answer::No);
  EXPECT_TRUE(model.SolutionModified);  // still asked about at closing
  now = RunStart + 601;
  form->IdleTimerFired();
  EXPECT_TRUE(NewerBackups(folder.Path()).empty());
  EXPECT_FALSE(fs::exists(ChangeExtension(AutosaveFilePaths(folder.Path(), "RESPALDO", model.DataPath).data, ".R00")));

  // Changed by hand, it is work again: the next copy holds it.
  ASSERT_GE(DragAClassOfP2(), 0);
  now = RunStart + 1202;
  form->IdleTimerFired();
  const std::vector<BackupOffer> offers = NewerBackups(folder.Path());
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_FALSE(offers[0].backupSolution.empty());
}

// The second click of a double click on Generar lands on Parar, which
// takes Generar's place as the run starts: the run goes on to its end.
TEST_F(RunEndTest, ADoubleClickOnGenerarDoesNotStopTheRun) {
  ui.answers = {Answer::No, Answer::No};
  bool clicked = false;
  bool stopped = false;
  Generate("MPonerTodas", [&](TFormGenerar& window, int tick) {
    if (tick != 0) {
      // A run that stopped waits: Salir ends it.
      if (Button(window, "BSalir")->isVisible()) {
        stopped = true;
        Button(window, "BSalir")->click();
      }
      return;
    }
    QTimer::singleShot(0, &window, [&window, &clicked] {
      QPushButton* parar = Button(window, "BParar");
      if (!parar->isVisible()) return;
      QTest::mousePress(parar, Qt::LeftButton);
      QTest::mouseRelease(parar, Qt::LeftButton);
      clicked = true;
    });
    QTest::mouseClick(Button(window, "BGenerar"), Qt::LeftButton);
  });
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(stopped);
  EXPECT_EQ(Unplaced(), 0);
}

// "Mover > Sesiones que no cumplen las condiciones": while its end speaks,
// there is nothing to stop or skip.
TEST_F(RunEndTest, TheEndOfAMoverRunShowsNoButtonToStopOrSkip) {
  PlaceAll(Answer::No);
  bool seen = false;
  bool anyButton = true;
  ui.onMessage = [&](const ShownMessage& m) {
    if (m.text.find("Sesiones que siguen en una celda prohibida") == std::string::npos) return;
    auto* window = qobject_cast<TFormGenerar*>(QApplication::activeModalWidget());
    if (window == nullptr) return;
    seen = true;
    anyButton = false;
    for (const char* name : {"BParar", "BSigSes", "BGenerar", "BSalir"}) anyButton |= Button(*window, name)->isVisible();
  };
  Generate("MMoverNoCondic", [](TFormGenerar& window, int tick) {
    if (tick == 0) Button(window, "BGenerar")->click();
  });
  ui.onMessage = nullptr;
  EXPECT_TRUE(seen);
  EXPECT_FALSE(anyButton);
}

}  // namespace
}  // namespace vestrado::test
