// The warning phase of the checks before generating: findings the user may
// inspect or pass over.

#include <algorithm>
#include <array>
#include <cstdio>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/model/AvailabilityGrids.h"
#include "core/model/ChecksBeforeGenerating.h"
#include "core/model/Hours.h"
#include "core/model/Model.h"

namespace vestrado {

namespace {

// The same text is given both as the language fallback and as the pattern SafeFormat receives
// beside the translated text: %s takes the readable hour text, %d the 1-based assignment number.
constexpr const char* kNoCabeSes = "No cabe la sesi\xF3n de %s horas de la asig. n\xBA %d";
// The hours of a group that few of its assignments may use, one line for
// each count: "Grupo 1A: ninguna asignatura puede ir el martes a 5\xAA hora".
constexpr const char* kNAsigPermit = "Grupo %s: ninguna asignatura puede ir %s.";
// Index 1 of the kFew table: one permitted assignment.
constexpr const char* kNAsigPermit1 = "Grupo %s: solo una asignatura puede ir %s.";
// Index 2 of the kFew table: two permitted assignments.
constexpr const char* kNAsigPermit2 = "Grupo %s: solo dos asignaturas pueden ir %s.";
// First %s is the lowered day name, second the enumeration of hour ordinals.
constexpr const char* kDayHours = "el %s a %s hora";

// Out-of-range reads give T{}, so a missing entry reads as zero hours or zero free cells; at the
// fit check, zero free cells raises a warning.
template <typename T>
T TableAt(const std::vector<T>& table, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return T{};
  return table[static_cast<std::size_t>(index)];
}

// The entity's grid, or a free one for an entity without grids.
GridBuffer GridOf(const Entity& e) {
  // Copies at most the shorter of the two lengths; cells beyond the entity's grid stay free. The
  // result is a copy, so the checks never alter the entity.
  GridBuffer grid = BlankGrid();
  if (e.HasGrids()) {
    const std::size_t n = std::min(grid.size(), e.grid.size());
    std::copy_n(e.grid.begin(), static_cast<std::ptrdiff_t>(n), grid.begin());
  }
  return grid;
}

// Room, and any value outside the enumeration, selects the room table.
std::vector<float>& RatiosOf(StackTables& t, EntityKind kind) {
  switch (kind) {
    case EntityKind::Group: return t.GroupLoadRatios;
    case EntityKind::Teacher: return t.TeacherLoadRatios;
    case EntityKind::Room: break;
  }
  return t.RoomLoadRatios;
}

const std::vector<std::int32_t>& HoursOf(const StackTables& t, EntityKind kind) {
  switch (kind) {
    case EntityKind::Group: return t.GroupHoursTable;
    case EntityKind::Teacher: return t.TeacherHoursTable;
    case EntityKind::Room: break;
  }
  return t.RoomHoursTable;
}

// The warning text of an entity with fewer free cells than class hours.
std::string FewCellsText(const UserInterface& ui, EntityKind kind) {
  switch (kind) {
    case EntityKind::Group:
      return ui.LangText("SHueHorGrup", "N\xBA de huecos menor que n\xBA de horas de clase en grupo: ");
    case EntityKind::Teacher:
      return ui.LangText("SHueHorProf", "N\xBA de huecos menor que n\xBA de horas de clase en prof: ");
    case EntityKind::Room: break;
  }
  return ui.LangText("SHueHorAula", "N\xBA de huecos menor que n\xBA de horas de clase en aula: ");
}

const char* TableName(EntityKind kind) {
  switch (kind) {
    case EntityKind::Group: return "GRUPOS";
    case EntityKind::Teacher: return "PROFES";
    case EntityKind::Room: break;
  }
  return "AULAS";
}

// Class hours against the free cells of every group, teacher and room; the
// load ratios of the difficulty order on the way.
void HoursAgainstFreeCells(Model& model, UserInterface& ui, ErrorSink& errors) {
  // Cells and hours are both half-hours. Example: 50 class half-hours against 40 free cells stores
  // ratio 1.25 and writes a warning row. With 0 free cells no ratio is stored, but the row is
  // still written.
  for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
    std::vector<float>& ratios = RatiosOf(model.Stack, kind);
    for (int i = 0; i < model.EntityCountOf(kind); ++i) {
      const Entity* e = model.EntityAt(kind, i);
      // A null entity ends the loop for this kind only; the next kind still runs.
      if (e == nullptr) break;
      const float hours = static_cast<float>(TableAt(HoursOf(model.Stack, kind), i));
      const float free = static_cast<float>(FreeCells(model, GridOf(*e), FieldText(e->PREF)));
      if (free > 0.0F && static_cast<std::size_t>(i) < ratios.size()) ratios[static_cast<std::size_t>(i)] = hours / free;
      if (free <= 0.0F || hours > free) {
        AddErrorRow(model, errors, FewCellsText(ui, kind) + " " + std::string(FieldText(e->ABREV)), TableName(kind),
                    i, -1);
      }
    }
  }
}

// Days of the grid with at least one usable cell (a code below 'x').
int FreeDays(const Model& model, std::span<const char> grid) {
  // Codes '.', 'a', 'd', 'o' and 'p' sort below 'x' and count as usable; 'x' and 'z' do not. Each
  // day counts once, at its first usable cell.
  int days = 0;
  for (int d = 0; d < model.Days; ++d) {
    for (int h = 0; h < model.SlotsPerDay(); ++h) {
      if (grid[static_cast<std::size_t>(d * model.SlotsPerDay() + h)] < 'x') {
        ++days;
        break;
      }
    }
  }
  return days;
}

// True when some day has length consecutive usable cells.
bool SomeDayFits(const Model& model, std::span<const char> grid, int length) {
  // The run restarts at each blocked cell and at the start of every day, so a session never spans
  // two days. Example with length 3: cells ". . x . . ." give runs 1, 2, 0, 1, 2, 3, which returns
  // true.
  for (int d = 0; d < model.Days; ++d) {
    int run = 0;
    for (int h = 0; h < model.SlotsPerDay(); ++h) {
      run = grid[static_cast<std::size_t>(d * model.SlotsPerDay() + h)] < 'x' ? run + 1 : 0;
      if (run >= length) return true;
    }
  }
  return false;
}

// Reads freeCells from NumerarOrder, so FillOrderTables must have run first. The cell check
// compares against NHORAS in half-hours. The day check skips TIPO 'B' and 'G'. The session check
// looks for the longest pattern element on one day.
void AssignmentFit(Model& model, UserInterface& ui, ErrorSink& errors) {
  for (int i = 0; i < model.AssignmentCount; ++i) {
    const Assignment* a = model.AssignmentAt(i);
    const AssignmentKey* key = model.AssignmentKeyAt(i);
    // A null assignment ends the loop; a null key only skips the day and session checks for that
    // assignment.
    if (a == nullptr) break;
    GridBuffer grid = BlankGrid();
    AssignmentGrid(model, i, grid, ProhibitionMode);
    const std::string n = std::to_string(i + 1);
    const int free = TableAt(model.Stack.NumerarOrder, i).freeCells;
    if (free <= 0 || free < HalfHoursOf(FieldText(a->NHORAS))) {
      AddErrorRow(model, errors,
                  ui.LangText("SNumHueInsuf", "N\xBA de huecos insuficiente para asig. n\xBA ") + " " + n, "ASIG",
                  i, -1);
    }
    if (key == nullptr) continue;
    // More pattern days than free days means some session has no day left to go on.
    if (a->TIPO != 'B' && a->TIPO != 'G' && key->patternCount > FreeDays(model, grid)) {
      AddErrorRow(model, errors,
                  ui.LangText("SNumDiasInsuf", "N\xBA de dias libres insuf. para las sesiones de asig n\xBA ") +
                      " " + n,
                  "ASIG", i, -1);
    }
    // Starting at 1 leaves single-cell sessions out of the fit check, since any usable cell holds
    // them.
    int longest = 1;
    // Only the first min(Days, 15) entries of the 15-element pattern are read; each value is taken
    // as a length in cells.
    for (int k = 0; k < std::min(model.Days, 15); ++k) longest = std::max(longest, static_cast<int>(key->pattern[k]));
    if (longest > 1 && !SomeDayFits(model, grid, longest)) {
      const std::string hours = ReadableHourText(longest);
      AddErrorRow(model, errors,
                  SafeFormat(ui.LangText("SNoCabeSes", kNoCabeSes), kNoCabeSes,
                             {hours, static_cast<long long>(i + 1)}),
                  "ASIG", i, -1);
    }
  }
}

using CountTables = std::array<PermitCounts, 3>;

std::string LowerText(std::string text) {
  for (char& c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Lowers ASCII capitals and the Latin-1 capital letters 0xC0 to 0xDE by adding 0x20. It skips
    // 0xD7, the Latin-1 multiplication sign, so day names fit mid-sentence.
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) c = static_cast<char>(u + 0x20);
  }
  return text;
}

