// The summary of permitted and forbidden slots as the data window shows it.
#include "core/model/PreferenceSummary.h"

#include <gtest/gtest.h>

#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado {
namespace {

const std::array<std::string, 7> Days = {"Lunes", "Martes", "Mi\xE9rcoles", "Jueves", "Viernes", "S\xE1" "bado",
                                         "Domingo"};

TEST(PreferenceSummary, FiveDaysGiveElevenColumnsAndCountsPerHalfHour) {
  Model m;
  test::SchoolBuilder b(m);
  b.Week(5, 6);
  for (const char* code : {"ANA", "LUIS", "PEP"}) b.Teacher(code);
  // Tuesday's second hour: PEP forbidden in both halves, with two codes.
  const int cell = 1 * m.SlotsPerDay() + 2;
  b.EntityRef(EntityKind::Teacher, 2).grid[static_cast<std::size_t>(cell)] = 'x';
  b.EntityRef(EntityKind::Teacher, 2).grid[static_cast<std::size_t>(cell + 1)] = 'z';
  test::FakeUserInterface ui;
  PermitCounts counts;
  SlotPermitCounts(m, ui, "*", "*", "*", "*", 2, counts);

  const PreferenceSummaryTable table = PreferenceSummaryCells(m, counts, Days, "Hora");
  // One title column plus two per day gives 1 + 5 × 2 = 11. Odd columns carry the day name, and
  // the even ones stay hidden while half-hour mode is off.
  ASSERT_EQ(table.columns, 11);
  ASSERT_EQ(table.rows, 9);
  for (int c = 1; c < 11; ++c) EXPECT_EQ(table.hidden[static_cast<std::size_t>(c)], c % 2 == 0) << c;
  EXPECT_FALSE(table.hidden[0]);
  EXPECT_EQ(table.Cell(1, 0), "Lunes");
  EXPECT_EQ(table.Cell(9, 0), "Viernes");
  EXPECT_EQ(table.Cell(2, 0), "");
  EXPECT_EQ(table.Cell(0, 1), "Hora");
  EXPECT_EQ(table.Cell(3, 1), "") << "no half-hour titles outside half-hour mode";
  // Tuesday's forbidden hour appears in row 4. Its two columns count 2 permitted and 1 forbidden
  // teacher, and Monday's column shows 3/0 for the same row.
  EXPECT_EQ(table.Cell(4, 2), ".p/xz");
  EXPECT_EQ(table.Cell(0, 3), " 1");
  EXPECT_EQ(table.Cell(3, 4), "2/1");
  EXPECT_EQ(table.Cell(4, 4), "2/1");
  EXPECT_EQ(table.Cell(1, 4), "3/0");

  // The counts are reused unchanged. Only the mode differs, and it adds half-hour titles to row 1
  // and shows the even columns.
  m.HalfHourMode = 1;
  const PreferenceSummaryTable halves = PreferenceSummaryCells(m, counts, Days, "Hora");
  EXPECT_EQ(halves.Cell(1, 1), "1\xAA/2");
  EXPECT_EQ(halves.Cell(2, 1), "2\xAA/2");
  EXPECT_FALSE(halves.hidden[2]);
}

}  // namespace
}  // namespace vestrado
