#pragma once
// How the sessions of one connection lie side by side, as the data window
// paints it: one grid row per line of the connection's grid under a heading
// row of its blocks, each cell a coloured bar without text. And the step of
// a flexible connection to its next arrangement, back to the first after
// the last.

#include <cstdint>
#include <vector>

namespace vestrado {

class Model;
class UserInterface;

struct DistributionCell {
  int column = 0;
  int row = 0;                 // 0 the heading (blocks), r >= 1 line r - 1
  std::int32_t colour = 0;     // 0x00BBGGRR
  bool joinsNext = false;      // widened into the next column: one bar
};

struct ConnectionDistributionView {
  int columns = 0;             // 1 + the last column holding an assignment
  int rows = 0;                // the lines + the heading row
  bool visible = false;        // a connection without lines and used columns shows none
  std::vector<DistributionCell> cells;  // the painted cells only
};

// The view of connection n (1..999; anything else or no grid: nothing).
ConnectionDistributionView ConnectionDistribution(const Model& model, int connection);

// "Otra combinación": the next arrangement of a flexible connection's grid;
// after the last one, the arrangement counters start over and the grid is
// built again in its first arrangement. True when a further arrangement
// was reached, false when it went back to the first.
bool NextConnectionArrangement(Model& model, UserInterface& ui, int connection);

}  // namespace vestrado
