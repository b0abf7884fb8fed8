/*
 * Tests Apila, which turns the assignments counted by Numerar into session records in
 * model.Sessions, and LinkTeacherPool. Each test builds a small school through SchoolBuilder and
 * runs Numerar and then Apila through the fixture's Stack helper, with the checks silenced. It
 * then inspects the resulting sessions: their next links forming rings, grid rows and columns,
 * parts, counts, split ids and the session capacity. FakeUserInterface records status texts,
 * messages and busy depth, so the tests can also check what the user was shown.
 */
#include "core/model/Apila.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/model/Model.h"
#include "core/model/Numerar.h"
#include "tests/model/StackFixture.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado {
namespace {

using test::FakeUserInterface;
using test::QuietChecks;
using test::SchoolBuilder;

class ApilaTest : public ::testing::Test {
 protected:
  // Sessions are cleared before any entity is added, so every test starts with an empty session
  // table; entities get indices in creation order, which is why G2 and T2 show up later as index
  // 1.
  ApilaTest() : school(model) {
    ClearSessions(model, true);
    school.Subject("MAT");
    school.Subject("LEN");
    school.Group("G1");
    school.Group("G2");
    school.Teacher("T1");
    school.Teacher("T2");
    school.Room("R1");
  }

  // The QuietChecks object lives only for this call. Apila runs only when Numerar returns true,
  // because of the short-circuiting &&.
  bool Stack() {
    QuietChecks quiet(model);
    return Numerar(model, ui, quiet.checks) && Apila(model, ui);
  }

  const Session& S(int i) const { return model.Sessions[static_cast<std::size_t>(i)]; }

