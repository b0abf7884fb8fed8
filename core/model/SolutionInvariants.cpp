/*
 * Checks a solution against the invariant described in the header and collects one text line per
 * fault. Checker holds the model, the line limit and the faults found so far. CheckRings walks
 * every session's next links. CheckKind, run for groups, teachers and rooms in turn, first marks
 * each cell with the first placed session that covers it and compares that with the entity's
 * occupancy. It then checks that every occupied cell has such a session. FindSolutionFaults runs
 * these steps only after checking the session count against capacity, and appends a count of the
 * faults past the limit.
 */
#include "core/model/SolutionInvariants.h"

#include <array>

#include "core/base/FixedText.h"
#include "core/model/Placement.h"

namespace vestrado {

namespace {

// Sets the order in which entity kinds are checked and searched.
constexpr std::array<EntityKind, 3> Kinds = {EntityKind::Group, EntityKind::Teacher, EntityKind::Room};

std::string Named(const Model& model, EntityKind kind, int index) {
  const char* word = kind == EntityKind::Teacher ? "el profesor " : kind == EntityKind::Group ? "el grupo " : "el aula ";
  const Entity* e = model.EntityAt(kind, index);
  // An entity that cannot be found is named by its index instead.
  if (e == nullptr) return word + std::to_string(index);
  return word + std::string(FieldText(e->ABREV));
}

bool CoversWeek(const Model& model, const Entity& e) {
  // An occupancy shorter than the week's slot count fails the check; a longer one passes.
  return e.occupancy.size() >= static_cast<std::size_t>(model.SlotCount());
}

struct Checker {
  const Model& model;
  int maxLines;
  SolutionFaults faults;

  // "día 1, media hora 3", counted from 1.
  std::string Where(int cell) const {
    const int perDay = model.SlotsPerDay();
    if (perDay <= 0) return std::to_string(cell);
    // Both parts are counted from 1: with 12 slots per day, cell 27 reads as day 3, half-hour 4.
    return "d\xED" "a " + std::to_string(cell / perDay + 1) + ", media hora " + std::to_string(cell % perDay + 1);
  }

  // True when b is reached from a along the next links (a == b included).
  bool SameRingAs(int a, int b) const {
    int current = a;
    // The step bound stops the walk on a ring that loops without passing through b or back to a.
    for (int steps = 0; steps <= model.LastSession + 1; ++steps) {
      if (current == b) return true;
      const Session* s = model.SessionAt(current);
      if (s == nullptr || s->next == a || s->next < 0 || s->next > model.LastSession) return false;
      current = s->next;
    }
    return false;
  }

  void Fault(const std::string& line) {
    // Every fault is counted, but only the first maxLines of them are kept as text.
    if (faults.count++ < maxLines) faults.text += line + "\n";
  }

  // The slots a placed session covers: from its start slot for its length,
  // on the day its ring starts only (cells past that day are never written).
  std::vector<int> CellsOf(const Session& s) const {
    std::vector<int> cells;
    const int unit = 2 - model.HalfHourMode;
    // The ring start lies offset + part units before the start slot; it fixes the day that all of
    // the session's cells must share.
    const int ringStart = s.startSlot - unit * (s.offset + s.part);
    const int perDay = model.SlotsPerDay();
    if (perDay <= 0 || ringStart < 0) return cells;
    for (int k = 0; k < s.length; ++k) {
      const int cell = s.startSlot + k;
      // With 12 slots per day, a ring starting at 10 and a session at 10 of length 4 keeps cells
      // 10 and 11 and drops 12 and 13.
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
      // A ring closes when the walk returns to i within LastSession + 1 steps; an index out of
      // range ends the walk as broken.
      for (int steps = 0; steps <= model.LastSession && !closed; ++steps) {
        const int next = model.SessionAt(current)->next;
        if (next < 0 || next > model.LastSession) break;
        current = next;
        closed = current == i;
      }
      if (!closed) Fault("el anillo de la sesi\xF3n " + std::to_string(i) + " no se cierra");
    }
  }

  int EntityOf(const Session& s, EntityKind kind) const {
    const int entity = EffectiveEntity(s, kind);
    // Indices that are not real entities, such as an open choice, give -1 so the session is
    // skipped for this kind.
    return IsEntityIndex(entity) ? entity : -1;
  }

