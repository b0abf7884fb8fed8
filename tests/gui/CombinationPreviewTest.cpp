// The preview of a combination: the timetables it touches, the cells that
// the moved rings leave and reach, the texts after the change, the buttons
// that its opener offers, and its opening from the chooser.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "core/model/Combinations.h"
#include "core/model/Placement.h"
#include "gui/generation/TFormCambios.h"
#include "gui/generation/TFormVerCambios.h"
#include "tests/gui/GenerationFakes.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

// The cell colours the preview assertions compare against: aqua where a ring arrives, lime where
// one leaves, and yellow where a cell is both left and reached, as the tests below check.
const QColor kAqua(0, 255, 255), kLime(0, 255, 0), kYellow(255, 255, 0);

// Fixture over the small view school with a single combination entry; each test appends moves to
// that entry's move list and builds a preview from it.
class CombinationPreviewTest : public GenerationTest {
 protected:
  void SetUp() override {
    // ASSERT inside SetUp stops the test before any move is appended if the school cannot be
    // built.
    ASSERT_TRUE(BuildViewSchool(model, school));
    matFirst = RingHeads(model, school.matA)[0];  // day 0 hour 1
    lenA = RingHeads(model, school.lenA)[0];      // day 0 hour 3
    lenB = RingHeads(model, school.lenB)[0];      // day 1 hours 2-3
    for (std::size_t d = 0; d < texts.DayNames.size(); ++d) texts.DayNames[d] = "Dia" + std::to_string(d);
    for (int i = 0; i < SlotEntryCount; ++i) texts.Slots[static_cast<std::size_t>(i)] = DefaultSlotEntry(i);
    // One empty combination entry gives Move and AppendMove a list to append to.
    ResetCombinations(model, 1);
  }
  void Move(int session, int newSlot) {
    // The origin recorded is the ring's present start slot, read before anything moves; the model
    // itself is left as it was, which the first test checks at its end.
    ASSERT_TRUE(AppendMove(MoveList(model), session, newSlot, RingStartSlot(model, session)));
  }
  // Maps a day and an hour to the week slot index that the model and the preview grids both use.
  int Slot(int day, int hour) const { return WeekSlot(model, day, hour); }

  ViewSchool school;
  TimetableTexts texts;
  int matFirst = 0, lenA = 0, lenB = 0;
};

// Moving MAT from day 0 hour 1 to day 4 hour 5 touches only Ana, 1A and r1; SlotMoveAt gives -2 at
// the cell left, the moved session at the cell reached, and -1 at any cell of the entity the move
// does not change.
TEST_F(CombinationPreviewTest, MovedRingColoursItsOriginAndDestinationAndShowsTheTimetableAfterTheChange) {
  Move(matFirst, Slot(4, 5));
  TFormVerCambios preview(model, MoveList(model), texts);
  const CombinationPreview& p = preview.Preview();
  EXPECT_EQ(p.TouchedEntities(EntityKind::Teacher), std::vector<int>{school.ana});
  EXPECT_EQ(p.TouchedEntities(EntityKind::Group), std::vector<int>{school.g1A});
  EXPECT_EQ(p.TouchedEntities(EntityKind::Room), std::vector<int>{school.r1});
  EXPECT_EQ(p.SlotMoveAt(EntityKind::Teacher, school.ana, Slot(0, 1)), -2);
  EXPECT_EQ(p.SlotMoveAt(EntityKind::Teacher, school.ana, Slot(4, 5)), matFirst);
  EXPECT_EQ(p.SlotMoveAt(EntityKind::Teacher, school.ana, Slot(2, 0)), -1);  // the other lesson stays
  EXPECT_EQ(p.SlotMoveAt(EntityKind::Teacher, school.bea, Slot(4, 5)), -1);  // not one of the ring's

  // There is one grid per touched entity, and its tag adds 1000 for a teacher, 2000 for a group
  // and 3000 for a room to the entity index, so the three kinds never share a tag.
  ASSERT_EQ(preview.Grids(EntityKind::Teacher).size(), 1u);
  const PreviewGrid& ana = *preview.Grids(EntityKind::Teacher)[0];
  EXPECT_EQ(ana.Tag(), 1000 + school.ana);
  EXPECT_EQ(preview.Grids(EntityKind::Group)[0]->Tag(), 2000 + school.g1A);
  EXPECT_EQ(preview.Grids(EntityKind::Room)[0]->Tag(), 3000 + school.r1);
  EXPECT_EQ(preview.GridLabel(&ana)->text(), QStringLiteral(" (ANA)-ANA"));
  EXPECT_EQ(ana.size(), QSize(5 * 32 + 28, 13 * 6 + 21));

  // The cell left turns lime and empty, the cell reached turns aqua and shows the moved subject,
  // and a lesson the move does not touch stays white with its text.
  EXPECT_EQ(ana.CellColour(Slot(0, 1)), kLime);
  EXPECT_EQ(ana.CellText(Slot(0, 1)), QString());  // the ring leaves the cell empty
  EXPECT_EQ(ana.CellColour(Slot(4, 5)), kAqua);
  EXPECT_EQ(ana.CellText(Slot(4, 5)), QStringLiteral("MAT"));
  EXPECT_EQ(ana.CellColour(Slot(2, 0)), QColor(Qt::white));
  EXPECT_EQ(ana.CellText(Slot(2, 0)), QStringLiteral("MAT"));  // unchanged lesson
  // Nothing in the model changed.
  EXPECT_EQ(RingStartSlot(model, matFirst), Slot(0, 1));
}

