// The cell checks of a placement: prohibited and unwanted cells of the
// group, teacher, room and subject over the session's stretch, and the
// distribution conditions of its group, teacher and room.
#include <span>
#include <string_view>

#include "core/base/FixedText.h"
#include "core/editing/PlacementChecks.h"
#include "core/generation/SessionGeometry.h"
#include "core/model/AvailabilityGrids.h"
#include "core/model/DistributionConditions.h"
#include "core/model/Lookups.h"
#include "core/model/Placement.h"

namespace vestrado {
namespace {

// Codes compare as signed characters: bytes above 127 are neither.
bool Prohibited(char code) { return static_cast<signed char>(code) >= 'x'; }
bool Unwanted(char code) { return code == 'p'; }

// One entity's grid with its own condition codes written in, and what the
// distribution test needs.
struct EntityCells {
  bool present = false;
  GridBuffer grid{};
  std::span<const std::int32_t> occupancy;
  std::string_view codes;
};

EntityCells CellsOf(const Model& model, EntityKind kind, int index) {
  EntityCells cells;
  const Entity* e = IsEntityIndex(index) && index < model.EntityCountOf(kind) ? model.EntityAt(kind, index) : nullptr;
  if (e == nullptr) return cells;
  cells.present = true;
  cells.grid = BlankGrid();
  if (e->grid.size() >= static_cast<std::size_t>(model.SlotCount())) {
    std::copy(e->grid.begin(), e->grid.begin() + model.SlotCount(), cells.grid.begin());
  }
  cells.codes = FieldText(e->PREF);
  CodesIntoGrid(model, cells.grid, cells.codes, OrderingMode);
  if (e->occupancy.size() >= static_cast<std::size_t>(model.SlotCount())) {
    cells.occupancy = std::span<const std::int32_t>(e->occupancy.data(), static_cast<std::size_t>(model.SlotCount()));
  }
  return cells;
}

// The three passes over [start, start + stretch) for the entities (group,
// teacher, room) and the subject grid (absent for a free text).
int CheckCells(const Model& model, const EntityCells (&entities)[3], const GridBuffer* subject, int start,
               int stretch, bool distribution) {
  const int end = std::min(start + stretch, model.SlotCount());
  const auto at = [](int p) { return static_cast<std::size_t>(p); };
  for (int p = start; p < end; ++p) {
    if (entities[0].present && Prohibited(entities[0].grid[at(p)])) return CellProhibitedGroup;
    if (entities[1].present && Prohibited(entities[1].grid[at(p)])) return CellProhibitedTeacher;
    if (entities[2].present && Prohibited(entities[2].grid[at(p)])) return CellProhibitedRoom;
    if (subject != nullptr && Prohibited((*subject)[at(p)])) return CellProhibitedSubject;
  }
  if (distribution) {
    constexpr int codes[] = {CellGroupConditions, CellTeacherConditions, CellRoomConditions};
    for (int p = start; p < end; ++p) {
      for (int k = 0; k < 3; ++k) {
        const EntityCells& e = entities[k];
        if (e.present && !e.occupancy.empty() && ConditionDeficit(model, e.occupancy, e.codes, p, 'p') > 0) {
          return codes[k];
        }
      }
    }
  }
  for (int p = start; p < end; ++p) {
    if (entities[0].present && Unwanted(entities[0].grid[at(p)])) return CellUnwantedGroup;
    if (entities[1].present && Unwanted(entities[1].grid[at(p)])) return CellUnwantedTeacher;
    if (entities[2].present && Unwanted(entities[2].grid[at(p)])) return CellUnwantedRoom;
    // The subject's own unwanted cells come last, so that every other
    // finding is reported before them.
    if (subject != nullptr && Unwanted((*subject)[at(p)])) return CellUnwantedSubject;
  }
  return CellOk;
}

}  // namespace

int CheckCellConditions(const Model& model, int session, int slot) {
  const Session* s = session >= 0 && session <= model.LastSession ? model.SessionAt(session) : nullptr;
  if (s == nullptr || IsFiller(*s)) return CellOk;
  GridBuffer subject = BlankGrid();
  if (const Assignment* a = model.AssignmentAt(s->assignment)) {
    ApplyCodes(model, subject, FieldText(a->PREF), ProhibitionMode);
  }
  const EntityCells entities[3] = {
      CellsOf(model, EntityKind::Group, EffectiveGroup(*s)),
      CellsOf(model, EntityKind::Teacher, EffectiveTeacher(*s)),
      CellsOf(model, EntityKind::Room, EffectiveRoom(*s)),
  };
  return CheckCells(model, entities, &subject, CheckSlot(model, *s, slot), MemberSpan(model, *s), true);
}

int CheckFreeTextCellConditions(const Model& model, int slot) {
  const FreeText& text = model.Editing.PendingFreeText;
  auto index = [&model](EntityKind kind, const char (&code)[CodeSize]) {
    const std::string_view name = FieldText(code);
    return name.empty() ? NoneIndex : FindEntity(model, kind, name, -1);
  };
  const EntityCells entities[3] = {
      CellsOf(model, EntityKind::Group, index(EntityKind::Group, text.group)),
      CellsOf(model, EntityKind::Teacher, index(EntityKind::Teacher, text.teacher)),
      CellsOf(model, EntityKind::Room, index(EntityKind::Room, text.room)),
  };
  return CheckCells(model, entities, nullptr, slot, 1, false);
}

}  // namespace vestrado
