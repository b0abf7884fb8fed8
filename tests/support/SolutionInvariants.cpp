#include "tests/support/SolutionInvariants.h"

#include <vector>

namespace vestrado::test {

namespace {

bool IsEntity(int index) { return index >= 0 && index < AnyIndex; }

// The entity whose occupancy a session writes (the first real index).
int FirstEntity(int a, int b, int c) {
  if (IsEntity(a)) return a;
  if (IsEntity(b)) return b;
  if (IsEntity(c)) return c;
  return -1;
}

struct Checker {
  const Model& model;
  int maxProblems;
  std::string text;
  int problems = 0;

  // True when b is reached from a along the next links (a == b included).
  bool SameRingAs(int a, int b) const {
    int current = a;
    for (int steps = 0; steps <= model.LastSession + 1; ++steps) {
      if (current == b) return true;
      const Session* s = model.SessionAt(current);
      if (s == nullptr || s->next == a || s->next < 0 || s->next > model.LastSession) return false;
      current = s->next;
    }
    return false;
  }

  void Problem(const std::string& line) {
    if (problems++ < maxProblems) text += line + "\n";
  }

  // The slots a placed session covers: from its start slot for its length,
  // on the day its ring starts only (cells past that day are never written).
  std::vector<int> CellsOf(const Session& s) const {
    std::vector<int> cells;
    const int unit = 2 - model.HalfHourMode;
    const int ringStart = s.startSlot - unit * (s.offset + s.part);
    const int perDay = model.SlotsPerDay();
    if (perDay <= 0 || ringStart < 0) return cells;
    for (int k = 0; k < s.length; ++k) {
      const int cell = s.startSlot + k;
      if (cell >= model.SlotCount() || cell / perDay != ringStart / perDay) continue;
      cells.push_back(cell);
    }
    return cells;
  }

  // Every session's ring comes back to it within the session count, over
  // indices that exist: a broken ring cannot be placed or taken off.
  void CheckRings() {
    for (int i = 0; i <= model.LastSession; ++i) {
      int current = i;
      bool closed = false;
      for (int steps = 0; steps <= model.LastSession && !closed; ++steps) {
        const int next = model.SessionAt(current)->next;
        if (next < 0 || next > model.LastSession) break;
        current = next;
        closed = current == i;
      }
      if (!closed) Problem("the ring of session " + std::to_string(i) + " does not close");
    }
  }

  void CheckKind(EntityKind kind, const char* name) {
    const int count = model.EntityCountOf(kind);
    std::vector<std::vector<int>> owner(static_cast<std::size_t>(count));
    for (int e = 0; e < count; ++e) owner[static_cast<std::size_t>(e)].assign(model.SlotCount(), -1);
    // Every placed session's cells must be held by it.
    for (int i = 0; i <= model.LastSession; ++i) {
      const Session& s = *model.SessionAt(i);
      if (s.assignment < 0 || !s.Placed()) continue;
      int e = -1;
      if (kind == EntityKind::Group) e = FirstEntity(s.group2, s.group, -1);
      if (kind == EntityKind::Teacher) e = FirstEntity(s.teacher2, s.teacher, s.teacher == AnyIndex ? s.chosenTeacher : -1);
      if (kind == EntityKind::Room) e = FirstEntity(s.room2, s.room, s.room == AnyIndex ? s.chosenRoom : -1);
      if (e < 0) continue;
      if (e >= count) {
        Problem(std::string(name) + " " + std::to_string(e) + " of session " + std::to_string(i) + " does not exist");
        continue;
      }
      const Entity& entity = *model.EntityAt(kind, e);
      for (int cell : CellsOf(s)) {
        int& first = owner[static_cast<std::size_t>(e)][static_cast<std::size_t>(cell)];
        // Members of one ring (the parallel options of a connection) may
        // share a cell: it holds one of them.
        const bool sameRing = first >= 0 && SameRingAs(first, i);
        if (first >= 0 && !sameRing) {
          Problem("sessions " + std::to_string(first) + " and " + std::to_string(i) + " share " + name + " " +
                  std::to_string(e) + " at slot " + std::to_string(cell));
        } else if (first < 0) {
          first = i;
        }
        const int held = entity.HasGrids() ? entity.occupancy[static_cast<std::size_t>(cell)] : -1;
        if (held != i && !(held >= 0 && SameRingAs(held, i))) {
          Problem("session " + std::to_string(i) + " at slot " + std::to_string(cell) + " but " + name + " " +
                  std::to_string(e) + " holds " + std::to_string(held));
        }
      }
    }
    // Every occupied cell must belong to a placed session covering it.
    for (int e = 0; e < count; ++e) {
      const Entity& entity = *model.EntityAt(kind, e);
      if (!entity.HasGrids()) continue;
      for (int cell = 0; cell < model.SlotCount(); ++cell) {
        const int held = entity.occupancy[static_cast<std::size_t>(cell)];
        if (held < 0) continue;
        const int first = owner[static_cast<std::size_t>(e)][static_cast<std::size_t>(cell)];
        if (first < 0 || !SameRingAs(first, held)) {
          Problem(std::string(name) + " " + std::to_string(e) + " holds session " + std::to_string(held) +
                  " at slot " + std::to_string(cell) + ", which that session does not cover");
        }
      }
    }
  }
};

}  // namespace

std::string SolutionInvariantProblems(const Model& model, int maxProblems) {
  Checker checker{model, maxProblems, {}};
  if (model.LastSession >= model.SessionCapacity) return "LastSession past the capacity\n";
  checker.CheckRings();
  checker.CheckKind(EntityKind::Group, "group");
  checker.CheckKind(EntityKind::Teacher, "teacher");
  checker.CheckKind(EntityKind::Room, "room");
  if (checker.problems > maxProblems) {
    checker.text += "... " + std::to_string(checker.problems - maxProblems) + " more\n";
  }
  return checker.text;
}

::testing::AssertionResult CheckSolutionInvariants(const Model& model) {
  const std::string problems = SolutionInvariantProblems(model);
  if (problems.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << problems;
}

}  // namespace vestrado::test
