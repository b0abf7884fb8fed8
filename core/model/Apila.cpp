/*
 * Turns the difficulty order into the session stack using one class, StackBuilder, run twice. The
 * first run has no target and only counts sessions; the second writes them into the model, so the
 * capacity test in Apila uses exactly the count the second run creates. Each run walks the order,
 * emits an assignment's connection block rings the first time that connection appears, then its
 * own sessions, and links every ring through Session::next. LinkTeacherPool is separate: it
 * restores pool rows and pool use counters for placed sessions.
 */
#include "core/model/Apila.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/base/FixedText.h"
#include "core/base/UserInterface.h"
#include "core/model/ClassHours.h"
#include "core/model/Lookups.h"
#include "core/model/Model.h"
#include "core/model/Numerar.h"

namespace vestrado {

namespace {

constexpr int PatternElements = 14;

// Walks the order and creates (or, without a target, only counts) the
// sessions, so that the count tested against the capacity is the count
// created.
class StackBuilder {
 public:
  // unit_ is 2 minus HalfHourMode, so 2 when HalfHourMode is 0 and 1 when it is 1. splitId_
  // continues from the model's counter and is incremented before each use, so new split ids start
  // at counter + 1.
  StackBuilder(const Model& model, Model* target)
      : model_(model), target_(target), unit_(2 - model.HalfHourMode), splitId_(model.SplitIdCounter) {}

  int Run() {
    // Records which connections already had their block rings emitted, so a connection shared by
    // several assignments yields its grid once, at its first assignment in the order.
    std::array<bool, Model::ConnectionLimit> done{};
    const auto& order = model_.Stack.NumerarOrder;
    for (int k = 0; k < model_.AssignmentCount && static_cast<std::size_t>(k) < order.size(); ++k) {
      const int a = order[static_cast<std::size_t>(k)].assignment;
      const Assignment* assignment = ValidAssignment(a);
      if (assignment == nullptr) continue;
      const AssignmentKey& key = *model_.AssignmentKeyAt(a);
      const int connection = ConnectionOfKey(key);
      if (connection >= 0 && !done[static_cast<std::size_t>(connection)]) {
        done[static_cast<std::size_t>(connection)] = true;
        AddBlockRings(connection, key);
      }
      AddOwnSessions(a, *assignment, key);
    }
    // Only the writing run stores the advanced counter. The return value is the number of sessions
    // taken, which is the same in both runs.
    if (target_ != nullptr) target_->SplitIdCounter = splitId_;
    return next_;
  }

 private:
  const Assignment* ValidAssignment(int a) const {
    if (a < 0 || a >= model_.AssignmentCount || model_.AssignmentKeyAt(a) == nullptr) return nullptr;
    return model_.AssignmentAt(a);
  }

  // The session being created, or nothing while counting.
  Session* Take() {
    // next_ advances even while counting, so both runs number the sessions identically.
    Session* s = target_ != nullptr ? target_->SessionAt(next_) : nullptr;
    ++next_;
    return s;
  }

  std::uint8_t BuildingOf(const Assignment& a, const AssignmentKey& key) const {
    if (a.EDIFICIO != 0) return static_cast<std::uint8_t>(a.EDIFICIO);
    // A room index below AnyIndex names one room; the first byte of that room's second field is
    // used as the building when the index is below RoomCount.
    if (key.room < AnyIndex) {
      const Entity* room = model_.EntityAt(EntityKind::Room, key.room);
      if (room != nullptr && key.room < model_.RoomCount) return static_cast<std::uint8_t>(room->second[0]);
    }
    return 0;
  }

  static void NoChoices(Session& s) {
    s.chosenTeacher = s.savedChosenTeacher = NoneIndex;
    s.chosenRoom = s.savedChosenRoom = NoneIndex;
    s.group2 = s.teacher2 = s.room2 = NoneIndex;
  }

  void FromKey(Session& s, int a, const Assignment& assignment, const AssignmentKey& key) const {
    s.assignment = a;
    s.subject = key.subject;
    s.group = key.group;
    s.teacher = key.teacher;
    s.room = key.room;
    NoChoices(s);
    s.poolRow = key.poolRow;
    s.flags = 0;
    // startSlot -1 marks the session as unplaced, which LinkTeacherPool tests.
    s.startSlot = -1;
    s.pupils = assignment.NALUM;
    s.type = static_cast<std::uint8_t>(assignment.TIPO);
    s.building = BuildingOf(assignment, key);
    s.splitUp = 0;
  }

