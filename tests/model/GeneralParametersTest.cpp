/*
 * Checks how a new set of general parameters (days, hours per day, breaks, daily limits, half-hour
 * mode) is validated and stored in a Model. The fixture builds a five-day, six-hour week with one
 * group, teacher and room. Apply passes the fake user interface and a frame-closing callback, so
 * tests can see which questions were asked and whether frames were asked to close. Refused input
 * must leave the model and DataModified untouched. A change of week shape must resize every grid
 * so that each cell keeps its day and its place in the day.
 */
#include "core/model/GeneralParameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/Model.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado {
namespace {

class GeneralParametersTest : public ::testing::Test {
 protected:
  // Week(5, 6) gives 5 days of 6 hours; with two cells per hour that is 12 cells a day and 60 in
  // the week, the numbers the resize checks below are built on.
  GeneralParametersTest() { b.Week(5, 6).Group("1A"); b.Teacher("ANA"); b.Room("A1"); }

  // Reads back the model's current values, so a test can change one field and apply the rest
  // unchanged.
  GeneralParameters Values() const { return CurrentParameters(m); }
  ParametersOutcome Apply(const GeneralParameters& v) {
    // The lambda stands in for closing open frames: each call bumps closes, and returning
    // framesClose false makes a frame look as if it stayed open.
    return ApplyGeneralParameters(m, ui, v, [this] {
      ++closes;
      return framesClose;
    });
  }
  // Writes a recognisable code into every cell of a grid: 'x' on hour
  // starts, 'p' on second halves; occupancy = the cell index.
  void Paint(Entity& e) {
    // Only the first SlotCount() cells are painted; cells past the current week keep whatever
    // allocation left in them.
    for (int c = 0; c < m.SlotCount(); ++c) {
      e.grid[static_cast<std::size_t>(c)] = c % 2 == 0 ? 'x' : 'p';
      e.occupancy[static_cast<std::size_t>(c)] = c;
    }
  }

