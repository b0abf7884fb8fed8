#pragma once
// The crosstab of the data window on paper: one row per entity of the row
// kind, one column per entity of the column kind, each cell the third
// kind's code of the assignment at that crosstab cell.

#include "core/reports/ListReport.h"

namespace vestrado {

class Crosstab;
class UserInterface;

// The title by the two kinds, the columns (the row codes first, then one
// per column entity, each four letters wide) and the rows; letterWidth is
// the width of "O" in report pixels. The centre and the stamp are the
// caller's.
ListReportContent CrosstabReportContent(const Crosstab& cross, const UserInterface& ui, double letterWidth);

}  // namespace vestrado