// "a, b y c".
std::string Enumeration(const UserInterface& ui, const std::vector<std::string>& items) {
  // The conjunction comes from the language file. Examples: {} gives "", {"a"} gives "a",
  // {"a","b"} gives "a y b", and {"a","b","c"} gives "a, b y c".
  const std::string conjunction = ui.LangText("SConjuncionY", "y");
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0 && i + 1 == items.size()) {
      text += ' ';
      text += conjunction;
      text += ' ';
    } else if (i > 0) {
      text += ", ";
    }
    text += items[i];
  }
  return text;
}

// "el lunes a 1\xAA y 2\xAA hora y el martes a 5\xAA hora" for the hours (day
// and hour of the day, in order) that a finding holds for.
std::string DayHoursText(const UserInterface& ui, const std::array<std::string, 7>& dayNames,
                         const std::vector<std::pair<int, int>>& hours) {
  // Groups runs of pairs that share a day, so it needs the pairs ordered by day, as GroupPermits
  // builds them; a day that appears twice apart would be listed twice.
  std::vector<std::string> days;
  for (std::size_t i = 0; i < hours.size();) {
    const int day = hours[i].first;
    std::vector<std::string> ordinals;
    // Hours are shown 1-based, as an ordinal.
    for (; i < hours.size() && hours[i].first == day; ++i) ordinals.push_back(std::to_string(hours[i].second + 1) + "\xAA");
    days.push_back(SafeFormat(ui.LangText("SDiaHoras", kDayHours), kDayHours,
                              {LowerText(dayNames[static_cast<std::size_t>(day % 7)]), Enumeration(ui, ordinals)}));
  }
  return Enumeration(ui, days);
}

