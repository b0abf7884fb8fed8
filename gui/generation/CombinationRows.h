#pragma once
// The rows that the combination chooser lists for one combination: one row
// per non-filler member of every moved ring, later parts of a split session
// left out. Texts are Windows-1252.

#include <array>
#include <string>
#include <vector>

#include "core/model/Model.h"

namespace vestrado {

constexpr int CombinationColumns = 10;
using CombinationRow = std::array<std::string, CombinationColumns>;

// Columns: number, subject, group, teacher, room, duration in hours, type,
// connection, origin, destination. dayNames: Monday first.
std::vector<CombinationRow> CombinationRows(const Model& model, const PlacementCombination& combination,
                                            const std::array<std::string, 7>& dayNames);

// "Day(hour)" of a start slot, the hour counted from 1 in steps of a half;
// empty for a negative slot.
std::string SlotDayHourText(const Model& model, int slot, const std::array<std::string, 7>& dayNames);

}  // namespace vestrado
