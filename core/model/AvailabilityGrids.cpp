/*
 * Builds week grids, one character per slot, that say when an assignment, group, teacher or room
 * may be scheduled, and counts those cells. Condition codes are painted onto a blank grid by
 * CodesIntoGrid, then merged into a target by MergeCodes, whose precedence decides which character
 * survives; ApplyCodes chains the two. AssignmentGrid and FilteredAssignmentGrid combine each
 * connected member's teacher, group and room grids and codes. SlotPermitCounts tallies permitted
 * and forbidden cells per half hour, and FreeCells counts the cells left usable after codes and
 * day-count conditions.
 */
#include "core/model/AvailabilityGrids.h"

#include <algorithm>

#include "core/base/FixedText.h"
#include "core/base/UserInterface.h"
#include "core/model/ConditionCodes.h"
#include "core/model/Lookups.h"
#include "core/model/Model.h"
#include "core/model/TextTools.h"

namespace vestrado {

namespace {

int WeekCells(const Model& model, std::size_t size) {
  // The model's slot count, limited to the buffer size and MaxSlots and never negative.
  return std::clamp(model.SlotCount(), 0, static_cast<int>(std::min<std::size_t>(size, MaxSlots)));
}

// Any character in neither set counts as neither permitted nor forbidden.
bool Permitted(char c) { return c == '.' || c == 'a' || c == 'd' || c == 'o' || c == 'p'; }
bool Forbidden(char c) { return c == 'x' || c == 'z'; }

bool ConnectedNumber(int ncon) { return ncon >= 0 && ncon < Model::ConnectionLimit; }

// The assignments whose grids make up the assignment's grid: itself, or every
// assignment of its connection.
std::vector<int> MembersOf(const Model& model, int assignment) {
  std::vector<int> members;
  const Assignment* a = model.AssignmentAt(assignment);
  if (a == nullptr) return members;
  // An unconnected assignment stands alone. A connected one yields every assignment sharing its
  // NCON, itself included, stopping at the first missing record.
  if (!ConnectedNumber(a->NCON)) {
    members.push_back(assignment);
    return members;
  }
  for (int i = 0; i < model.AssignmentCount; ++i) {
    const Assignment* b = model.AssignmentAt(i);
    if (b == nullptr) break;
    if (b->NCON == a->NCON) members.push_back(i);
  }
  return members;
}

const Entity* FoundEntity(const Model& model, EntityKind kind, const char* code, std::size_t size) {
  const int i = FindEntity(model, kind, FieldText(code, size), -1);
  return i >= 0 ? model.EntityAt(kind, i) : nullptr;
}

}  // namespace

GridBuffer BlankGrid() {
  GridBuffer grid;
  grid.fill('.');
  return grid;
}

void CodesIntoGrid(const Model& model, std::span<char> grid, std::string_view codes, int mode) {
  const int perDay = model.SlotsPerDay();
  for (const ConditionItem& item : ReadConditionItems(codes)) {
    if (!IsAvailabilityCode(item.kind)) continue;  // 'B', 'I', 'i' and damaged items
    // In ProhibitionMode the codes 'a', 'd' and 'o' are ignored, so only the other availability
    // codes are painted.
    if (mode == ProhibitionMode && (item.kind == 'a' || item.kind == 'd' || item.kind == 'o')) continue;
    int firstDay = 0;
    int lastDay = model.Days - 1;
    if (item.DayIsLetter()) {
      if (item.DayIndex() >= model.Days) continue;
      firstDay = lastDay = item.DayIndex();
    } else if (item.day != '@') {
      continue;  // a number of days is a distribution condition
    }
    // The range is half-open and clamped to the day, so From 2 and To 4 paint slots 2 and 3 of
    // each chosen day. Later items overwrite earlier ones.
    const int from = std::max(item.From(), 0);
    const int to = std::min(item.To(), perDay);
    for (int d = firstDay; d <= lastDay; ++d) {
      for (int h = from; h < to; ++h) {
        const std::size_t slot = static_cast<std::size_t>(d * perDay + h);
        if (slot < grid.size()) grid[slot] = item.kind;
      }
    }
  }
}

void MergeCodes(const Model& model, std::span<char> target, std::span<const char> source, int mode) {
  const int cells = std::min(WeekCells(model, target.size()), WeekCells(model, source.size()));
  for (int i = 0; i < cells; ++i) {
    const char s = source[static_cast<std::size_t>(i)];
    char& t = target[static_cast<std::size_t>(i)];
    // In ProhibitionMode the greater byte wins, and '.' < 'p' < 'x' < 'z'. A source 'x' replaces a
    // target 'p' but not a 'z'.
    if (mode == ProhibitionMode) {
      const bool family = s == '.' || s == 'p' || s == 'x' || s == 'z';
      if (family && static_cast<unsigned char>(s) > static_cast<unsigned char>(t)) t = s;
    } else if (s == 'a') {
      if (t == '.' || t == 'd') t = 'a';
    } else if (s == 'd') {
      if (t == 'a') t = 'd';
    } else if (s == 'o') {
      if (t == '.' || t == 'p' || t == 'a' || t == 'd') t = 'o';
    }
  }
}

void ApplyCodes(const Model& model, std::span<char> target, std::string_view codes, int mode) {
  // Painting onto a blank grid first makes the codes obey MergeCodes's precedence instead of
  // overwriting the target.
  GridBuffer grid = BlankGrid();
  CodesIntoGrid(model, grid, codes, mode);
  MergeCodes(model, target, grid, mode);
}

// The grid is not cleared; every member's entity grids and preference codes accumulate onto what
// the caller passed.
void AssignmentGrid(const Model& model, int assignment, std::span<char> grid, int mode) {
  for (int member : MembersOf(model, assignment)) {
    const Assignment& a = *model.AssignmentAt(member);
    const Entity* entities[] = {FoundEntity(model, EntityKind::Teacher, a.PROF, sizeof a.PROF),
                                FoundEntity(model, EntityKind::Group, a.GRUP, sizeof a.GRUP),
                                FoundEntity(model, EntityKind::Room, a.AULA, sizeof a.AULA)};
    for (const Entity* e : entities) {
      if (e == nullptr) continue;
      if (e->HasGrids()) MergeCodes(model, grid, e->grid, mode);
      ApplyCodes(model, grid, FieldText(e->PREF), mode);
    }
    ApplyCodes(model, grid, FieldText(a.PREF), mode);
  }
}

void FilteredAssignmentGrid(const Model& model, int assignment, std::string_view groupPattern,
                            std::string_view teacherPattern, std::string_view roomPattern,
                            std::span<char> grid, std::vector<bool>& covered) {
  std::fill(grid.begin(), grid.end(), '.');
  const Assignment* own = model.AssignmentAt(assignment);
  if (own == nullptr) return;
  const bool alone = !ConnectedNumber(own->NCON);
  // covered grows to AssignmentCount so any member index can be marked.
  if (covered.size() < static_cast<std::size_t>(model.AssignmentCount)) {
    covered.resize(static_cast<std::size_t>(model.AssignmentCount), false);
  }
  for (int member : MembersOf(model, assignment)) {
    const Assignment& a = *model.AssignmentAt(member);
    struct Found {
      const Entity* entity;
      std::string_view pattern;
    };
    const Found found[] = {{FoundEntity(model, EntityKind::Teacher, a.PROF, sizeof a.PROF), teacherPattern},
                           {FoundEntity(model, EntityKind::Group, a.GRUP, sizeof a.GRUP), groupPattern},
                           {FoundEntity(model, EntityKind::Room, a.AULA, sizeof a.AULA), roomPattern}};
    bool matches = true;
    for (const Found& f : found) {
      if (f.entity == nullptr) continue;
      if (f.entity->HasGrids()) MergeCodes(model, grid, f.entity->grid, ProhibitionMode);
      // A missing entity adds no codes and does not fail the match; every found entity must match
      // its pattern.
      if (!WildMatch(f.pattern, FieldText(f.entity->ABREV), false)) matches = false;
    }
    ApplyCodes(model, grid, FieldText(a.PREF), ProhibitionMode);
    // SlotPermitCounts skips covered members, so a connection's combined grid is not counted again
    // for its matching members.
    if (alone || matches) covered[static_cast<std::size_t>(member)] = true;
  }
}

void CountPermits(const Model& model, std::span<const char> grid, PermitCounts& counts) {
  // Four entries per hour: permitted and forbidden for the first half, then for the second.
  // Example: HoursPerDay 6, day 1, hour 3 gives at = 36, entries 36–39, read from slots d ×
  // SlotsPerDay + 6 and +7.
  const std::size_t needed = static_cast<std::size_t>(std::max(model.Days * model.HoursPerDay * 4, 0));
  if (counts.size() < needed) counts.resize(needed, 0);
  for (int d = 0; d < model.Days; ++d) {
    for (int h = 0; h < model.HoursPerDay; ++h) {
      const std::size_t slot = static_cast<std::size_t>(d * model.SlotsPerDay() + 2 * h);
      const std::size_t at = static_cast<std::size_t>((d * model.HoursPerDay + h) * 4);
      for (std::size_t half = 0; half < 2; ++half) {
        // A cell beyond the grid counts as '.', which is permitted.
        const char c = slot + half < grid.size() ? grid[slot + half] : '.';
        if (Permitted(c)) ++counts[at + 2 * half];
        if (Forbidden(c)) ++counts[at + 2 * half + 1];
      }
    }
  }
}

void SlotPermitCounts(const Model& model, UserInterface& ui, std::string_view subjectPattern,
                      std::string_view groupPattern, std::string_view teacherPattern,
                      std::string_view roomPattern, int kind, PermitCounts& counts) {
  BusyCursor busy(ui);
  ui.SetStatusText(0, ui.LangText("STrabajando", " - Trabajando . . ."));
  // Counts are reset on each call; a kind outside 0..3 leaves them all 0.
  counts.assign(static_cast<std::size_t>(std::max(model.Days * model.HoursPerDay * 4, 0)), 0);
  if (kind == 0) {
    std::vector<bool> covered(static_cast<std::size_t>(std::max(model.AssignmentCount, 0)), false);
    GridBuffer grid;
    for (int i = 0; i < model.AssignmentCount; ++i) {
      const Assignment* a = model.AssignmentAt(i);
      if (a == nullptr) break;
      if (covered[static_cast<std::size_t>(i)]) continue;
      // An assignment is counted only when all four patterns match its codes.
      if (!WildMatch(subjectPattern, FieldText(a->ASIG), false) ||
          !WildMatch(teacherPattern, FieldText(a->PROF), false) ||
          !WildMatch(groupPattern, FieldText(a->GRUP), false) ||
          !WildMatch(roomPattern, FieldText(a->AULA), false)) {
        continue;
      }
      FilteredAssignmentGrid(model, i, groupPattern, teacherPattern, roomPattern, grid, covered);
      CountPermits(model, grid, counts);
    }
  } else if (kind >= 1 && kind <= 3) {
    const EntityKind entityKind = kind == 1 ? EntityKind::Group : kind == 2 ? EntityKind::Teacher : EntityKind::Room;
    const std::string_view pattern = kind == 1 ? groupPattern : kind == 2 ? teacherPattern : roomPattern;
    const GridBuffer blank = BlankGrid();
    for (int i = 0; i < model.EntityCountOf(entityKind); ++i) {
      const Entity* e = model.EntityAt(entityKind, i);
      if (e == nullptr) break;
      if (!WildMatch(pattern, FieldText(e->ABREV), false)) continue;
      // An entity without grids is counted as a blank grid, so every cell is permitted.
      if (e->HasGrids()) {
        CountPermits(model, e->grid, counts);
      } else {
        CountPermits(model, blank, counts);
      }
    }
  }
  ui.SetStatusText(0, " ");
}

int FreeCells(const Model& model, std::span<const char> grid, std::string_view codes) {
  GridBuffer copy = BlankGrid();
  // Copies at most MaxSlots cells into a blank buffer; any cells the source lacks stay '.'.
  std::copy_n(grid.begin(), std::min<std::size_t>(grid.size(), MaxSlots), copy.begin());
  if (!codes.empty()) ApplyCodes(model, copy, codes, ProhibitionMode);
  const int cells = WeekCells(model, copy.size());
  int count = 0;
  for (int i = 0; i < cells; ++i) {
    if (Permitted(copy[static_cast<std::size_t>(i)])) ++count;
  }
  const int perDay = model.SlotsPerDay();
  for (const ConditionItem& item : ReadConditionItems(codes)) {
    // Items whose day is a number of days were skipped when painting. Here each removes (to -
    // from) cells for each of that many days, at most Days.
    if (!item.DayIsDigit() || !IsAvailabilityCode(item.kind)) continue;
    const int days = std::min(item.DayDigit(), model.Days);
    const int from = std::clamp(item.From(), 0, perDay);
    const int to = std::clamp(item.To(), 0, perDay);
    if (to <= from) continue;
    // Example: digit 2 with From 1 and To 3 gives kept 4, so count drops by 4. If one cell in
    // slots 1..2 on any day is forbidden, one is given back.
    const int kept = (to - from) * days;
    count -= kept;
    // Cells of the range that are prohibited anyway were not counted.
    int given = 0;
    for (int d = 0; d < model.Days && given < kept; ++d) {
      for (int h = from; h < to && given < kept; ++h) {
        if (Forbidden(copy[static_cast<std::size_t>(d * perDay + h)])) {
          ++given;
          ++count;
        }
      }
    }
  }
  return count;
}

}  // namespace vestrado
