// The generation window driven through RunGenerator with a scripted engine:
// a run to its end, Parar and Generar, the time limit, the automatic
// continuation, one run at a time, a failed start, incidents.

#include <gtest/gtest.h>

#include <QLabel>
#include <QSpinBox>
#include <chrono>
#include <thread>

#include "gui/generation/QtGenerationHost.h"
#include "gui/generation/RunGenerator.h"
#include "gui/generation/TFormGenerar.h"
#include "gui/generation/TFormIncidencias.h"
#include "tests/gui/GenerationFakes.h"

namespace vestrado::test {
namespace {

class GenerationWindowTest : public GenerationTest {
 protected:
  // Runs RunGenerator; script drives the generation window.
  void Run(const char* mode, std::function<void(TFormGenerar&)> script) {
    shell->scripts.push_back([this, script](QDialog& dialog) {
      auto& window = dynamic_cast<TFormGenerar&>(dialog);
      window.Host().SetPumpInterval(0);
      current = &window;
      script(window);
      current = nullptr;
      return window.result();
    });
    ASSERT_TRUE(RunGenerator(*shell, mode));
  }
  std::string Banner(TFormGenerar& w) { return w.Label(GenerationLabel::Banner)->text().toStdString(); }
  TFormGenerar* current = nullptr;
};

TEST_F(GenerationWindowTest, GenerarPlacesEverySessionAndTheRunEndsWithItsBanner) {
  MakeSessions(8);
  std::string banner;
  bool visibleAtEnd = true;
  Run("PonerTodas", [&](TFormGenerar& w) {
    EXPECT_TRUE(Visible(w, "BGenerar"));
    EXPECT_FALSE(Visible(w, "BParar"));
    Click(w, "BGenerar");
    banner = Banner(w);
    visibleAtEnd = w.isVisible();
  });
  EXPECT_EQ(PlacedCount(), 8);
  EXPECT_NE(banner.find("F I N"), std::string::npos);
  EXPECT_FALSE(visibleAtEnd);
  EXPECT_EQ(engine.calls, 1);
  EXPECT_EQ(engine.lastMode, GeneratorMode::PlaceAll);
  // The frames come back and a solution frame opens; the autosave was held.
  EXPECT_EQ(shell->rewrites, 1);
  EXPECT_EQ(shell->restores, 1);
  EXPECT_EQ(shell->newFrames, 1);
  EXPECT_EQ(shell->workBegun, 1);
  EXPECT_EQ(shell->workDepth, 0);
  EXPECT_TRUE(model.AssignmentKeysStale);
  // No incidents: no list.
  EXPECT_EQ(shell->shownDialogs, std::vector<std::string>{"FormGenerar"});
}

TEST_F(GenerationWindowTest, NoSolutionFrameAfterErrorsOrWhenOneIsOpen) {
  MakeSessions(2);
  model.ErrorsPresent = true;
  Run("PonerTodas", [](TFormGenerar& w) { Click(w, "BGenerar"); });
  EXPECT_EQ(shell->newFrames, 0);
  model.ErrorsPresent = false;
  shell->frameOpen = true;
  Run("PonerTodas", [](TFormGenerar& w) { Click(w, "BSalir"); });
  EXPECT_EQ(shell->newFrames, 0);
  EXPECT_FALSE(RunGenerator(*shell, "PonerAlgo"));
}

TEST_F(GenerationWindowTest, PararStopsAndGenerarContinuesFromTheStoppedRing) {
  MakeSessions(10);
  engine.onPoll = [this](int ring, int poll) {
    if (ring == 6 && poll == 1 && current != nullptr) Click(*current, "BParar");
  };
  Run("PonerTodas", [&](TFormGenerar& w) {
    Click(w, "BGenerar");
    EXPECT_EQ(PlacedCount(), 3);  // 9, 8, 7
    EXPECT_TRUE(Visible(w, "BGenerar"));
    EXPECT_TRUE(Visible(w, "BSalir"));
    EXPECT_FALSE(Visible(w, "BParar"));
    EXPECT_EQ(w.Run().RunState, RunStop);
    // Parar blocks the automatic continuation.
    shell->clock.Advance(60000);
    w.Timer1Timer();
    EXPECT_EQ(engine.calls, 1);
    engine.onPoll = nullptr;
    Click(w, "BGenerar");
  });
  EXPECT_EQ(engine.continued, (std::vector<bool>{false, true}));
  EXPECT_EQ(PlacedCount(), 10);
}

TEST_F(GenerationWindowTest, TimeLimitSkipsTheRingOnlyPastItsMinutes) {
  MakeSessions(6);
  engine.onPoll = [this](int ring, int poll) {
    if (current == nullptr || poll != 0) return;
    if (ring == 4) shell->clock.Advance(60 * 1000);  // exactly one minute: not past it
    if (ring == 3) shell->clock.Advance(61 * 1000);
    current->Timer1Timer();
    EXPECT_TRUE(Visible(*current, "BParar"));  // the run goes on with its own buttons
    EXPECT_FALSE(Visible(*current, "BGenerar"));
  };
  Run("PonerTodas", [&](TFormGenerar& w) {
    w.findChild<QSpinBox*>("EdTiempoMaxSesion")->setValue(1);
    // A window left waiting longer than the limit skips nothing.
    shell->clock.Advance(5 * 60 * 1000);
    w.Timer1Timer();
    EXPECT_EQ(w.Run().RunState, RunContinue);
    Click(w, "BGenerar");
  });
  EXPECT_EQ(engine.ringsSkipped, std::vector<int>{3});
  EXPECT_EQ(PlacedCount(), 5);
  EXPECT_EQ(shell->kept.MaxSessionMinutes, 1);  // kept for the next window
}

TEST_F(GenerationWindowTest, HaltedRunContinuesByItselfAfterTheDelayOfItsMode) {
  struct Case {
    const char* mode;
    std::int64_t delay;
  };
  for (const Case c : {Case{"PonerTodas", 10000}, Case{"MoverMarcadas", 1000}}) {
    SCOPED_TRACE(c.mode);
    MakeSessions(5);
    engine.calls = 0;
    engine.continued.clear();
    engine.failOnce = 2;
    Run(c.mode, [&](TFormGenerar& w) {
      Click(w, "BGenerar");
      EXPECT_EQ(w.Run().RunState, RunStop);
      EXPECT_NE(w.Run().StopTime, 0);
      shell->clock.Advance(c.delay);
      w.Timer1Timer();
      EXPECT_EQ(engine.calls, 1);  // not yet: the delay must be exceeded
      shell->clock.Advance(1000);
      w.Timer1Timer();
    });
    EXPECT_EQ(engine.continued, (std::vector<bool>{false, true}));
    EXPECT_EQ(PlacedCount(), 5);
  }
}

TEST_F(GenerationWindowTest, NoSecondRunStartsInsideARunningOne) {
  MakeSessions(6);
  bool stopped = false;
  engine.onPoll = [this, &stopped](int ring, int poll) {
    if (current == nullptr || poll != 0) return;
    if (ring == 4 && !stopped) {
      stopped = true;
      // Parar shows Generar while the search unwinds; pressing it must not nest a run.
      Click(*current, "BParar");
      Click(*current, "BGenerar");
      Click(*current, "BSalir");
    }
    if (ring == 2) {
      // A halt recorded long ago: the timer must not continue inside the run.
      current->Run().StopTime = 1;
      current->Run().UserStopped = false;
      shell->clock.Advance(30000);
      current->Timer1Timer();
      current->Run().StopTime = 0;
    }
  };
  Run("PonerTodas", [&](TFormGenerar& w) {
    Click(w, "BGenerar");
    EXPECT_EQ(PlacedCount(), 1);
    EXPECT_EQ(w.result(), 0);  // Salir during the run did not close the window
    Click(w, "BGenerar");
  });
  EXPECT_FALSE(engine.nested);
  EXPECT_EQ(engine.calls, 2);
  EXPECT_EQ(PlacedCount(), 6);
}

TEST_F(GenerationWindowTest, FailedStartLeavesNoRunToContinue) {
  MakeSessions(4);
  engine.failStart = true;
  engine.onPoll = [this](int ring, int) {
    if (ring == -1 && current != nullptr) Click(*current, "BParar");
  };
  Run("PonerTodas", [&](TFormGenerar& w) {
    Click(w, "BGenerar");
    EXPECT_EQ(w.Run().RunState, RunContinue);
    EXPECT_TRUE(Visible(w, "BGenerar"));
    engine.failStart = false;
    engine.onPoll = nullptr;
    Click(w, "BGenerar");
  });
  EXPECT_EQ(engine.continued, (std::vector<bool>{false, false}));
  EXPECT_EQ(PlacedCount(), 4);
}

TEST_F(GenerationWindowTest, IncidentsOfTheRunAreListedOncePerAssignment) {
  MakeSessions(8);
  engine.incidentsAt = {7, 6, 3};  // assignments 3, 3 and 1
  std::vector<std::string> texts;
  Run("PonerNoColocadas", [](TFormGenerar& w) { Click(w, "BGenerar"); });
  ASSERT_EQ(shell->shownDialogs, (std::vector<std::string>{"FormGenerar", "FormIncidencias"}));
  // Run again with a script that reads the list.
  MakeSessions(8);
  shell->scripts.push_back([](QDialog& d) {
    auto& w = dynamic_cast<TFormGenerar&>(d);
    w.Host().SetPumpInterval(0);
    Click(w, "BGenerar");
    return w.result();
  });
  shell->scripts.push_back([&texts](QDialog& d) {
    auto& list = dynamic_cast<TFormIncidencias&>(d);
    EXPECT_EQ(list.Rows().columnCount(), 1);
    EXPECT_EQ(list.Rows().rowCount(list.Rows().index(0, 0)), 0);  // a flat table
    EXPECT_EQ(list.Rows().headerData(0, Qt::Horizontal).toString().toStdString(), "Advertencias");
    for (int r = 0; r < list.Rows().rowCount(); ++r) {
      texts.push_back(list.Rows().data(list.Rows().index(r, 0)).toString().toStdString());
    }
    return 1;
  });
  ASSERT_TRUE(RunGenerator(*shell, "PonerNoColocadas"));
  ASSERT_EQ(texts.size(), 2u);  // the table was emptied before the second run
  EXPECT_EQ(texts[0], "Compruebe en la soluci\xC3\xB3n si el profesor de la asignatura ring 3 es correcto.");
  EXPECT_EQ(texts[1], "Compruebe en la soluci\xC3\xB3n si el profesor de la asignatura ring 7 es correcto.");
}

TEST_F(GenerationWindowTest, EachModeWordRunsItsMode) {
  const std::pair<const char*, GeneratorMode> modes[] = {
      {"PonerTodas", GeneratorMode::PlaceAll},          {"PonerNoColocadas", GeneratorMode::PlaceUnplaced},
      {"PonerEditada", GeneratorMode::PlaceEdited},     {"PonerDesplazadas", GeneratorMode::PlaceDisplaced},
      {"MoverNoCondic", GeneratorMode::MoveBreaking},   {"MoverMarcadas", GeneratorMode::MoveMarked},
      {"MoverEditada", GeneratorMode::MoveEdited}};
  for (const auto& [word, mode] : modes) {
    MakeSessions(2);
    Run(word, [](TFormGenerar& w) { Click(w, "BGenerar"); });
    EXPECT_EQ(engine.lastMode, mode) << word;
  }
}

// The window's host pumps its messages once the pump interval has passed
// since the last pump, and not at the polls in between.
TEST_F(GenerationWindowTest, PollsPumpTheWindowOncePerInterval) {
  MakeSessions(1);
  Run("PonerTodas", [&](TFormGenerar& w) {
    QtGenerationHost& host = w.Host();
    host.SetPumpInterval(QtGenerationHost::PumpIntervalMs);
    GeneratorRun run(shell->clock, shell->kept);
    for (int round = 0; round < 3; ++round) {
      std::this_thread::sleep_for(std::chrono::milliseconds(3 * QtGenerationHost::PumpIntervalMs / 2));
      const int before = host.Pumps();
      for (int i = 0; i < 10; ++i) host.Poll(run);
      EXPECT_EQ(host.Pumps(), before + 1) << "round " << round;
    }
    EXPECT_EQ(run.Counters.polls, 30);
  });
}

}  // namespace
}  // namespace vestrado::test
