#pragma once
// Availability grids: one availability code per half-hour slot ('.' free,
// 'p' not wanted, 'x' prohibited, 'z' blocked, 'o' preferred, 'a' filled
// forwards, 'd' filled backwards). Condition items are written into grids
// and grids are merged by the priority of their codes.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/model/Records.h"

namespace vestrado {

class Model;
class UserInterface;

// Merge modes: the prohibition family '.', 'p', 'x', 'z' (the stronger
// code wins) and the ordering family 'a', 'd', 'o'.
constexpr int ProhibitionMode = 0;
constexpr int OrderingMode = 1;

using GridBuffer = std::array<char, MaxSlots>;

// A grid of MaxSlots cells, all free.
GridBuffer BlankGrid();

// Writes the grid items of codes (day '@' or a day of the week, an
// availability kind) into grid. In ProhibitionMode 'a', 'd' and 'o' are not
// written.
void CodesIntoGrid(const Model& model, std::span<char> grid, std::string_view codes, int mode);
// Merges source into target cell by cell over the slots of the week.
void MergeCodes(const Model& model, std::span<char> target, std::span<const char> source, int mode);
// Writes codes into a blank grid and merges that into target.
void ApplyCodes(const Model& model, std::span<char> target, std::string_view codes, int mode);

// Merges into grid everything that limits where the assignment can go: the
// grids and condition codes of the teacher, group and room of it and of
// every assignment connected with it (same NCON), and their own codes.
void AssignmentGrid(const Model& model, int assignment, std::span<char> grid, int mode);

// The assignment's merged grid for the data window's summary (grids and the
// assignments' own codes, in ProhibitionMode); marks in covered the
// assignments it has counted.
void FilteredAssignmentGrid(const Model& model, int assignment, std::string_view groupPattern,
                            std::string_view teacherPattern, std::string_view roomPattern,
                            std::span<char> grid, std::vector<bool>& covered);

// Counts per hour: for hour h of day d, at (d x HoursPerDay + h) x 4, the
// permitted and forbidden cells of the first half-hour, then of the second.
using PermitCounts = std::vector<std::int32_t>;

// Adds the grid's permitted ('.', 'a', 'd', 'o', 'p') and forbidden ('x',
// 'z') cells to counts (Days x HoursPerDay x 4 values).
void CountPermits(const Model& model, std::span<const char> grid, PermitCounts& counts);
// Counts for the assignments (kind 0), groups (1), teachers (2) or rooms (3)
// chosen by the patterns; counts is resized and cleared first.
void SlotPermitCounts(const Model& model, UserInterface& ui, std::string_view subjectPattern,
                      std::string_view groupPattern, std::string_view teacherPattern,
                      std::string_view roomPattern, int kind, PermitCounts& counts);

// Usable cells of a grid under its condition codes (empty codes: none):
// the cells that are not 'x' or 'z', less the cells that the "on N days"
// items keep free.
int FreeCells(const Model& model, std::span<const char> grid, std::string_view codes);

}  // namespace vestrado
