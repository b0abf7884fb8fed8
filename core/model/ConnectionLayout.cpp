/*
 * Builds one connection's grid in connection_.grid, a row-major table of rows + 1 by columns_
 * cells whose last row holds the block markers. Each member's connectedPattern is walked element
 * by element: '(' and ')' open and close a group, '.' is a gap, and any other element is a length
 * written over Units(length) columns. part, count and the model's shared SplitIdCounter tie
 * together the pieces of one split session. Ordinary connections give each member its own row at
 * its pattern's columns. Flexible ones give each level a row, trying member orderings and
 * searching for free stretches of columns. MarkBlocks then numbers the blocks in the marker row.
 */
#include "core/model/ConnectionLayout.h"

#include <algorithm>
#include <new>

#include "core/model/Hours.h"
#include "core/model/Model.h"

namespace vestrado {

namespace {
constexpr int PatternLimit = 14;   // elements of a decoded pattern
constexpr int LevelLimit = 9;      // levels of a flexible connection
constexpr int LevelMembers = 20;   // members kept per level
constexpr std::uint8_t NoLength = 255;
}  // namespace

// Dereferences ConnectionAt without a check, so the connection must exist; BuildConnectionGrid
// tests this before constructing.
ConnectionLayout::ConnectionLayout(Model& model, int connection)
    : model_(model),
      connection_(*model.ConnectionAt(connection)),
      number_(connection),
      unit_(UnitLength(model)),
      columns_(WeekUnits(model)) {}

bool ConnectionLayout::Allocate(int rows) {
  try {
    // Allocates rows + 1 lines (the extra one is the marker row) of columns_ cells, plus one more
    // cell. On bad_alloc the grid is emptied and rows and columns are set to 0, so the connection
    // holds no grid.
    connection_.grid.assign(static_cast<std::size_t>(rows + 1) * static_cast<std::size_t>(columns_) + 1,
                            ConnectionCell{});
  } catch (const std::bad_alloc&) {
    std::vector<ConnectionCell>().swap(connection_.grid);
    connection_.rows = connection_.columns = 0;
    return false;
  }
  connection_.rows = rows;
  connection_.columns = columns_;
  return true;
}

ConnectionCell& ConnectionLayout::Cell(int row, int column) {
  // Row-major: with 60 columns, row 2 column 5 is cell 125.
  return connection_.grid[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                          static_cast<std::size_t>(column)];
}

const ConnectionCell& ConnectionLayout::Cell(int row, int column) const {
  return connection_.grid[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                          static_cast<std::size_t>(column)];
}

std::vector<std::int32_t> ConnectionLayout::Members() const {
  std::vector<std::int32_t> members;
  for (std::int32_t m : connection_.members) {
    // The list ends at its first negative entry. Members without a key are skipped, so row numbers
    // follow the members that remain.
    if (m < 0) break;
    if (model_.AssignmentKeyAt(m) != nullptr) members.push_back(m);
  }
  return members;
}

int ConnectionLayout::GroupUnits(const std::uint8_t (&pattern)[15], int from) const {
  int units = 0;
  // Sums the units of the length elements from `from` up to the closing ')'. A '.' also ends the
  // count, so a group's count covers only the lengths before its first gap.
  for (int i = from; i < PatternLimit && pattern[i] != 0; ++i) {
    if (pattern[i] == ')' || pattern[i] == '.') break;
    if (IsLengthElement(pattern[i])) units += Units(pattern[i]);
  }
  return units;
}

void ConnectionLayout::OpenGroup(PatternState& state, const std::uint8_t (&pattern)[15], int from) {
  state.count = GroupUnits(pattern, from);
  state.part = 0;
  // Each group takes a new split id, shared by every cell the group writes.
  ++model_.SplitIdCounter;
  state.inGroup = true;
}

void ConnectionLayout::StartLength(PatternState& state, int length) {
  // A length of one unit or less, or any length inside a group, leaves the state alone; a group
  // already counts its cells together.
  if (length <= unit_ || state.inGroup) return;
  state.count = Units(length);
  // Only a length of more than one unit starts a new split, with parts numbered from 0.
  if (state.count > 1) {
    state.part = 0;
    ++model_.SplitIdCounter;
  }
}

void ConnectionLayout::EndLength(PatternState& state, int length) const {
  // After a lone length the state returns to a single piece, so the next element is counted on its
  // own.
  if (length <= unit_ || state.inGroup) return;
  state.part = 0;
  state.count = 1;
}

void ConnectionLayout::WriteCells(int row, int column, int cells, std::int32_t assignment, PatternState& state) {
  // Writing stops at the last column, so cells past the end of the week are dropped.
  for (int k = 0; k < cells && column + k < columns_; ++k) {
    ConnectionCell& cell = Cell(row, column + k);
    cell.assignment = assignment;
    cell.length = static_cast<std::uint8_t>(unit_);
    cell.part = static_cast<std::int16_t>(state.part);
    cell.count = static_cast<std::int16_t>(state.count);
    // The cells of a split get parts 0, 1, ... under one splitId: with count 3 they get 0, 1 and
    // 2. A cell that is not split gets NoneIndex.
    if (state.count >= 2) {
      cell.splitId = static_cast<std::int16_t>(model_.SplitIdCounter);
      ++state.part;
    } else {
      cell.splitId = static_cast<std::int16_t>(NoneIndex);
    }
  }
}

GridResult ConnectionLayout::BuildOrdinary() {
  const std::vector<std::int32_t> members = Members();
  if (members.empty()) return GridResult::NoGrid;
  if (!Allocate(static_cast<int>(members.size()))) return GridResult::OutOfMemory;
  // Row r holds member r, in list order.
  for (std::size_t r = 0; r < members.size(); ++r) PlaceOrdinary(static_cast<int>(r), members[r]);
  MarkBlocks();
  return GridResult::Built;
}

void ConnectionLayout::PlaceOrdinary(int row, std::int32_t assignment) {
  const auto& pattern = model_.AssignmentKeyAt(assignment)->connectedPattern;
  PatternState state;
  int column = 0;
  for (int i = 0; i < PatternLimit && pattern[i] != 0; ++i) {
    const int e = pattern[i];
    if (e == '(') {
      OpenGroup(state, pattern, i + 1);
    } else if (e == ')') {
      // ')' closes the group and returns the state to its default.
      state = PatternState{};
    } else if (e == '.') {
      // Outside a group a column is left empty; inside one the empty column
      // is marked so that the block goes on over it.
      if (state.inGroup && column < columns_) Cell(row, column).length = 1;
      ++column;
      state.part = 0;
      state.count = 1;
    } else {
      StartLength(state, e);
      WriteCells(row, column, Units(e), assignment, state);
      column += Units(e);
      EndLength(state, e);
    }
  }
}

GridResult ConnectionLayout::BuildFlexible(GridBuildStats* stats) {
  const std::vector<std::int32_t> members = Members();
  if (members.empty()) return GridResult::NoGrid;
  int deepest = -1;
  for (std::int32_t m : members) {
    AssignmentKey& k = *model_.AssignmentKeyAt(m);
    k.placedInGrid = 0;
    deepest = std::max(deepest, static_cast<int>(k.NIVELCON));
  }
  if (deepest < 1 || deepest > LevelLimit) return GridResult::NoGrid;
  // Allocates deepest + 1 rows. rows is later set to the number of filled levels, so empty levels
  // leave no row between the filled ones.
  if (!Allocate(deepest + 1)) return GridResult::OutOfMemory;

  std::vector<std::int32_t> levels[LevelLimit + 1];
  int levelLength[LevelLimit + 1] = {};
  for (std::int32_t m : members) {
    const AssignmentKey& k = *model_.AssignmentKeyAt(m);
    if (k.NIVELCON < 1 || k.NIVELCON > LevelLimit) continue;
    for (int i = 0; i < PatternLimit && k.connectedPattern[i] != 0; ++i) {
      // Adds up the raw length elements of every member on the level; longest converts them to
      // units afterwards.
      if (IsLengthElement(k.connectedPattern[i])) levelLength[k.NIVELCON] += k.connectedPattern[i];
    }
    // Only the first 20 members of each level go into the grid.
    if (levels[k.NIVELCON].size() < static_cast<std::size_t>(LevelMembers)) levels[k.NIVELCON].push_back(m);
  }
  int longest = 0;
  // longest is the largest total, in units, of any level; FillLevel compares the row's last column
  // with it.
  for (int level = 1; level <= LevelLimit; ++level) longest = std::max(longest, Units(levelLength[level]));

  int filled = 0;
  for (int level = 1; level <= LevelLimit; ++level) {
    if (levels[level].empty()) continue;
    FillLevel(filled, levels[level], longest, stats);
    // Filled levels take consecutive rows, so a row number is not the level number.
    ++filled;
  }
  connection_.rows = filled;
  MarkBlocks();
  return GridResult::Built;
}

void ConnectionLayout::FillLevel(int row, const std::vector<std::int32_t>& members, int longest,
                                 GridBuildStats* stats) {
  const int n = static_cast<int>(members.size());
  // Phase 1 wants a compact row, phase 2 every member placed, phase 3
  // takes what it gets. A level of many members tries only the first
  // orderings of each phase, so that the build ends in bounded time.
  int phase = columns_ < longest ? 3 : 1;
  // Each phase tries at most 5040 orderings; four members try all 24.
  const std::int64_t perPhase = std::min(Factorial(n), MaxOrderingsPerPhase);
  std::int64_t m = 0;
  // Phase 1 tries the list order first, and then NthPermutation from m = 0.
  bool identity = phase == 1;
  std::vector<std::uint8_t> order;
  while (true) {
    if (identity) {
      order.resize(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    } else {
      NthPermutation(n, m, order);
    }
    if (stats != nullptr) ++stats->orderingsTried;
    bool failed = false;
    int lastColumn = -1;
    for (std::uint8_t index : order) {
      const std::int32_t member = members[index];
      // The flag is set before placing, and it is cleared again for all members when the ordering
      // is rejected.
      model_.AssignmentKeyAt(member)->placedInGrid = 1;
      if (!PlaceFlexible(row, member, lastColumn)) {
        failed = true;
        break;
      }
    }
    // Phase 3 accepts anything. Phase 2 needs every member placed. Phase 1 also needs the last
    // used column to lie before column longest.
    const bool accepted = phase >= 3 || (!failed && (phase == 2 || lastColumn < longest));
    if (accepted) return;
    for (std::int32_t member : members) model_.AssignmentKeyAt(member)->placedInGrid = 0;
    // A rejected ordering leaves no cells behind, so the next ordering starts on an empty row.
    ClearRow(row);
    identity = false;
    // After perPhase orderings the next phase begins; phase 3 accepts, which ends the loop.
    if (++m >= perPhase) {
      ++phase;
      m = 0;
    }
  }
}

bool ConnectionLayout::PlaceFlexible(int row, std::int32_t assignment, int& lastColumn) {
  const AssignmentKey& key = *model_.AssignmentKeyAt(assignment);
  const auto& pattern = key.connectedPattern;
  // When an earlier row already holds a member with this NCON, the member first looks for columns
  // under those members.
  const bool aligned = key.NCON != NoneIndex && AnyEarlierRowHasNcon(row, key.NCON);
  PatternState state;
  for (int i = 0; i < PatternLimit && pattern[i] != 0; ++i) {
    const int e = pattern[i];
    if (e == '(') {
      OpenGroup(state, pattern, i + 1);
    } else if (e == ')') {
      state = PatternState{};
    } else if (e == '.') {
      state.part = 0;  // takes no column here: the next element is searched for afresh
      state.count = 1;
    } else {
      const int cells = Units(e);
      StartLength(state, e);
      int start = aligned ? FindStretch(row, assignment, cells, true, key.NCON) : -1;
      // When no aligned stretch exists, any stretch free of clashes is used.
      if (start < 0) start = FindStretch(row, assignment, cells, false, key.NCON);
      // A member that finds no stretch fails the ordering; the cells already written stay until
      // ClearRow.
      if (start < 0) return false;
      WriteCells(row, start, cells, assignment, state);
      // lastColumn is the rightmost column used in the row by the members placed so far.
      lastColumn = std::max(lastColumn, start + cells - 1);
      EndLength(state, e);
    }
  }
  return true;
}

bool ConnectionLayout::EarlierRowHasNcon(int row, int column, std::int32_t ncon) const {
  for (int r = 0; r < row; ++r) {
    const ConnectionCell& cell = Cell(r, column);
    if (cell.assignment < 0) continue;
    const AssignmentKey* k = model_.AssignmentKeyAt(cell.assignment);
    if (k != nullptr && k->NCON == ncon) return true;
  }
  return false;
}

bool ConnectionLayout::AnyEarlierRowHasNcon(int row, std::int32_t ncon) const {
  for (int column = 0; column < columns_; ++column) {
    if (EarlierRowHasNcon(row, column, ncon)) return true;
  }
  return false;
}

int ConnectionLayout::FindStretch(int row, std::int32_t assignment, int cells, bool aligned,
                                  std::int32_t ncon) const {
  int run = 0;
  for (int column = 0; column < columns_; ++column) {
    // A column fits when this row's cell is empty and either an earlier row holds a member with
    // the NCON there (aligned), or the assignment does not clash there.
    const bool fits = Cell(row, column).assignment < 0 &&
                      (aligned ? EarlierRowHasNcon(row, column, ncon)
                               : !ColumnClash(model_, number_, assignment, column));
    run = fits ? run + 1 : 0;
    // Returns the first run of `cells` fitting columns: with cells 2 and columns 3 and 4 fitting,
    // it returns 3.
    if (run == cells) return column - cells + 1;
  }
  return -1;
}

void ConnectionLayout::ClearRow(int row) {
  for (int column = 0; column < columns_; ++column) Cell(row, column) = ConnectionCell{};
}

bool ConnectionLayout::Continues(int column) const {
  for (int row = 0; row < connection_.rows; ++row) {
    const ConnectionCell& cell = Cell(row, column);
    // A later part of a split continues its block, so a block cannot begin at that column.
    if (cell.assignment >= 0 && cell.part >= 1) return true;
  }
  return false;
}

bool ConnectionLayout::HasGapMark(int column) const {
  for (int row = 0; row < connection_.rows; ++row) {
    const ConnectionCell& cell = Cell(row, column);
    // An empty cell of length 1 is the gap mark PlaceOrdinary writes inside a group.
    if (cell.assignment < 0 && cell.length == 1) return true;
  }
  return false;
}

void ConnectionLayout::MarkBlocks() {
  const int rows = connection_.rows;
  int block = 1;
  int position = 0;
  while (position < columns_) {
    int first = position;
    while (first < columns_ && Continues(first)) ++first;
    if (first >= columns_) break;
    // The block grows over the columns that continue a split or carry a gap mark.
    int end = first + 1;
    while (end < columns_ && (Continues(end) || HasGapMark(end))) ++end;
    // A block that reaches the end of the week ends there and is marked
    // like any other.
    for (int column = first; column < end; ++column) {
      for (int row = 0; row < rows; ++row) {
        ConnectionCell& cell = Cell(row, column);
        if (cell.assignment >= 0 && cell.part == 0) {
          // The first part of a session records how many columns it lies from the block's start.
          // Other cells copy their left neighbour's offset, or 0 in the block's first column.
          cell.offset = static_cast<std::int16_t>(column - first);
        } else {
          cell.offset = column == first ? 0 : Cell(row, column - 1).offset;
        }
      }
    }
    for (int column = first; column < end; ++column) {
      for (int row = 0; row < rows; ++row) {
        ConnectionCell& cell = Cell(row, column);
        // The marker is written as soon as any cell of the column has a length other than 255.
        if (cell.length == NoLength) continue;
        // Numbers cycle through 1..254: 255 means "no block" and a byte holds no more.
        Cell(rows, column).length = static_cast<std::uint8_t>((block - 1) % (NoLength - 1) + 1);
        // A gap mark that has already widened its block is cleared to 255.
        if (cell.assignment < 0 && cell.length == 1) cell.length = NoLength;
      }
    }
    ++block;
    position = end;
  }
}

}  // namespace vestrado
