// The session editor's changes on a small school: reassignment of an
// unplaced block to another teacher, group or room, the question when a
// ring member already has the new teacher (a "No" leaves everything as it
// was), placed sessions left alone, typing the original back resets the
// whole block, and the splitting of a block or of a connection.
#include "core/editing/SessionEditing.h"

#include <gtest/gtest.h>

#include "core/model/Apila.h"
#include "core/model/Numerar.h"
#include "core/model/Placement.h"
#include "tests/generation/SearchFixture.h"
#include "tests/model/StackFixture.h"
#include "tests/support/SolutionInvariants.h"

namespace vestrado::test {
namespace {

class SessionEditingTest : public SearchFixture {
 protected:
  void SetUp() override {
    school.Week(5, 6);
    school.Subject("MAT");
    school.Subject("LEN");
    g1 = school.Group("1A");
    g2 = school.Group("1B");
    t1 = Teacher("PRF");
    t2 = Teacher("PR2");
    r1 = school.Room("AU1");
    r2 = school.Room("AU2");
    a = school.Assign("MAT", "1A", "PRF", "AU1", "3", "3");
    b = school.Assign("LEN", "1B", "PR2", "AU2", "1", "1");
    BuildKeys();
  }
  // Applies the boxes to a session made current (as the editor shows it).
  bool Apply(int s, ReassignmentTexts texts) {
    SetCurrentSession(m, ui, s);
    return ApplyReassignment(m, ui, s, texts);
  }
  std::vector<Session> Sessions() const {
    std::vector<Session> all;
    for (int i = 0; i <= m.LastSession; ++i) all.push_back(*m.SessionAt(i));
    return all;
  }
  static bool Same(const std::vector<Session>& x, const std::vector<Session>& y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
      if (x[i].teacher2 != y[i].teacher2 || x[i].group2 != y[i].group2 || x[i].room2 != y[i].room2 ||
          x[i].next != y[i].next || x[i].part != y[i].part || x[i].count != y[i].count)
        return false;
    }
    return true;
  }
  int g1 = 0, g2 = 0, t1 = 0, t2 = 0, r1 = 0, r2 = 0, a = 0, b = 0;
};

TEST_F(SessionEditingTest, BoxCodesAreTheirFirstFourCharactersTrimmed) {
  EXPECT_EQ(BoxCode("  PR2 Nombre"), "PR");
  EXPECT_EQ(BoxCode("PR2 "), "PR2");
  EXPECT_EQ(BoxCode(""), "");
  EXPECT_EQ(ReassignmentIndex(m, EntityKind::Teacher, "PR2"), t2);
  EXPECT_EQ(ReassignmentIndex(m, EntityKind::Teacher, "PR*"), AnyIndex);
  EXPECT_EQ(ReassignmentIndex(m, EntityKind::Teacher, "XXX"), NoneIndex);
  EXPECT_EQ(ReassignmentIndex(m, EntityKind::Teacher, ""), NoneIndex);
}

TEST_F(SessionEditingTest, ATeacherReassignmentReachesEveryPartOfTheBlockAndAnEmptyBoxClearsIt) {
  const int s = AddSession(a, 3);
  EXPECT_TRUE(Apply(s, {"PR2", "1A", "AU1"}));
  for (int i = s; i < s + 3; ++i) {
    EXPECT_EQ(m.SessionAt(i)->teacher2, t2);
    EXPECT_EQ(m.SessionAt(i)->group2, NoneIndex);
    EXPECT_EQ(m.SessionAt(i)->room2, NoneIndex);
  }
  EXPECT_TRUE(m.SolutionModified);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(Apply(s, {"", "1B", "AU2"}));
  for (int i = s; i < s + 3; ++i) {
    EXPECT_EQ(m.SessionAt(i)->teacher2, NoneIndex);
    EXPECT_EQ(m.SessionAt(i)->group2, g2);
    EXPECT_EQ(m.SessionAt(i)->room2, r2);  // the same teacher: the whole ring
  }
  // The reassigned block still places soundly.
  EXPECT_TRUE(PlaceRing(m, s, Slot(1, 0)));
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

TEST_F(SessionEditingTest, ARingMemberWithTheNewTeacherAsksAndNoLeavesEverythingAsItWas) {
  const int s = AddRing(a, {{0, 0, 2, 1, false}, {0, 0, 2, 1, false}});
  m.SessionAt(s + 1)->teacher = t2;
  m.SessionAt(s)->teacher2 = t1;
  m.SessionAt(s)->room2 = r2;
  const std::vector<Session> before = Sessions();
  ui.answers.push_back(Answer::No);
  EXPECT_FALSE(Apply(s, {"PR2", "1A", "AU1"}));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("MAT"), std::string::npos);
  EXPECT_NE(ui.messages[0].text.find("1A"), std::string::npos);
  EXPECT_TRUE(Same(before, Sessions()));

  ui.answers.push_back(Answer::Yes);
  EXPECT_TRUE(Apply(s, {"PR2", "1A", "AU1"}));
  EXPECT_EQ(m.SessionAt(s)->teacher2, t2);
  EXPECT_EQ(m.SessionAt(s)->room2, NoneIndex);
}

TEST_F(SessionEditingTest, APlacedSessionOrNoneIsNotReassigned) {
  const int placed = PlaceSession(b, Slot(0, 0));
  m.SolutionModified = false;
  const std::vector<Session> before = Sessions();
  EXPECT_TRUE(Apply(placed, {"PRF", "1A", "AU1"}));
  EXPECT_TRUE(Apply(-1, {"PRF", "1A", "AU1"}));
  EXPECT_TRUE(Same(before, Sessions()));
  EXPECT_FALSE(m.SolutionModified);
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

TEST_F(SessionEditingTest, DisaggregatingABlockMakesSingleSessionsThatPlaceOnTheirOwn) {
  const int single = AddSession(b);
  EXPECT_FALSE(CanDisaggregate(m, single));
  const int s = AddSession(a, 3);
  ASSERT_TRUE(CanDisaggregate(m, s));
  EXPECT_TRUE(DisaggregateSession(m, s));
  for (int i = s; i < s + 3; ++i) {
    const Session& part = *m.SessionAt(i);
    EXPECT_EQ(part.next, i);
    EXPECT_EQ(part.part, 0);
    EXPECT_EQ(part.count, 1);
    EXPECT_EQ(part.splitUp, 1);
    EXPECT_EQ(part.splitId, static_cast<std::int16_t>(NoneIndex));
    EXPECT_FALSE(CanDisaggregate(m, i));
  }
  EXPECT_TRUE(PlaceRing(m, s, Slot(0, 0)));
  EXPECT_TRUE(PlaceRing(m, s + 2, Slot(2, 4)));
  EXPECT_TRUE(CheckSolutionInvariants(m));
  EXPECT_EQ(m.SessionAt(s + 1)->startSlot, -1);
}

// A block reassigned to another teacher, group or room gets its own back
// when the original is typed again in the box, every part of it, whichever
// part the editor shows.
TEST_F(SessionEditingTest, TypingTheOriginalBackResetsTheWholeBlock) {
  struct Case {
    const char* name;
    ReassignmentTexts changed;
    std::int32_t Session::*field;
  };
  const Case cases[] = {{"teacher", {"PR2", "1A", "AU1"}, &Session::teacher2},
                        {"group", {"PRF", "1B", "AU1"}, &Session::group2},
                        {"room", {"PRF", "1A", "AU2"}, &Session::room2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int s = AddSession(a, 3);
    EXPECT_TRUE(Apply(s, c.changed));
    for (int i = s; i < s + 3; ++i) EXPECT_NE(m.SessionAt(i)->*c.field, NoneIndex) << i;
    EXPECT_TRUE(Apply(s + 1, {"PRF", "1A", "AU1"}));
    for (int i = s; i < s + 3; ++i) EXPECT_EQ(m.SessionAt(i)->*c.field, NoneIndex) << i;
    EXPECT_TRUE(PlaceRing(m, s, Slot(c.field == &Session::teacher2 ? 0 : c.field == &Session::group2 ? 1 : 2, 0)));
    EXPECT_TRUE(CheckSolutionInvariants(m));
  }
}

// A connection of two members, MAT 1A one hour and LEN 1B a two-hour block:
// its grid has a filler cell beside MAT, and the stack holds one ring over
// both columns. Disgregar makes each column a ring of its own, the filler
// included, and each ring places on its own.
TEST(DisaggregateConnectionTest, EveryColumnRingClosesAndPlaces) {
  Model m;
  FakeUserInterface ui;
  SchoolBuilder build(m);
  build.Week(5, 6);
  build.Subject("MAT");
  build.Subject("LEN");
  build.Group("1A");
  build.Group("1B");
  build.Teacher("PRF");
  build.Teacher("PR2");
  build.Room("AU1");
  build.Room("AU2");
  const int mat = build.Assign("MAT", "1A", "PRF", "AU1", "1", "1");
  const int len = build.Assign("LEN", "1B", "PR2", "AU2", "2", "2");
  build.Connect(mat, 5, "1").Connect(len, 5, "2");
  ClearSessions(m, true);
  QuietChecks quiet(m);
  ASSERT_TRUE(Numerar(m, ui, quiet.checks));
  ASSERT_TRUE(Apila(m, ui));
  int fillers = 0, shown = -1;
  for (int i = 0; i <= m.LastSession; ++i) {
    const Session& x = *m.SessionAt(i);
    fillers += x.assignment < 0 ? 1 : 0;
    if (x.assignment == len && shown < 0) shown = i;
  }
  ASSERT_GE(fillers, 1);
  ASSERT_GE(shown, 0);
  ASSERT_TRUE(CanDisaggregate(m, shown));

  EXPECT_TRUE(DisaggregateSession(m, shown));
  std::vector<int> heads;
  for (int i = 0; i <= m.LastSession; ++i) {
    std::vector<int> ring;
    ASSERT_TRUE(CollectRing(m, i, ring)) << "the ring of session " << i << " does not close";
    bool seen = false;
    for (int h : heads) seen = seen || SameRing(m, h, i);
    if (!seen) heads.push_back(i);
    if (m.SessionAt(i)->assignment >= 0) {
      EXPECT_EQ(m.SessionAt(i)->count, 1) << i;
      EXPECT_EQ(m.SessionAt(i)->splitUp, 1) << i;
    }
  }
  EXPECT_EQ(heads.size(), 2u);  // one ring per column
  EXPECT_TRUE(CheckSolutionInvariants(m));
  for (std::size_t k = 0; k < heads.size(); ++k) {
    EXPECT_TRUE(PlaceRing(m, heads[k], static_cast<int>(k) * 2 * m.SlotsPerDay())) << heads[k];
  }
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

}  // namespace
}  // namespace vestrado::test
