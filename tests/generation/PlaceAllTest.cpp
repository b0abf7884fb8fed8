// Generation of whole timetables ("PonerTodas") on small schools.

#include "tests/generation/GenerationFixture.h"
#include "tests/support/SyntheticSchool.h"

namespace vestrado::test {
namespace {

using PlaceAllTest = GenerationTest;

// Four teachers, each free in exactly one hour of a two-day, two-hour week:
// one timetable exists, and the search must find it.
TEST_F(PlaceAllTest, SchoolWithOneSolutionIsSolved) {
  school.Week(2, 2);
  school.Group("1A");
  // Four subjects: two sessions of one subject on one day would be taken
  // for displacement.
  const char* subjects[] = {"MAT", "LEN", "ING", "HIS"};
  const char* codes[] = {"P1", "P2", "P3", "P4"};
  int assignments[4];
  for (int t = 0; t < 4; ++t) {
    school.Subject(subjects[t]);
    const int teacher = Teacher(codes[t]);
    OpenOnly(EntityKind::Teacher, teacher, {{t / 2, t % 2}});
    assignments[t] = school.Assign(subjects[t], "1A", codes[t], "", "1", "1");
  }
  Run();
  EXPECT_EQ(Unplaced(), 0);
  for (int t = 0; t < 4; ++t) EXPECT_EQ(SlotOf(assignments[t]), (t / 2) * 4 + (t % 2) * 2) << codes[t];
  EXPECT_GT(lastCounters.evaluations, 0);
}

}  // namespace
}  // namespace vestrado::test

namespace vestrado::test {
namespace {

// One day of three hours; the teacher's first two hours are prohibited ('x').
class ProhibitionTest : public GenerationTest {
 protected:
  void SetUp() override {
    school.Week(1, 3);
    school.Group("1A");
    school.Subject("A");
    school.Subject("B");
    const int p1 = Teacher("P1");
    Entity& t = school.EntityRef(EntityKind::Teacher, p1);
    for (int h = 0; h < 4; ++h) t.grid[static_cast<std::size_t>(h)] = 'x';
    a = school.Assign("A", "1A", "P1", "", "1", "1");
    b = school.Assign("B", "1A", "P1", "", "1", "1");
    settings.SearchPower = 3;
  }
  int a = -1;
  int b = -1;
};

TEST_F(ProhibitionTest, ProhibitedSlotsAreNeverUsedAtTheStrictestLevel) {
  settings.Prohib = true;
  Run();
  EXPECT_EQ(Unplaced(), 1);
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& s = *model.SessionAt(i);
    if (s.Placed()) {
      EXPECT_EQ(s.startSlot, 4) << "session " << i;
    }
  }
}

TEST_F(ProhibitionTest, WithoutProhibitionsTheProhibitedSlotsServe) {
  settings.Prohib = false;
  Run();
  EXPECT_EQ(Unplaced(), 0);
}

TEST_F(PlaceAllTest, SameSeedAndSettingsGiveIdenticalPlacements) {
  auto generate = [&](std::uint64_t seed) {
    Model m;
    SyntheticSchoolOptions options;
    options.groups = 6;
    options.seed = 3;
    EXPECT_TRUE(BuildSyntheticSchool(m, options));
    m.DataLoaded = true;
    m.DataPath = "sintetico.dat";
    GenerationSettings s = settings;
    s.Seed = seed;
    HeadlessHost host(ui, s);
    GeneratorRun run(clock, s);
    RunHeadless(m, run, host, services, GeneratorMode::PlaceAll);
    EXPECT_TRUE(CheckSolutionInvariants(m));
    std::vector<std::int32_t> placement;
    for (int i = 0; i <= m.LastSession; ++i) {
      const Session& x = *m.SessionAt(i);
      placement.insert(placement.end(), {x.assignment, x.startSlot, x.chosenTeacher, x.chosenRoom});
    }
    return placement;
  };
  const auto first = generate(7);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, generate(7));
}

}  // namespace
}  // namespace vestrado::test