// Group g: the hours whose first half-hour some assignment may use.
void GroupPermits(Model& model, UserInterface& ui, ErrorSink& errors, PermitCounts& counts,
                  const std::array<std::string, 7>& dayNames) {
  for (int g = 0; g < model.GroupCount; ++g) {
    const Entity& e = model.Groups[static_cast<std::size_t>(g)];
    const std::string code(FieldText(e.ABREV));
    // Kind 0 counts the group's assignments; SlotPermitCounts resizes and clears counts before
    // filling it.
    SlotPermitCounts(model, ui, "*", code, "*", "*", 0, counts);
    const GridBuffer grid = GridOf(e);
    int permitted = 0;
    // The hours with none, one and two permitted assignments.
    std::array<std::vector<std::pair<int, int>>, 3> few;
    for (int d = 0; d < model.Days; ++d) {
      for (int hour = 0; hour < model.HoursPerDay; ++hour) {
        // Only the first half-hour of each hour is read: permitted at at, forbidden at at + 1.
        const std::size_t at = static_cast<std::size_t>((d * model.HoursPerDay + hour) * 4);
        const int p = counts[at];
        const int f = counts[at + 1];
        const int h = hour * 2;
        // Every hour with one or more permitted assignments adds two half-hours, so permitted is
        // comparable with GroupHoursTable. Example: 30 such hours give 60.
        if (p >= 1) permitted += 2;
        // Listed only when the group's own grid allows the hour, fewer than three assignments may
        // go there and at least one is barred. Example: p = 1 and f = 4 goes to the "only one"
        // list.
        if (grid[static_cast<std::size_t>(d * model.SlotsPerDay() + h)] < 'x' && p < 3 && f >= 1) {
          few[static_cast<std::size_t>(p)].emplace_back(d, hour);
        }
      }
    }
    static constexpr std::pair<const char*, const char*> kFew[] = {
        {"SNAsigPermit", kNAsigPermit}, {"SNAsigPermit1", kNAsigPermit1}, {"SNAsigPermit2", kNAsigPermit2}};
    for (std::size_t p = 0; p < few.size(); ++p) {
      if (few[p].empty()) continue;
      const auto [key, fallback] = kFew[p];
      AddErrorRow(model, errors,
                  SafeFormat(ui.LangText(key, fallback), fallback, {code, DayHoursText(ui, dayNames, few[p])}),
                  "GRUPOS", g, -1);
    }
    // Class half-hours beyond the half-hours some assignment may use cannot all be placed.
    if (TableAt(model.Stack.GroupHoursTable, g) > permitted) {
      AddErrorRow(model, errors,
                  ui.LangText("SNHorClaMayorGrup", "N\xBA de h. de clase mayor que n\xBA de h. permit. en grupo ") +
                      " " + code,
                  "GRUPOS", g, -1);
    }
  }
}

