/*
 * Turns one connection's grid into the cells the data window paints. The heading row comes from
 * the marker row and is coloured by block number. Each grid line follows as one row, with every
 * cell coloured by the subject of its assignment. The next-arrangement step is here as well.
 */
#include "core/model/ConnectionDistribution.h"

#include "core/model/ConnectionGrids.h"
#include "core/model/FlexArrangement.h"
#include "core/model/Model.h"

namespace vestrado {
namespace {

// Colours are 0x00BBGGRR values, so Gray is the same in either byte order.
constexpr std::int32_t White = 0xFFFFFF;
constexpr std::int32_t Gray = 0x808080;

std::int32_t SubjectColour(const Model& model, int assignment) {
  const AssignmentKey* key = model.AssignmentKeyAt(assignment);
  // A missing key, or a subject outside the name list, gives a white bar.
  if (key == nullptr || key->subject < 0 || key->subject >= model.SubjectNameCount ||
      static_cast<std::size_t>(key->subject) >= model.SubjectNames.size()) {
    return White;
  }
  return model.SubjectNames[static_cast<std::size_t>(key->subject)].COLORFONDO;
}

}  // namespace

ConnectionDistributionView ConnectionDistribution(const Model& model, int connection) {
  ConnectionDistributionView view;
  const Connection* c = connection >= 1 ? model.ConnectionAt(connection) : nullptr;
  if (c == nullptr || !c->HasGrid()) return view;
  int last = 0;
  // last is the rightmost column holding an assignment. Column 0 is always shown, even when it is
  // empty.
  for (int r = 0; r < c->rows; ++r) {
    for (int col = 0; col < c->columns; ++col) {
      const ConnectionCell* cell = model.ConnectionCellAt(connection, r, col);
      if (cell != nullptr && cell->assignment >= 0 && col > last) last = col;
    }
  }
  view.columns = last + 1;
  view.rows = c->rows + 1;
  // The view is shown when the grid has lines or when an assignment lies beyond column 0.
  view.visible = c->rows > 0 || last > 0;
  for (int col = 0; col < view.columns; ++col) {
    // The heading: one bar per block, white and black by turns, gray outside.
    const ConnectionCell* marker = model.ConnectionCellAt(connection, c->rows, col);
    DistributionCell head{col, 0, Gray, false};
    // The marker row holds the block number 1..254, with 255 meaning none. Odd blocks are white
    // and even blocks black: block 3 is white, block 4 is 0.
    const int block = marker == nullptr ? 255 : marker->length;
    if (marker != nullptr && block != 255) head.colour = block % 2 ? White : 0;
    const ConnectionCell* next = model.ConnectionCellAt(connection, c->rows, col + 1);
    // Two heading columns join when they carry the same block number; the grid's last column never
    // joins.
    head.joinsNext = col < c->columns - 1 && marker != nullptr && next != nullptr && next->length == marker->length;
    view.cells.push_back(head);
    for (int r = 0; r < c->rows; ++r) {
      const ConnectionCell* cell = model.ConnectionCellAt(connection, r, col);
      if (cell == nullptr) continue;
      // A bar joins the next column while its part is not the last of its split: part 0 of count 2
      // joins, part 1 does not. A cell without an assignment stays white.
      DistributionCell bar{col, r + 1, White, cell->part < cell->count - 1};
      if (cell->assignment >= 0) bar.colour = SubjectColour(model, cell->assignment);
      view.cells.push_back(bar);
    }
  }
  return view;
}

bool NextConnectionArrangement(Model& model, UserInterface& ui, int connection) {
  if (connection < 1 || model.ConnectionAt(connection) == nullptr) return false;
  if (NextFlexArrangement(model, connection, ColumnClash)) return true;
  // The counters are zeroed before the rebuild so that the grid starts again at its first
  // arrangement.
  model.FlexArrangementCounters.fill(0);
  BuildConnectionGrid(model, ui, connection);
  return false;
}

}  // namespace vestrado
