/*
 * Normalises what the print dialog's fields hold and decides, timetable by timetable, whether each
 * one passes the selection. It also copies the six print flags between a cell layout's integer
 * fields and booleans, and builds the dialog's caption. Code lists are kept wrapped in commas so
 * that a code matches only as a whole item between commas. Departments are compared with case
 * folded over Windows-1252 letters.
 */
#include "core/reports/PrintSelection.h"

#include <climits>

#include "core/base/SafeFormat.h"
#include "core/timetable/TimetableLayout.h"

namespace vestrado {
namespace {

std::string WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// Upper case of a Windows-1252 letter (ASCII and the accented Latin-1 ones).
unsigned char Upper(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  // From 0xE0 up, a lower-case letter sits 32 above its capital; the two excluded values are
  // returned unchanged.
  if (c >= 0xE0 && c != 0xF7 && c != 0xFF) return static_cast<unsigned char>(c - 32);
  return c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(static_cast<unsigned char>(a[i])) != Upper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

int LeadingSignedNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // A sign counts only right after the blanks; '+' leaves negative false.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    digits = true;
    value = value * 10 + (text[i] - '0');
    // The value is checked after each digit, so it never exceeds INT_MAX before the next
    // multiplication and the long long cannot overflow. A value past INT_MAX gives 0.
    if (value > INT_MAX) return 0;
  }
  // A blank text or a lone sign gives 0, the same as "0"; " -42x" gives -42.
  if (!digits) return 0;
  return static_cast<int>(negative ? -value : value);
}

std::string MakeCodeList(std::string_view typed) {
  std::string list = WithoutTrailingBlanks(typed);
  if (list.empty()) return list;
  // The 97 typed characters and the two commas make 99.
  if (list.size() > 97) list.resize(97);
  // For example, "1A,2B" becomes ",1A,2B,", in which code 2B is found as ",2B,".
  return "," + list + ",";
}

std::string MakeDepartment(std::string_view typed) {
  std::string department = WithoutTrailingBlanks(typed);
  if (department.size() > 99) department.resize(99);
  return department;
}

bool PassesPrintSelection(const PrintSelection& selection, int ordinal, std::string_view code,
                          std::string_view department) {
  // The current code is compared exactly, with case counted.
  if (selection.CurrentOnly) return code == selection.CurrentCode;
  // When either bound is below 1 the range counts as unset, and the next criterion decides.
  if (selection.RangeFrom >= 1 && selection.RangeTo >= 1) {
    return selection.RangeFrom <= ordinal && ordinal <= selection.RangeTo;
  }
  if (!selection.CodeList.empty()) {
    return selection.CodeList.find(JoinTexts({",", code, ","})) != std::string::npos;
  }
  if (!selection.Department.empty()) return SameIgnoringCase(selection.Department, department);
  // When no criterion is set, every timetable prints.
  return true;
}

PrintFlags LoadPrintFlags(const CellLayout& layout) {
  PrintFlags flags;
  flags.DrawLines = layout.DrawLines != 0;
  flags.Draft = layout.Draft != 0;
  flags.Colour = layout.Colour != 0;
  flags.Comments = layout.Comments != 0;
  flags.TeacherList = layout.TeacherList != 0;
  flags.OnePerPage = layout.OnePerPage != 0;
  return flags;
}

void StorePrintFlags(CellLayout& layout, const PrintFlags& flags) {
  layout.DrawLines = flags.DrawLines ? 1 : 0;
  layout.Draft = flags.Draft ? 1 : 0;
  // Colour is stored only when draft is off, so a draft reloads with colour unchecked.
  layout.Colour = flags.Colour && !flags.Draft ? 1 : 0;
  layout.Comments = flags.Comments ? 1 : 0;
  layout.TeacherList = flags.TeacherList ? 1 : 0;
  layout.OnePerPage = flags.OnePerPage ? 1 : 0;
}

std::string SelectionCaption(std::string_view caption, int view) {
  std::string text(caption);
  switch (view) {
    case OneTeacherView: return text + " de profesores";
    case OneGroupView: return text + " de grupos";
    case OneRoomView: return text + " de horarios de aulas";
    case AllTeachersView: return text + " de horarios de profesores";
    case AllGroupsView: return text + " de horarios de grupos";
    case AllRoomsView: return text + " de horarios de aulas";
    // Any other view value leaves the caption unchanged.
    default: return text;
  }
}

}  // namespace vestrado
