#pragma once
// The header of every page of a timetable report: the program's name at the
// left and the page's number at the right, worded as the language file says
// ("Página 3"), as a school reads it on a sheet.

#include "core/reports/ReportDocument.h"

namespace vestrado {

class UserInterface;

// Adds the two header texts to the page, each in its rectangle.
void AddPageHeader(ReportPage& page, const UserInterface& ui, int pageNumber, const ReportRect& product,
                   const ReportRect& number);

}  // namespace vestrado
