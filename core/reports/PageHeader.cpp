/*
 * Appends two texts to a page in the header label font, each in the rectangle the caller gives:
 * the program's name and the page number formatted through the language file.
 */
#include "core/reports/PageHeader.h"

#include <string>

#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"

namespace vestrado {

void AddPageHeader(ReportPage& page, const UserInterface& ui, int pageNumber, const ReportRect& product,
                   const ReportRect& number) {
  constexpr const char* spanish = "P\xE1gina %d";
  page.items.push_back(TextItem(product, ReportProductLabel, HeaderLabelFont));
  page.items.push_back(
      TextItem(number, SafeFormat(ui.LangText("SPaginaNumero", spanish), spanish, {pageNumber}), HeaderLabelFont));
}

}  // namespace vestrado