  Model m;
  test::SchoolBuilder b{m};
  test::FakeUserInterface ui;
  // Counts calls of the frame-closing callback; it stays 0 unless an apply reaches a confirmed
  // shape change.
  int closes = 0;
  // Value the callback returns; false simulates a frame that refused to close.
  bool framesClose = true;
};

// Packed means no nonzero break follows a zero: {2, 0, 4, ...} leaves a gap and {0, ..., 0, 1}
// puts its only break last, so both fail, while all zeros and all nonzeros pass.
TEST_F(GeneralParametersTest, BreaksMustBePackedToTheLeft) {
  EXPECT_TRUE(BreaksPacked({2, 4, 0, 0, 0, 0}));
  EXPECT_TRUE(BreaksPacked({0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(BreaksPacked({1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(BreaksPacked({2, 0, 4, 0, 0, 0}));
  EXPECT_FALSE(BreaksPacked({0, 0, 0, 0, 0, 1}));
}

// Valid changes ride along with the unpacked breaks to show that this refusal is all or nothing:
// no field is stored, DataModified stays false and no frame is asked to close.
TEST_F(GeneralParametersTest, UnpackedBreaksAreRefusedWithTheModelUntouched) {
  GeneralParameters v = Values();
  v.Breaks = {3, 0, 5, 0, 0, 0};
  v.MaxHoursPerDay = 7;
  v.HalfHourMode = true;
  v.Days = 6;
  EXPECT_EQ(Apply(v), ParametersOutcome::Refused);
  // Exactly one message, shown under the Attention caption.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Los cortes deben estar acumulados a la izquierda");
  EXPECT_EQ(ui.messages[0].caption, Caption::Attention);
  EXPECT_EQ(m.Breaks[0], 0);
  EXPECT_EQ(m.MaxHoursPerDay, 5);
  EXPECT_EQ(m.HalfHourMode, 0);
  EXPECT_EQ(m.Days, 5);
  EXPECT_FALSE(m.DataModified);
  EXPECT_EQ(closes, 0);
}

// Each entry breaks a single range on its own: Days 0 and 8, the value 21 for hours per day, the
// first break and the minimum, and -1 for the maximum.
TEST_F(GeneralParametersTest, ValuesOutOfTheirRangesChangeNothing) {
  const std::vector<GeneralParameters> bad = [this] {
    std::vector<GeneralParameters> list(6, Values());
    list[0].Days = 0;
    list[1].Days = 8;
    list[2].HoursPerDay = 21;
    list[3].Breaks[0] = 21;
    list[4].MaxHoursPerDay = -1;
    list[5].MinHoursPerDay = 21;
    return list;
  }();
  // The model is checked after every entry, so any field stored from an earlier entry would fail
  // the next round.
  for (const GeneralParameters& v : bad) {
    EXPECT_EQ(Apply(v), ParametersOutcome::Refused);
    EXPECT_EQ(m.Days, 5);
    EXPECT_EQ(m.HoursPerDay, 6);
    EXPECT_EQ(m.Breaks[0], 0);
    EXPECT_EQ(m.MaxHoursPerDay, 5);
    EXPECT_EQ(m.MinHoursPerDay, 2);
  }
  EXPECT_FALSE(m.DataModified);
}

// Breaks {2, 4} split each day into three blocks whose starts are counted in cells: hours 2 and 4
// become cells 4 and 8, the day's end is 6 x 2 = 12, and unused entries stay -1.
TEST_F(GeneralParametersTest, DayBlocksFollowTheBreaks) {
  GeneralParameters v = Values();
  v.Breaks = {2, 4, 0, 0, 0, 0};
  EXPECT_EQ(Apply(v), ParametersOutcome::Applied);
  EXPECT_EQ(m.DayBlockCount, 3);
  EXPECT_EQ(m.DayBlockStart, (std::array<int, 10>{0, 4, 8, 12, -1, -1, -1, -1, -1, -1}));
  // Empty breaks leave one block, and the array then holds only its start at 0.
  v.Breaks = {};
  Apply(v);
  EXPECT_EQ(m.DayBlockCount, 1);
  EXPECT_EQ(m.DayBlockStart, (std::array<int, 10>{0, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_TRUE(ui.messages.empty());  // no question without a change of shape
}

// Six to eight hours is a shape change: one OK/Cancel question, and on OK frames are closed once
// and the grids resized. Day d, cell j moves from d x 12 + j to d x 16 + j; for example, day 2
// cell 5 goes from 29 to 37. Cells 12 to 15 of each day come out as '.' with occupancy -1.
TEST_F(GeneralParametersTest, MoreHoursKeepEveryCellByDayAndHalfHour) {
  Entity& group = b.EntityRef(EntityKind::Group, 0);
  Paint(group);
  Paint(b.EntityRef(EntityKind::Room, 0));
  GeneralParameters v = Values();
  v.HoursPerDay = 8;
  ui.answers = {Answer::Ok};
  EXPECT_EQ(Apply(v), ParametersOutcome::ShapeChanged);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].buttons, Buttons::OkCancel);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(m.HoursPerDay, 8);
  EXPECT_EQ(m.SlotCount(), 80);
  EXPECT_TRUE(m.DataModified);
  for (const Entity* e : {&group, &b.EntityRef(EntityKind::Room, 0)}) {
    for (int d = 0; d < 5; ++d) {
      for (int j = 0; j < 16; ++j) {
        const std::size_t cell = static_cast<std::size_t>(d * 16 + j);
        const int old = d * 12 + j;
        if (j < 12) {
          EXPECT_EQ(e->grid[cell], j % 2 == 0 ? 'x' : 'p') << d << " " << j;
          EXPECT_EQ(e->occupancy[cell], old);
        } else {
          EXPECT_EQ(e->grid[cell], '.') << d << " " << j;
          EXPECT_EQ(e->occupancy[cell], -1);
        }
      }
    }
  }
  // The grids keep room for the largest week.
  EXPECT_EQ(group.grid.size(), static_cast<std::size_t>(MaxSlots));
}

// ResizeGrids is called directly, so Days and HoursPerDay are set afterwards only to make
// SlotCount() match the new 5 x 4 week of 40 cells. Day d, cell j must then hold the occupancy of
// old cell d x 12 + j.
TEST_F(GeneralParametersTest, FewerDaysAndHoursDropTheLastOnes) {
  // Six days of six hours, so that there is a sixth day to drop.
  b.Week(6, 6);
  Entity& teacher = b.EntityRef(EntityKind::Teacher, 0);
  Paint(teacher);
  teacher.grid[5 * 12 + 1] = 'z';  // the sixth day
  ResizeGrids(m, ui, 5, 4);
  m.Days = 5;
  m.HoursPerDay = 4;
  for (int d = 0; d < 5; ++d) {
    for (int j = 0; j < 8; ++j) {
      EXPECT_EQ(teacher.occupancy[static_cast<std::size_t>(d * 8 + j)], d * 12 + j);
    }
  }
  const std::string week(teacher.grid.begin(), teacher.grid.begin() + m.SlotCount());
  EXPECT_EQ(week.find('z'), std::string::npos);
  // Everything past the new week is reset to '.', up to the full MaxSlots size.
  EXPECT_EQ(std::string(teacher.grid.begin() + m.SlotCount(), teacher.grid.end()),
            std::string(static_cast<std::size_t>(MaxSlots - m.SlotCount()), '.'));
}

// Eight days and zero hours are both outside what ResizeGrids accepts, so the painted grid must
// stay exactly as it was.
TEST_F(GeneralParametersTest, ResizeOutsideTheLimitsDoesNothing) {
  Paint(b.EntityRef(EntityKind::Group, 0));
  const std::vector<char> before = b.EntityRef(EntityKind::Group, 0).grid;
  ResizeGrids(m, ui, 8, 6);
  ResizeGrids(m, ui, 5, 0);
  EXPECT_EQ(b.EntityRef(EntityKind::Group, 0).grid, before);
}

// Days 5 to 6 is mixed with other changes. In every case Days stays 5, while the first break and
// the minimum are still stored and the day blocks are rebuilt to two. With a saved solution, one
// message is shown and no frame is closed. Without one, frames are closed only after OK.
TEST_F(GeneralParametersTest, ShapeChangeRefusedOrCancelledKeepsTheShapeAndAppliesTheRest) {
  struct Case {
    bool solution;
    Answer answer;
    bool framesClose;
    int questions;
    int closeCalls;
    const char* message;
  };
  const std::vector<Case> cases = {
      {true, Answer::Ok, true, 1, 0, "No se pueden cambiar el n\xBA de dias ni el n\xBA de horas\n porque"},
      // Saved solutions are read onto the new week: the question says so,
      // and no longer that they would be spoilt.
      {false, Answer::Cancel, true, 1, 0,
       "Las soluciones salvadas de este horario se leer\xE1n en la semana nueva: cada sesi\xF3n conserva su d\xED"
       "a y su hora"},
      {false, Answer::Ok, false, 1, 1, "Las soluciones salvadas de este horario"},  // a frame stayed open
  };
  for (const Case& c : cases) {
    // Each case builds its own model and fake interface, so answers and messages from one case
    // cannot reach the next.
    Model model;
    test::SchoolBuilder school(model);
    school.Week(5, 6).Group("1A");
    model.SolutionExists = c.solution;
    test::FakeUserInterface fake;
    fake.answers = {c.answer};
    int calls = 0;
    GeneralParameters v = CurrentParameters(model);
    v.Days = 6;
    v.Breaks = {3, 0, 0, 0, 0, 0};
    v.MinHoursPerDay = 1;
    EXPECT_EQ(ApplyGeneralParameters(model, fake, v,
                                     [&] {
                                       ++calls;
                                       return c.framesClose;
                                     }),
              ParametersOutcome::Applied);
    ASSERT_EQ(static_cast<int>(fake.messages.size()), c.questions);
    EXPECT_NE(fake.messages[0].text.find(c.message), std::string::npos) << fake.messages[0].text;
    EXPECT_EQ(calls, c.closeCalls);
    EXPECT_EQ(model.Days, 5);
    EXPECT_EQ(model.Breaks[0], 3);
    EXPECT_EQ(model.MinHoursPerDay, 1);
    EXPECT_EQ(model.DayBlockCount, 2);
  }
}

// With an assignment using half hours, turning the mode off is refused with a single message, yet
// MaxHoursPerDay and the breaks in the same set are still applied.
TEST_F(GeneralParametersTest, HalfHoursInUseKeepTheModeOn) {
  m.HalfHourMode = 1;
  b.Subject("MAT");
  b.Assign("MAT", "1A", "ANA", "A1", "2\xBD", "2\xBD");
  GeneralParameters v = Values();
  v.HalfHourMode = false;
  v.MaxHoursPerDay = 6;
  v.Breaks = {2, 0, 0, 0, 0, 0};
  EXPECT_EQ(Apply(v), ParametersOutcome::Applied);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "Se ha encontrado alguna asignatura que utiliza medias horas.\n No se puede cambiar esta opci\xF3n.");
  EXPECT_EQ(m.HalfHourMode, 1);
  EXPECT_EQ(m.MaxHoursPerDay, 6);
  EXPECT_EQ(m.Breaks[0], 2);
}

// Applying the current values unchanged leaves DataModified false; changing one stored value sets
// it.
TEST_F(GeneralParametersTest, AnyStoredChangeMarksTheDataModified) {
  GeneralParameters v = Values();
  Apply(v);
  EXPECT_FALSE(m.DataModified);  // nothing changed
  v.MinHoursPerDay = 3;
  Apply(v);
  EXPECT_TRUE(m.DataModified);
}

}  // namespace
}  // namespace vestrado
