#pragma once
// Small schools built in code and generated headlessly. Every run ends with
// the solution invariant checked.

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/UserInterface.h"
#include "core/generation/HeadlessRun.h"
#include "core/model/ChecksSink.h"
#include "core/model/Model.h"
#include "tests/support/SchoolBuilder.h"
#include "tests/support/SolutionInvariants.h"

namespace vestrado::test {

// An errors table that keeps its rows and a data validation that finds
// nothing (the validation of the tables is not what these tests are about).
class KeptErrors : public ErrorSink {
 public:
  std::vector<std::string> rows;
  void ClearErrorTable() override { rows.clear(); }
  void AddErrorRow(const std::string& text, std::string_view, int, int) override { rows.push_back(text); }
};

class NoFaults : public DataValidation {
 public:
  void CheckSubjectNames() override {}
  void CheckAssignments() override {}
  void CheckTeacherPools() override {}
  void CheckEntities(EntityKind) override {}
};

// Answers No to every question: no warnings phase, no save at the end.
class GenerationTest : public ::testing::Test {
 protected:
  GenerationTest() : school(model) {
    model.DataLoaded = true;
    model.DataPath = "escuela.dat";
    settings.Seed = 1;
    services.errors = &errors;
    services.validation = &validation;
  }

  int Teacher(std::string_view code) {
    const int t = school.Teacher(code);
    Entity& e = school.EntityRef(EntityKind::Teacher, t);
    e.SetMAXHDIA(static_cast<std::uint8_t>(model.HoursPerDay));
    e.SetMINHDIA(0);
    return t;
  }

  // Only the listed hours (day, hour) of the entity are open; every other
  // cell is blocked.
  void OpenOnly(EntityKind kind, int index, std::initializer_list<std::pair<int, int>> hours) {
    Entity& e = school.EntityRef(kind, index);
    for (char& c : e.grid) c = 'z';
    for (auto [day, hour] : hours) {
      const int slot = day * model.SlotsPerDay() + hour * 2;
      e.grid[static_cast<std::size_t>(slot)] = e.grid[static_cast<std::size_t>(slot + 1)] = '.';
    }
  }

  // Runs a mode to its end; the invariant must hold afterwards.
  void Run(GeneratorMode mode = GeneratorMode::PlaceAll, HeadlessHostOptions options = {}) {
    HeadlessHost host(ui, settings, options);
    GeneratorRun run(clock, settings);
    RunHeadless(model, run, host, services, mode);
    lastCounters = run.Counters;
    ringRoomMade = run.NodeRingRoom.size();
    ringRoomLent = run.NodeRingRoom.size() - run.FreeNodeRings.size();
    incidents = host.Incidents();
    EXPECT_TRUE(CheckSolutionInvariants(model));
  }

  // The session stack without a run: keys, checks, order, stack.
  void BuildStack();

  // The first session of an assignment, and its start slot.
  int SessionOf(int assignment) const;
  int SlotOf(int assignment) const;
  int Unplaced() const;

  Model model;
  SchoolBuilder school;
  SilentUserInterface ui{Answer::No};
  FakeClock clock;
  GenerationSettings settings;
  KeptErrors errors;
  NoFaults validation;
  RunServices services;
  RunCounters lastCounters;
  // The room for displaced rings the last run made, and how much of it was
  // still lent to a node array at its end.
  std::size_t ringRoomMade = 0;
  std::size_t ringRoomLent = 0;
  std::vector<Incident> incidents;
};

}  // namespace vestrado::test
