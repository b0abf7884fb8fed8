#pragma once
// Connection grids: column by column (one column per unit of the week), which
// member of a connection teaches which unit of a session at the same time as
// which other members. The marker row (row index rows) numbers the blocks
// of columns that are placed together.

#include <cstdint>
#include <vector>

namespace vestrado {

class Model;
class UserInterface;

// Orderings tried per acceptance phase for one level of a flexible
// connection: all of them for up to seven members, the first this many for
// larger levels.
constexpr std::int64_t MaxOrderingsPerPhase = 5040;

struct GridBuildStats {
  std::int64_t orderingsTried = 0;  // over every level of a flexible connection
};

// Builds the grid of one connection from the keys and member lists that
// AsignaClav made. False when the connection has no members or no usable
// levels, or memory ran out (then the message was shown and the assignment
// keys are released).
bool BuildConnectionGrid(Model& model, UserInterface& ui, int connection, GridBuildStats* stats = nullptr);

// True when putting the assignment into the column of the connection's grid
// would make it share a group or a teacher with another member there.
bool ColumnClash(const Model& model, int connection, int assignment, int column);

// Writes the m-th ordering of 0..n-1 into order (n entries), for
// 0 <= m < n! (any m for n <= 2). For n = 3, m = 0..5 gives (2,1,0),
// (1,2,0), (2,0,1), (0,2,1), (1,0,2), (0,1,2).
void NthPermutation(int n, std::int64_t m, std::vector<std::uint8_t>& order);

// n!, 1 for n <= 1; the largest int64 value for n > 20.
std::int64_t Factorial(int n);

// Units of the week (columns of a grid) and the length of a unit in half-hours.
int UnitLength(const Model& model);
int WeekUnits(const Model& model);

}  // namespace vestrado
