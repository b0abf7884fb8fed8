// The generation window with the program's own run engine: real searches
// over small schools, the checks before generating writing into the errors
// table, the window driven as a user drives it. Every run ends with the
// solution invariant checked.

#include <gtest/gtest.h>

#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <string>
#include <vector>

#include "core/base/SafeFormat.h"
#include "core/model/Apila.h"
#include "core/model/Numerar.h"
#include "core/model/Placement.h"
#include "core/tables/ErrorRows.h"
#include "core/tables/GenerationChecksOnTables.h"
#include "gui/generation/QtGenerationHost.h"
#include "gui/generation/RunGenerator.h"
#include "gui/generation/TFormCambios.h"
#include "gui/generation/TFormGenerar.h"
#include "gui/generation/TFormIncidencias.h"
#include "gui/shell/AppServicesGeneration.h"
#include "tests/gui/GenerationFakes.h"
#include "tests/support/SchoolBuilder.h"
#include "tests/support/SolutionInvariants.h"

namespace vestrado::test {
namespace {

class GenerationRunTest : public GenerationTest {
 protected:
  GenerationRunTest() : school(model), realEngine([this] { return data.get(); }) {
    shell = std::make_unique<GenerationTestShell>(model, ui, data.get(), &realEngine, folder.Path());
    shell->kept.Seed = 7;
    model.DataLoaded = true;
    model.DataPath = (folder.Path() / "escuela.dat").string();
  }

  // Runs RunGenerator; script drives the generation window. The solution
  // must be sound whatever the run did.
  void Run(const char* mode, std::function<void(TFormGenerar&)> script) {
    shell->scripts.push_back([this, script](QDialog& dialog) {
      auto& window = dynamic_cast<TFormGenerar&>(dialog);
      window.Host().SetPumpInterval(0);
      window.show();  // as its modal loop would; closing hides it
      script(window);
      closedAtEnd = !window.isVisible();
      banner = window.Label(GenerationLabel::Banner)->text().toStdString();
      counters = window.Run().Counters;
      return window.result();
    });
    ASSERT_TRUE(RunGenerator(*shell, mode));
    EXPECT_TRUE(CheckSolutionInvariants(model));
  }
  void Generate(const char* mode) {
    Run(mode, [](TFormGenerar& w) { Click(w, "BGenerar"); });
  }

  int Teacher(std::string_view code) {
    const int t = school.Teacher(code);
    school.EntityRef(EntityKind::Teacher, t).SetMAXHDIA(static_cast<std::uint8_t>(model.HoursPerDay));
    school.EntityRef(EntityKind::Teacher, t).SetMINHDIA(0);
    return t;
  }
  // Only the listed hours (day, hour) of the entity are open.
  void OpenOnly(EntityKind kind, int index, std::initializer_list<std::pair<int, int>> hours) {
    Entity& e = school.EntityRef(kind, index);
    for (char& c : e.grid) c = 'z';
    for (auto [day, hour] : hours) {
      const int slot = day * model.SlotsPerDay() + hour * 2;
      e.grid[static_cast<std::size_t>(slot)] = e.grid[static_cast<std::size_t>(slot + 1)] = '.';
    }
  }

  // Two groups of one course, four teachers, a week of five days of five
  // hours; each group has its four subjects for three hours, one of them
  // as a two-hour session and an hour.
  void SmallSchool() {
    school.Week(5, 5);
    for (const char* group : {"1A", "1B"}) {
      Entity& g = school.EntityRef(EntityKind::Group, school.Group(group, "ESO", "1"));
      g.GRUPO()[0] = group[1];  // the group letter of its course
    }
    const char* subjects[] = {"MAT", "LEN", "ING", "TEC"};
    for (int i = 0; i < 4; ++i) {
      school.Subject(subjects[i]);
      Teacher(JoinTexts({"P", std::to_string(i + 1)}));
    }
    for (const char* room : {"A1", "A2"}) {
      school.EntityRef(EntityKind::Room, school.Room(room)).SetMAXALUM(30);
    }
    for (const char* group : {"1A", "1B"}) {
      for (int i = 0; i < 4; ++i) {
        const std::string teacher = JoinTexts({"P", std::to_string(i + 1)});
        const int n = school.Assign(subjects[i], group, teacher, "*", "3", i == 3 ? "21" : "111");
        school.AssignmentRef(n).NALUM = 25;
      }
    }
  }

