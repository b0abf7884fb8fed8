#pragma once
// What a page leaves out of a report that is wider than it: the report keeps
// its page cut, and says on the page and in the preview how many columns it
// prints and which paper would hold them all. Texts are Windows-1252.

#include <string>

#include "core/base/UserInterface.h"
#include "core/reports/ReportDocument.h"

namespace vestrado {

// The notice for a report that prints `shown` of its `total` columns and
// needs `neededWidth` report pixels; empty when nothing is left out.
std::string ColumnsLeftOutNotice(const ReportDocument& document, int shown, int total, double neededWidth,
                                 const UserInterface& ui);

// The text of a list without rows, printed on its only page.
std::string EmptyListText(const UserInterface& ui);

}  // namespace vestrado