  void CheckKind(EntityKind kind) {
    const int count = model.EntityCountOf(kind);
    for (int e = 0; e < count; ++e) {
      if (!CoversWeek(model, *model.EntityAt(kind, e))) Fault(Named(model, kind, e) + " no tiene ocupaci\xF3n de la semana");
    }
    std::vector<std::vector<int>> owner(static_cast<std::size_t>(count));
    // owner holds, per entity and cell, the first session found covering it, or -1.
    for (int e = 0; e < count; ++e) owner[static_cast<std::size_t>(e)].assign(model.SlotCount(), -1);
    // Every placed session's cells must be held by it.
    for (int i = 0; i <= model.LastSession; ++i) {
      const Session& s = *model.SessionAt(i);
      if (s.assignment < 0 || !s.Placed()) continue;
      const int e = EntityOf(s, kind);
      if (e < 0) continue;
      if (e >= count) {
        Fault(Named(model, kind, e) + " de la sesi\xF3n " + std::to_string(i) + " no existe");
        continue;
      }
      const Entity& entity = *model.EntityAt(kind, e);
      for (int cell : CellsOf(s)) {
        int& first = owner[static_cast<std::size_t>(e)][static_cast<std::size_t>(cell)];
        // Members of one ring (the parallel options of a connection) may
        // share a cell: it holds one of them.
        const bool sameRing = first >= 0 && SameRingAs(first, i);
        // A second session outside the first one's ring is a clash; one in the same ring leaves
        // the recorded owner as it is.
        if (first >= 0 && !sameRing) {
          Fault("las sesiones " + std::to_string(first) + " y " + std::to_string(i) + " coinciden en " +
                Named(model, kind, e) + ", " + Where(cell));
        } else if (first < 0) {
          first = i;
        }
        // An entity whose occupancy is short has already been reported, so its cells are not read.
        if (!CoversWeek(model, entity)) continue;
        const int held = entity.occupancy[static_cast<std::size_t>(cell)];
        // The occupancy may hold another member of the same ring, since a shared cell holds only
        // one of them.
        if (held != i && !(held >= 0 && SameRingAs(held, i))) {
          Fault("la sesi\xF3n " + std::to_string(i) + " est\xE1 en " + Where(cell) + " pero " + Named(model, kind, e) +
                " tiene ah\xED " + std::to_string(held));
        }
      }
    }
    // Every occupied cell must belong to a placed session covering it.
    for (int e = 0; e < count; ++e) {
      const Entity& entity = *model.EntityAt(kind, e);
      if (!CoversWeek(model, entity)) continue;
      for (int cell = 0; cell < model.SlotCount(); ++cell) {
        const int held = entity.occupancy[static_cast<std::size_t>(cell)];
        if (held < 0) continue;
        const int first = owner[static_cast<std::size_t>(e)][static_cast<std::size_t>(cell)];
        // This pass catches occupancy left behind by sessions that no longer cover the cell.
        if (first < 0 || !SameRingAs(first, held)) {
          Fault(Named(model, kind, e) + " tiene la sesi\xF3n " + std::to_string(held) + " en " + Where(cell) +
                ", que esa sesi\xF3n no ocupa");
        }
      }
    }
  }
};

}  // namespace

SolutionFaults FindSolutionFaults(const Model& model, int maxLines) {
  Checker checker{model, maxLines, {}};
  if (model.LastSession >= model.SessionCapacity) {
    // The other checks are skipped, since they index sessions up to LastSession.
    checker.Fault("hay m\xE1s sesiones que su capacidad");
    return checker.faults;
  }
  checker.CheckRings();
  for (EntityKind kind : Kinds) checker.CheckKind(kind);
  if (checker.faults.count > maxLines) {
    // With a limit of 20 and 25 faults, this adds a line for the 5 not shown.
    checker.faults.text += "... " + std::to_string(checker.faults.count - maxLines) + " m\xE1s\n";
  }
  return checker.faults;
}

std::string EntityWithoutOccupancy(const Model& model) {
  for (EntityKind kind : Kinds) {
    for (int e = 0; e < model.EntityCountOf(kind); ++e) {
      // Returns the first entity found in group, teacher, room order; missing entities are
      // skipped.
      const Entity* entity = model.EntityAt(kind, e);
      if (entity != nullptr && !CoversWeek(model, *entity)) return Named(model, kind, e);
    }
  }
  return {};
}

}  // namespace vestrado
