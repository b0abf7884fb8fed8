/*
 * Exercises the regeneration that rebuilds the session stack after the school data changes and
 * carries the saved placements over to it. Each test builds a school with the fixture's builder,
 * numbers and stacks the sessions, and places every ring. It then edits assignments, entities or
 * the recorded file version, and runs the regeneration. Results are compared through the sorted
 * placement list, the messages the fake interface recorded, and the occupancy invariants. On
 * success the file version becomes 'F' and the sessions are marked up to date. A failed
 * regeneration must return false and leave the stack, occupancies and current session as they
 * were.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/model/SolutionInvariants.h"
#include "tests/model/RegenerationFixture.h"
#include "tests/support/SyntheticSchool.h"

namespace vestrado::test {
namespace {

// Substrings looked for in the shown messages. LostText is expected whenever saved sessions could
// not be carried over, and AutoText only when AutoReorganise is set.
const char* const LostText = "Se han quitado algunas sesiones";
const char* const AutoText = "reorganizaci\xF3n autom\xE1tica";

class RegenerateTest : public RegenerationFixture {
 protected:
  // Two groups, three teachers, two rooms; rings of one and two sessions.
  void SmallSchool() {
    b.Week(5, 6);
    for (const char* s : {"MAT", "LEN", "ING", "ART"}) b.Subject(s);
    b.Group("G1");
    b.Group("G2");
    for (const char* t : {"T1", "T2", "T3"}) b.Teacher(t);
    b.Room("R1");
    b.Room("R2");
    // The last argument splits the hours into rings: "21" is a ring of two sessions and a ring of
    // one. T1 and R1 are shared with ING G2, and T2 and R2 with both LEN assignments, so placement
    // must keep those rings apart.
    b.Assign("MAT", "G1", "T1", "R1", "3", "21");
    b.Assign("LEN", "G1", "T2", "R2", "2", "11");
    b.Assign("ING", "G2", "T1", "R1", "2", "2");
    b.Assign("LEN", "G2", "T2", "R2", "1", "1");
  }

  void PlacedSmallSchool() {
    SmallSchool();
    BuildStack();
    PlaceAll();
  }

  bool Regen() { return Regenerate(m, ui, checks); }
};

TEST_F(RegenerateTest, AnUnchangedSchoolKeepsEveryPlacement) {
  struct Case {
    const char* name;
    std::function<void(SchoolBuilder&)> build;
  };
  // Only the cases whose name contains "connection" may have a session with a connection or
  // flexible connection. This is checked below, so a builder that silently drops connections fails
  // the run.
  const std::vector<Case> cases = {
      {"plain rings",
       [](SchoolBuilder& s) {
         s.Week(5, 6);
         s.Subject("MAT");
         s.Subject("LEN");
         s.Group("G1");
         s.Teacher("T1");
         s.Teacher("T2");
         s.Room("R1");
         s.Assign("MAT", "G1", "T1", "R1", "5", "212");
         s.Assign("LEN", "G1", "T2", "", "3", "111");
       }},
      {"half-hour mode",
       [](SchoolBuilder& s) {
         s.Week(3, 4, true);
         s.Subject("MAT");
         s.Group("G1");
         s.Group("G2");
         s.Teacher("T1");
         s.Assign("MAT", "G1", "T1", "", "2\xBD", "1\xBD" "1");
         s.Assign("MAT", "G2", "T1", "", "1", "1");
       }},
      {"an ordinary connection",
       [](SchoolBuilder& s) {
         s.Week(5, 6);
         s.Subject("MAT");
         s.Subject("ING");
         s.Group("G1");
         s.Group("G2");
         s.Teacher("T1");
         s.Teacher("T2");
         s.Connect(s.Assign("MAT", "G1", "T1", "", "2", "2"), 5, "2");
         s.Connect(s.Assign("ING", "G2", "T2", "", "2", "2"), 5, "2");
         s.Assign("MAT", "G2", "T1", "", "1", "1");
       }},
      {"a flexible connection",
       [](SchoolBuilder& s) {
         s.Week(5, 6);
         s.Subject("MAT");
         s.Subject("ING");
         s.Group("G1");
         s.Group("G2");
         s.Teacher("T1");
         s.Teacher("T2");
         // Both assignments share flexible connection 8, so their rings are linked before the
         // third, unconnected assignment is placed.
         s.ConnectFlexible(s.Assign("MAT", "G1", "T1", "", "2", "2"), 8, 1, "2");
         s.ConnectFlexible(s.Assign("ING", "G2", "T2", "", "2", "2"), 8, 1, "2");
         s.Assign("ING", "G1", "T2", "", "1", "1");
       }},
  };
  for (const Case& c : cases) {
    Reset();
    c.build(b);
    BuildStack();
    PlaceAll();
    const bool connected = std::any_of(m.Sessions.begin(), m.Sessions.begin() + m.LastSession + 1,
                                       [](const Session& x) { return x.NCON != NoneIndex || x.NCONFLEX != NoneIndex; });
    EXPECT_EQ(connected, std::string(c.name).find("connection") != std::string::npos) << c.name;
    const auto before = Placements();
    // An older file version and stale sessions make the regeneration redo the whole stack. On
    // success it must record version 'F' and mark the sessions up to date.
    m.LoadedFileVersion = 'E';
    m.SessionsUpToDate = false;
    ASSERT_TRUE(Regen()) << c.name;
    EXPECT_EQ(Placements(), before) << c.name;
    EXPECT_FALSE(ui.Showed(LostText)) << c.name;
    EXPECT_TRUE(CheckSolutionInvariants(m)) << c.name;
    EXPECT_TRUE(m.SessionsUpToDate) << c.name;
    EXPECT_EQ(m.LoadedFileVersion, 'F') << c.name;
  }
}

TEST_F(RegenerateTest, ASyntheticSchoolKeepsItsPlacements) {
  SyntheticSchoolOptions options;
  options.groups = 18;
  ASSERT_TRUE(BuildSyntheticSchool(m, options));
  BuildStack();
  // The synthetic school may have rings that fit nowhere under first-fit placement, so those are
  // allowed to stay unplaced.
  PlaceAll(false);
  const auto before = Placements();
  // More than a hundred placements, so the comparison after regeneration covers many rings.
  ASSERT_GT(before.size(), 100u);
  ASSERT_TRUE(Regen());
  EXPECT_EQ(Placements(), before);
  EXPECT_FALSE(ui.Showed(LostText));
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

TEST_F(RegenerateTest, AnAddedAssignmentStaysUnplacedAndTheOthersKeepTheirPlaces) {
  PlacedSmallSchool();
  const auto before = Placements();
  // Added after placement, so no saved session exists for it. Its new session must come out
  // unplaced with startSlot −1 while the others keep their places.
  b.Assign("ART", "G1", "T3", "R1", "1", "1");
  ASSERT_TRUE(Regen());
  EXPECT_EQ(Placements(), before);
  const auto art = SessionsOf("ART", "G1");
  ASSERT_EQ(art.size(), 1u);
  EXPECT_EQ(m.SessionAt(art[0])->startSlot, -1);
  EXPECT_FALSE(ui.Showed(LostText));
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

TEST_F(RegenerateTest, ADeletedAssignmentLosesExactlyItsSessionsWithAMessage) {
  for (bool autoReorganise : {true, false}) {
    Reset();
    PlacedSmallSchool();
    m.AutoReorganise = autoReorganise;
    auto expected = Placements();
    // The expected result is every placement except those of LEN G1, the assignment at index 1 in
    // SmallSchool's order.
    std::erase_if(expected, [](const PlacedSession& p) { return std::get<0>(p) == "LEN" && std::get<1>(p) == "G1"; });
    DeleteAssignment(1);  // LEN G1 T2
    ASSERT_TRUE(Regen());
    EXPECT_EQ(Placements(), expected);
    EXPECT_TRUE(SessionsOf("LEN", "G1").empty());
    ASSERT_TRUE(ui.Showed(LostText));
    EXPECT_EQ(ui.Showed(AutoText), autoReorganise);
    EXPECT_EQ(ui.messages.back().caption, Caption::Attention);
    EXPECT_TRUE(CheckSolutionInvariants(m));
  }
}

TEST_F(RegenerateTest, AChangedRoomIsFoundAgainByThePartialPass) {
  PlacedSmallSchool();
  auto expected = Placements();
  // A new room, free wherever MAT stands.
  b.Room("R3");
  SetField(m.Assignments[0].AULA, "R3");
  // Marks the assignment keys for recomputation so the room change is seen. The exact pass then
  // fails on the room, and the partial pass matches the rest.
  m.AssignmentKeysStale = true;
  for (auto& p : expected) {
    if (std::get<0>(p) == "MAT") std::get<3>(p) = "R3";
  }
  // The room codes in the tuples changed, and Placements returns a sorted list, so the expected
  // list is sorted again.
  std::sort(expected.begin(), expected.end());
  ASSERT_TRUE(Regen());
  EXPECT_EQ(Placements(), expected);
  EXPECT_FALSE(ui.Showed(LostText));
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

// A room or teacher chosen for a "*" holds cells only while the field is
// "*": a data edit that empties the field leaves the chosen one in the
// session, where it must take no cell, or the room stays busy with a class
// that no longer uses it.
TEST_F(RegenerateTest, AnEmptiedStarRoomOrTeacherLeavesNoCellHeld) {
  // In the room case EF G1 has teacher T1 and room pattern "GI*", and GI04 is chosen. In the
  // teacher case it has teacher "*" from the EF pool and room R2, and T1 is chosen.
  for (const bool teacherEdit : {false, true}) {
    SCOPED_TRACE(teacherEdit ? "teacher" : "room");
    Reset();
    b.Week(5, 6);
    b.Subject("EF");
    b.Subject("LEN");
    b.Group("G1", "ESO", "1");
    b.Group("G2", "ESO", "1");
    b.Teacher("T1");
    b.Teacher("T2");
    b.Room("GI04");
    b.Room("R2");
    b.Pool("EF", "ESO", "1", {{"T1", 1}});
    const int ef = b.Assign("EF", "G1", teacherEdit ? "*" : "T1", teacherEdit ? "R2" : "GI*", "2", "2");
    b.Assign("LEN", "G2", "T2", "R2", "1", "1");
    BuildStack();
    // GI04 and T1 were added first of their kind, so both have index 0.
    const int room = 0;
    const int teacher = 0;
    for (int i = 0; i <= m.LastSession; ++i) {
      Session& s = *m.SessionAt(i);
      if (s.assignment != ef) continue;
      (teacherEdit ? s.chosenTeacher : s.chosenRoom) = teacherEdit ? teacher : room;
    }
    PlaceAll();
    const std::vector<std::int32_t>& held = m.EntityAt(teacherEdit ? EntityKind::Teacher : EntityKind::Room, 0)->occupancy;
    // A precondition: placement must have made the chosen room or teacher hold cells, or the later
    // all-free check would prove nothing.
    ASSERT_GT(std::count_if(held.begin(), held.end(), [](std::int32_t c) { return c >= 0; }), 0);

    if (teacherEdit) {
      SetTeacher(ef, "T2");
    } else {
      // The room field is emptied, and the keys are marked stale so the regeneration reads the new
      // field.
      SetField(m.Assignments[static_cast<std::size_t>(ef)].AULA, "");
      m.AssignmentKeysStale = true;
    }
    ASSERT_TRUE(Regen());
    const SolutionFaults faults = FindSolutionFaults(m);
    EXPECT_TRUE(faults.Sound()) << faults.text;
    EXPECT_TRUE(CheckSolutionInvariants(m));
    // The room or teacher the class no longer uses is free all week, and
    // placing over it again keeps it free.
    EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](std::int32_t c) { return c < 0; }));
    const int moved = SessionsOf("EF", "G1").front();
    const int slot = RingStartSlot(m, moved);
    ASSERT_GE(slot, 0);
    // Lifting the ring and placing it back at the same slot must also leave the dropped room or
    // teacher free. So PlaceRing, not only the regeneration, must ignore a chosen entity whose
    // field is no longer "*".
    RemoveRing(m, moved);
    ASSERT_TRUE(PlaceRing(m, moved, slot));
    EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](std::int32_t c) { return c < 0; }));
    EXPECT_TRUE(FindSolutionFaults(m).Sound());
  }
}

// A class whose new teacher is not there at its hour stays, and the user is
// told which; a class on such a cell before the edit is not named again.
TEST_F(RegenerateTest, AClassLeftOnACellItsNewTeacherForbidsIsNamed) {
  PlacedSmallSchool();
  const int len = SessionsOf("LEN", "G2").front();
  const int slot = m.SessionAt(len)->startSlot;
  Entity& t3 = m.Teachers[2];
  // T3 must be free at that slot, so only the forbidden grid cell, not a clash, stands against the
  // class staying there.
  ASSERT_LT(t3.occupancy[static_cast<std::size_t>(slot)], 0);
  t3.grid[static_cast<std::size_t>(slot)] = 'z';
  SetTeacher(3, "T3");  // LEN G2 T2 -> T3
  ASSERT_TRUE(Regen());
  EXPECT_EQ(m.SessionAt(SessionsOf("LEN", "G2").front())->startSlot, slot);
  ASSERT_TRUE(ui.Showed("celda prohibida"));
  // The message names the class by subject, group, new teacher and room, on a line of its own.
  EXPECT_NE(ui.messages.back().text.find("\nLEN G2 T3 R2, "), std::string::npos) << ui.messages.back().text;
  EXPECT_TRUE(FindSolutionFaults(m).Sound());
  ui.messages.clear();
  // A second regeneration with nothing changed finds the class already on that cell before the
  // edit, so no message names it.
  m.AssignmentKeysStale = true;
  ASSERT_TRUE(Regen());
  EXPECT_FALSE(ui.Showed("celda prohibida"));
}

TEST_F(RegenerateTest, ARingOfAnotherSizeIsNotMatched) {
  PlacedSmallSchool();
  // MAT G1 had a ring of two sessions and a ring of one; now three of one.
  SetField(m.Assignments[0].SESI, "111");
  m.AssignmentKeysStale = true;
  ASSERT_TRUE(Regen());
  const auto mat = SessionsOf("MAT", "G1");
  ASSERT_EQ(mat.size(), 3u);
  const auto placed = std::count_if(mat.begin(), mat.end(), [&](int i) { return m.SessionAt(i)->Placed(); });
  EXPECT_EQ(placed, 1);
  EXPECT_TRUE(ui.Showed(LostText));
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

TEST_F(RegenerateTest, RingsThatComeToOverlapLeaveTheEarlierOnePlaced) {
  // Two days of four cells each, and T1 and T2 keep the two rings apart at first.
  b.Week(2, 4);
  b.Subject("MAT");
  b.Subject("LEN");
  b.Group("G1");
  b.Group("G2");
  b.Teacher("T1");
  b.Teacher("T2");
  b.Assign("MAT", "G1", "T1", "", "2", "2");  // a ring of two sessions: cells 0..3
  b.Assign("LEN", "G2", "T2", "", "1", "1");  // one session: cells 1..2
  BuildStack();
  const int mat = SessionsOf("MAT", "G1").front();
  const int len = SessionsOf("LEN", "G2").front();
  ASSERT_TRUE(PlaceRing(m, mat, 0));
  ASSERT_TRUE(PlaceRing(m, len, 1));  // no member starts where another does
  ASSERT_TRUE(CheckSolutionInvariants(m));

  // Assignment 1 is LEN G2. Once it also needs T1, the two rings claim T1 in the same cells and
  // only one can keep its place.
  SetTeacher(1, "T1");  // now both need T1 in cells 1 and 2
  ASSERT_TRUE(Regen());
  const int matNow = SessionsOf("MAT", "G1").front();
  const int lenNow = SessionsOf("LEN", "G2").front();
  const bool matPlaced = m.SessionAt(matNow)->Placed();
  const bool lenPlaced = m.SessionAt(lenNow)->Placed();
  EXPECT_NE(matPlaced, lenPlaced);
  EXPECT_EQ(matPlaced, std::min(matNow, lenNow) == matNow) << "the ring earlier in index order stays";
  EXPECT_TRUE(CheckSolutionInvariants(m));
  EXPECT_TRUE(ui.Showed(LostText));
}

TEST_F(RegenerateTest, AFailedRebuildLeavesTheOldSolutionIntact) {
  struct Case {
    const char* name;
    std::function<void()> spoil;
    const char* message;
  };
  // Three failures: a validation fault, a session capacity only three above the last index while
  // the new ART adds five sessions, and an empty assignment list.
  const std::vector<Case> cases = {
      {"the checks find an error", [this] { validation.faults.insert("Asig"); },
       "Los errores impiden"},
      {"the sessions no longer fit",
       [this] {
         b.Assign("ART", "G1", "T3", "R1", "5", "11111");
         m.SessionCapacity = m.LastSession + 3;
       },
       "MEMORIA INSUFICIENTE EN APILA"},
      {"no assignment is left",
       [this] {
         while (m.AssignmentCount > 0) DeleteAssignment(0);
       },
       "Los errores impiden"},
  };
  for (const Case& c : cases) {
    Reset();
    PlacedSmallSchool();
    // Set to values a successful regeneration would change, so that restoring them after the
    // failure is visible.
    m.CurrentSession = 2;
    m.SessionsUpToDate = false;
    const std::vector<Session> sessions(m.Sessions.begin(), m.Sessions.begin() + m.LastSession + 1);
    const int last = m.LastSession;
    std::vector<std::vector<std::int32_t>> occupancies;
    for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
      for (int i = 0; i < m.EntityCountOf(kind); ++i) occupancies.push_back(m.EntityAt(kind, i)->occupancy);
    }
    const auto before = Placements();
    c.spoil();

    EXPECT_FALSE(Regen()) << c.name;
    EXPECT_TRUE(ui.Showed(c.message)) << c.name;
    EXPECT_EQ(m.LastSession, last) << c.name;
    EXPECT_EQ(Placements(), before) << c.name;
    for (int i = 0; i <= last; ++i) {
      EXPECT_EQ(m.SessionAt(i)->startSlot, sessions[static_cast<std::size_t>(i)].startSlot) << c.name;
      EXPECT_EQ(m.SessionAt(i)->next, sessions[static_cast<std::size_t>(i)].next) << c.name;
      EXPECT_EQ(m.SessionAt(i)->assignment, sessions[static_cast<std::size_t>(i)].assignment) << c.name;
    }
    std::size_t k = 0;
    for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
      // The bound on k keeps the comparison inside the saved occupancies if an entity count has
      // grown.
      for (int i = 0; i < m.EntityCountOf(kind) && k < occupancies.size(); ++i) {
        EXPECT_EQ(m.EntityAt(kind, i)->occupancy, occupancies[k++]) << c.name;
      }
    }
    EXPECT_EQ(m.CurrentSession, 2) << c.name;
    EXPECT_FALSE(m.SessionsUpToDate) << c.name;
    EXPECT_TRUE(m.SolutionExists) << c.name;
  }
}

TEST_F(RegenerateTest, TheProgressDividesByTheNumberOfSessions) {
  b.Week(1, 2);
  b.Subject("MAT");
  b.Group("G1");
  b.Teacher("T1");
  b.Assign("MAT", "G1", "T1", "", "1", "1");
  BuildStack();
  // With a single session LastSession is 0, so a progress figure divided by LastSession would
  // divide by zero. The status text must still show 0%.
  ASSERT_EQ(m.LastSession, 0);  // a single session: LastSession is 0
  PlaceAll();
  ASSERT_TRUE(Regen());
  const auto& texts = ui.statusTexts[0];
  EXPECT_NE(std::find(texts.begin(), texts.end(), " - Trabajando . . .      0%"), texts.end());
  EXPECT_EQ(m.SessionAt(0)->startSlot, 0);

  // Many rings: every percentage shown is a tenth below a hundred.
  Reset();
  // Twelve groups, each with two single-session MAT rings and no teacher or room, give 24 sessions
  // and enough rings for several progress updates.
  b.Week(5, 8);
  b.Subject("MAT");
  for (int g = 0; g < 12; ++g) {
    const std::string group = "G" + std::to_string(g);
    b.Group(group);
    b.Assign("MAT", group, "", "", "2", "11");
  }
  BuildStack();
  PlaceAll();
  ui.statusTexts[0].clear();
  ASSERT_TRUE(Regen());
  int shown = 0;
  for (const std::string& text : ui.statusTexts[0]) {
    if (text.rfind(" - Trabajando", 0) != 0) continue;
    ++shown;
    // The percentage follows the last space, and stoi stops at the '%' sign.
    const int percent = std::stoi(text.substr(text.find_last_of(' ') + 1));
    EXPECT_EQ(percent % 10, 0) << text;
    EXPECT_LT(percent, 100) << text;
  }
  EXPECT_GE(shown, 3);
}

TEST_F(RegenerateTest, ThePickedUpSessionIsFoundAgainOrCleared) {
  PlacedSmallSchool();
  const int ing = SessionsOf("ING", "G2").back();
  // The picked-up session is the last ING G2 session. After the stack is rebuilt it must be found
  // again by subject, group, part and start slot, not by its old index.
  m.CurrentSession = ing;
  const int part = m.SessionAt(ing)->part;
  const int slot = m.SessionAt(ing)->startSlot;
  b.Assign("ART", "G1", "T3", "R1", "4", "1111");  // moves the stack around
  ASSERT_TRUE(Regen());
  ASSERT_GE(m.CurrentSession, 0);
  const Session& now = *m.SessionAt(m.CurrentSession);
  EXPECT_EQ(SubjectCodeOf(m, now.subject), "ING");
  EXPECT_EQ(EntityCodeOf(m, EntityKind::Group, now.group), "G2");
  EXPECT_EQ(now.part, part);
  EXPECT_EQ(now.startSlot, slot);

  // With ING G2 deleted no counterpart exists, so the current session is cleared to −1.
  DeleteAssignment(2);  // ING G2
  ASSERT_TRUE(Regen());
  EXPECT_EQ(m.CurrentSession, -1);
}

TEST_F(RegenerateTest, AnOldFileSessionCoveringARingSpreadsOverItsParts) {
  b.Week(5, 6);
  b.Subject("MAT");
  b.Group("G1");
  b.Teacher("T1");
  b.Room("R1");
  b.Assign("MAT", "G1", "T1", "R1", "2", "2");
  BuildStack();
  ASSERT_EQ(m.LastSession, 1);
  // A file of version "9" kept the two hours as one session of four half-hours.
  Session& old = *m.SessionAt(0);
  // The two sessions are collapsed into one four-cell session at slot 14 with a count of 1, and
  // the stack is cut back to it.
  old.startSlot = 14;
  old.length = 4;
  old.next = 0;
  old.part = 0;
  old.count = 1;
  m.LastSession = 0;
  m.LoadedFileVersion = '9';
  ASSERT_TRUE(Regen());
  ASSERT_EQ(m.LastSession, 1);
  // Starts summing to 30 with a minimum of 14 means the parts start at 14 and 16, each taking two
  // of the four saved cells.
  EXPECT_EQ(m.SessionAt(0)->startSlot + m.SessionAt(1)->startSlot, 14 + 16);
  EXPECT_EQ(std::min(m.SessionAt(0)->startSlot, m.SessionAt(1)->startSlot), 14);
  EXPECT_TRUE(CheckSolutionInvariants(m));
  EXPECT_EQ(m.LoadedFileVersion, 'F');
}

TEST_F(RegenerateTest, AnOldFileOfSplitSessionsKeepsItsPlacements) {
  PlacedSmallSchool();
  const auto before = Placements();
  // Only the file version changes, so every saved session finds its counterpart and the placements
  // stay as they were.
  m.LoadedFileVersion = 'C';
  ASSERT_TRUE(Regen());
  EXPECT_EQ(Placements(), before);
  EXPECT_FALSE(ui.Showed(LostText));
  EXPECT_EQ(m.LoadedFileVersion, 'F');
}

}  // namespace
}  // namespace vestrado::test
