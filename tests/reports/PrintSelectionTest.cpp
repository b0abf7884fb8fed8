// Which timetables a print command prints, and the print flags of a layout.
#include <gtest/gtest.h>

#include "core/timetable/TimetableLayout.h"
#include "core/reports/PrintSelection.h"

namespace vestrado {
namespace {

TEST(PrintSelectionTest, RangeBoundsAreTheLeadingNumberOfTheTypedText) {
  // Leading spaces are skipped and one sign may lead the digits; text with no digits first, a sign
  // parted from its digits by a blank, and a number too large for an int all give 0.
  const struct {
    const char* typed;
    int number;
  } cases[] = {{"", 0}, {"3", 3}, {"  12abc", 12}, {"-4", -4}, {"+7", 7}, {"abc", 0}, {" - 3", 0},
               {"99999999999", 0}};
  for (const auto& c : cases) EXPECT_EQ(LeadingSignedNumber(c.typed), c.number) << "'" << c.typed << "'";
}

TEST(PrintSelectionTest, CodeListIsWrappedInCommasWithoutTrailingBlanks) {
  EXPECT_EQ(MakeCodeList(""), "");
  EXPECT_EQ(MakeCodeList("   "), "");
  // Only trailing blanks are dropped, so a leading blank stays inside the first code; text of
  // blanks alone gives an empty list.
  EXPECT_EQ(MakeCodeList("1A,2B  "), ",1A,2B,");
  EXPECT_EQ(MakeCodeList(" 1A"), ", 1A,");
  // Overlong text is cut before the commas are added, and a department is cut to the same 99
  // characters.
  EXPECT_EQ(MakeCodeList(std::string(150, 'X')).size(), 99u);  // 97 typed characters and two commas
  EXPECT_EQ(MakeDepartment("Lengua   "), "Lengua");
  EXPECT_EQ(MakeDepartment(std::string(150, 'D')).size(), 99u);
}

// The criteria are tried as current, range, list, department; once one is set the later ones are
// not consulted, so the range case ignores its ZZ list and the list case ignores the department it
// is given.
TEST(PrintSelectionTest, TheFirstCriterionSetDecidesAlone) {
  struct Case {
    const char* name;
    PrintSelection selection;
    int ordinal;
    const char* code;
    const char* department;
    bool passes;
  };
  // Current-only compares the code with CurrentCode exactly and case-sensitively, ignoring the
  // ordinal and the range also set here.
  PrintSelection current;
  current.CurrentOnly = true;
  current.CurrentCode = "AB";
  current.RangeFrom = 1;
  current.RangeTo = 9;
  PrintSelection range;
  range.RangeFrom = 3;
  range.RangeTo = 5;
  range.CodeList = ",ZZ,";
  // A range counts only with both bounds set; with RangeTo left at 0 the code list decides
  // instead.
  PrintSelection halfRange;
  halfRange.RangeFrom = 3;
  halfRange.CodeList = ",AB,";
  PrintSelection reversed;
  reversed.RangeFrom = 5;
  reversed.RangeTo = 3;
  PrintSelection list;
  // MakeCodeList gives ",AB, C,", and codes are matched whole between commas: "A" fails, and " C"
  // passes while "C" does not.
  list.CodeList = MakeCodeList("AB, C");
  list.Department = "MATES";
  PrintSelection department;
  // The department is compared ignoring case, the non-ASCII letter included.
  department.Department = "Matem\xE1ticas";
  const Case cases[] = {
      {"current only, exact code", current, 20, "AB", "", true},
      {"current only ignores the range", current, 2, "A", "", false},
      {"current only is case-sensitive", current, 1, "ab", "", false},
      {"range start", range, 3, "ZZ", "", true},
      {"range end", range, 5, "Q", "", true},
      {"past the range, whatever the list", range, 6, "ZZ", "", false},
      {"a range without its end gives way to the list", halfRange, 1, "AB", "", true},
      {"... and the list refuses others", halfRange, 4, "A", "", false},
      {"a reversed range selects nothing", reversed, 4, "A", "", false},
      {"list: AB is not A", list, 1, "A", "MATES", false},
      {"list: AB", list, 1, "AB", "", true},
      {"list: a code after a blank is never found", list, 1, "C", "MATES", false},
      {"list: the blank is part of the code", list, 1, " C", "", true},
      {"department ignores case", department, 7, "X", "MATEM\xC1TICAS", true},
      {"another department", department, 7, "X", "Lengua", false},
      {"nothing set: all pass", PrintSelection{}, 42, "X", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PassesPrintSelection(c.selection, c.ordinal, c.code, c.department), c.passes) << c.name;
  }
}

// Draft forces Colour to 0 in the stored layout although Colour was chosen; flags left false are
// stored as 0, and loading reads the forced value back.
TEST(PrintSelectionTest, DraftStoresColourOffAndTheOtherFlagsAsChosen) {
  CellLayout layout;
  PrintFlags flags;
  flags.Draft = true;
  flags.Colour = true;
  flags.Comments = true;
  flags.OnePerPage = true;
  StorePrintFlags(layout, flags);
  EXPECT_EQ(layout.Colour, 0);
  EXPECT_EQ(layout.Draft, 1);
  EXPECT_EQ(layout.DrawLines, 0);
  EXPECT_EQ(layout.Comments, 1);
  EXPECT_EQ(layout.TeacherList, 0);
  EXPECT_EQ(layout.OnePerPage, 1);
  const PrintFlags loaded = LoadPrintFlags(layout);
  EXPECT_FALSE(loaded.Colour);
  EXPECT_TRUE(loaded.Draft);
}

// The view picks the words added to the prefix; both room views share them, and NoTimetableView
// returns the prefix unchanged.
TEST(PrintSelectionTest, CaptionNamesTheViewAndRoomViewsShareOne) {
  EXPECT_EQ(SelectionCaption("Selección", OneTeacherView), "Selección de profesores");
  EXPECT_EQ(SelectionCaption("Selección", OneGroupView), "Selección de grupos");
  EXPECT_EQ(SelectionCaption("S", OneRoomView), "S de horarios de aulas");
  EXPECT_EQ(SelectionCaption("S", AllRoomsView), "S de horarios de aulas");
  EXPECT_EQ(SelectionCaption("S", AllTeachersView), "S de horarios de profesores");
  EXPECT_EQ(SelectionCaption("S", NoTimetableView), "S");
}

}  // namespace
}  // namespace vestrado