// MAT leaves day 0 hour 1 and LEN arrives there, so in 1A that cell is both left and reached: it
// turns yellow and shows the arriving LEN, while LEN's old cell at hour 3 turns lime and empty.
TEST_F(CombinationPreviewTest, CellThatOneRingLeavesAndAnotherReachesIsYellowWithTheArrivingSubject) {
  Move(matFirst, Slot(3, 0));
  Move(lenA, Slot(0, 1));  // into the hour that MAT leaves in 1A
  TFormVerCambios preview(model, MoveList(model), texts);
  const auto& groups = preview.Grids(EntityKind::Group);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->CellColour(Slot(0, 1)), kYellow);
  EXPECT_EQ(groups[0]->CellText(Slot(0, 1)), QStringLiteral("LEN"));
  EXPECT_EQ(groups[0]->CellColour(Slot(0, 3)), kLime);
  EXPECT_EQ(groups[0]->CellText(Slot(0, 3)), QString());
  // Each teacher sees only its own ring.
  EXPECT_EQ(preview.Preview().TouchedEntities(EntityKind::Teacher), (std::vector<int>{school.ana, school.bea}));
  // The grid order is not assumed, so the loop picks Bea's grid by its entity index; her cell is
  // only reached, because her own timetable lost nothing there, and so it is aqua.
  for (const PreviewGrid* grid : preview.Grids(EntityKind::Teacher)) {
    if (grid->EntityIndex() == school.bea) {
      EXPECT_EQ(grid->CellColour(Slot(0, 1)), kAqua);
    }
  }
}

// An origin of -1 marks a ring that was unplaced, so only its destination is coloured; a
// destination of -1 marks a ring taken off, so only its origin is coloured.
TEST_F(CombinationPreviewTest, PlacingAnUnplacedRingColoursOnlyItsDestinationAndTakingOneOffOnlyItsOrigin) {
  // LEN B is taken off first, so that the move can place it from no origin.
  RemoveRing(model, lenB);
  ASSERT_TRUE(AppendMove(MoveList(model), lenB, Slot(2, 4), -1));
  {
    TFormVerCambios preview(model, MoveList(model), texts);
    const PreviewGrid& bea = *preview.Grids(EntityKind::Teacher)[0];
    EXPECT_EQ(bea.CellColour(Slot(2, 4)), kAqua);
    EXPECT_EQ(bea.CellColour(Slot(2, 5)), kAqua);  // a two-hour lesson colours both hours
    EXPECT_EQ(bea.CellText(Slot(2, 5)), QStringLiteral("LEN"));
    // With no origin, Bea's old day-1 cell is not marked at all.
    EXPECT_EQ(bea.CellColour(Slot(1, 2)), QColor(Qt::white));
  }
  // The ring goes back to its place and the combination entry is emptied, so the second preview
  // sees only the taking-off move.
  ASSERT_TRUE(PlaceRing(model, lenB, Slot(1, 2)));
  ResetCombinations(model, 1);
  ASSERT_TRUE(AppendMove(MoveList(model), lenB, -1, Slot(1, 2)));
  TFormVerCambios preview(model, MoveList(model), texts);
  const PreviewGrid& bea = *preview.Grids(EntityKind::Teacher)[0];
  // Both hours of the two-hour lesson are left, so each one is lime and empty.
  for (int hour : {2, 3}) {
    EXPECT_EQ(bea.CellColour(Slot(1, hour)), kLime) << hour;
    EXPECT_EQ(bea.CellText(Slot(1, hour)), QString()) << hour;
  }
}

TEST_F(CombinationPreviewTest, MovedFreeTextTouchesNoTimetable) {
  // The free-text session is not a ring, so no entity is touched and every grid list stays empty,
  // while the tab widget still holds its three pages.
  ASSERT_TRUE(AppendMove(MoveList(model), FreeTextMoveSession, Slot(1, 1), Slot(1, 0)));
  TFormVerCambios preview(model, MoveList(model), texts);
  for (EntityKind kind : {EntityKind::Teacher, EntityKind::Group, EntityKind::Room}) {
    EXPECT_TRUE(preview.Grids(kind).empty());
  }
  EXPECT_EQ(preview.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->count(), 3);
}

