/*
 * Checks the lookup helpers on a model filled by SchoolBuilder: entities by code or pattern,
 * subject names by code, and assignments by subject, group and teacher codes with a preferred
 * connection. The entity and subject-name searches take an index to skip, or -1 to skip none.
 */
#include <gtest/gtest.h>

#include "core/model/Lookups.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado {
namespace {

class LookupsTest : public ::testing::Test {
 protected:
  Model m;
  test::SchoolBuilder b{m};
};

TEST_F(LookupsTest, EntitiesAreFoundByCodeOrPattern) {
  b.Teacher("ANA");
  b.Teacher("LUIS");
  b.Teacher("ANA");
  b.Group("1A");
  EXPECT_EQ(FindEntity(m, EntityKind::Teacher, "ANA", -1), 0);
  EXPECT_EQ(FindEntity(m, EntityKind::Teacher, "ANA", 0), 2);  // skips itself
  // With index 1 skipped, LUIS has no other exact match, so the code is still reported as a
  // pattern match rather than NoMatch.
  EXPECT_EQ(FindEntity(m, EntityKind::Teacher, "LUIS", 1), PatternMatch);  // itself, as a pattern
  EXPECT_EQ(FindEntity(m, EntityKind::Teacher, "*", -1), PatternMatch);
  EXPECT_EQ(FindEntity(m, EntityKind::Teacher, "LU*", -1), PatternMatch);
  EXPECT_EQ(FindEntity(m, EntityKind::Teacher, "PEPE", -1), NoMatch);
  EXPECT_EQ(FindEntity(m, EntityKind::Teacher, "ana", -1), NoMatch);  // case counts
  EXPECT_EQ(FindEntity(m, EntityKind::Group, "1A", -1), 0);
  EXPECT_EQ(FindEntity(m, EntityKind::Room, "*", -1), NoMatch);  // no rooms at all
  m.CurrentEntityKind = EntityKind::Group;
  EXPECT_EQ(FindEntity(m, "1A", -1), 0);
  m.CurrentEntityKind = EntityKind::Teacher;
  EXPECT_EQ(FindEntity(m, "1A", -1), NoMatch);
}

TEST_F(LookupsTest, OnlyTheCountedEntitiesAreSearched) {
  b.Teacher("ANA");
  b.Teacher("LUIS");
  m.TeacherCount = 1;  // a record past the count is not in use
  EXPECT_EQ(FindEntity(m, EntityKind::Teacher, "LUIS", -1), NoMatch);
}

TEST_F(LookupsTest, SubjectNamesAreFoundByCode) {
  b.Subject("MAT");
  b.Subject("LEN");
  b.Subject("MAT");
  EXPECT_EQ(FindSubjectName(m, "LEN", -1), 1);
  // The duplicate MAT is found at 2 once index 0 is skipped; unlike FindEntity, a wildcard code
  // gives -1 here.
  EXPECT_EQ(FindSubjectName(m, "MAT", 0), 2);
  EXPECT_EQ(FindSubjectName(m, "FIS", -1), -1);
  EXPECT_EQ(FindSubjectName(m, "M*", -1), -1);
}

// Two MAT/1A/ANA assignments differ only by room. Asking with connection 7 picks the one joined to
// it (index 1), while connection 8, used by neither, falls back to the first match (index 0).
TEST_F(LookupsTest, AssignmentsPreferTheSameConnection) {
  b.Assign("MAT", "1A", "ANA", "R1", "3", "111");
  const int second = b.Assign("MAT", "1A", "ANA", "R2", "3", "111");
  b.Connect(second, 7, "1");
  b.Assign("LEN", "1A", "ANA", "R1", "3", "111");
  EXPECT_EQ(FindAssignment(m, "MAT", "1A", "ANA", 7), second);
  EXPECT_EQ(FindAssignment(m, "MAT", "1A", "ANA", 8), 0);
  EXPECT_EQ(FindAssignment(m, "MAT", "1B", "ANA", 7), -1);
  EXPECT_EQ(FindAssignmentByCodes(m, "LEN", "1A", "ANA"), 2);
  EXPECT_EQ(FindAssignmentByCodes(m, "LEN", "1A", "LUIS"), -1);
}

}  // namespace
}  // namespace vestrado