  Model model;
  SchoolBuilder school;
  FakeUserInterface ui;
};

// One table row: a pattern and week kind, and for each session Apila should produce, in index
// order, its expected length, next link, part and count, and whether it has a split id.
struct RingCase {
  const char* pattern;
  bool halfHours;
  std::vector<int> lengths;  // length of each session, in order
  std::vector<int> next;     // next of each session
  std::vector<int> parts;
  std::vector<int> counts;
  std::vector<bool> split;   // carries a split id
};

TEST_F(ApilaTest, PatternElementsGiveRingsLinkedFirstToLastAndEachLaterToThePrevious) {
  // In the "3" row the next links are 0 to 2, 1 to 0 and 2 to 1: the first session points at the
  // last and each later one at the one before. In "21" the first element gives a two-session ring
  // and the second a lone session that points at itself, with count 1 and no split id.
  const RingCase cases[] = {
      {"1", false, {2}, {0}, {0}, {1}, {false}},
      {"2", false, {2, 2}, {1, 0}, {0, 1}, {2, 2}, {true, true}},
      {"3", false, {2, 2, 2}, {2, 0, 1}, {0, 1, 2}, {3, 3, 3}, {true, true, true}},
      {"1", true, {1, 1}, {1, 0}, {0, 1}, {2, 2}, {true, true}},
      {"0\xBD", true, {1}, {0}, {0}, {1}, {false}},
      {"21", false, {2, 2, 2}, {1, 0, 2}, {0, 1, 0}, {2, 2, 1}, {true, true, false}},
  };
  for (const RingCase& c : cases) {
    SCOPED_TRACE(std::string("pattern ") + c.pattern + (c.halfHours ? " in half hours" : ""));
    // The week is rebuilt and the assignment count and sessions reset for every row, so each case
    // sees only its own assignment.
    school.Week(5, 6, c.halfHours);
    model.AssignmentCount = 0;
    ClearSessions(model, true);
    const int a = school.Assign("MAT", "G1", "T1", "R1", "9", c.pattern);
    ASSERT_TRUE(Stack());
    ASSERT_EQ(model.LastSession, static_cast<int>(c.lengths.size()) - 1);
    for (std::size_t i = 0; i < c.lengths.size(); ++i) {
      const Session& s = S(static_cast<int>(i));
      EXPECT_EQ(s.assignment, a);
      EXPECT_EQ(s.length, c.lengths[i]);
      EXPECT_EQ(s.next, c.next[i]);
      EXPECT_EQ(s.part, c.parts[i]);
      EXPECT_EQ(s.count, c.counts[i]);
      EXPECT_EQ(s.splitId != NoneIndex, c.split[i]);
      // An unconnected assignment's sessions take one grid column each, in index order, and leave
      // start slot, second group and teacher choice unset.
      EXPECT_EQ(s.gridColumn, i);
      EXPECT_EQ(s.startSlot, -1);
      EXPECT_EQ(s.NCON, NoneIndex);
      EXPECT_EQ(s.teacher, 0);
      EXPECT_EQ(s.chosenTeacher, NoneIndex);
      EXPECT_EQ(s.group2, NoneIndex);
    }
    EXPECT_TRUE(model.SolutionExists);
  }
}

TEST_F(ApilaTest, PartsOfOneSessionShareASplitIdThatTheNextSessionDoesNot) {
  // With "22" the two parts of the first element share one split id, the second element's parts
  // take the next id, and SplitIdCounter ends at that last id handed out.
  school.Assign("MAT", "G1", "T1", "R1", "4", "22");
  ASSERT_TRUE(Stack());
  ASSERT_EQ(model.LastSession, 3);
  EXPECT_EQ(S(0).splitId, S(1).splitId);
  EXPECT_EQ(S(2).splitId, S(3).splitId);
  EXPECT_EQ(S(2).splitId, S(0).splitId + 1);
  EXPECT_EQ(model.SplitIdCounter, S(2).splitId);
}

// SESI 22 and SESICON 2 in connection 5, beside a member whose only session
// is connected: the block ring holds both members and a filler, and the
// first assignment keeps one ring of its own.
TEST_F(ApilaTest, ConnectedSessionComesFromTheBlockRingAndTheRestFromTheOwnPattern) {
  // Only one "2" element of a is connected in 5; b's single session is connected too, so b has no
  // unconnected sessions left.
  const int a = school.Assign("MAT", "G1", "T1", "R1", "4", "22");
  const int b = school.Assign("LEN", "G2", "T2", "R1", "1", "1");
  school.Connect(a, 5, "2").Connect(b, 5, "1");
  ASSERT_TRUE(Stack());
  ASSERT_EQ(model.LastSession, 5);

  // Block of two columns and two rows, created column by column.
  EXPECT_EQ(S(0).assignment, a);
  EXPECT_EQ(S(1).assignment, b);
  EXPECT_EQ(S(2).assignment, a);
  // The cell whose assignment is -1 is the filler; it carries no connection, teacher or chosen
  // room.
  EXPECT_EQ(S(3).assignment, -1);
  // Worked ring: 0 to 3, 1 to 0, 2 to 1, 3 to 2. Row is i % 2 and column is i / 2, so index 2
  // lands in row 0, column 1.
  const int next[] = {3, 0, 1, 2};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(S(i).next, next[i]);
    EXPECT_EQ(S(i).gridRow, i % 2);
    EXPECT_EQ(S(i).gridColumn, i / 2);
    EXPECT_EQ(S(i).startSlot, -1);
  }
  EXPECT_EQ(S(0).NCON, 5);
  EXPECT_EQ(S(0).part, 0);
  EXPECT_EQ(S(2).part, 1);
  EXPECT_EQ(S(0).count, 2);
  EXPECT_EQ(S(0).splitId, S(2).splitId);
  EXPECT_NE(S(0).splitId, NoneIndex);
  EXPECT_EQ(S(0).length, 2);
  // b's session keeps b's own group and teacher, index 1 for G2 and T2.
  EXPECT_EQ(S(1).group, 1);
  EXPECT_EQ(S(1).teacher, 1);
  EXPECT_EQ(S(3).NCON, NoneIndex);
  EXPECT_EQ(S(3).teacher, NoneIndex);
  EXPECT_EQ(S(3).chosenRoom, NoneIndex);

  // The first assignment's unconnected 2-hour session; the second has none left.
  EXPECT_EQ(S(4).assignment, a);
  EXPECT_EQ(S(5).assignment, a);
  EXPECT_EQ(S(4).next, 5);
  EXPECT_EQ(S(5).next, 4);
  EXPECT_EQ(S(4).NCON, NoneIndex);
  EXPECT_EQ(S(4).count, 2);
  EXPECT_EQ(S(4).gridColumn, 0);
}