  bool ColumnHasCell(int connection, int column, int rows) const {
    for (int r = 0; r < rows; ++r) {
      const ConnectionCell* cell = model_.ConnectionCellAt(connection, r, column);
      if (cell != nullptr && cell->assignment >= 0) return true;
    }
    return false;
  }

  void AddBlockRings(int connection, const AssignmentKey& owner) {
    const Connection* c = model_.ConnectionAt(connection);
    if (c == nullptr || !c->HasGrid()) return;
    const int rows = c->rows;
    int column = 0;
    while (column < c->columns) {
      if (!ColumnHasCell(connection, column, rows)) {
        ++column;
        continue;
      }
      // The row after the last cell row holds a marker per column. Consecutive columns with an
      // equal marker form one block, and empty columns inside such a run are kept and become
      // fillers.
      const std::uint8_t marker = model_.ConnectionCellAt(connection, rows, column)->length;
      int end = column + 1;
      while (end < c->columns && model_.ConnectionCellAt(connection, rows, end)->length == marker) ++end;
      const int first = next_;
      // Each block becomes one ring: the first session points to the last, each other session to
      // its predecessor. Example: rows 2 and columns 3..4 make sessions f..f+3 with f→f+3,
      // f+3→f+2, f+2→f+1, f+1→f.
      const int last = first + rows * (end - column) - 1;
      for (int col = column; col < end; ++col) {
        for (int r = 0; r < rows; ++r) {
          const int index = next_;
          Session* s = Take();
          if (s == nullptr) continue;
          s->next = index == first ? last : index - 1;
          WriteCell(*s, *model_.ConnectionCellAt(connection, r, col), owner, r, col);
        }
      }
      column = end;
    }
  }

  void WriteCell(Session& s, const ConnectionCell& cell, const AssignmentKey& owner, int row, int column) const {
    const int b = cell.assignment;
    const Assignment* assignment = ValidAssignment(b);
    s.gridRow = static_cast<std::uint8_t>(row);
    s.gridColumn = static_cast<std::uint8_t>(column);
    // A cell without a valid assignment becomes a filler: no subject, group, teacher or room, but
    // it keeps the owner's NCONFLEX.
    if (assignment == nullptr) {
      s.assignment = -1;
      s.subject = s.group = s.teacher = s.room = NoneIndex;
      NoChoices(s);
      s.NCON = static_cast<std::int16_t>(NoneIndex);
      s.NCONFLEX = static_cast<std::int16_t>(owner.NCONFLEX);
      s.startSlot = -1;
      return;
    }
    const AssignmentKey& key = *model_.AssignmentKeyAt(b);
    FromKey(s, b, *assignment, key);
    s.length = cell.length;
    s.NCON = static_cast<std::int16_t>(key.NCON);
    s.NCONFLEX = static_cast<std::int16_t>(key.NCONFLEX);
    s.NIVELCON = static_cast<std::int16_t>(key.NIVELCON);
    s.offset = cell.offset;
    s.part = cell.part;
    s.count = cell.count;
    s.splitId = cell.splitId;
  }

  void AddOwnSessions(int a, const Assignment& assignment, const AssignmentKey& key) {
    // Sessions taught inside the connection come from its grid: cancel each
    // against an equal element of the connected pattern.
    std::array<bool, PatternElements> own{};
    std::array<bool, PatternElements> connected{};
    // Matching is greedy and one-to-one: each connected element cancels at most one own element of
    // equal length. Example: pattern 2,2,4 with connected pattern 2 cancels only the first 2,
    // leaving own sessions for 2 and 4.
    for (int i = 0; i < PatternElements; ++i) {
      if (key.pattern[i] == 0) continue;
      for (int j = 0; j < PatternElements; ++j) {
        if (!connected[static_cast<std::size_t>(j)] && key.connectedPattern[j] == key.pattern[i]) {
          own[static_cast<std::size_t>(i)] = connected[static_cast<std::size_t>(j)] = true;
          break;
        }
      }
    }
    int running = 0;
    for (int i = 0; i < PatternElements; ++i) {
      const int length = key.pattern[i];
      if (length == 0) break;
      if (own[static_cast<std::size_t>(i)]) continue;
      // An element longer than one unit gets a fresh split id shared by all its parts; a one-unit
      // element gets NoneIndex.
      if (length > unit_) ++splitId_;
      // Example with unit_ 2: an element of 4 gives two sessions f and f+1 with f→f+1 and f+1→f;
      // an element of 2 gives one session whose next is itself.
      const int units = length / unit_;
      const int first = next_;
      for (int part = 0; part < units; ++part) {
        const int index = next_;
        Session* s = Take();
        if (s == nullptr) continue;
        FromKey(*s, a, assignment, key);
        s->next = units == 1 ? index : (part == 0 ? first + units - 1 : index - 1);
        s->length = static_cast<std::uint8_t>(unit_);
        s->offset = 0;
        s->part = static_cast<std::int16_t>(part);
        s->count = static_cast<std::int16_t>(units);
        s->splitId = static_cast<std::int16_t>(length > unit_ ? splitId_ : NoneIndex);
        s->NCON = s->NCONFLEX = s->NIVELCON = static_cast<std::int16_t>(NoneIndex);
        s->gridRow = 0;
        // gridColumn numbers the assignment's own sessions 0, 1, 2… across all its elements.
        s->gridColumn = static_cast<std::uint8_t>(running++);
      }
    }
  }