  // One day of some hours and one group: A's teacher can teach at any
  // hour, B's only in the first.
  void DisplacementSchool(int hours) {
    school.Week(1, hours);
    Entity& g = school.EntityRef(EntityKind::Group, school.Group("1A", "ESO", "1"));
    g.GRUPO()[0] = 'A';
    school.Subject("A");
    school.Subject("B");
    Teacher("P1");
    const int p2 = Teacher("P2");
    OpenOnly(EntityKind::Teacher, p2, {{0, 0}});
    a = school.Assign("A", "1A", "P1", "", "1", "1");
    b = school.Assign("B", "1A", "P2", "", "1", "1");
  }

  // A solution in memory as one loaded from a file: the session stack built
  // through the program's checks, the given assignments placed.
  void SolutionWith(std::initializer_list<std::pair<int, int>> placements) {
    GenerationChecksOnTables checks(model, data->TablaErrores, ui);
    model.AssignmentKeysStale = true;
    ASSERT_TRUE(Numerar(model, ui, checks.Checks(false)));
    ASSERT_TRUE(Apila(model, ui));
    for (auto [assignment, slot] : placements) ASSERT_TRUE(PlaceRing(model, SessionOf(assignment), slot));
    model.SolutionExists = true;
    model.SolutionModified = false;
    model.SessionsUpToDate = true;
  }

  int SessionOf(int assignment) const {
    for (int i = 0; i <= model.LastSession; ++i) {
      if (model.SessionAt(i)->assignment == assignment) return i;
    }
    return -1;
  }
  int SlotOf(int assignment) const {
    const int s = SessionOf(assignment);
    return s < 0 ? -2 : model.SessionAt(s)->startSlot;
  }
  int Unplaced() const {
    int n = 0;
    for (int i = 0; i <= model.LastSession; ++i) {
      const Session& s = *model.SessionAt(i);
      n += s.assignment >= 0 && !s.Placed();
    }
    return n;
  }
  bool Ended() const { return closedAtEnd && banner.find("F I N") != std::string::npos; }
  // The faults the checks listed (not their headings).
  std::string Faults() {
    std::string faults;
    for (const ErrorRow& row : ReadErrorRows(data->TablaErrores)) {
      if (row.LINEA >= 0) faults += row.TEXTO + "\n";
    }
    return faults;
  }

