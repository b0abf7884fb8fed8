/*
 * Links free-text records to timetable cells in both directions. FreeTextAtCell starts from a cell
 * and an entity and finds the record with that slot and code. FreeTextCovered starts from a
 * record, resolves its codes to entities and looks at their occupancy at its slot.
 * CoveredFreeTextIndices applies the second to every record in use.
 */
#include "core/model/FreeTextAtCell.h"

#include <string_view>
#include <utility>

#include "core/base/FixedText.h"
#include "core/model/Lookups.h"

namespace vestrado {

int FreeTextAtCell(const Model& model, int day, int halfHour, EntityKind kind, int entity) {
  if (entity < 0 || entity >= model.EntityCountOf(kind)) return -1;
  const Entity* e = model.EntityAt(kind, entity);
  if (e == nullptr) return -1;
  const std::string_view code = FieldText(e->ABREV);
  // For example, with 12 slots per day, day 1 and half-hour 3 give slot 15.
  const int slot = day * model.SlotsPerDay() + halfHour;
  for (int i = 0; i < model.FreeTextCapacity; ++i) {
    const FreeText* text = model.FreeTextAt(i);
    // The records in use end at the first missing one, and later indices are not searched.
    if (text == nullptr) break;
    if (text->slot != slot) continue;
    const char* field = kind == EntityKind::Teacher ? text->teacher
                        : kind == EntityKind::Group ? text->group
                                                    : text->room;
    if (FieldText(field, CodeSize) == code) return i;
  }
  return -1;
}

bool FreeTextCovered(const Model& model, int i) {
  const FreeText* text = model.FreeTextAt(i);
  // A text whose slot lies outside the week is never covered.
  if (text == nullptr || text->slot < 0 || text->slot >= model.SlotCount()) return false;
  const std::pair<EntityKind, std::string_view> codes[] = {{EntityKind::Teacher, FieldText(text->teacher)},
                                                           {EntityKind::Group, FieldText(text->group)},
                                                           {EntityKind::Room, FieldText(text->room)}};
  for (const auto& [kind, code] : codes) {
    if (code.empty()) continue;
    // Only an exact match at index 0 or above names an entity; any other result skips this code.
    const int entity = FindEntity(model, kind, code, -1);
    const Entity* e = entity >= 0 ? model.EntityAt(kind, entity) : nullptr;
    // An occupancy too short to reach the slot counts as free.
    if (e == nullptr || e->occupancy.size() <= static_cast<std::size_t>(text->slot)) continue;
    if (e->occupancy[static_cast<std::size_t>(text->slot)] >= 0) return true;
  }
  return false;
}

std::vector<int> CoveredFreeTextIndices(const Model& model) {
  std::vector<int> covered;
  for (int i = 0; i < model.FreeTextCapacity && model.FreeTextAt(i) != nullptr; ++i) {
    if (FreeTextCovered(model, i)) covered.push_back(i);
  }
  return covered;
}

}  // namespace vestrado
