/*
 * Holds the steps a regeneration runs after old rings were matched with new ones, each working in
 * place on sessions 0..LastSession. RepairBrokenRings turns sessions whose ring does not close
 * into rings of one. RestoreFlexibleSessions copies saved state onto sessions of flexible
 * connections. RemoveClashingRings unplaces each later ring whose cells overlap an earlier placed
 * ring. RebuildOccupancies and RelinkPoolUse rewrite the occupancies and the pool counters from
 * whatever placement is left. The clash walk and the occupancy rebuild both take their cells from
 * SessionCells, so they agree on what a session covers.
 */
#include "core/model/RegenerationSteps.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "core/base/UserInterface.h"
#include "core/model/Apila.h"
#include "core/model/Lookups.h"
#include "core/model/Placement.h"
#include "core/model/RegenerationSnapshot.h"

namespace vestrado {

namespace {

constexpr EntityKind Kinds[] = {EntityKind::Group, EntityKind::Teacher, EntityKind::Room};

// The occupancy of an entity of the data, or nothing.
std::vector<std::int32_t>* OccupancyOf(Model& model, EntityKind kind, int index) {
  // An index outside the data, or an occupancy shorter than the week, gives null. Callers then
  // never write past the vector.
  if (!IsEntityIndex(index) || index >= model.EntityCountOf(kind)) return nullptr;
  Entity* e = model.EntityAt(kind, index);
  if (e == nullptr || e->occupancy.size() < static_cast<std::size_t>(model.SlotCount())) return nullptr;
  return &e->occupancy;
}

bool InWeek(const Model& model, int slot) { return slot >= 0 && slot < model.SlotCount(); }

// Which ring holds each cell of every group, teacher and room.
class CellOwners {
 public:
  // Each kind gets entityCount × slots cells, all -1 for free. With 3 teachers and 40 slots the
  // teacher table has 120 entries, and teacher 2, cell 5 sits at 2×40+5 = 85.
  explicit CellOwners(const Model& model) : slots_(static_cast<std::size_t>(std::max(0, model.SlotCount()))) {
    for (EntityKind kind : Kinds) {
      owners_[Slot(kind)].assign(static_cast<std::size_t>(model.EntityCountOf(kind)) * slots_, -1);
    }
  }
  // There is no bounds check here. Callers must check Holds first and pass only cells from
  // SessionCells, which lie inside the week.
  int& At(EntityKind kind, int entity, int cell) {
    return owners_[Slot(kind)][static_cast<std::size_t>(entity) * slots_ + static_cast<std::size_t>(cell)];
  }
  bool Holds(EntityKind kind, int entity) const {
    // This is false for any entity whose row would start past the table. With a zero-slot week the
    // tables are empty, so nothing is held.
    return IsEntityIndex(entity) && static_cast<std::size_t>(entity) * slots_ < owners_[Slot(kind)].size();
  }

 private:
  static std::size_t Slot(EntityKind kind) {
    return kind == EntityKind::Group ? 0 : kind == EntityKind::Teacher ? 1 : 2;
  }
  std::size_t slots_;
  std::vector<int> owners_[3];
};

struct OwnedCell {
  EntityKind kind;
  int entity;
  int cell;
};

// The progress of the clash walk in the first status panel, at every tenth
// percent of the sessions walked.
class ClashProgress {
 public:
  ClashProgress(const Model& model, UserInterface& ui)
      : ui_(ui), text_(ui.LangText("STrabajando", " - Trabajando . . .")), sessions_(model.LastSession + 1) {}
  void At(int session) {
    if (sessions_ <= 0) return;
    // The product is widened to long long so session × 100 cannot overflow int. With 250 sessions,
    // session 25 gives 10%. Only multiples of ten are shown, each once, and a multiple that no
    // placed ring lands on is skipped.
    const int percent = static_cast<int>(static_cast<long long>(session) * 100 / sessions_);
    if (percent % 10 != 0 || percent == shown_) return;
    shown_ = percent;
    ui_.SetStatusText(0, text_ + "      " + std::to_string(percent) + "%");
  }

