/*
 * Turns a crosstab into list report content. The title is chosen by the pair of row and column
 * kinds. The columns are one for the row codes and one per column entity, all of equal width,
 * followed by one row of texts per crosstab row.
 */
#include "core/reports/CrosstabReport.h"

#include <cmath>

#include "core/base/UserInterface.h"
#include "core/model/Crosstab.h"

namespace vestrado {
namespace {

struct CrosstabTitle {
  char rows, columns;
  const char* key;
  const char* spanish;
};

constexpr CrosstabTitle Titles[] = {
    {'P', 'G', "SAsigProfGrup", "Cuadro de asignaturas por profesor y grupo"},
    {'P', 'A', "SGrupProfAsig", "Cuadro de grupos por profesor y asignatura"},
    {'G', 'P', "SAsigGrupProf", "Cuadro de asignaturas por grupo y profesor"},
    {'G', 'A', "SProfGrupAsig", "Cuadro de profesores por grupo y asignatura"},
    {'A', 'P', "SGrupAsigProf", "Cuadro de grupos por asignatura y profesor"},
    {'A', 'G', "SProfAsigGrup", "Cuadro de profesores por asignatura y grupo"},
};

}  // namespace

ListReportContent CrosstabReportContent(const Crosstab& cross, const UserInterface& ui, double letterWidth) {
  ListReportContent content;
  for (const CrosstabTitle& t : Titles) {
    // A kind pair missing from the table leaves the title empty.
    if (t.rows == cross.RowKind() && t.columns == cross.ColumnKind()) content.title = ui.LangText(t.key, t.spanish);
  }
  // Every column is four times letterWidth, rounded down to whole pixels, and the first column's
  // title is empty.
  const double width = std::floor(4 * letterWidth);
  content.columns.push_back({"", 0, width});
  // Crosstab rows and columns count from 1.
  for (int c = 1; c <= cross.Columns(); ++c) content.columns.push_back({cross.ColumnCode(c), 0, width});
  PlaceColumnsInRow(content.columns);
  for (int r = 1; r <= cross.Rows(); ++r) {
    std::vector<std::string> row{cross.RowCode(r)};
    for (int c = 1; c <= cross.Columns(); ++c) row.push_back(cross.CellText(r, c));
    content.rows.push_back(std::move(row));
  }
  return content;
}

}  // namespace vestrado
