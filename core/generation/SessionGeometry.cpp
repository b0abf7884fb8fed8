#include "core/generation/SessionGeometry.h"

#include <cstddef>

namespace vestrado {

int MemberSlot(const Model& model, const Session& member, int startSlot) {
  return startSlot + SessionUnit(model) * (member.offset + member.part);
}

int CheckSlot(const Model& model, const Session& member, int startSlot) {
  return startSlot + SessionUnit(model) * member.offset;
}

int MemberSpan(const Model& model, const Session& member) {
  const int unit = SessionUnit(model);
  if (member.length > unit) return member.length;
  return (member.count - member.part) * unit;
}

const std::int32_t* OccupancyCells(const Model& model, EntityKind kind, int index) {
  if (!IsEntityIndex(index)) return nullptr;
  const Entity* e = model.EntityAt(kind, index);
  if (e == nullptr || model.SlotCount() <= 0 ||
      e->occupancy.size() < static_cast<std::size_t>(model.SlotCount())) {
    return nullptr;
  }
  return e->occupancy.data();
}

std::int32_t* OccupancyCells(Model& model, EntityKind kind, int index) {
  return const_cast<std::int32_t*>(OccupancyCells(static_cast<const Model&>(model), kind, index));
}

const char* GridCells(const Model& model, EntityKind kind, int index) {
  if (!IsEntityIndex(index)) return nullptr;
  const Entity* e = model.EntityAt(kind, index);
  if (e == nullptr || model.SlotCount() <= 0 || e->grid.size() < static_cast<std::size_t>(model.SlotCount())) {
    return nullptr;
  }
  return e->grid.data();
}

int FirstEntity(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (IsEntityIndex(a)) return a;
  if (IsEntityIndex(b)) return b;
  if (IsEntityIndex(c)) return c;
  return NoneIndex;
}

}  // namespace vestrado
