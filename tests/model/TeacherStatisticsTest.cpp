// The teacher reports: free hours, the report row and the daily load check.
#include <gtest/gtest.h>

#include "core/model/TeacherStatistics.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/ListSchool.h"

namespace vestrado {
namespace {

class TeacherStatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::BuildListSchool(model, school));
    model.MaxHoursPerDay = 5;
    model.MinHoursPerDay = 1;
  }
  Model model;
  test::ListSchool school;
  test::FakeUserInterface ui;
};

TEST_F(TeacherStatisticsTest, AnHourIsFreeOnlyWhenBothHalvesAre) {
  // ANA teaches on day 0 at hours 0 and 1.
  EXPECT_FALSE(TeacherFreeInHour(model, school.ana, 0, 0));
  EXPECT_FALSE(TeacherFreeInHour(model, school.ana, 0, 1));
  EXPECT_TRUE(TeacherFreeInHour(model, school.ana, 0, 2));
  Entity& ana = model.Teachers[static_cast<std::size_t>(school.ana)];
  ana.occupancy[static_cast<std::size_t>(4 * model.SlotsPerDay() + 2 * 5 + 1)] = school.matHeads[0];
  EXPECT_FALSE(TeacherFreeInHour(model, school.ana, 4, 5));
  EXPECT_TRUE(TeacherFreeInHour(model, school.ana, 4, 4));
  // Nothing outside the week or the teachers.
  EXPECT_FALSE(TeacherFreeInHour(model, school.ana, 5, 0));
  EXPECT_FALSE(TeacherFreeInHour(model, school.ana, 0, 6));
  EXPECT_FALSE(TeacherFreeInHour(model, 3, 0, 0));
}

TEST_F(TeacherStatisticsTest, ReportRowOfATeacher) {
  // ANA: day 0 hours 0-1, days 1 and 2 hour 0, day 3 hour 1: 5 hours placed
  // of 5, no gap, 5 hours at school, 25 of the week's 30 outside; the free
  // day 4 fails the daily minimum of 1 hour.
  const std::vector<std::string> expected = {"1", "ANA", "", "5", "0", "0", "5", "25", "Si / No"};
  std::vector<std::string> row = TeacherReportRow(model, ui, school.ana);
  row[2] = "";  // the builder gives no names
  EXPECT_EQ(row, expected);
  EXPECT_EQ(TeacherDailyLoads(model, school.ana), (std::vector<int>{4, 2, 2, 2, 0}));

  // Above the daily maximum.
  model.MaxHoursPerDay = 1;
  EXPECT_EQ(TeacherLoadCompliance(model, ui, school.ana), "No / No");
  model.MinHoursPerDay = 0;
  EXPECT_EQ(TeacherLoadCompliance(model, ui, school.ana), "No / Si");
  // No row for a teacher that does not exist.
  EXPECT_EQ(TeacherReportRow(model, ui, 7), std::vector<std::string>(9));
}

TEST_F(TeacherStatisticsTest, SessionsOfTypeGCountAsPlacedButNotInTheDailyLoad) {
  model.Sessions[static_cast<std::size_t>(school.fisHeads[0])].type = 'G';
  EXPECT_EQ(TeacherDailyLoads(model, school.ana), (std::vector<int>{2, 2, 2, 2, 0}));
  const std::vector<std::string> row = TeacherReportRow(model, ui, school.ana);
  EXPECT_EQ(row[3], "5");
  EXPECT_EQ(row[6], "5");
}

TEST_F(TeacherStatisticsTest, HalfHourModeCountsLoadsAndLimitsInHalfHours) {
  // A gap of one half-hour: permanence 2.5 hours on day 0 gives 28 whole
  // hours outside (30 less 5 div 2).
  Entity& ana = model.Teachers[static_cast<std::size_t>(school.ana)];
  for (int& cell : ana.occupancy) cell = -1;
  for (int j : {0, 1, 3, 4}) ana.occupancy[static_cast<std::size_t>(j)] = school.matHeads[0];
  const std::vector<std::string> row = TeacherReportRow(model, ui, school.ana);
  // Half hours read with the decimal comma, as the grid and its printout show them.
  EXPECT_EQ(row[5], "0,5");
  EXPECT_EQ(row[6], "2,5");
  EXPECT_EQ(row[7], "28");
  // In half-hour mode every slot is visited: a one-hour lesson in two slots
  // counts twice its length, a two half-hour part once per slot.
  model.HalfHourMode = 1;
  for (int i : school.matHeads) model.Sessions[static_cast<std::size_t>(i)].length = 1;
  EXPECT_EQ(TeacherDailyLoads(model, school.ana)[0], 4);
  model.MaxHoursPerDay = 2;  // 4 half-hours: kept
  model.MinHoursPerDay = 0;
  EXPECT_EQ(TeacherLoadCompliance(model, ui, school.ana), "Si / Si");
}

}  // namespace
}  // namespace vestrado
