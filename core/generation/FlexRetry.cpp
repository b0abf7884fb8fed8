#include "core/generation/FlexRetry.h"

#include <vector>

#include "core/model/ConnectionGrids.h"
#include "core/model/FlexArrangement.h"

namespace vestrado {

namespace {

struct Block {
  int first = -1;  // lowest session index of the connection
  int count = 0;   // sessions of the connection
};

// Writes every session of the connection into its grid cell; false when the
// connection holds a split session or a session names no cell.
bool FillCells(Model& model, int connection, Block& block) {
  for (int j = 0; j <= model.LastSession; ++j) {
    const Session& s = *model.SessionAt(j);
    if (s.NCONFLEX != connection) continue;
    ++block.count;
    if (block.first < 0) block.first = j;
    ConnectionCell* cell = model.ConnectionCellAt(connection, s.gridRow, s.gridColumn);
    if (cell == nullptr || s.gridRow >= model.ConnectionAt(connection)->rows) return false;
    cell->assignment = s.assignment;
    cell->length = s.length;
    cell->part = s.part;
    cell->count = s.count;
    cell->offset = s.offset;
    cell->splitId = s.splitId;
    if (s.splitId != static_cast<std::int16_t>(NoneIndex)) return false;
    cell->startSlot = s.startSlot;
    cell->session = j;
  }
  return block.count > 0;
}

int UsedColumns(const Model& model, int connection) {
  const Connection& c = *model.ConnectionAt(connection);
  int used = 0;
  for (int row = 0; row < c.rows; ++row) {
    for (int column = 0; column < c.columns; ++column) {
      const ConnectionCell* cell = model.ConnectionCellAt(connection, row, column);
      if (cell != nullptr && cell->assignment != -1 && column + 1 > used) used = column + 1;
    }
  }
  return used;
}

// The session that each cell of the used columns names, column by column and
// row by row; empty when a cell names no session of the block, a session is
// named twice, or the cells do not cover the block exactly.
std::vector<int> RebuildOrder(const Model& model, int connection, const Block& block) {
  const Connection& c = *model.ConnectionAt(connection);
  const int used = UsedColumns(model, connection);
  std::vector<int> order;
  if (c.rows <= 0 || used * c.rows != block.count) return order;
  std::vector<bool> seen(static_cast<std::size_t>(block.count), false);
  for (int column = 0; column < used; ++column) {
    for (int row = 0; row < c.rows; ++row) {
      const ConnectionCell* cell = model.ConnectionCellAt(connection, row, column);
      const int j = cell != nullptr ? cell->session : -1;
      const int k = j - block.first;
      if (k < 0 || k >= block.count || seen[static_cast<std::size_t>(k)]) return {};
      seen[static_cast<std::size_t>(k)] = true;
      order.push_back(j);
    }
  }
  return order;
}

}  // namespace

bool RetryFlexArrangements(Model& model, GeneratorRun& run, int session) {
  if (run.Mode != GeneratorMode::PlaceAll) return false;
  const Session* s = model.SessionAt(session);
  if (s == nullptr) return false;
  const int connection = s->NCONFLEX;
  const Connection* c = model.ConnectionAt(connection);
  if (c == nullptr || !c->HasGrid()) return false;

  Block block;
  if (!FillCells(model, connection, block)) return false;
  const int rows = c->rows;

  for (int attempt = 0; attempt < 6; ++attempt) {
    if (!NextFlexArrangement(model, connection, ColumnClash)) return false;
    const std::vector<int> order = RebuildOrder(model, connection, block);
    if (order.empty()) return false;
    std::vector<Session> saved(model.Sessions.begin() + block.first,
                               model.Sessions.begin() + block.first + block.count);
    for (int k = 0; k < block.count; ++k) {
      const int index = block.first + k;
      const int row = k % rows;
      Session& target = *model.SessionAt(index);
      target = saved[static_cast<std::size_t>(order[static_cast<std::size_t>(k)] - block.first)];
      target.gridRow = static_cast<std::uint8_t>(row);
      target.gridColumn = static_cast<std::uint8_t>(k / rows);
      target.next = row == 0 ? index + rows - 1 : index - 1;
    }
    run.Cache.ForgetRings();
    // The cells now name the sessions where they stand.
    for (int k = 0; k < block.count; ++k) {
      ConnectionCell* cell = model.ConnectionCellAt(connection, k % rows, k / rows);
      if (cell != nullptr) cell->session = block.first + k;
    }
    bool unchanged = true;
    for (int k = 0; k < rows && unchanged; ++k) {
      const int index = session - k;
      if (index < block.first || index >= block.first + block.count) break;
      const Session& now = *model.SessionAt(index);
      const Session& before = saved[static_cast<std::size_t>(index - block.first)];
      unchanged = now.assignment == before.assignment && now.part == before.part;
    }
    if (!unchanged) return true;
  }
  return false;
}

}  // namespace vestrado
