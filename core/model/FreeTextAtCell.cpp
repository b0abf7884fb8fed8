#include "core/model/FreeTextAtCell.h"

#include "core/base/FixedText.h"

namespace vestrado {

int FreeTextAtCell(const Model& model, int day, int halfHour, EntityKind kind, int entity) {
  if (entity < 0 || entity >= model.EntityCountOf(kind)) return -1;
  const Entity* e = model.EntityAt(kind, entity);
  if (e == nullptr) return -1;
  const std::string_view code = FieldText(e->ABREV);
  const int slot = day * model.SlotsPerDay() + halfHour;
  for (int i = 0; i < model.FreeTextCapacity; ++i) {
    const FreeText* text = model.FreeTextAt(i);
    if (text == nullptr) break;
    if (text->slot != slot) continue;
    const char* field = kind == EntityKind::Teacher ? text->teacher
                        : kind == EntityKind::Group ? text->group
                                                    : text->room;
    if (FieldText(field, CodeSize) == code) return i;
  }
  return -1;
}

}  // namespace vestrado