// Teachers and rooms: every hour that some assignment of theirs reaches,
// permitted or not.
void EntityPermits(Model& model, UserInterface& ui, ErrorSink& errors, PermitCounts& counts, EntityKind kind) {
  // Teachers with no counts at all are skipped, since no assignment reaches them. Rooms are always
  // checked, so a room with class hours but no reaching assignment is reported.
  const bool teachers = kind == EntityKind::Teacher;
  for (int i = 0; i < model.EntityCountOf(kind); ++i) {
    const Entity* e = model.EntityAt(kind, i);
    if (e == nullptr) break;
    const std::string code(FieldText(e->ABREV));
    if (teachers) {
      SlotPermitCounts(model, ui, "*", "*", code, "*", 0, counts);
      if (std::all_of(counts.begin(), counts.end(), [](std::int32_t v) { return v == 0; })) continue;
    } else {
      SlotPermitCounts(model, ui, "*", "*", "*", code, 0, counts);
    }
    int reachable = 0;
    for (int hour = 0; hour < model.Days * model.HoursPerDay; ++hour) {
      const std::size_t at = static_cast<std::size_t>(hour * 4);
      // An hour is reachable when some assignment is counted on its first half-hour, permitted or
      // forbidden; it adds two half-hours.
      if (counts[at] + counts[at + 1] >= 1) reachable += 2;
    }
    if (TableAt(HoursOf(model.Stack, kind), i) > reachable) {
      const std::string text =
          teachers ? ui.LangText("SNHorClaMayorProf", "N\xBA de h. de clase mayor que n\xBA de h. permit. en prof. ")
                   : ui.LangText("SNHorClaMayorAula", "N\xBA de h. de clase mayor que n\xBA de h. permit. en aula ");
      AddErrorRow(model, errors, text + " " + code, TableName(kind), i, -1);
    }
  }
}

bool AllocateCountTables(const Model& model, UserInterface& ui, CountTables& tables) {
  static constexpr const char* places[] = {"EN PRUEBAS 1", "EN PRUEBAS 2", "EN PRUEBAS 3"};
  // Days x HoursPerDay x 4 zeros per table; std::max keeps a negative product from becoming a huge
  // size.
  const std::size_t size = static_cast<std::size_t>(std::max(0, model.Days * model.HoursPerDay * 4));
  for (std::size_t k = 0; k < tables.size(); ++k) {
    try {
      tables[k].assign(size, 0);
    } catch (const std::bad_alloc&) {
      // The place text names which of the three tables failed.
      ui.ShowOutOfMemory(places[k]);
      return false;
    }
  }
  return true;
}

}  // namespace

bool RunGenerationWarnings(Model& model, UserInterface& ui, ErrorSink& errors) {
  ui.SetStatusText(0, ui.LangText("STrabajando", " - Trabajando . . ."));
  BusyCursor busy(ui);
  // The header row has line -1, so it raises nothing.
  AddErrorRow(model, errors, ui.LangText("SADVERTENCIAS", "ADVERTENCIAS"), "", -1, -1);
  // Clears whatever the data checks left, so ErrorsPresent afterwards reflects only warning rows.
  model.ErrorsPresent = false;

  // Reads the hour tables and NumerarOrder that CheckBeforeGenerating filled, so this phase must
  // follow FillOrderTables.
  HoursAgainstFreeCells(model, ui, errors);
  AssignmentFit(model, ui, errors);

  CountTables counts;
  // On failure the rows of the first two checks are already written.
  if (!AllocateCountTables(model, ui, counts)) return false;
  const std::array<std::string, 7> dayNames = CheckDayNames(ui);
  GroupPermits(model, ui, errors, counts[0], dayNames);
  EntityPermits(model, ui, errors, counts[1], EntityKind::Teacher);
  EntityPermits(model, ui, errors, counts[2], EntityKind::Room);
  return true;
}

}  // namespace vestrado
