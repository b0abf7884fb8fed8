#include "core/generation/SearchPreparation.h"

namespace vestrado {

void PrepareSearch(Model& model) {
  for (int i = 0; i <= model.LastSession; ++i) {
    model.SessionAt(i)->flags &= static_cast<std::uint8_t>(~SessionPlacedByRun);
  }
  for (int r = 0; r < model.RoomCount; ++r) {
    for (auto& cell : model.Rooms[static_cast<std::size_t>(r)].occupancy) {
      if (cell < 0) cell = -1;
    }
  }
}

}  // namespace vestrado
