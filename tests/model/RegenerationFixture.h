#pragma once
// A school built in code whose session stack is built and placed, so that a
// regeneration can be run against data changed afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/FixedText.h"
#include "core/model/Apila.h"
#include "core/model/ChecksSink.h"
#include "core/model/Model.h"
#include "core/model/Numerar.h"
#include "core/model/Placement.h"
#include "core/model/Regenerate.h"
#include "core/model/RegenerationSnapshot.h"
#include "tests/model/StackFixture.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado::test {

// Every placed session holds its cells in the occupancies of its group,
// teacher and room, no two rings share a cell, and no other cell is held.
inline ::testing::AssertionResult CheckSolutionInvariants(const Model& m) {
  std::vector<std::vector<int>> owner[3];
  const EntityKind kinds[] = {EntityKind::Group, EntityKind::Teacher, EntityKind::Room};
  for (int k = 0; k < 3; ++k) {
    owner[k].assign(static_cast<std::size_t>(m.EntityCountOf(kinds[k])), std::vector<int>(m.SlotCount(), -1));
  }
  const int unit = SessionUnit(m);
  for (int i = 0; i <= m.LastSession; ++i) {
    const Session& s = *m.SessionAt(i);
    if (s.assignment < 0 || !s.Placed()) continue;
    const int day = (s.startSlot - unit * (s.offset + s.part)) / m.SlotsPerDay();
    const int entities[] = {EffectiveGroup(s), EffectiveTeacher(s), EffectiveRoom(s)};
    for (int k = 0; k < 3; ++k) {
      if (!IsEntityIndex(entities[k])) continue;
      const Entity& e = *m.EntityAt(kinds[k], entities[k]);
      for (int cell = s.startSlot; cell < s.startSlot + s.length; ++cell) {
        if (cell >= m.SlotCount() || cell / m.SlotsPerDay() != day) continue;
        int& first = owner[k][static_cast<std::size_t>(entities[k])][static_cast<std::size_t>(cell)];
        if (first >= 0 && !SameRing(m, first, i)) {
          return ::testing::AssertionFailure() << "sessions " << first << " and " << i << " share slot " << cell;
        }
        if (first < 0) first = i;
        const int held = e.occupancy[static_cast<std::size_t>(cell)];
        if (held != i && !(held >= 0 && SameRing(m, held, i))) {
          return ::testing::AssertionFailure() << "session " << i << " at slot " << cell << " but the cell holds " << held;
        }
      }
    }
  }
  for (int k = 0; k < 3; ++k) {
    for (int e = 0; e < m.EntityCountOf(kinds[k]); ++e) {
      for (int cell = 0; cell < m.SlotCount(); ++cell) {
        const int held = m.EntityAt(kinds[k], e)->occupancy[static_cast<std::size_t>(cell)];
        const int first = owner[k][static_cast<std::size_t>(e)][static_cast<std::size_t>(cell)];
        if (held >= 0 && (first < 0 || !SameRing(m, first, held))) {
          return ::testing::AssertionFailure() << "slot " << cell << " holds " << held << ", which does not cover it";
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// One placed session by its codes and start slot.
using PlacedSession = std::tuple<std::string, std::string, std::string, std::string, int, int>;

class RegenerationFixture : public ::testing::Test {
 protected:
  Model m;
  SchoolBuilder b{m};
  FakeUserInterface ui;
  RecordingErrorSink errors;
  ScriptedValidation validation{m, errors};
  GenerationChecks checks{errors, validation, false};

  // Starts again with an empty model (the builder and validation keep using m).
  void Reset() {
    Model fresh;
    std::swap(m, fresh);
    ASSERT_TRUE(AllocateModel(m));
    ui.messages.clear();
    ui.statusTexts[0].clear();
    validation.faults.clear();
  }

  void BuildStack() {
    ASSERT_TRUE(Numerar(m, ui, checks));
    ASSERT_TRUE(Apila(m, ui));
  }

  // True when every non-filler member of the ring fits at the slot.
  bool FitsAt(const std::vector<int>& ring, int slot) {
    const int unit = SessionUnit(m);
    const int perDay = m.SlotsPerDay();
    for (int member : ring) {
      const Session& s = *m.SessionAt(member);
      if (s.assignment < 0) continue;
      const int start = slot + (s.offset + s.part) * unit;
      for (int cell = start; cell < start + s.length; ++cell) {
        if (cell >= m.SlotCount() || cell / perDay != slot / perDay) return false;
        for (auto [kind, index] : {std::pair{EntityKind::Group, EffectiveGroup(s)},
                                   std::pair{EntityKind::Teacher, EffectiveTeacher(s)},
                                   std::pair{EntityKind::Room, EffectiveRoom(s)}}) {
          if (IsEntityIndex(index) && m.EntityAt(kind, index)->occupancy[static_cast<std::size_t>(cell)] >= 0) {
            return false;
          }
        }
      }
    }
    return true;
  }

  // Places every ring at the first slot (a multiple of the unit) where it
  // fits; a ring that fits nowhere fails the test unless `everyRing` is clear.
  void PlaceAll(bool everyRing = true) {
    std::vector<char> done(static_cast<std::size_t>(m.LastSession + 1), 0);
    for (int i = 0; i <= m.LastSession; ++i) {
      if (done[static_cast<std::size_t>(i)] != 0) continue;
      std::vector<int> ring;
      ASSERT_TRUE(CollectRing(m, i, ring));
      for (int member : ring) done[static_cast<std::size_t>(member)] = 1;
      bool placed = false;
      for (int slot = 0; slot < m.SlotCount() && !placed; slot += SessionUnit(m)) {
        if (FitsAt(ring, slot)) placed = PlaceRing(m, i, slot);
      }
      ASSERT_TRUE(placed || !everyRing) << "ring of session " << i;
    }
    ASSERT_TRUE(CheckSolutionInvariants(m));
  }

  // The placed sessions by codes, part and start slot, sorted.
  std::vector<PlacedSession> Placements() const {
    std::vector<PlacedSession> placed;
    for (int i = 0; i <= m.LastSession; ++i) {
      const Session& s = *m.SessionAt(i);
      if (s.assignment < 0 || !s.Placed()) continue;
      placed.emplace_back(SubjectCodeOf(m, s.subject), EntityCodeOf(m, EntityKind::Group, s.group),
                          EntityCodeOf(m, EntityKind::Teacher, s.teacher), EntityCodeOf(m, EntityKind::Room, s.room),
                          s.part, s.startSlot);
    }
    std::sort(placed.begin(), placed.end());
    return placed;
  }

  // Sessions of the assignment with the subject and group codes, placed or not.
  std::vector<int> SessionsOf(const std::string& subject, const std::string& group) const {
    std::vector<int> found;
    for (int i = 0; i <= m.LastSession; ++i) {
      const Session& s = *m.SessionAt(i);
      if (s.assignment >= 0 && SubjectCodeOf(m, s.subject) == subject &&
          EntityCodeOf(m, EntityKind::Group, s.group) == group) {
        found.push_back(i);
      }
    }
    return found;
  }

  // Removes an assignment from the data as the data frame would.
  void DeleteAssignment(int a) {
    for (int i = a; i + 1 < m.AssignmentCount; ++i) {
      m.Assignments[static_cast<std::size_t>(i)] = m.Assignments[static_cast<std::size_t>(i + 1)];
    }
    --m.AssignmentCount;
    std::memset(&m.Assignments[static_cast<std::size_t>(m.AssignmentCount)], 0, sizeof(Assignment));
    m.AssignmentKeysStale = true;
  }

  void SetTeacher(int a, const char* code) {
    SetField(m.Assignments[static_cast<std::size_t>(a)].PROF, code);
    m.AssignmentKeysStale = true;
  }
};

}  // namespace vestrado::test