  const Model& model_;
  Model* target_;
  int unit_;
  std::int32_t splitId_;
  int next_ = 0;
};

}  // namespace

int StackSessionCount(const Model& model) { return StackBuilder(model, nullptr).Run(); }

bool Apila(Model& model, UserInterface& ui) {
  ui.SetStatusText(0, OrganisingText(ui, 3));
  BusyCursor busy(ui);
  const int count = StackSessionCount(model);
  // The usable room is the smaller of the declared capacity and the sessions actually allocated.
  const int room = std::min(model.SessionCapacity, static_cast<int>(model.Sessions.size()));
  if (count > room) {
    ui.ShowOutOfMemory("EN APILA");
    // Swapping with an empty vector releases the order's storage, not only its elements; this
    // happens on failure too.
    std::vector<DifficultyEntry>().swap(model.Stack.NumerarOrder);
    ui.SetStatusText(0, "");
    return false;
  }
  StackBuilder(model, &model).Run();
  // This run took the same count of sessions just checked against room; with count 0, LastSession
  // becomes -1.
  model.LastSession = count - 1;
  std::vector<DifficultyEntry>().swap(model.Stack.NumerarOrder);
  ClearOccupancy(model);
  model.SolutionExists = true;
  ui.SetStatusText(0, "");
  return true;
}

void LinkTeacherPool(Model& model, int session) {
  Session* s = model.SessionAt(session);
  // Fillers have assignment -1 and unplaced sessions have startSlot -1; neither is linked.
  if (s == nullptr || s->startSlot == -1 || s->assignment < 0) return;
  if (s->teacher2 < AnyIndex || s->teacher < AnyIndex) return;
  // If an earlier session of the same assignment has the same chosen teacher, it only shares that
  // session's pool row. This keeps the teacher from being counted again for that assignment.
  for (int e = 0; e < session; ++e) {
    const Session* earlier = model.SessionAt(e);
    if (earlier != nullptr && earlier->chosenTeacher == s->chosenTeacher && earlier->assignment == s->assignment) {
      s->poolRow = earlier->poolRow;
      return;
    }
  }
  const Assignment* a = model.AssignmentAt(s->assignment);
  // Only assignments whose teacher code begins with '*' draw from a pool.
  if (a == nullptr || s->assignment >= model.AssignmentCount || a->PROF[0] != '*') return;
  const int g = FindEntity(model, EntityKind::Group, FieldText(a->GRUP), -1);
  const Entity* group = model.EntityAt(EntityKind::Group, g);
  if (group == nullptr) return;
  const std::string_view level = FieldText(group->NIVEL(), 5);
  const std::string_view course = FieldText(group->CURSO(), 3);
  const int pools = std::min({model.PoolCount, Model::PoolCapacity, static_cast<int>(model.TeacherPools.size())});
  for (int row = 0; row < pools; ++row) {
    TeacherPool& pool = model.TeacherPools[static_cast<std::size_t>(row)];
    // A row matches on subject, on the group's 5-character level and on its 3-character course.
    if (FieldText(pool.ASIG) != FieldText(a->ASIG) || FieldText(pool.NIVEL, 5) != level ||
        FieldText(pool.CURSO, 3) != course) {
      continue;
    }
    s->poolRow = row;
    // The first matching row is kept even when the teacher is not among its ten codes; the use
    // counter saturates at 255.
    for (int k = 0; k < 10; ++k) {
      const std::string_view code = FieldText(pool.PR[k]);
      if (!code.empty() && FindEntity(model, EntityKind::Teacher, code, -1) == s->chosenTeacher) {
        if (pool.used[k] < 255) ++pool.used[k];
        break;
      }
    }
    return;
  }
}

}  // namespace vestrado