 private:
  UserInterface& ui_;
  std::string text_;
  int sessions_;
  int shown_ = -1;
};

}  // namespace

std::vector<int> SessionCells(const Model& model, const Session& s) {
  std::vector<int> cells;
  const int perDay = model.SlotsPerDay();
  // The ring's first cell is found by stepping back (offset + part) session units. With 8 slots a
  // day, unit 1, start 13, offset 0 and part 2, the ring starts at 11 on day 1. A length of 4 then
  // covers 13, 14 and 15, and 16 is dropped because it falls on day 2.
  const int ringStart = s.startSlot - (s.offset + s.part) * SessionUnit(model);
  // A start outside the week, a ring start before slot 0, or a day of zero slots leaves the
  // session covering nothing.
  if (perDay <= 0 || !InWeek(model, s.startSlot) || ringStart < 0) return cells;
  const int day = ringStart / perDay;
  for (int k = 0; k < s.length; ++k) {
    const int cell = s.startSlot + k;
    if (!InWeek(model, cell) || cell / perDay > day) continue;
    cells.push_back(cell);
  }
  return cells;
}

void RepairBrokenRings(Model& model) {
  std::vector<int> members;
  for (int n = 0; n <= model.LastSession; ++n) {
    // The members vector is reused only as scratch space; a ring that closes is left as it is.
    if (CollectRing(model, n, members)) continue;
    Session& s = *model.SessionAt(n);
    s.next = n;
    s.part = 0;
    s.count = 1;
    s.splitId = static_cast<std::int16_t>(NoneIndex);
    s.splitUp = 1;
  }
}

void RestoreFlexibleSessions(Model& model, const std::vector<Session>& saved) {
  for (int n = 0; n <= model.LastSession; ++n) {
    Session& fresh = *model.SessionAt(n);
    // Only sessions with NCONFLEX in [0, NoneIndex) belong to a flexible connection.
    if (fresh.NCONFLEX >= NoneIndex || fresh.NCONFLEX < 0) continue;
    // Indices can be compared directly because the saved sessions were already resolved against
    // the current data. The first fitting saved session wins.
    const auto found = std::find_if(saved.begin(), saved.end(), [&](const Session& s) {
      return s.NCONFLEX == fresh.NCONFLEX && s.gridRow == fresh.gridRow && s.gridColumn == fresh.gridColumn &&
             s.subject == fresh.subject && s.group == fresh.group && s.teacher == fresh.teacher;
    });
    if (found == saved.end()) continue;
    const Session& s = *found;
    // When both are fillers the saved state is copied without any assignment lookup.
    const bool fillers = fresh.assignment < 0 && s.assignment < 0;
    int assignment = -1;
    if (!fillers) {
      // The assignment is found again from the codes of the saved subject, group and teacher
      // together with the saved NCON.
      assignment = FindAssignment(model, SubjectCodeOf(model, s.subject), EntityCodeOf(model, EntityKind::Group, s.group),
                                  EntityCodeOf(model, EntityKind::Teacher, s.teacher), s.NCON);
      // Without its assignment the saved state would describe nothing the
      // data still hold: the session keeps its own.
      if (assignment < 0) continue;
    }
    // The fresh ring link is kept, so copying the saved fields cannot rewire the new ring
    // structure.
    const std::int32_t next = fresh.next;
    fresh = s;
    fresh.next = next;
    fresh.regenerationMark = 0;
    // A saved start outside the current week becomes -1, meaning unplaced.
    if (!InWeek(model, fresh.startSlot)) fresh.startSlot = -1;
    if (fillers) {
      fresh.assignment = -1;
      continue;
    }
    fresh.assignment = assignment;
    // When the key exists, the room comes from the assignment key and overrides the saved room.
    if (const AssignmentKey* key = model.AssignmentKeyAt(assignment)) fresh.room = key->room;
  }
}

int RemoveClashingRings(Model& model, UserInterface& ui) {
  const int sessions = model.LastSession + 1;
  if (sessions <= 0) return 0;
  ClashProgress progress(model, ui);
  CellOwners owners(model);
  // The walked flags make each ring count once, however many of its members the loop reaches
  // later.
  std::vector<char> walked(static_cast<std::size_t>(sessions), 0);
  std::vector<int> ring;
  std::vector<OwnedCell> cells;
  int removed = 0;
  for (int b = 0; b < sessions; ++b) {
    if (walked[static_cast<std::size_t>(b)] != 0) continue;
    // A broken ring is treated as a ring of its one session.
    if (!CollectRing(model, b, ring)) ring.assign(1, b);
    cells.clear();
    bool placed = false;
    for (int m : ring) {
      walked[static_cast<std::size_t>(m)] = 1;
      const Session& s = *model.SessionAt(m);
      if (s.assignment < 0 || !s.Placed()) continue;
      placed = true;
      for (EntityKind kind : Kinds) {
        const int entity = EffectiveEntity(s, kind);
        // A group, teacher or room the owner table cannot hold, such as none or a still-open
        // choice, claims no cells.
        if (!owners.Holds(kind, entity)) continue;
        for (int cell : SessionCells(model, s)) cells.push_back({kind, entity, cell});
      }
    }
    if (!placed) continue;
    progress.At(b);
    const bool clash = std::any_of(cells.begin(), cells.end(),
                                   [&](const OwnedCell& c) { return owners.At(c.kind, c.entity, c.cell) >= 0; });
    if (clash) {
      // The whole ring is unplaced, not just its clashing member. Its cells are never recorded, so
      // later rings may take them.
      for (int m : ring) model.SessionAt(m)->startSlot = -1;
      model.SolutionModified = true;
      ++removed;
      continue;
    }
    // Each cell records the index the walk started the ring from, and any value of 0 or more
    // counts as taken.
    for (const OwnedCell& c : cells) owners.At(c.kind, c.entity, c.cell) = b;
  }
  return removed;
}

void RebuildOccupancies(Model& model) {
  // The occupancies are cleared first, so cells of sessions unplaced by earlier steps do not
  // linger. Each covered cell then gets the index of the session covering it.
  ClearOccupancy(model);
  for (int n = 0; n <= model.LastSession; ++n) {
    const Session& s = *model.SessionAt(n);
    if (s.assignment < 0 || !s.Placed()) continue;
    for (EntityKind kind : Kinds) {
      std::vector<std::int32_t>* occupancy = OccupancyOf(model, kind, EffectiveEntity(s, kind));
      if (occupancy == nullptr) continue;
      for (int cell : SessionCells(model, s)) (*occupancy)[static_cast<std::size_t>(cell)] = n;
    }
  }
}

void RelinkPoolUse(Model& model) {
  for (int n = 0; n <= model.LastSession; ++n) {
    Session& s = *model.SessionAt(n);
    // Every negative start is normalised to -1 before the pools are linked again.
    if (s.startSlot < 0) s.startSlot = -1;
  }
  // The whole used array of each pool is zeroed, and LinkTeacherPool then counts it again session
  // by session.
  for (TeacherPool& pool : model.TeacherPools) std::memset(pool.used, 0, sizeof pool.used);
  for (int n = 0; n <= model.LastSession; ++n) LinkTeacherPool(model, n);
}

bool ReportLostSessions(const Model& model, UserInterface& ui, const std::vector<Session>& saved) {
  const auto placed = [](const Session& s) { return s.assignment >= 0 && s.Placed(); };
  // Only counts are compared. One placement lost and another gained elsewhere therefore shows no
  // message.
  const auto before = std::count_if(saved.begin(), saved.end(), placed);
  long placedNow = 0;
  for (int n = 0; n <= model.LastSession; ++n) placedNow += placed(*model.SessionAt(n)) ? 1 : 0;
  if (placedNow >= before) return false;
  std::string text = ui.LangText("SQuitadoSes",
                                 "Se han quitado algunas sesiones debido a los cambios efectuados en los datos.\n\n");
  // The note about automatic reorganisation is appended only while AutoReorganise is set.
  if (model.AutoReorganise) {
    text += ui.LangText("STengaEnCuenta", "Tenga en cuenta que est\xE1 activada la reorganizaci\xF3n autom\xE1tica.");
  }
  ui.Message(text, Caption::Attention, Buttons::Ok);
  return true;
}

}  // namespace vestrado
