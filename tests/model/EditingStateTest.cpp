// The editing state: the description and status text of the current session,
// the pending free text, free-text records and the description's lookup.
#include "core/model/EditingState.h"

#include <gtest/gtest.h>

#include "core/base/FixedText.h"
#include "core/model/Combinations.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

// Each test starts from a fresh model filled by BuildViewSchool, with the fake interface recording
// the status texts and messages that the calls produce.
class EditingStateTest : public ::testing::Test {
 protected:
  // ASSERT inside SetUp ends the test if the school cannot be built, so indices such as
  // school.lenB are only used on a built model.
  void SetUp() override { ASSERT_TRUE(BuildViewSchool(m, school)); }
  Model m;
  ViewSchool school;
  FakeUserInterface ui;
};

TEST_F(EditingStateTest, CurrentSessionIsDescribedAndShown) {
  // The first ring head of the 1B LEN sessions; setting teacher2 to ANA is what makes the status
  // text show BEA(ANA).
  const int lenB = RingHeads(m, school.lenB)[0];
  m.SessionAt(lenB)->teacher2 = school.ana;
  SetCurrentSession(m, ui, lenB);
  const SessionDescription& d = m.Editing.Description;
  EXPECT_EQ(m.CurrentSession, lenB);
  EXPECT_EQ(m.Editing.EditedSession, lenB);
  EXPECT_EQ(d.subject, "LEN");
  EXPECT_EQ(d.group, "1B");
  EXPECT_EQ(d.teacher, "BEA");
  EXPECT_EQ(d.hours, "2");
  // Day 1 and slot 2 are counted from zero here; the position text counts from one, so it reads
  // day 2, hour 3.
  EXPECT_EQ(d.positionSlot, WeekSlot(m, 1, 2));
  EXPECT_EQ(d.positionText, "D\xED" "a: 2, Hora: 3");
  EXPECT_EQ(ui.statusTexts[1].back(),
            "Asig: LEN  Grup: 1B  Prof: BEA(ANA)  Aula: R2  Ses: 2  Tipo:  D\xED" "a: 2, Hora: 3");
  // A block of three half-hours reads "1½".
  m.HalfHourMode = 1;
  m.SessionAt(lenB)->count = 3;
  // The call is repeated because the count changed after the first call; d refers into m.Editing,
  // so it shows the refreshed hours text.
  SetCurrentSession(m, ui, lenB);
  EXPECT_EQ(d.hours, "1\xBD");
  // None: an empty description and status text.
  SetCurrentSession(m, ui, -1);
  EXPECT_EQ(d.subject, "");
  EXPECT_EQ(d.positionSlot, -1);
  EXPECT_EQ(ui.statusTexts[1].back(), "");
}

TEST_F(EditingStateTest, PendingFreeTextAndCurrentSessionExcludeEachOther) {
  const int i = AllocateFreeText(m);
  ASSERT_GE(i, 0);
  FreeText& text = *m.FreeTextAt(i);
  text.slot = static_cast<std::int16_t>(WeekSlot(m, 0, 0));
  SetField(text.teacher, "ANA");
  SetField(text.lines[0], "GUARDIA");
  SetCurrentSession(m, ui, 0);
  // Setting a pending free text clears the current session, and the later SetCurrentSession clears
  // the pending text, so the two never hold at once.
  SetPendingFreeText(m, ui, i);
  EXPECT_EQ(m.CurrentSession, -1);
  EXPECT_TRUE(m.Editing.FreeTextPending());
  EXPECT_EQ(ui.statusTexts[1].back(), "Grup:   Prof: ANA  Aula:   Texto: GUARDIA  (D\xED" "a: 1, Hora: 1)");
  SetCurrentSession(m, ui, 0);
  EXPECT_FALSE(m.Editing.FreeTextPending());
}

TEST_F(EditingStateTest, FreeTextRecordsRunOut) {
  // Any slot that is not negative marks a record as used, so with all of them taken the allocator
  // returns -1.
  for (int i = 0; i < m.FreeTextCapacity; ++i) m.FreeTextAt(i)->slot = 3;
  EXPECT_EQ(AllocateFreeText(m), -1);
  // Slot -1 frees record 17, which is then handed out again with its old room text cleared.
  m.FreeTextAt(17)->slot = -1;
  SetField(m.FreeTextAt(17)->room, "R1");
  EXPECT_EQ(AllocateFreeText(m), 17);
  EXPECT_EQ(FieldText(m.FreeTextAt(17)->room), "");
}

TEST_F(EditingStateTest, DescriptionCodesAreCheckedInOrder) {
  struct Case {
    const char *subject, *group, *teacher, *room, *message;
  };
  const Case cases[] = {
      {"", "1A", "ANA", "", "Se debe escribir un nombre de asignatura."},
      {"ING", "", "", "", "Asignatura desconocida."},
      {"MAT", "9Z", "ANA", "", "Grupo desconocido."},
      {"MAT", "1A", "ZOE", "", "Profesor desconocido."},
      {"MAT", "1A", "ANA", "Q9", "Aula desconocida."},
  };
  // Each case breaks exactly one code, in the order subject, group, teacher, room, and must raise
  // exactly one message; messages are cleared before each case.
  for (const Case& c : cases) {
    SessionDescription d;
    d.subject = c.subject;
    d.group = c.group;
    d.teacher = c.teacher;
    d.room = c.room;
    int subject, group, teacher, room;
    ui.messages.clear();
    EXPECT_FALSE(CheckSessionDescription(m, ui, d, subject, group, teacher, room)) << c.message;
    ASSERT_EQ(ui.messages.size(), 1u) << c.message;
    EXPECT_EQ(ui.messages[0].text, c.message);
  }
  SessionDescription d;
  d.subject = "LEN";
  d.teacher = "B*";
  int subject, group, teacher, room;
  // A teacher pattern passes the check but resolves to -1, while an empty group resolves to
  // NoneIndex.
  EXPECT_TRUE(CheckSessionDescription(m, ui, d, subject, group, teacher, room));
  EXPECT_EQ(subject, school.len);
  EXPECT_EQ(group, NoneIndex);
  EXPECT_EQ(teacher, -1);  // a pattern
}

}  // namespace
}  // namespace vestrado::test
