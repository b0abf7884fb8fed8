/*
 * Scores every assignment and sorts model.Stack.NumerarOrder by that score. Numerar builds the
 * assignment keys, allocates the work tables, clears the pools' used marks and runs the checks
 * before generating. The checks fill the hour tables, load ratios and free cells that
 * AssignmentDifficulty reads. Then it computes the group weight factors, the difficulty of each
 * entry, and a Shell sort through CompareDifficulty and SwapDifficulty. Any failure releases
 * model.Stack and clears the status text.
 */
#include "core/model/Numerar.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "core/base/FixedText.h"
#include "core/base/UserInterface.h"
#include "core/model/AssignmentKeys.h"
#include "core/model/ChecksBeforeGenerating.h"
#include "core/model/ClassHours.h"
#include "core/model/Hours.h"
#include "core/model/Model.h"
#include "core/model/TextTools.h"

namespace vestrado {

namespace {

constexpr int ConnectionCountLimit = 100;

template <typename Vector>
bool Allocate(Vector& v, int count, UserInterface& ui, const char* place) {
  try {
    // std::max keeps a negative count from turning into a huge size_t; such a count gives an empty
    // table.
    v.assign(static_cast<std::size_t>(std::max(0, count)), typename Vector::value_type{});
    return true;
  } catch (const std::bad_alloc&) {
    ui.ShowOutOfMemory(place);
    return false;
  }
}

// Releases the arrays left from the previous run and allocates them again,
// all zero, in the order whose place texts the out-of-memory message names.
bool AllocateTables(Model& model, UserInterface& ui) {
  StackTables& t = model.Stack;
  t.Release();
  // The && chain stops at the first failed allocation, so only that place's message is shown;
  // Numerar then releases the partly built tables.
  return Allocate(t.RoomChoiceTable, model.RoomCount + 5, ui, "EN NUMERAR 6") &&
         Allocate(t.TeacherPupils, model.TeacherCount, ui, "EN NUMERAR 7") &&
         Allocate(t.TeacherHoursTable, model.TeacherCount, ui, "EN NUMERAR 8") &&
         Allocate(t.GroupHoursTable, model.GroupCount, ui, "EN NUMERAR 9") &&
         Allocate(t.RoomHoursTable, model.RoomCount, ui, "EN NUMERAR 10") &&
         Allocate(t.GroupWeightFactor, model.GroupCount, ui, "EN NUMERAR 11") &&
         Allocate(t.GroupLoadRatios, model.GroupCount + 5, ui, "EN NUMERAR 1") &&
         Allocate(t.TeacherLoadRatios, model.TeacherCount + 5, ui, "EN NUMERAR 2") &&
         Allocate(t.RoomLoadRatios, model.RoomCount + 5, ui, "EN NUMERAR 3") &&
         Allocate(t.ConnectionSizeTerms, Model::ConnectionLimit, ui, "EN NUMERAR 4") &&
         Allocate(t.NumerarOrder, model.AssignmentCount + 5, ui, "EN NUMERAR 5");
}

// The load ratio of an entity index from a key, or 0 when the index names
// no entity of the array (not found, a pattern, out of range).
float RatioAt(const std::vector<float>& ratios, std::int32_t index, int count) {
  // AnyIndex, NoneIndex and out-of-range key indices all weigh 0 here.
  if (index < 0 || index >= count || static_cast<std::size_t>(index) >= ratios.size()) return 0.0F;
  return ratios[static_cast<std::size_t>(index)];
}

float ConnectionTermAt(const std::vector<float>& terms, int number) {
  if (number < 0 || number >= Model::ConnectionLimit || static_cast<std::size_t>(number) >= terms.size()) {
    return 0.0F;
  }
  return terms[static_cast<std::size_t>(number)];
}

std::uint8_t WeightFactorByte(std::int64_t load) {
  // Clamps the load into one byte: 300 becomes 255 and -4 becomes 0.
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(load, 0, 255));
}

}  // namespace

std::string OrganisingText(const UserInterface& ui, int step) {
  return ui.LangText("SOrganizando", "-Un momento... organizando") + " " + std::to_string(step);
}

float ConnectionSizeTerm(const Model& model, int connection) {
  const Connection* c = model.ConnectionAt(connection);
  if (c == nullptr) return 0.0F;
  int count = 0;
  for (std::int32_t member : c->members) {
    // Counting stops at the -1 ending the list or at 100 members, whichever comes first.
    if (member == -1 || count >= ConnectionCountLimit) break;
    ++count;
  }
  return static_cast<float>(count);
}

float SessionShapeTerm(const Model& model, int assignment) {
  const AssignmentKey* key = model.AssignmentKeyAt(assignment);
  if (key == nullptr) return 0.0F;
  const int days = std::max(1, model.Days);
  // q adds a fraction for the number of patterns per day: 3 patterns over 5 days add 0.6.
  const float q = static_cast<float>(key->patternCount) / static_cast<float>(days);
  int longest = 0;
  for (int k = 0; k < 7; ++k) longest = std::max(longest, static_cast<int>(key->pattern[k]));
  // The longest of the first seven pattern entries dominates. Example: longest 2 with 5 days gives
  // 2 * 5 * 2 = 20, plus q.
  float term = static_cast<float>(longest * days * 2) + q;
  bool halfHour = false;
  // An odd entry anywhere in the fourteen counts as a half-hour session and multiplies the term by
  // 10.
  for (int k = 0; k < 14; ++k) halfHour = halfHour || (key->pattern[k] % 2) != 0;
  if (halfHour) term = term * 10.0F;
  // A parenthesised session of the connected pattern: its marks and elements
  // count, so that a group of two elements gives 5.
  int c = 0;
  for (int k = 0; k < 14; ++k) {
    const std::uint8_t e = key->connectedPattern[k];
    if (e == 0) break;
    if (e == '(') ++c;
    if (c != 0) ++c;
    if (e == ')') break;
  }
  // A group of two elements (c = 5) multiplies the term by 50.
  if (c != 0) term = term * static_cast<float>(10 * c);
  return term;
}