TEST_F(ApilaTest, BuildingComesFromTheAssignmentElseFromItsRoom) {
  // The room's building is set before the assignments exist. a takes it from R1, while b's own
  // EDIFICIO value wins over the room's.
  model.Rooms[0].second[0] = 'B';
  const int a = school.Assign("MAT", "G1", "T1", "R1", "1", "1");
  const int b = school.Assign("LEN", "G1", "T1", "R1", "1", "1");
  school.AssignmentRef(b).EDIFICIO = 'C';
  ASSERT_TRUE(Stack());
  for (int i = 0; i <= model.LastSession; ++i) {
    EXPECT_EQ(S(i).building, S(i).assignment == a ? 'B' : 'C');
  }
}

TEST_F(ApilaTest, StackLeavesEveryOccupancyFreeAndReleasesTheOrder) {
  school.Assign("MAT", "G1", "T1", "R1", "1", "1");
  // Occupancy cells set to 7 beforehand read -1 afterwards. NumerarOrder is emptied while
  // GroupWeightFactor stays filled, the last status text is empty and the busy depth is back to
  // zero.
  model.Groups[0].occupancy[3] = 7;
  model.Teachers[0].occupancy[3] = 7;
  ASSERT_TRUE(Stack());
  EXPECT_EQ(model.Groups[0].occupancy[3], -1);
  EXPECT_EQ(model.Teachers[0].occupancy[3], -1);
  EXPECT_TRUE(model.Stack.NumerarOrder.empty());
  EXPECT_FALSE(model.Stack.GroupWeightFactor.empty());
  EXPECT_EQ(ui.statusTexts[0].back(), "");
  EXPECT_EQ(ui.busyDepth, 0);
  const std::vector<std::string> expected = {"-Un momento... organizando 1", "-Un momento... organizando 2",
                                             "-Un momento... organizando 3"};
  // Only the progress texts containing "organizando" are compared, in the order they were shown.
  std::vector<std::string> shown;
  for (const auto& t : ui.statusTexts[0]) {
    if (t.find("organizando") != std::string::npos) shown.push_back(t);
  }
  EXPECT_EQ(shown, expected);
}

// Twelve one-hour sessions per assignment, more than the days of the week:
// counting pattern elements among the first days would take 5 per assignment.
void AddTwelveSessionAssignments(SchoolBuilder& school, int count) {
  // Each call adds one assignment of twelve single-hour elements, so 1000 calls give 12000
  // sessions.
  for (int i = 0; i < count; ++i) school.Assign("MAT", "G1", "T1", "R1", "12", "111111111111");
}

TEST_F(ApilaTest, ExactlyTheCapacityOfSessionsBuilds) {
  AddTwelveSessionAssignments(school, 1000);
  // The copy taken before stacking lets the spare records from index 12000 on be compared byte for
  // byte afterwards.
  const std::vector<Session> before = model.Sessions;
  ASSERT_TRUE(Stack());
  EXPECT_EQ(model.LastSession, model.SessionCapacity - 1);
  // The final one-hour element is alone in its ring, so its next is itself, and it belongs to
  // assignment 999.
  EXPECT_EQ(S(model.SessionCapacity - 1).next, model.SessionCapacity - 1);
  EXPECT_EQ(S(model.SessionCapacity - 1).assignment, 999);
  // The spare records past the capacity are never written.
  EXPECT_EQ(0, std::memcmp(&model.Sessions[12000], &before[12000], sizeof(Session) * Model::SpareRecords));
}

