#pragma once
// Other arrangements of a flexible connection's grid. Row 0 stays where it
// is; the rows of levels 1..9 rotate over the shiftable columns, and the
// arrangements are stepped through like an odometer, the deepest level
// turning fastest. The positions live in Model::FlexArrangementCounters
// between calls; a caller that starts over (another connection or ring)
// sets them to 0 first.

#include <functional>

#include "core/model/Model.h"

namespace vestrado {

// Whether putting `assignment` into `column` of the connection's grid would
// make it share a group or a teacher with another member in that column
// (the grid builder's ColumnClash).
using ColumnClashTest =
    std::function<bool(const Model& model, int connection, int assignment, int column)>;

// The columns of a connection grid that may move. usedWidth: 1 + the last
// column holding a member in any row. Columns from the first one holding an
// already placed cell (start slot not negative) stay where they are, so only
// columns 0..shiftable-1 rotate.
struct FlexColumns {
  int usedWidth = 0;
  int shiftable = 0;
};
FlexColumns FlexColumnsOf(const Model& model, int connection);

// Rotates the row of `level` (with the deeper rows tied to it through a
// shared ordinary connection) to its next valid position. Returns the number
// of single-column rotations made; the used width when no other valid
// position exists (the row is back where it was) or the level is tied to a
// shallower row (nothing moves); 0 when the grid has no such row.
int ArrangeFlexLevel(Model& model, int connection, int level, const ColumnClashTest& clash);

// Moves a flexible connection's grid to its next arrangement and renumbers
// the marker row. True when a new arrangement was reached; false when every
// arrangement has been visited (the grid is back at the one the positions
// started from), when nothing can move, and for a connection that is not
// flexible or has no grid.
bool NextFlexArrangement(Model& model, int connection, const ColumnClashTest& clash);

// Gives every column of the marker row its block number: the number goes up
// after each column that no row's session continues from (1..254, then 1
// again, so that no column reads as the unused value 255).
void RenumberFlexBlocks(Model& model, int connection);

}  // namespace vestrado
