#pragma once
// The small picture of the session editor that shows how the sessions of
// the shown session's assignment, or of its connection, are spread: one
// cell per session unit, in the subject's colour, a cell drawn wider when
// the lesson goes on into the next one. With a connection the first row is
// a thin header and each further row is a row of the connection's grid.

#include <cstdint>
#include <vector>

#include "core/model/Model.h"

namespace vestrado {

struct DistributionCell {
  std::int32_t colour = 0xFFFFFF;  // Windows colour 0x00BBGGRR
  bool wider = false;              // drawn over the grid line on its right
};

struct SessionDistribution {
  int connection = NoneIndex;  // the connection pictured, NoneIndex without one
  int columns = 0;
  int rows = 0;
  int firstRowHeight = 9;  // pixels; a connection's header row is 3 high
  std::vector<DistributionCell> cells;  // rows x columns, row by row

  const DistributionCell& At(int row, int column) const {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
  }
};

// Writes into the cells of the shown session's flexible connection grid the
// sessions of that connection as they are now (assignment, length, parts,
// offset, split block, start and session index); nothing without one.
void RefreshConnectionCells(Model& model, int shownSession);

// The picture of one connection's grid by its number, as the data window's
// page of connections shows it.
SessionDistribution BuildConnectionDistribution(const Model& model, int number);

// The picture for the shown session (-1: none, an empty picture).
SessionDistribution BuildSessionDistribution(const Model& model, int shownSession);

}  // namespace vestrado
