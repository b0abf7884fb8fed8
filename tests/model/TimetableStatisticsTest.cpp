// The half-hour counts and the summary of one timetable.
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/model/Placement.h"
#include "core/model/TimetableStatistics.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/ViewSchool.h"

namespace vestrado {
namespace {

class TimetableStatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::BuildViewSchool(model, school)); }
  // Marks half-hours of a day of teacher ANA as taken (the counts only
  // look at the occupancy).
  void Occupy(int day, std::initializer_list<int> halfHours) {
    Entity& e = model.Teachers[static_cast<std::size_t>(school.ana)];
    for (int& cell : e.occupancy) cell = -1;
    for (int h : halfHours) e.occupancy[static_cast<std::size_t>(day * model.SlotsPerDay() + h)] = 0;
  }
  Model model;
  test::ViewSchool school;
};

TEST_F(TimetableStatisticsTest, GapsAndPermanenceCountWithinTheStretchesBetweenBreaks) {
  // Hours 1, 2 and 4 of a day.
  Occupy(1, {0, 1, 2, 3, 6, 7});
  TimetableCounts c = TimetableStatistics(model, EntityKind::Teacher, school.ana);
  EXPECT_EQ(c.placed, 6);
  EXPECT_EQ(c.gaps, 2);
  EXPECT_EQ(c.permanence, 8);
  model.Breaks[0] = 3;
  c = TimetableStatistics(model, EntityKind::Teacher, school.ana);
  EXPECT_EQ(c.gaps, 0);
  EXPECT_EQ(c.permanence, 6);
  model.Breaks[0] = 0;
  // A half-hour gap counts one.
  Occupy(0, {0, 1, 3});
  c = TimetableStatistics(model, EntityKind::Teacher, school.ana);
  EXPECT_EQ(c.gaps, 1);
  EXPECT_EQ(c.permanence, 4);
}

TEST_F(TimetableStatisticsTest, UnplacedIsClassTimeLessPlacedAndNeverNegative) {
  TimetableCounts c = TimetableStatistics(model, EntityKind::Group, school.g1A);
  EXPECT_EQ(c.placed, 6);
  EXPECT_EQ(c.unplaced, 0);
  RemoveRing(model, test::RingHeads(model, school.matA)[1]);
  c = TimetableStatistics(model, EntityKind::Group, school.g1A);
  EXPECT_EQ(c.placed, 4);
  EXPECT_EQ(c.unplaced, 2);
  // More placed than the data asks (data changed since): 0, not negative.
  model.Groups[static_cast<std::size_t>(school.g1B)].occupancy[40] = 0;
  model.Groups[static_cast<std::size_t>(school.g1B)].occupancy[41] = 0;
  EXPECT_EQ(TimetableStatistics(model, EntityKind::Group, school.g1B).unplaced, 0);
  EXPECT_EQ(TimetableStatistics(model, EntityKind::Group, 9).placed, 0);
}

TEST_F(TimetableStatisticsTest, SummaryTextsAndReassignedSessions) {
  test::FakeUserInterface ui;
  EXPECT_EQ(TimetableSummaryText(model, ui, EntityKind::Teacher, school.bea),
            "Puestas:3 Sin poner:0 Huecos:0 Permanencia:3 Reasig:0 ");
  // BEA's lesson given to ANA counts for BEA, who held it, not for ANA.
  const int len = test::RingHeads(model, school.lenA)[0];
  model.Sessions[static_cast<std::size_t>(len)].teacher2 = school.ana;
  EXPECT_EQ(ReassignedSessions(model, EntityKind::Teacher, school.bea), 1);
  EXPECT_EQ(ReassignedSessions(model, EntityKind::Teacher, school.ana), 0);
  EXPECT_EQ(TimetableSummaryText(model, ui, EntityKind::Group, school.g1B), "Puestas:2 Sin poner:0 Reasig:0 ");
  // A translation holding "%" is shown as it is.
  struct PercentTexts : TextSource {
    bool Find(std::string_view, std::string_view key, std::string& value) const override {
      if (key != "SPuestas") return false;
      value = "% puesto";
      return true;
    }
  } percent;
  ui.SetTextSource(&percent);
  EXPECT_EQ(TimetableSummaryText(model, ui, EntityKind::Room, school.r1), "% puesto:2 Sin poner:0 Reasig:0 ");
}

}  // namespace
}  // namespace vestrado