  SchoolBuilder school;
  TableRunEngine realEngine;
  int a = -1, b = -1;
  bool closedAtEnd = false;
  std::string banner;
  RunCounters counters;
};

TEST_F(GenerationRunTest, GenerarPlacesEverySessionAndTheRunEndsWithItsBanner) {
  SmallSchool();
  Generate("PonerTodas");
  EXPECT_EQ(model.LastSession, 23);  // 8 assignments of 3 sessions (a two-hour one is two)
  EXPECT_EQ(Unplaced(), 0);
  EXPECT_TRUE(Ended()) << banner;
  EXPECT_FALSE(model.ErrorsPresent);
  EXPECT_TRUE(model.SolutionExists);
  // The end asks to save; the user said yes: nothing is left to ask about.
  EXPECT_FALSE(model.SolutionModified);
  EXPECT_EQ(shell->saves, 1);
  EXPECT_EQ(shell->newFrames, 1);
  // Every session has its room: a two-hour class of 25 fits a room of 30.
  for (int i = 0; i <= model.LastSession; ++i) EXPECT_GE(model.SessionAt(i)->chosenRoom, 0) << i;
}

// A modified solution in memory: before a fresh "Todas las sesiones" the
// user says Yes to saving it, but the Save-As of the new ".R##" solution is
// cancelled (or the write fails). The run must not replace it: the window
// waits with nothing rebuilt, and a save that works lets the run start.
TEST_F(GenerationRunTest, AFailedSaveBeforeANewSolutionKeepsTheOldOne) {
  SmallSchool();
  SolutionWith({{0, 0}});
  model.SolutionPath = (folder.Path() / "escuela.R##").string();
  model.SolutionModified = true;
  shell->saveFails = true;
  const int lastSession = model.LastSession;
  Run("PonerTodas", [&](TFormGenerar& w) {
    ui.answers = {Answer::Yes};
    Click(w, "BGenerar");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(Visible(w, "BGenerar") && Visible(w, "BSalir") && !Visible(w, "BParar"));
    EXPECT_EQ(shell->saves, 1);
    EXPECT_EQ(SlotOf(0), 0);  // nothing rebuilt
    EXPECT_EQ(Unplaced(), lastSession);
    EXPECT_EQ(model.LastSession, lastSession);
    EXPECT_TRUE(model.SolutionModified);
    EXPECT_EQ(model.SolutionPath, (folder.Path() / "escuela.R##").string());

    shell->saveFails = false;
    ui.answers = {Answer::Yes};
    Click(w, "BGenerar");
  });
  EXPECT_EQ(shell->saves, 3);  // before the run, and at its end
  EXPECT_TRUE(Ended()) << banner;
  EXPECT_EQ(Unplaced(), 0);
}

// The sessions label counts the sessions (24), not the index of the last.
TEST_F(GenerationRunTest, TheSessionsLabelShowsTheSessionCount) {
  SmallSchool();
  std::string total;
  Run("PonerTodas", [&](TFormGenerar& w) {
    QTimer::singleShot(0, &w, [&] { total = w.Label(GenerationLabel::TotalSessions)->text().toStdString(); });
    Click(w, "BGenerar");
  });
  EXPECT_EQ(total, "24");
  EXPECT_TRUE(Ended()) << banner;
}

// Salir before any run, or a start that is refused, opens no solution frame.
TEST_F(GenerationRunTest, NoSolutionFrameOpensWithoutARun) {
  SmallSchool();
  Run("PonerTodas", [](TFormGenerar& w) { Click(w, "BSalir"); });
  EXPECT_EQ(shell->newFrames, 0);
  Run("PonerNoColocadas", [](TFormGenerar& w) { Click(w, "BGenerar"); });  // no solution: refused
  EXPECT_TRUE(ui.Showed("No hay soluci\xF3n en memoria."));
  EXPECT_EQ(shell->newFrames, 0);
  Generate("PonerTodas");
  EXPECT_EQ(shell->newFrames, 1);
}

TEST_F(GenerationRunTest, DataErrorsStopTheStartAndShowTheErrorList) {
  SmallSchool();
  school.Assign("MAT", "1C", "P1", "", "1", "1");  // a group nobody defined
  Generate("PonerTodas");
  EXPECT_TRUE(model.ErrorsPresent);
  EXPECT_EQ(shell->dataErrors, 1);
  EXPECT_EQ(shell->newFrames, 0);
  EXPECT_FALSE(model.SessionsUpToDate);
}

TEST_F(GenerationRunTest, PararStopsAndGenerarContinues) {
  SmallSchool();
  int placedAtStop = -1;
  bool waitingAtStop = false;
  Run("PonerTodas", [&](TFormGenerar& w) {
    // Parar is pressed at the run's first message pump.
    QTimer::singleShot(0, &w, [&w] { Click(w, "BParar"); });
    Click(w, "BGenerar");
    placedAtStop = 24 - Unplaced();
    waitingAtStop = Visible(w, "BGenerar") && Visible(w, "BSalir") && !Visible(w, "BParar");
    EXPECT_EQ(w.Run().RunState, RunStop);
    EXPECT_TRUE(w.isVisible());
    // Parar holds the automatic continuation back.
    shell->clock.Advance(60 * 1000);
    w.Timer1Timer();
    EXPECT_TRUE(w.isVisible());
    Click(w, "BGenerar");
  });
  EXPECT_LT(placedAtStop, 24);
  EXPECT_TRUE(waitingAtStop);
  EXPECT_EQ(Unplaced(), 0);
  EXPECT_TRUE(Ended());
}

// A is fixed in the only hour B's teacher has: the run halts on B, and the
// timer continues it after the delay; the run then ends with B unplaced.
TEST_F(GenerationRunTest, HaltedRunResumesAfterTheDelay) {
  DisplacementSchool(2);
  SolutionWith({{0, 0}});
  model.SessionAt(SessionOf(a))->flags |= SessionFixed;
  Run("PonerNoColocadas", [&](TFormGenerar& w) {
    Click(w, "BGenerar");
    ASSERT_TRUE(w.isVisible()) << Faults();
    EXPECT_EQ(w.Run().RunState, RunStop);
    EXPECT_TRUE(Visible(w, "BGenerar"));
    shell->clock.Advance(9 * 1000);
    w.Timer1Timer();
    EXPECT_EQ(w.Run().RunState, RunStop);  // not yet
    EXPECT_TRUE(w.isVisible());
    shell->clock.Advance(2 * 1000);
    w.Timer1Timer();
  });
  EXPECT_TRUE(Ended()) << banner;
  EXPECT_EQ(SlotOf(a), 0);
  EXPECT_EQ(SlotOf(b), -1);
}

// B can only have the hour that A holds: its search must displace A. When
// the ring's time limit passes while B's first slot is being evaluated, B is
// given up at once: no failure banner, no halt, and the run goes on to its
// end ("PonerNoColocadas" has no review pass to try B again).
TEST_F(GenerationRunTest, TimeLimitGivesUpTheRingAndTheRunGoesOn) {
  DisplacementSchool(2);
  SolutionWith({{a, 0}});
  int skipped = -1;
  int stateAtLimit = -1;
  Run("PonerNoColocadas", [&](TFormGenerar& w) {
    w.findChild<QSpinBox*>("EdTiempoMaxSesion")->setValue(1);
    QTimer::singleShot(0, &w, [&] {
      skipped = w.Run().LastRing;
      shell->clock.Advance(60 * 1000);  // exactly the limit: not past it
      w.Timer1Timer();
      EXPECT_EQ(w.Run().RunState, RunContinue);
      shell->clock.Advance(1000);
      w.Timer1Timer();
      stateAtLimit = w.Run().RunState;
    });
    Click(w, "BGenerar");
  });
  EXPECT_EQ(skipped, SessionOf(b));
  EXPECT_EQ(stateAtLimit, RunSkipRing);
  EXPECT_TRUE(Ended()) << banner;
  EXPECT_EQ(banner.find("NO PUEDO"), std::string::npos);
  EXPECT_EQ(SlotOf(a), 0);
  EXPECT_EQ(SlotOf(b), -1);
  EXPECT_EQ(shell->kept.MaxSessionMinutes, 1);
}

// Saltar while B's search is under way gives B up the same way: the run
// neither shows the failure banner nor pauses; it ends with "F I N".
TEST_F(GenerationRunTest, SaltarGivesUpTheRingWithoutBannerOrPause) {
  DisplacementSchool(2);
  SolutionWith({{a, 0}});
  bool haltedOnB = true;
  Run("PonerNoColocadas", [&](TFormGenerar& w) {
    QTimer::singleShot(0, &w, [&w] { Click(w, "BSigSes"); });
    Click(w, "BGenerar");
    haltedOnB = w.isVisible();
    if (w.isVisible()) Click(w, "BSalir");
  });
  EXPECT_FALSE(haltedOnB);
  EXPECT_TRUE(Ended()) << banner;
  EXPECT_EQ(banner.find("NO PUEDO"), std::string::npos);
  EXPECT_EQ(SlotOf(a), 0);
  EXPECT_EQ(SlotOf(b), -1);
}

// Parar is a stop, not a failure: the window says so instead of showing
// "NO PUEDO COLOCAR", and waits.
TEST_F(GenerationRunTest, PararShowsTheStopBannerNotTheFailure) {
  DisplacementSchool(2);
  SolutionWith({{a, 0}});
  std::string atStop;
  Run("PonerNoColocadas", [&](TFormGenerar& w) {
    QTimer::singleShot(0, &w, [&w] { Click(w, "BParar"); });
    Click(w, "BGenerar");
    atStop = w.Label(GenerationLabel::Banner)->text().toStdString();
    EXPECT_TRUE(w.isVisible());
    Click(w, "BSalir");
  });
  EXPECT_NE(atStop.find("P A R A D O"), std::string::npos) << atStop;
  EXPECT_EQ(atStop.find("NO PUEDO"), std::string::npos) << atStop;
  EXPECT_EQ(SlotOf(a), 0);
}

// The power slider sets how deep a ring is searched: at power 1 B finds no
// place (it needs A moved) and the run halts on it; at 2 the search moves A
// to the second hour to make room for B. The window keeps the slider's
// position for the next run.
TEST_F(GenerationRunTest, ThePowerSliderDecidesHowDeepARingIsSearched) {
  DisplacementSchool(2);
  SolutionWith({{a, 0}});
  std::string atHalt;
  Run("PonerNoColocadas", [&](TFormGenerar& w) {
    auto* slider = w.findChild<QSlider*>("TrackBarPotencia");
    ASSERT_NE(slider, nullptr);
    slider->setValue(1);
    Click(w, "BGenerar");
    ASSERT_TRUE(w.isVisible());
    atHalt = w.Label(GenerationLabel::Banner)->text().toStdString();
    Click(w, "BSalir");
  });
  EXPECT_NE(atHalt.find("NO PUEDO COLOCAR"), std::string::npos) << atHalt;
  EXPECT_EQ(SlotOf(b), -1);
  EXPECT_EQ(shell->kept.SearchPower, 1);

  int shownPower = -1;
  Run("PonerNoColocadas", [&](TFormGenerar& w) {
    auto* slider = w.findChild<QSlider*>("TrackBarPotencia");
    shownPower = slider->value();
    slider->setValue(2);
    Click(w, "BGenerar");
  });
  EXPECT_EQ(shownPower, 1);
  EXPECT_TRUE(Ended()) << banner;
  EXPECT_EQ(SlotOf(b), 0);
  EXPECT_EQ(SlotOf(a), 2);
  EXPECT_EQ(shell->kept.SearchPower, 2);
}

// The advanced search with "show changes" lets the user choose: placing B
// means moving A to the second hour. Poner applies the combination shown;
// No poner leaves the solution as it was and the run halts on B.
TEST_F(GenerationRunTest, ChooserAppliesOnlyTheChosenCombination) {
  for (const int answer : {static_cast<int>(TFormCambios::PonerResult), static_cast<int>(TFormCambios::NoPonerResult)}) {
    SCOPED_TRACE(answer);
    ResetModel(model);
    DisplacementSchool(2);
    SolutionWith({{a, 0}});
    shell->kept.AdvancedGeneration = true;
    shell->kept.ShowChanges = true;
    std::vector<PlacementMove> shown;
    Run("PonerNoColocadas", [&](TFormGenerar& w) {
      shell->scripts.push_back([&](QDialog& dialog) {
        auto& chooser = dynamic_cast<TFormCambios&>(dialog);
        chooser.BUltimaClick();
        const PlacementCombination& c = model.Combinations[static_cast<std::size_t>(chooser.Shown())];
        shown.assign(c.moves.begin(), c.moves.begin() + c.moveCount);
        return answer;
      });
      Click(w, "BGenerar");
      if (w.isVisible()) Click(w, "BSalir");
    });
    ASSERT_FALSE(shown.empty());
    if (answer == TFormCambios::PonerResult) {
      for (const PlacementMove& move : shown) {
        EXPECT_EQ(model.SessionAt(move.session)->startSlot, move.newSlot) << move.session;
      }
      EXPECT_EQ(SlotOf(b), 0);
      EXPECT_EQ(SlotOf(a), 2);
      EXPECT_TRUE(Ended());
    } else {
      EXPECT_EQ(SlotOf(a), 0);
      EXPECT_EQ(SlotOf(b), -1);
    }
  }
}

// A physical-education pool for two groups. A placing run gives each ring
// its pool teacher before the search; moving a placed session that has none
// (as a solution file may hold it) lets the search pick one, which is
// recorded as an incident and shown in the list after the run.
TEST_F(GenerationRunTest, PoolTeacherPickedByTheSearchAppearsInTheIncidentsList) {
  school.Week(1, 3);
  school.Subject("EF");
  for (const char* group : {"1A", "1B"}) {
    Entity& g = school.EntityRef(EntityKind::Group, school.Group(group, "ESO", "1"));
    g.GRUPO()[0] = group[1];
  }
  Teacher("EF1");
  Teacher("EF2");
  school.Pool("EF", "ESO", "1", {{"EF1", 1}, {"EF2", 1}});
  a = school.Assign("EF", "1A", "*", "", "1", "1");
  b = school.Assign("EF", "1B", "*", "", "1", "1");
  SolutionWith({{a, 0}});
  model.SessionAt(SessionOf(a))->flags |= SessionMarked;
  std::vector<QString> rows;
  Run("MoverMarcadas", [&](TFormGenerar& w) {
    shell->scripts.push_back([&](QDialog& dialog) {
      IncidentsModel& list = dynamic_cast<TFormIncidencias&>(dialog).Rows();
      for (int r = 0; r < list.rowCount(); ++r) rows.push_back(list.data(list.index(r, 0)).toString());
      return 0;
    });
    Click(w, "BGenerar");
  });
  EXPECT_EQ(shell->dataErrors, 0) << Faults();
  EXPECT_TRUE(Ended()) << banner;
  EXPECT_GE(SlotOf(a), 0);
  EXPECT_TRUE(IsEntityIndex(model.SessionAt(SessionOf(a))->chosenTeacher));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].startsWith(QStringLiteral(u"Compruebe en la soluci\u00F3n si el profesor de la asignatura EF")))
      << rows[0].toStdString();
  EXPECT_EQ(shell->shownDialogs.back(), "FormIncidencias");
}

