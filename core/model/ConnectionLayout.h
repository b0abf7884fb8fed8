#pragma once
// Lays out the grid of one connection: the cells of its members' connected
// patterns, row by row (one row per member, or per level of a flexible
// connection), and the blocks of columns that are placed together. Used by
// BuildConnectionGrid.

#include <cstdint>
#include <vector>

#include "core/model/ConnectionGrids.h"
#include "core/model/Records.h"

namespace vestrado {

class Model;
struct Connection;

enum class GridResult { Built, NoGrid, OutOfMemory };

class ConnectionLayout {
 public:
  ConnectionLayout(Model& model, int connection);

  GridResult BuildOrdinary();
  GridResult BuildFlexible(GridBuildStats* stats);

 private:
  // Where a session or a parenthesised group stands while a pattern is written.
  struct PatternState {
    int part = 0;
    int count = 1;
    bool inGroup = false;
  };

  bool Allocate(int rows);
  ConnectionCell& Cell(int row, int column);
  const ConnectionCell& Cell(int row, int column) const;
  std::vector<std::int32_t> Members() const;
  int Units(int length) const { return (length + unit_ - 1) / unit_; }
  int GroupUnits(const std::uint8_t (&pattern)[15], int from) const;
  void OpenGroup(PatternState& state, const std::uint8_t (&pattern)[15], int from);
  void StartLength(PatternState& state, int length);
  void EndLength(PatternState& state, int length) const;
  void WriteCells(int row, int column, int cells, std::int32_t assignment, PatternState& state);

  void PlaceOrdinary(int row, std::int32_t assignment);

  void FillLevel(int row, const std::vector<std::int32_t>& members, int longest, GridBuildStats* stats);
  bool PlaceFlexible(int row, std::int32_t assignment, int& lastColumn);
  bool EarlierRowHasNcon(int row, int column, std::int32_t ncon) const;
  bool AnyEarlierRowHasNcon(int row, std::int32_t ncon) const;
  int FindStretch(int row, std::int32_t assignment, int cells, bool aligned, std::int32_t ncon) const;
  void ClearRow(int row);

  bool Continues(int column) const;
  bool HasGapMark(int column) const;
  void MarkBlocks();

  Model& model_;
  Connection& connection_;
  int number_;
  int unit_;
  int columns_;
};

}  // namespace vestrado