// The Tag read by FormActivate picks the buttons: opened from the chooser it shows BAlto and hides
// BPonerDesplazadas, and opened from the report it does the reverse.
TEST_F(CombinationPreviewTest, ButtonsFollowTheOpenerAndTheCloseBoxAnswersNoPoner) {
  Move(matFirst, Slot(4, 5));
  TFormVerCambios fromChooser(model, MoveList(model), texts);
  fromChooser.Tag = TFormVerCambios::FromChooser;
  fromChooser.FormActivate();
  EXPECT_TRUE(Visible(fromChooser, "BAlto"));
  EXPECT_FALSE(Visible(fromChooser, "BPonerDesplazadas"));
  TFormVerCambios fromReport(model, MoveList(model), texts);
  fromReport.Tag = TFormVerCambios::FromReport;
  fromReport.FormActivate();
  EXPECT_FALSE(Visible(fromReport, "BAlto"));
  EXPECT_TRUE(Visible(fromReport, "BPonerDesplazadas"));
  const struct {
    const char* button;
    int result;
  } cases[] = {{"BPoner", 1}, {"BCancel", 2}, {"BAlto", 3}, {"BPonerDesplazadas", 6}};
  for (const auto& c : cases) {
    // A fresh preview for each button, so that every result comes from a single click.
    TFormVerCambios preview(model, MoveList(model), texts);
    Click(preview, c.button);
    EXPECT_EQ(preview.result(), c.result) << c.button;
  }
  TFormVerCambios closed(model, MoveList(model), texts);
  closed.reject();
  // Closing without a button gives the same result as answering "no poner".
  EXPECT_EQ(closed.result(), TFormVerCambios::NoPonerResult);
}

// Each entry holds one move to day 4 hour 0: the first entry moves LEN A, the second moves MAT, so
// the teachers that the preview touches show which entry was opened.
TEST_F(CombinationPreviewTest, ChooserOpensThePreviewOfTheShownCombination) {
  auto& first = model.Combinations[0];
  // Setting moveCount to 0 empties the entry before its single move is appended.
  first.moveCount = 0;
  ASSERT_TRUE(AppendMove(first, lenA, Slot(4, 0), RingStartSlot(model, lenA)));
  auto& second = model.Combinations[1];
  second.moveCount = 0;
  ASSERT_TRUE(AppendMove(second, matFirst, Slot(4, 0), RingStartSlot(model, matFirst)));
  std::vector<int> previewTeachers;
  // Builds the script for one preview: it checks that the chooser's preview hides
  // BPonerDesplazadas, records the teachers it touches, and answers with the given result.
  const auto runPreview = [&](int answer) {
    // answer is captured by value because runPreview's parameter is gone by the time the script
    // runs; the rest is captured by reference.
    return [&, answer](QDialog& dialog) {
      auto& preview = dynamic_cast<TFormVerCambios&>(dialog);
      EXPECT_FALSE(Visible(preview, "BPonerDesplazadas"));
      previewTeachers = preview.Preview().TouchedEntities(EntityKind::Teacher);
      return answer;
    };
  };
  // "No poner" in the preview comes back to the chooser; "Poner" applies the shown entry.
  shell->scripts.push_back([&](QDialog& dialog) {
    auto& chooser = dynamic_cast<TFormCambios&>(dialog);
    // BSiguienteClick steps on to the second entry, so the preview that opens is MAT's and touches
    // only Ana.
    chooser.BSiguienteClick();
    Click(chooser, "BVerCambios");
    EXPECT_EQ(previewTeachers, std::vector<int>{school.ana});
    EXPECT_EQ(chooser.result(), 0);  // still open
    Click(chooser, "BVerCambios");
    return chooser.result();
  });
  shell->scripts.push_back(runPreview(TFormVerCambios::NoPonerResult));
  shell->scripts.push_back(runPreview(TFormVerCambios::PonerResult));
  // The scripts are used in the order the dialogs open: the chooser, then a preview answering "no
  // poner", which returns to the chooser, then one answering "poner", whose entry the chooser
  // applies and reports as 1.
  EXPECT_EQ(ChooseCombination(*shell, model, 2, nullptr), 1);
  EXPECT_EQ(shell->shownDialogs,
            (std::vector<std::string>{"FormCambios", "FormVerCambios", "FormVerCambios"}));

  // "Alto" in the preview stops the run.
  shell->scripts.push_back([&](QDialog& dialog) {
    // This chooser opens the preview of the first entry directly; the "alto" answer ends the whole
    // run with -2.
    Click(dialog, "BVerCambios");
    return dialog.result();
  });
  shell->scripts.push_back(runPreview(TFormVerCambios::AltoResult));
  EXPECT_EQ(ChooseCombination(*shell, model, 2, nullptr), -2);
}

}  // namespace
}  // namespace vestrado::test