// Each mode word on a solution made for it: in a day of two hours B can
// only take the first hour, which A holds.
struct ModeCase {
  const char* mode;
  void (*prepare)(Model&, int b);
  int slotOfA, slotOfB;
};

class ModeWordTest : public GenerationRunTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeWordTest, RunsItsMode) {
  const ModeCase& c = GetParam();
  DisplacementSchool(2);
  SolutionWith({{a, 0}});
  ASSERT_EQ(SessionOf(a), 0);
  ASSERT_EQ(SessionOf(b), 1);
  c.prepare(model, b);
  Generate(c.mode);
  EXPECT_TRUE(Ended()) << banner;
  EXPECT_EQ(SlotOf(a), c.slotOfA);
  EXPECT_EQ(SlotOf(b), c.slotOfB);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeWordTest,
    ::testing::Values(ModeCase{"PonerNoColocadas", [](Model&, int) {}, 2, 0},
                      ModeCase{"PonerEditada", [](Model& m, int) { m.CurrentSession = 1; }, 2, 0},
                      ModeCase{"PonerDesplazadas", [](Model& m, int b) { m.DisplacedSessions[0] = b; }, 2, 0},
                      // Nothing listed as displaced: nothing is placed.
                      ModeCase{"PonerDesplazadas", [](Model&, int) {}, 0, -1},
                      ModeCase{"MoverMarcadas", [](Model& m, int) { m.Sessions[0].flags |= SessionMarked; }, 2, -1},
                      ModeCase{"MoverEditada", [](Model& m, int) { m.CurrentSession = 0; }, 2, -1}),
    [](const ::testing::TestParamInfo<ModeCase>& param) {
      return std::string(param.param.mode) + std::to_string(param.index);
    });

// "MoverNoCondic" moves a session off an unwanted hour of its teacher, and
// leaves alone one that breaks nothing.
TEST_F(GenerationRunTest, MoverNoCondicMovesOnlyWhatBreaksACondition) {
  DisplacementSchool(2);
  school.EntityRef(EntityKind::Teacher, 0).grid[0] = 'p';
  school.EntityRef(EntityKind::Teacher, 0).grid[1] = 'p';
  SolutionWith({{a, 0}});
  shell->kept.PreferMin = 0;
  shell->kept.PreferMax = 1;
  Generate("MoverNoCondic");
  EXPECT_TRUE(Ended()) << banner;
  EXPECT_EQ(SlotOf(a), 2);
}

TEST_F(GenerationRunTest, ModesOnAnExistingSolutionRefuseWithoutOne) {
  DisplacementSchool(2);
  Generate("PonerNoColocadas");
  EXPECT_TRUE(ui.Showed("No hay soluci\xF3n en memoria."));
  EXPECT_TRUE(closedAtEnd);
  EXPECT_FALSE(model.SolutionExists);
}

}  // namespace
}  // namespace vestrado::test
