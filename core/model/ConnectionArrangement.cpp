/*
 * Moves a flexible connection's grid to its next arrangement through NextFlexArrangement, which
 * checks columns with ColumnClash. When no arrangement is left, it zeroes the counters and
 * rebuilds the grid from its first arrangement.
 */
#include "core/model/ConnectionArrangement.h"

#include "core/model/ConnectionGrids.h"
#include "core/model/FlexArrangement.h"
#include "core/model/Model.h"

namespace vestrado {

bool NextConnectionArrangement(Model& model, UserInterface& ui, int connection) {
  if (connection < 1 || model.ConnectionAt(connection) == nullptr) return false;
  if (NextFlexArrangement(model, connection, ColumnClash)) return true;
  model.FlexArrangementCounters.fill(0);
  BuildConnectionGrid(model, ui, connection);
  return false;
}

}  // namespace vestrado