float AssignmentDifficulty(const Model& model, const DifficultyEntry& entry) {
  const Assignment* a = model.AssignmentAt(entry.assignment);
  const AssignmentKey* key = model.AssignmentKeyAt(entry.assignment);
  // Entries past AssignmentCount, or without an assignment or key, score 0.
  if (a == nullptr || key == nullptr || entry.assignment >= model.AssignmentCount) return 0.0F;
  const StackTables& t = model.Stack;

  float g = 0.0F;
  if (!FieldText(a->GRUP).empty()) g = RatioAt(t.GroupLoadRatios, key->group, model.GroupCount);

  // A teacher or room still to be chosen weighs 0.5; its key index is no
  // index of the ratio arrays.
  float teacher = 0.0F;
  const std::string_view prof = FieldText(a->PROF);
  if (key->teacher == AnyIndex) {
    teacher = 0.5F;
  } else if (!prof.empty() && prof.front() != '*') {
    teacher = RatioAt(t.TeacherLoadRatios, key->teacher, model.TeacherCount);
  }
  float room = 0.0F;
  const std::string_view aula = FieldText(a->AULA);
  if (key->room == AnyIndex) {
    room = 0.5F;
  } else if (!aula.empty() && aula.find('*') == std::string_view::npos) {
    room = RatioAt(t.RoomLoadRatios, key->room, model.RoomCount);
  }

  // Zero free cells counts as one, avoiding a division by zero.
  const int free = entry.freeCells == 0 ? 1 : entry.freeCells;
  const float ratio = static_cast<float>(HalfHoursOf(FieldText(a->NHORAS))) / static_cast<float>(free);
  float base = 0.0F;
  // The factors jump at the thresholds: a ratio of 0.8 gives 8, 1.0 gives 20, and 0.49 gives 0.98,
  // so assignments close to filling their free cells rank far harder.
  if (ratio >= 1.0F) {
    base = 20.0F * ratio;
  } else if (ratio >= 0.5F) {
    base = 10.0F * ratio;
  } else {
    base = 2.0F * ratio;
  }
  // Only numbers below NoneIndex count as connections; a flexible connection weighs twice its
  // member count.
  if (a->NCON < NoneIndex) base += ConnectionTermAt(t.ConnectionSizeTerms, a->NCON);
  if (a->NCONFLEX < NoneIndex) base += 2.0F * ConnectionTermAt(t.ConnectionSizeTerms, a->NCONFLEX);

  float difficulty = SessionShapeTerm(model, entry.assignment);
  difficulty += g;
  difficulty += teacher;
  difficulty += room;
  difficulty += base;
  return difficulty;
}

int CompareDifficulty(const Model& model, int i, int j) {
  const auto& order = model.Stack.NumerarOrder;
  const float a = order[static_cast<std::size_t>(i)].difficulty;
  const float b = order[static_cast<std::size_t>(j)].difficulty;
  // Equal scores give 0, so ties keep no defined relative order once sorted.
  if (a == b) return 0;
  return a > b ? 1 : -1;
}

void SwapDifficulty(Model& model, int i, int j) {
  auto& order = model.Stack.NumerarOrder;
  std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
}

bool Numerar(Model& model, UserInterface& ui, const GenerationChecks& checks) {
  // The keys must exist before the tables, because AssignmentDifficulty reads them through
  // AssignmentKeyAt.
  if (!AsignaClav(model, ui)) return false;
  ui.SetStatusText(0, OrganisingText(ui, 1));
  BusyCursor busy(ui);

  if (!AllocateTables(model, ui)) {
    model.Stack.Release();
    ui.SetStatusText(0, "");
    return false;
  }
  const int pools = std::min(model.PoolCount, Model::PoolCapacity);
  for (int p = 0; p < pools && static_cast<std::size_t>(p) < model.TeacherPools.size(); ++p) {
    // Clears the pools' used marks left from any earlier run, before the checks run.
    std::memset(model.TeacherPools[static_cast<std::size_t>(p)].used, 0,
                sizeof model.TeacherPools[static_cast<std::size_t>(p)].used);
  }

  // The checks run after the allocation because they fill the tables read below.
  if (!CheckBeforeGenerating(model, ui, checks)) {
    model.Stack.Release();
    ui.SetStatusText(0, "");
    return false;
  }
  ui.SetStatusText(0, OrganisingText(ui, 2));

  StackTables& t = model.Stack;
  for (int g = 0; g < model.GroupCount; ++g) {
    const auto at = static_cast<std::size_t>(g);
    t.GroupWeightFactor[at] = WeightFactorByte(GroupWeightedLoad(model, g, t.GroupHoursTable[at]));
  }
  // Limited to the table size, so a short NumerarOrder never gets written past its end.
  const int count = std::min(model.AssignmentCount, static_cast<int>(t.NumerarOrder.size()));
  for (int a = 0; a < count; ++a) {
    DifficultyEntry& entry = t.NumerarOrder[static_cast<std::size_t>(a)];
    entry.difficulty = AssignmentDifficulty(model, entry);
  }
  // CompareDifficulty returns 1 for the harder entry, so the easiest entry sorts first.
  ShellSort(
      count, [&model](int i, int j) { return CompareDifficulty(model, i, j); },
      [&model](int i, int j) { SwapDifficulty(model, i, j); });
  t.ReleaseOrderTerms();
  return true;
}

}  // namespace vestrado
