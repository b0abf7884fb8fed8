// Finding a session by its description and stepping to the next one of
// the same subject, group and teacher.
#include <gtest/gtest.h>

#include "core/base/FixedText.h"
#include "core/model/FindSessions.h"
#include "core/model/Placement.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/ListSchool.h"

namespace vestrado {
namespace {

class FindSessionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::BuildListSchool(model, school)); }
  int Find(SessionSearch s, int start = 0) {
    search = std::move(s);
    return FindSessionByDescription(model, ui, search, start);
  }
  Session& At(int i) { return model.Sessions[static_cast<std::size_t>(i)]; }
  Model model;
  test::ListSchool school;
  test::FakeUserInterface ui;
  SessionSearch search;
};

TEST_F(FindSessionsTest, FromZeroAnUnplacedSessionComesFirst) {
  // Every MAT lesson is placed: the lowest index.
  EXPECT_EQ(Find({.subject = "MAT"}), school.matHeads[0]);
  EXPECT_EQ(model.CurrentSession, school.matHeads[0]);
  RemoveRing(model, school.matHeads[1]);
  EXPECT_EQ(Find({.subject = "MAT"}), school.matHeads[1]);
  // From a later index the first that fits, wrapping after the last session.
  EXPECT_EQ(Find({.subject = "MAT"}, school.matHeads[1] + 1), school.matHeads[2]);
  EXPECT_EQ(Find({.subject = "MAT"}, school.matHeads[2] + 1), school.matHeads[0]);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FindSessionsTest, TheDescriptionNarrowsTheSearch) {
  struct Case {
    SessionSearch search;
    int expected;
  };
  const Case cases[] = {
      {{.subject = "FIS", .teacher = "ANA"}, school.fisHeads[0]},
      {{.subject = "FIS", .teacher = "A*"}, school.fisHeads[0]},  // a pattern does not restrict
      {{.subject = "FIS", .group = "1B", .room = "R1"}, school.fisHeads[0]},
      {{.subject = "ING", .teacher = "CAR"}, school.ingHead},  // one of the pool's teachers
      {{.subject = "LEN", .hours = "3"}, school.lenHead},
      {{.subject = "DIB", .hours = "2"}, school.dibHead},
      {{.subject = "MAT", .teacher = "BEA"}, -1},
      {{.subject = "ING", .teacher = "ANA"}, -1},  // not in the pool
      {{.subject = "FIS", .group = "1A"}, -1},
      {{.subject = "FIS", .room = "R2"}, -1},
      {{.subject = "MAT", .hours = "2"}, -1},
      {{.subject = "FIS", .type = "G"}, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(c.search), c.expected) << c.search.subject << " " << c.search.teacher << c.search.hours;
    EXPECT_EQ(model.CurrentSession, c.expected);
  }
  At(school.fisHeads[1]).type = 'G';
  EXPECT_EQ(Find({.subject = "FIS", .type = "G"}), school.fisHeads[1]);
  // Nothing fits: the message and the position text.
  ui.messages.clear();
  EXPECT_EQ(Find({.subject = "MAT", .teacher = "BEA"}), -1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Esta sesi\xF3n no existe en los datos");
  EXPECT_EQ(search.position, "Sesi\xF3n desconocida");
}

TEST_F(FindSessionsTest, LaterPartsOfABlockPassWhateverTheHours) {
  const int found = Find({.subject = "LEN", .hours = "2"});
  ASSERT_GE(found, 0);
  EXPECT_GT(At(found).part, 0);
}

TEST_F(FindSessionsTest, UnusableDescriptionsAreReported) {
  const struct {
    SessionSearch search;
    const char* message;
  } cases[] = {
      {{}, "Se debe escribir un nombre de asignatura."},
      {{.subject = "QUI"}, "Asignatura desconocida."},
      {{.subject = "MAT", .group = "9Z"}, "Grupo desconocido."},
      {{.subject = "MAT", .teacher = "ZZZ"}, "Profesor desconocido."},
      {{.subject = "MAT", .room = "R9"}, "Aula desconocida."},
  };
  for (const auto& c : cases) {
    ui.messages.clear();
    model.CurrentSession = 3;
    EXPECT_EQ(Find(c.search), -1);
    EXPECT_EQ(model.CurrentSession, -1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, c.message);
    EXPECT_EQ(ui.messages[0].caption, Caption::Attention);
  }
  SessionSearchIndices idx;
  EXPECT_EQ(CheckSessionDescription(model, ui, {.subject = "FIS", .teacher = "A*"}, idx), 0);
  EXPECT_EQ(idx.teacher, -1);
  EXPECT_EQ(idx.group, NoneIndex);
}

TEST_F(FindSessionsTest, ARingWaitingForItsRoomTakesTheRoomDescribed) {
  std::vector<int> ring;
  ASSERT_TRUE(CollectRing(model, school.lenHead, ring));
  for (int m : ring) At(m).room = AnyIndex;
  SetField(model.Assignments[static_cast<std::size_t>(school.len)].AULA, "R*");
  EXPECT_EQ(Find({.subject = "LEN", .teacher = "BEA", .room = "R1"}), school.lenHead);
  for (int m : ring) EXPECT_EQ(At(m).chosenRoom, school.r1);
  // A room pattern resolves to no room: the ring is given none.
  EXPECT_EQ(Find({.subject = "LEN", .teacher = "BEA", .room = "R*"}), school.lenHead);
  for (int m : ring) EXPECT_EQ(At(m).chosenRoom, NoneIndex);
  // The room text of the assignment must match the room described.
  SetField(model.Assignments[static_cast<std::size_t>(school.len)].AULA, "R1");
  EXPECT_EQ(Find({.subject = "LEN", .room = "R2"}), -1);
  EXPECT_EQ(Find({.subject = "LEN", .room = "R1"}), school.lenHead);
}

TEST_F(FindSessionsTest, NextMatchingSessionStepsThroughTheSameSubjectGroupAndTeacher) {
  EXPECT_EQ(NextMatchingSession(model, ui, search, school.matHeads[0]), school.matHeads[1]);
  EXPECT_EQ(search.position, "Dia: 2, Hora: 1");
  EXPECT_EQ(model.CurrentSession, school.matHeads[1]);
  EXPECT_EQ(NextMatchingSession(model, ui, search, school.matHeads[2]), school.matHeads[0]);
  // The only session of its kind finds itself.
  EXPECT_EQ(NextMatchingSession(model, ui, search, school.lenHead), school.lenHead);
  EXPECT_EQ(search.position, "Sin colocar");
  // A half hour reads with the decimal comma.
  At(school.dibHead).startSlot += 1;
  EXPECT_EQ(NextMatchingSession(model, ui, search, school.dibHead), school.dibHead);
  EXPECT_EQ(search.position, "Dia: 5, Hora: 3,5");
  At(school.dibHead).startSlot -= 1;
  // Another teacher, or a pool session whose chosen teacher differs, is skipped.
  At(school.matHeads[1]).teacher = school.bea;
  EXPECT_EQ(NextMatchingSession(model, ui, search, school.matHeads[0]), school.matHeads[2]);
  At(school.matHeads[1]).teacher = AnyIndex;
  At(school.matHeads[1]).chosenTeacher = school.car;
  EXPECT_EQ(NextMatchingSession(model, ui, search, school.matHeads[0]), school.matHeads[2]);
  At(school.matHeads[1]).chosenTeacher = school.ana;
  EXPECT_EQ(NextMatchingSession(model, ui, search, school.matHeads[0]), school.matHeads[1]);
  // A negative argument comes back unchanged.
  model.CurrentSession = 4;
  EXPECT_EQ(NextMatchingSession(model, ui, search, -3), -3);
  EXPECT_EQ(model.CurrentSession, 4);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace vestrado
