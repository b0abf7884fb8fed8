/*
 * Gives writable access to an entity's occupancy cells through the read-only lookup's checks.
 */
#include "core/generation/SessionGeometry.h"

#include <cstddef>

namespace vestrado {

std::int32_t* OccupancyCells(Model& model, EntityKind kind, int index) {
  return const_cast<std::int32_t*>(OccupancyCells(static_cast<const Model&>(model), kind, index));
}

}  // namespace vestrado
