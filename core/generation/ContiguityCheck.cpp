#include <cstddef>

#include "core/generation/ConditionChecks.h"
#include "core/generation/DayBreaks.h"
#include "core/generation/SessionGeometry.h"

namespace vestrado {

namespace {

// Occupied half-hours of one block of a day, with the member's cells counted
// as occupied when it stands in that day.
struct BlockScan {
  int first = -1;
  int last = -1;
  int count = 0;
  int memberCells = 0;

  void Take(int h, bool member) {
    if (first < 0) first = h;
    last = h;
    ++count;
    if (member) ++memberCells;
  }
  int Gaps() const { return first < 0 ? 0 : last - first + 1 - count; }
};

struct DayGaps {
  int gaps = 0;
  bool alone = false;  // the member stands alone in one of the blocks
};

// Gaps of one day of the teacher's occupancy; with withMember the member's
// cells [from, to) of the day count as occupied.
DayGaps ScanDay(const Model& model, const DayBreaks& breaks, const std::int32_t* cells, int day, bool withMember,
                int from, int to) {
  const int perDay = model.SlotsPerDay();
  DayGaps result;
  BlockScan block;
  for (int h = 0; h < perDay; ++h) {
    if (h > 0 && breaks.StartsBlock(h)) {
      if (block.memberCells > 0 && block.count == block.memberCells) result.alone = true;
      result.gaps += block.Gaps();
      block = BlockScan{};
    }
    const bool member = withMember && h >= from && h < to;
    if (member || cells[day * perDay + h] >= 0) block.Take(h, member);
  }
  if (block.memberCells > 0 && block.count == block.memberCells) result.alone = true;
  result.gaps += block.Gaps();
  return result;
}

// Whether the member of an odd span completes an hour of its group: it
// follows a session that ends on the half hour, or precedes one that starts
// on it.
bool CompletesHour(const Model& model, const std::int32_t* group, int d, int h, int span) {
  if (group == nullptr) return false;
  const int perDay = model.SlotsPerDay();
  const int base = d * perDay;
  if (h % 2 != 0 && h >= 1 && group[base + h - 1] >= 0 && group[base + h] < 0) return true;
  const int end = h + span;
  return end % 2 != 0 && end < perDay && group[base + end] >= 0 && group[base + end - 1] < 0;
}

}  // namespace

bool ContiguityCheck(const Model& model, const GenerationSettings& settings, int member, int startSlot, int level) {
  if (level == 0) return true;
  const Session* p = model.SessionAt(member);
  const int perDay = model.SlotsPerDay();
  if (p == nullptr || perDay <= 0) return true;
  const int slot = CheckSlot(model, *p, startSlot);
  if (slot < 0 || slot >= model.SlotCount()) return true;
  const int d = slot / perDay;
  const int h = slot % perDay;
  const int span = MemberSpan(model, *p);
  const int teacher = EffectiveTeacher(*p);
  const std::int32_t* t = OccupancyCells(model, EntityKind::Teacher, teacher);
  if (t == nullptr) return true;
  const DayBreaks breaks(model);

  const DayGaps before = ScanDay(model, breaks, t, d, false, 0, 0);
  int busy = 0;
  int weekBusy = 0;
  for (int cell = 0; cell < model.SlotCount(); ++cell) {
    if (t[cell] < 0) continue;
    ++weekBusy;
    if (cell / perDay == d) ++busy;
  }
  if (busy == 0) return true;

  int gapsAfter = 0;
  int compare = before.gaps;
  for (int day = 0; day < model.Days; ++day) {
    const DayGaps after = ScanDay(model, breaks, t, day, day == d, h, h + span);
    if (day == d && after.alone) return false;
    gapsAfter += after.gaps;
    if (day != d) compare += after.gaps;
  }
  const int total = weekBusy + span;

  if (level == ContiguityNoGap && gapsAfter > 0) return false;
  bool result = true;
  if (IsEntityIndex(teacher) && static_cast<std::size_t>(teacher) < model.Stack.TeacherHoursTable.size() &&
      model.Stack.TeacherHoursTable[static_cast<std::size_t>(teacher)] - total <
          (settings.ContigMax - level) * 4 + gapsAfter) {
    result = false;
  }
  if (level == 2 && gapsAfter < compare) result = true;
  if (level == 1 && gapsAfter <= compare) result = true;

  if (span % 2 != 0 && IsEntityIndex(p->group)) {
    const std::int32_t* g = OccupancyCells(model, EntityKind::Group, EffectiveGroup(*p));
    result = CompletesHour(model, g, d, h, span);
  }
  return result;
}

}  // namespace vestrado