TEST_F(ApilaTest, OneSessionPastTheCapacityIsRefusedBeforeAnyIsWritten) {
  AddTwelveSessionAssignments(school, 1000);
  school.Assign("LEN", "G2", "T2", "R1", "1", "1");
  QuietChecks quiet(model);
  ASSERT_TRUE(Numerar(model, ui, quiet.checks));
  // 12001 is one over the 12000-session capacity, so Apila must refuse before writing any record.
  EXPECT_EQ(StackSessionCount(model), 12001);
  const std::vector<Session> before = model.Sessions;
  const int splitBefore = model.SplitIdCounter;

  EXPECT_FALSE(Apila(model, ui));
  EXPECT_TRUE(ui.Showed("MEMORIA INSUFICIENTE EN APILA"));
  // After the refusal the whole session table matches the copy, split ids have not advanced,
  // SolutionExists is false and the busy indicator has been released on this failing path too.
  EXPECT_EQ(0, std::memcmp(model.Sessions.data(), before.data(), sizeof(Session) * before.size()));
  EXPECT_EQ(model.LastSession, 0);
  EXPECT_EQ(model.SplitIdCounter, splitBefore);
  EXPECT_FALSE(model.SolutionExists);
  EXPECT_EQ(ui.busyDepth, 0);
}

// In half-hour weeks one-hour elements split into two sessions of length 1, as in the pattern
// table, so 500 assignments already fill the 12000 places and the LEN assignment's one session
// goes past them.
TEST_F(ApilaTest, HalfHourSessionsAreCountedOnePerUnitAgainstTheCapacity) {
  school.Week(5, 6, true);
  // 500 x 12 elements of one hour give 12000 half-hour sessions.
  for (int i = 0; i < 500; ++i) school.Assign("MAT", "G1", "T1", "R1", "12", "111111111111");
  school.Assign("LEN", "G2", "T2", "R1", "0\xBD", "0\xBD");
  QuietChecks quiet(model);
  ASSERT_TRUE(Numerar(model, ui, quiet.checks));
  EXPECT_FALSE(Apila(model, ui));
  EXPECT_TRUE(ui.Showed("EN APILA"));
}

// G3 in course 1 takes MAT with teacher "*", so it draws on the pool holding T1 and T3. After
// stacking, every session is reset to no pool row, chosen teacher index 2 and a start slot equal
// to its own index, so it counts as placed.
class LinkTeacherPoolTest : public ApilaTest {
 protected:
  LinkTeacherPoolTest() {
    school.Group("G3", "ESO", "1");
    school.Teacher("T3");
    pool = school.Pool("MAT", "ESO", "1", {{"T1", 1}, {"T3", 2}});
    a = school.Assign("MAT", "G3", "*", "R1", "2", "11");
    EXPECT_TRUE(Stack());
    for (int i = 0; i <= model.LastSession; ++i) {
      Session& s = model.Sessions[static_cast<std::size_t>(i)];
      s.poolRow = -1;
      s.chosenTeacher = 2;  // T3
      s.startSlot = i;
    }
  }
  int pool = 0;
  int a = 0;
};

TEST_F(LinkTeacherPoolTest, FirstSessionTakesThePoolRowAndCountsItsTeacherOnce) {
  ASSERT_EQ(model.LastSession, 1);
  // Called through std::function, which checks that LinkTeacherPool fits a hook taking the model
  // and a session index.
  const std::function<void(Model&, int)> hook = LinkTeacherPool;
  hook(model, 0);
  hook(model, 1);
  // Both sessions get the pool row, but the used count at T3's entry (index 1, the second in the
  // pool) rises only once; T1's entry stays 0.
  EXPECT_EQ(S(0).poolRow, pool);
  EXPECT_EQ(S(1).poolRow, pool);
  EXPECT_EQ(model.TeacherPools[0].used[1], 1);
  EXPECT_EQ(model.TeacherPools[0].used[0], 0);
}

TEST_F(LinkTeacherPoolTest, UnplacedFillerOrFixedTeacherSessionsAreLeftAlone) {
  // A session with start slot -1, one with teacher2 set, and the out-of-table indices -1 and
  // SessionCapacity all leave pool rows and used counts unchanged.
  model.Sessions[0].startSlot = -1;
  LinkTeacherPool(model, 0);
  model.Sessions[1].teacher2 = 0;
  LinkTeacherPool(model, 1);
  LinkTeacherPool(model, -1);
  LinkTeacherPool(model, model.SessionCapacity);
  EXPECT_EQ(S(0).poolRow, -1);
  EXPECT_EQ(S(1).poolRow, -1);
  EXPECT_EQ(model.TeacherPools[0].used[1], 0);
}

}  // namespace
}  // namespace vestrado
