/*
 * Turns a combination into display rows. For each move it walks the ring from the moved session
 * along next. It emits one row for each assigned first part, with its codes, duration, assignment
 * type and connection. Each row also gets the move's origin and destination as day-and-hour text.
 */
#include "gui/generation/CombinationRows.h"

#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"
#include "core/model/Hours.h"
#include "core/model/Placement.h"

namespace vestrado {
namespace {

std::string EntityCode(const Model& model, EntityKind kind, std::initializer_list<int> candidates) {
  for (int index : candidates) {
    // Only the first candidate that is an entity index is looked up; a missing entity gives an
    // empty code without trying the rest.
    if (!IsEntityIndex(index)) continue;
    const Entity* e = model.EntityAt(kind, index);
    return e == nullptr ? std::string() : std::string(FieldText(e->ABREV));
  }
  return {};
}

}  // namespace

std::string SlotDayHourText(const Model& model, int slot, const std::array<std::string, 7>& dayNames) {
  const int perDay = model.SlotsPerDay();
  if (slot < 0 || perDay <= 0) return {};
  const int day = slot / perDay;
  // A day past the seventh keeps the hour but has no name.
  const std::string name = day < 7 ? dayNames[static_cast<std::size_t>(day)] : std::string();
  return name + "(" + ReadableHourText(slot % perDay + 2) + ")";
}

std::vector<CombinationRow> CombinationRows(const Model& model, const PlacementCombination& combination,
                                            const std::array<std::string, 7>& dayNames) {
  std::vector<CombinationRow> rows;
  // HalfHourMode 0 gives a unit of 2; mode 1 gives a unit of 1.
  const int unit = 2 - model.HalfHourMode;
  const int moves = std::min<int>(combination.moveCount, PlacementCombination::MoveCapacity);
  for (int m = 0; m < moves; ++m) {
    const PlacementMove& move = combination.moves[static_cast<std::size_t>(m)];
    if (move.session < 0 || model.SessionAt(move.session) == nullptr) continue;
    // A malformed ring cannot hold the walk longer than the session array.
    int member = move.session;
    for (int guard = 0; guard <= model.LastSession; ++guard) {
      const Session* s = model.SessionAt(member);
      if (s == nullptr) break;
      if (s->assignment != -1 && s->part == 0) {
        CombinationRow row;
        // Rows are numbered across all moves, right-aligned in three characters.
        row[0] = SafeFormat("%3d", "%3d", {static_cast<long long>(rows.size() + 1)});
        if (s->subject >= 0 && s->subject < model.SubjectNameCount) {
          row[1] = std::string(FieldText(model.SubjectNames[static_cast<std::size_t>(s->subject)].ABREV));
        }
        row[2] = EntityCode(model, EntityKind::Group, {EffectiveGroup(*s)});
        row[3] = EntityCode(model, EntityKind::Teacher, {EffectiveTeacher(*s)});
        row[4] = EntityCode(model, EntityKind::Room, {EffectiveRoom(*s)});
        // A session no longer than the unit shows its remaining parts times the unit: unit 2,
        // count 3, part 0 gives 6.
        const int length = s->length > unit ? s->length : (s->count - s->part) * unit;
        if (length != 0) row[5] = ReadableHourText(length);
        if (const Assignment* a = model.AssignmentAt(s->assignment); a != nullptr) {
          if (a->TIPO != 0) row[6] = std::string(1, a->TIPO);
          if (a->NCON != NoneIndex) row[7] = std::to_string(a->NCON);
        }
        row[8] = SlotDayHourText(model, move.oldSlot, dayNames);
        row[9] = SlotDayHourText(model, move.newSlot, dayNames);
        rows.push_back(std::move(row));
      }
      member = s->next;
      // The walk ends on a null session or when it returns to the moved session.
      if (member == move.session) break;
    }
  }
  return rows;
}

}  // namespace vestrado
