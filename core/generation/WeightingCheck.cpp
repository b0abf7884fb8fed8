/*
 * Checks whether a session's subject weight fits its group's day. The day's summed weights plus
 * the member's must stay within the group's weight factor times the day's open cells, and heavy
 * and light subjects must then sit where the placement setting allows.
 */
#include <cstddef>

#include "core/generation/ConditionChecks.h"
#include "core/generation/SessionGeometry.h"

namespace vestrado {

namespace {

int WeightOf(const Model& model, int subject) {
  if (subject < 0 || subject >= model.SubjectNameCount || static_cast<std::size_t>(subject) >= model.SubjectNames.size()) {
    return 0;
  }
  return model.SubjectNames[static_cast<std::size_t>(subject)].POND;
}

// The weight of the subject of the session in a cell; -1 when the cell is free.
int CellWeight(const Model& model, const std::int32_t* cells, int cell) {
  if (cells == nullptr || cells[cell] < 0) return -1;
  const Session* s = model.SessionAt(cells[cell]);
  return s != nullptr ? WeightOf(model, s->subject) : -1;
}

bool PositionRule(char rule, int w, int h, int perDay, int threshold) {
  switch (rule) {
    case 'P':
      // Weights above 3 are heavy, weights below 3 are light, and exactly 3 always passes: with
      // perDay 10 and threshold 6, 'P' refuses a heavy subject at h 7 and a light one at h 5.
      return !((w > 3 && h > threshold) || (w < 3 && h < threshold));
    case 'F':
      return !((w > 3 && h < perDay - threshold) || (w < 3 && h > perDay - threshold));
    default:
      return true;
  }
}

}  // namespace

bool WeightingCheck(const Model& model, const GenerationSettings& settings, int member, int startSlot, int level) {
  if (level == 0) return true;
  const Session* p = model.SessionAt(member);
  if (p == nullptr || !IsEntityIndex(p->group)) return true;
  if (static_cast<std::size_t>(p->group) >= model.Stack.GroupWeightFactor.size()) return true;  // not computed
  const int factor = model.Stack.GroupWeightFactor[static_cast<std::size_t>(p->group)];
  if (factor == 2) return true;

  const int perDay = model.SlotsPerDay();
  const int slot = CheckSlot(model, *p, startSlot);
  if (perDay <= 0 || slot < 0 || slot >= model.SlotCount()) return true;
  const int d = slot / perDay;
  const int h = slot % perDay;
  const int w = WeightOf(model, p->subject);
  const int span = MemberSpan(model, *p);

  const std::int32_t* cells = OccupancyCells(model, EntityKind::Group, p->group);
  const char* grid = GridCells(model, EntityKind::Group, p->group);
  int load = 0;
  int open = 0;
  for (int cell = d * perDay; cell < (d + 1) * perDay; ++cell) {
    const int cw = CellWeight(model, cells, cell);
    if (cw > 0) load += cw;
    if (grid == nullptr || grid[cell] < 'x') ++open;
  }
  // With factor 3 and 8 open cells the day holds 24; a load of 18 plus a member of weight 4 over 2
  // cells makes 26, so it is refused.
  if (factor * open < w * span + load) return false;

  int threshold = factor * perDay / 5;
  // A threshold of 0, which factor times perDay under 5 gives, falls back to half the day.
  if (threshold == 0) threshold = perDay / 2;
  if (settings.HighWeightPlacement == 'A') {
    // The sessions just before the member and just after its span.
    const int before = h > 0 ? CellWeight(model, cells, d * perDay + h - 1) : -1;
    const int after = h + span < perDay ? CellWeight(model, cells, d * perDay + h + span) : -1;
    for (int nw : {before, after}) {
      if (nw < 0) continue;
      // Two heavy or two light neighbours refuse the slot; free cells and the edges of the day are
      // skipped.
      if ((w > 3 && nw > 3) || (w < 3 && nw < 3)) return false;
    }
    return true;
  }
  return PositionRule(settings.HighWeightPlacement, w, h, perDay, threshold);
}

}  // namespace vestrado
