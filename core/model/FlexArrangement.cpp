#include "core/model/FlexArrangement.h"

#include <algorithm>
#include <vector>

namespace vestrado {

namespace {

constexpr int DeepestLevel = 9;
constexpr int LastBlockNumber = 254;  // 255 marks a column of no block

bool IsMember(const ConnectionCell* cell) { return cell != nullptr && cell->assignment >= 0; }

// Whether the cell's session goes on in the next column.
bool Continues(const ConnectionCell& cell) { return cell.assignment >= 0 && cell.part < cell.count - 1; }

bool SameSession(const ConnectionCell& a, const ConnectionCell& b) {
  return a.assignment == b.assignment && a.splitId == b.splitId;
}

// The ordinary connection of an assignment, or -1 when it has none.
int OrdinaryConnectionOf(const Model& m, int assignment) {
  const AssignmentKey* key = m.AssignmentKeyAt(assignment);
  if (key == nullptr || m.ConnectionAt(key->NCON) == nullptr) return -1;
  return key->NCON;
}

// The rows that move with `level`: the rows tied to it through a shared
// ordinary connection in some shiftable column, else the level's row alone.
// False when a tied row lies above the level.
bool MovingRows(const Model& m, int c, int level, const FlexColumns& columns, std::vector<int>& rows) {
  const Connection& conn = *m.ConnectionAt(c);
  rows.assign(1, level);
  for (int r = 0; r < conn.rows; ++r) {
    if (r == level) continue;
    bool tied = false;
    for (int col = 0; col < columns.shiftable && !tied; ++col) {
      const ConnectionCell* a = m.ConnectionCellAt(c, level, col);
      const ConnectionCell* b = m.ConnectionCellAt(c, r, col);
      if (!IsMember(a) || !IsMember(b)) continue;
      const int ncon = OrdinaryConnectionOf(m, a->assignment);
      tied = ncon >= 0 && ncon == OrdinaryConnectionOf(m, b->assignment);
    }
    if (!tied) continue;
    if (r < level) return false;
    rows.push_back(r);
  }
  return true;
}

// One rotation to the left over the shiftable columns.
void Rotate(Model& m, int c, const std::vector<int>& rows, int shiftable) {
  for (int r : rows) {
    const ConnectionCell first = *m.ConnectionCellAt(c, r, 0);
    for (int col = 0; col + 1 < shiftable; ++col) {
      *m.ConnectionCellAt(c, r, col) = *m.ConnectionCellAt(c, r, col + 1);
    }
    *m.ConnectionCellAt(c, r, shiftable - 1) = first;
  }
}

// A position is valid when every session of several parts keeps its parts
// side by side, in order and inside the used width, and no member clashes
// with the other rows in its column.
bool ValidPosition(const Model& m, int c, const std::vector<int>& rows, int usedWidth,
                   const ColumnClashTest& clash) {
  const Connection& conn = *m.ConnectionAt(c);
  for (int r : rows) {
    for (int col = 0; col < conn.columns; ++col) {
      const ConnectionCell& cell = *m.ConnectionCellAt(c, r, col);
      if (cell.assignment < 0) continue;
      if (cell.count > 1) {
        if (cell.part > 0) {
          const ConnectionCell* left = col > 0 ? m.ConnectionCellAt(c, r, col - 1) : nullptr;
          if (!IsMember(left) || !SameSession(*left, cell) || left->part != cell.part - 1) return false;
        }
        if (cell.part < cell.count - 1) {
          const ConnectionCell* right = col + 1 < usedWidth ? m.ConnectionCellAt(c, r, col + 1) : nullptr;
          if (!IsMember(right) || !SameSession(*right, cell) || right->part != cell.part + 1) return false;
        }
      }
      if (clash && clash(m, c, cell.assignment, col)) return false;
    }
  }
  return true;
}

// ArrangeFlexLevel, also telling how many rotations it made.
int Arrange(Model& m, int c, int level, const ColumnClashTest& clash, int& rotations) {
  rotations = 0;
  const Connection* conn = m.ConnectionAt(c);
  if (conn == nullptr || !conn->HasGrid() || level < 0 || level >= conn->rows) return 0;
  const FlexColumns columns = FlexColumnsOf(m, c);
  std::vector<int> rows;
  if (!MovingRows(m, c, level, columns, rows)) return columns.usedWidth;
  // A full turn over the shiftable columns brings the rows back where they were.
  for (int count = 1; count <= columns.shiftable; ++count) {
    Rotate(m, c, rows, columns.shiftable);
    rotations = count;
    if (ValidPosition(m, c, rows, columns.usedWidth, clash)) return count;
  }
  return columns.usedWidth;
}

// Brings a level that has passed its starting position back onto it.
void Realign(Model& m, int c, int level, int netRotations) {
  const FlexColumns columns = FlexColumnsOf(m, c);
  const int net = columns.shiftable > 0 ? netRotations % columns.shiftable : 0;
  std::vector<int> rows;
  if (net == 0 || !MovingRows(m, c, level, columns, rows)) return;
  for (int k = net; k < columns.shiftable; ++k) Rotate(m, c, rows, columns.shiftable);
}

}  // namespace

FlexColumns FlexColumnsOf(const Model& m, int c) {
  FlexColumns result;
  const Connection* conn = m.ConnectionAt(c);
  if (conn == nullptr || !conn->HasGrid()) return result;
  int firstPlaced = conn->columns;
  for (int r = 0; r < conn->rows; ++r) {
    for (int col = 0; col < conn->columns; ++col) {
      const ConnectionCell* cell = m.ConnectionCellAt(c, r, col);
      if (cell == nullptr) continue;
      if (cell->assignment >= 0) result.usedWidth = std::max(result.usedWidth, col + 1);
      if (cell->startSlot >= 0) firstPlaced = std::min(firstPlaced, col);
    }
  }
  result.shiftable = std::min(firstPlaced, result.usedWidth);
  return result;
}

int ArrangeFlexLevel(Model& m, int c, int level, const ColumnClashTest& clash) {
  int rotations = 0;
  return Arrange(m, c, level, clash, rotations);
}

bool NextFlexArrangement(Model& m, int c, const ColumnClashTest& clash) {
  const Connection* conn = m.ConnectionAt(c);
  if (conn == nullptr || conn->flexible == 0 || !conn->HasGrid()) return false;
  const int width = FlexColumnsOf(m, c).shiftable;
  const int deepest = std::min(conn->rows - 1, DeepestLevel);
  auto& position = m.FlexArrangementCounters;
  for (std::int32_t& p : position) p = std::max(0, p);

  bool found = false;
  // Level 1 at the full width: the odometer has ended.
  if (deepest >= 1 && width >= 2 && position[1] < width) {
    for (int j = deepest; j >= 1; --j) {
      std::int32_t& p = position[static_cast<std::size_t>(j)];
      const int old = p;
      if (old < width) {
        int rotations = 0;
        const int r = Arrange(m, c, j, clash, rotations);
        if (r > 0 && old + r < width) {
          p = old + r;
          found = true;
          break;
        }
        // The level is back at the position it started its turn from, which
        // was reached already: the level above turns instead.
        Realign(m, c, j, old + rotations);
      }
      if (j == 1) {
        p = width;
      } else {
        p = 0;
      }
    }
  }
  RenumberFlexBlocks(m, c);
  return found;
}

void RenumberFlexBlocks(Model& m, int c) {
  const Connection* conn = m.ConnectionAt(c);
  if (conn == nullptr || !conn->HasGrid()) return;
  int number = 1;
  for (int col = 0; col < conn->columns; ++col) {
    ConnectionCell* marker = m.ConnectionCellAt(c, conn->rows, col);
    if (marker == nullptr) return;
    marker->length = static_cast<std::uint8_t>(number);
    bool continues = false;
    for (int r = 0; r < conn->rows && !continues; ++r) {
      const ConnectionCell* cell = m.ConnectionCellAt(c, r, col);
      continues = cell != nullptr && Continues(*cell);
    }
    if (!continues) number = number % LastBlockNumber + 1;
  }
}

}  // namespace vestrado
