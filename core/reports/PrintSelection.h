#pragma once
// The choices of one timetable print command (which timetables, on what
// paper) and the rule that decides, timetable by timetable, what is printed;
// the print flags of a cell layout as the selection dialog shows them.

#include <string>
#include <string_view>

#include "core/files/ConfigRecords.h"

namespace vestrado {

struct PrintSelection {
  bool CurrentOnly = false;
  int RangeFrom = 0;
  int RangeTo = 0;
  std::string CodeList;    // "," + typed codes + ",", or empty
  std::string Department;  // teacher views only
  int Orientation = 0;     // 0 portrait, 1 landscape
  int PaperSize = 0;       // 0 A4, 1 A3
  std::string CurrentCode; // the ABREV of the timetable the frame shows
};

// The decimal number at the start of a text (leading blanks and a sign
// allowed); 0 when the text does not begin with one or it does not fit.
int LeadingSignedNumber(std::string_view text);

// The typed list of codes without its trailing blanks, kept as
// "," + list + ","; empty stays empty. The selection holds 100 characters,
// so a longer list is cut to 97 typed characters.
std::string MakeCodeList(std::string_view typed);
// The typed department without its trailing blanks, cut to 99 characters.
std::string MakeDepartment(std::string_view typed);

// Whether the timetable with this ordinal (1 for the first of its kind),
// code and department is printed. Exactly one criterion decides, the first
// that is set: current only, a range with both bounds at least 1, the code
// list, the department (compared without regard to case).
bool PassesPrintSelection(const PrintSelection& selection, int ordinal, std::string_view code,
                          std::string_view department);

// The six print flags of a layout as check boxes.
struct PrintFlags {
  bool DrawLines = false;
  bool Draft = false;
  bool Colour = false;
  bool Comments = false;
  bool TeacherList = false;
  bool OnePerPage = false;
};
PrintFlags LoadPrintFlags(const CellLayout& layout);
// Writes the flags back; a draft is never printed in colour.
void StorePrintFlags(CellLayout& layout, const PrintFlags& flags);

// The selection dialog's caption for a view: the caption followed by
// " de profesores", " de grupos", ... (nothing for a page that is no view).
std::string SelectionCaption(std::string_view caption, int view);

}  // namespace vestrado
