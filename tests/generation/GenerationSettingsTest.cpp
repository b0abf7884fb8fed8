/*
 * Checks the defaults of GenerationSettings and how option-tree children map to settings fields.
 * Applying a child sets levels or switches, and reading the settings back must report the same
 * checked child. Data strings must find options whatever their case. ApplyOptionRules must clamp
 * and override the window values.
 */
#include <gtest/gtest.h>

#include "core/generation/GenerationOptions.h"
#include "core/generation/GenerationSettings.h"

namespace vestrado {
namespace {

TEST(GenerationSettingsTest, DefaultsAreTheFirstWindowsValues) {
  const GenerationSettings s;
  EXPECT_EQ(s.SearchPower, 2);
  EXPECT_EQ(s.MaxSessionMinutes, 0);
  EXPECT_FALSE(s.AdvancedGeneration);
  EXPECT_EQ(s.PondMin + s.PondMax + s.AlterMin + s.AlterMax, 0);
  EXPECT_EQ(s.ContigMin + s.ContigMax + s.PreferMin + s.PreferMax, 0);
  EXPECT_TRUE(s.Prohib);
  EXPECT_FALSE(s.ShowChanges);
  EXPECT_EQ(s.HighWeightPlacement, '?');
  EXPECT_FALSE(s.HalfHourSessions);
  EXPECT_TRUE(s.BuildingOnlyAtBreaks);
  EXPECT_FALSE(s.TeacherMinSessions);
  EXPECT_FALSE(s.Seed.has_value());
}

TEST(GenerationSettingsTest, DefaultsCheckTheExpectedChildren) {
  // The tree of the first window: "No" everywhere except "Prohibiciones" and
  // "Cambio de edificio solo en cortes", and the first child of the
  // high-weight option.
  const GenerationSettings s;
  // Indices follow DescribeOption's order; a 1 means the option's second child is checked by
  // default, a 0 its first.
  const int expected[GenerationOptionCount] = {0, 0, 0, 0, 1, 0, 0, 0, 1, 0};
  for (int i = 0; i < GenerationOptionCount; ++i) {
    EXPECT_EQ(CheckedOptionChild(s, DescribeOption(i).option), expected[i]) << i;
  }
}

// One row of the table below: applying child to option, with the moving flag, must leave that
// option's minimum and maximum at low and high.
struct ChildCase {
  GenerationOption option;
  int child;
  bool moving;
  int low;
  int high;
};

TEST(GenerationOptionsTest, ChildrenGiveTheirLevels) {
  // Contiguity child 1 gives levels 0..2 without moving and 1..2 with it, so both rows are listed.
  const ChildCase cases[] = {
      {GenerationOption::Weighting, 0, false, 0, 0},    {GenerationOption::Weighting, 1, false, 0, 1},
      {GenerationOption::Weighting, 2, false, 1, 1},    {GenerationOption::Alternation, 0, false, 0, 0},
      {GenerationOption::Alternation, 1, false, 0, 2},  {GenerationOption::Alternation, 2, false, 1, 2},
      {GenerationOption::Contiguity, 0, true, 0, 0},    {GenerationOption::Contiguity, 1, false, 0, 2},
      {GenerationOption::Contiguity, 1, true, 1, 2},    {GenerationOption::Contiguity, 2, false, 2, 2},
      {GenerationOption::Preferences, 0, false, 0, 0},  {GenerationOption::Preferences, 1, false, 0, 1},
      {GenerationOption::Preferences, 2, false, 1, 1},
  };
  for (const auto& c : cases) {
    GenerationSettings s;
    // Every level starts at 7, outside each expected range, so a field the child fails to write
    // shows up as a mismatch.
    s.PondMin = s.PondMax = s.AlterMin = s.AlterMax = 7;
    s.ContigMin = s.ContigMax = s.PreferMin = s.PreferMax = 7;
    ASSERT_TRUE(ApplyOptionChild(s, c.option, c.child, c.moving));
    int low = 0, high = 0;
    switch (c.option) {
      case GenerationOption::Weighting: low = s.PondMin, high = s.PondMax; break;
      case GenerationOption::Alternation: low = s.AlterMin, high = s.AlterMax; break;
      case GenerationOption::Contiguity: low = s.ContigMin, high = s.ContigMax; break;
      // Preferences is the only other option in the table, so the default branch reads its fields.
      default: low = s.PreferMin, high = s.PreferMax; break;
    }
    EXPECT_EQ(low, c.low) << static_cast<int>(c.option) << "/" << c.child;
    EXPECT_EQ(high, c.high) << static_cast<int>(c.option) << "/" << c.child;
    // Reading the values back checks the same child, also for contiguity
    // "Si" of a moving run (levels 1 and 2).
    EXPECT_EQ(CheckedOptionChild(s, c.option), c.child);
  }
}

TEST(GenerationOptionsTest, SwitchesAndHighWeightPlacementRoundTrip) {
  for (int i = 0; i < GenerationOptionCount; ++i) {
    const auto& d = DescribeOption(i);
    // The four level options are covered by the table test above; only the switches and the
    // high-weight placement are left here.
    if (d.option == GenerationOption::Weighting || d.option == GenerationOption::Alternation ||
        d.option == GenerationOption::Contiguity || d.option == GenerationOption::Preferences) {
      continue;
    }
    // Each child is applied alone to fresh defaults and must then read back as the checked child.
    for (int child = 0; child < d.childCount; ++child) {
      GenerationSettings s;
      ASSERT_TRUE(ApplyOptionChild(s, d.option, child, false));
      EXPECT_EQ(CheckedOptionChild(s, d.option), child) << d.dataString;
    }
  }
  GenerationSettings s;
  ApplyOptionChild(s, GenerationOption::HighWeightPlacement, 3, false);
  EXPECT_EQ(s.HighWeightPlacement, 'A');
  ApplyOptionChild(s, GenerationOption::HighWeightPlacement, 1, false);
  EXPECT_EQ(s.HighWeightPlacement, 'P');
  ApplyOptionChild(s, GenerationOption::Prohibitions, 0, false);
  EXPECT_FALSE(s.Prohib);
}

TEST(GenerationOptionsTest, ChildOutsideTheOptionChangesNothing) {
  GenerationSettings s;
  // Child 2 lies outside Prohibitions and -1 outside Weighting: both calls return false, and
  // Prohib and PondMax keep their defaults.
  EXPECT_FALSE(ApplyOptionChild(s, GenerationOption::Prohibitions, 2, false));
  EXPECT_FALSE(ApplyOptionChild(s, GenerationOption::Weighting, -1, false));
  EXPECT_TRUE(s.Prohib);
  EXPECT_EQ(s.PondMax, 0);
}

TEST(GenerationOptionsTest, NodesAreFoundByDataStringWithoutRegardToCase) {
  // Spellings that differ only in case find the same option; one that drops the escaped byte, and
  // the English word, find none.
  EXPECT_EQ(OptionByDataString("Ponderaci\xF3n"), GenerationOption::Weighting);
  EXPECT_EQ(OptionByDataString("PONDERACI\xD3N"), GenerationOption::Weighting);
  EXPECT_EQ(OptionByDataString("contig\xFCidad"), GenerationOption::Contiguity);
  EXPECT_EQ(OptionByDataString("m\xCDnimo de sesiones por profesor"), GenerationOption::TeacherMinSessions);
  EXPECT_EQ(OptionByDataString("mostrar cambios"), GenerationOption::ShowChanges);
  EXPECT_FALSE(OptionByDataString("Weighting").has_value());
  EXPECT_FALSE(OptionByDataString("Ponderacion").has_value());
}

TEST(GenerationOptionsTest, ImageIndexFollowsTheCheckedChild) {
  // The image index is not always the child index: Weighting child 2 gives 2, but high-weight
  // placement children 0 and 3 give 3 and 6.
  EXPECT_EQ(OptionImageIndex(GenerationOption::Weighting, 2), 2);
  EXPECT_EQ(OptionImageIndex(GenerationOption::HighWeightPlacement, 0), 3);
  EXPECT_EQ(OptionImageIndex(GenerationOption::HighWeightPlacement, 3), 6);
}

TEST(GenerationOptionsTest, ReadingRulesOverrideTheWindowValues) {
  GenerationSettings s;
  s.SearchPower = 5;
  s.HalfHourSessions = true;
  // With the review pass active, SearchPower becomes 1 whatever the window held (5 here);
  // half-hour mode 1 keeps HalfHourSessions on.
  ApplyOptionRules(s, /*reviewPassActive=*/true, /*halfHourMode=*/1);
  EXPECT_EQ(s.SearchPower, 1);
  EXPECT_TRUE(s.HalfHourSessions);

  // Half-hour mode 0 clears HalfHourSessions, and AdvancedGeneration stays off while ShowChanges
  // is off.
  ApplyOptionRules(s, false, 0);
  EXPECT_FALSE(s.HalfHourSessions);
  EXPECT_FALSE(s.AdvancedGeneration);

  s.ShowChanges = true;
  ApplyOptionRules(s, false, 0);
  EXPECT_TRUE(s.AdvancedGeneration);

  s.SearchPower = 9;
  s.MaxSessionMinutes = -3;
  // SearchPower is clamped into 1..6 and MaxSessionMinutes into 0..1000: 9 gives 6, -3 gives 0,
  // then 0 gives 1 and 5000 gives 1000.
  ApplyOptionRules(s, false, 0);
  EXPECT_EQ(s.SearchPower, 6);
  EXPECT_EQ(s.MaxSessionMinutes, 0);
  s.SearchPower = 0;
  s.MaxSessionMinutes = 5000;
  ApplyOptionRules(s, false, 0);
  EXPECT_EQ(s.SearchPower, 1);
  EXPECT_EQ(s.MaxSessionMinutes, 1000);
}

}  // namespace
}  // namespace vestrado
