// A timetable saved in whole hours and read after the data went to half
// hours: the user is told before the change, and every class keeps its day
// and hour, through the regeneration that follows the reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/SolutionFile.h"
#include "core/model/GeneralParameters.h"
#include "tests/model/RegenerationFixture.h"
#include "tests/support/TempFolder.h"

namespace vestrado::test {
namespace {

class HalfHourSolutionTest : public RegenerationFixture {
 protected:
  // What every cell of every group, teacher and room holds: the subject
  // and group of its class, or "".
  std::vector<std::string> Cells() const {
    std::vector<std::string> cells;
    for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
      for (int e = 0; e < m.EntityCountOf(kind); ++e) {
        for (int cell = 0; cell < m.SlotCount(); ++cell) {
          const int held = m.EntityAt(kind, e)->occupancy[static_cast<std::size_t>(cell)];
          const Session* s = held >= 0 ? m.SessionAt(held) : nullptr;
          cells.push_back(s == nullptr ? std::string()
                                       : SubjectCodeOf(m, s->subject) + " " +
                                             EntityCodeOf(m, EntityKind::Group, s->group));
        }
      }
    }
    return cells;
  }
  // Parámetros generales with "Usar medias horas" set, the question answered.
  void UseHalfHours(Answer answer) {
    GeneralParameters values = CurrentParameters(m);
    values.HalfHourMode = true;
    ui.answers = {answer};
    ui.messages.clear();
    ApplyGeneralParameters(m, ui, values, {});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].buttons, Buttons::OkCancel);
    EXPECT_NE(ui.messages[0].text.find("cada sesi\xF3n conserva su d\xED" "a y su hora"), std::string::npos);
    EXPECT_EQ(ui.messages[0].text.find("estrope"), std::string::npos);
  }

  TempFolder folder;
};

TEST_F(HalfHourSolutionTest, AWholeHourTimetableReadInHalfHoursKeepsEveryClassAtItsDayAndHour) {
  b.Week(5, 7);
  for (const char* s : {"MAT", "LEN", "ING"}) b.Subject(s);
  b.Group("G1");
  b.Group("G2");
  b.Teacher("T1");
  b.Teacher("T2");
  b.Room("R1");
  b.Room("R2");
  b.Assign("MAT", "G1", "T1", "R1", "4", "211");
  b.Assign("LEN", "G1", "T2", "R2", "3", "3");
  b.Assign("ING", "G2", "T1", "R2", "2", "11");
  b.Assign("LEN", "G2", "T2", "R1", "2", "2");
  BuildStack();
  PlaceAll();
  const std::vector<std::string> before = Cells();
  const std::string path = (folder / "COLEGIO.R01").string();
  ASSERT_TRUE(WriteSolutionFile(m, ui, path));
  ClearSessions(m, true);
  m.SolutionExists = false;

  // Cancelled, the data stay in whole hours.
  UseHalfHours(Answer::Cancel);
  EXPECT_EQ(m.HalfHourMode, 0);
  UseHalfHours(Answer::Ok);
  EXPECT_EQ(m.HalfHourMode, 1);

  ui.messages.clear();
  ASSERT_TRUE(ReadSolutionFile(m, ui, path));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "La soluci\xF3n se hizo para una semana de 5 d\xED" "as de 7 horas y los datos tienen 5 d\xED" "as de 7 "
            "horas en medias horas: cada sesi\xF3n conserva su d\xED" "a y su hora.");
  ui.messages.clear();
  ASSERT_TRUE(Regenerate(m, ui, checks));
  EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
  EXPECT_TRUE(CheckSolutionInvariants(m));
  EXPECT_EQ(Cells(), before);
  for (int i = 0; i <= m.LastSession; ++i) {
    EXPECT_EQ(m.SessionAt(i)->length, 1);
    EXPECT_TRUE(m.SessionAt(i)->Placed()) << i;
  }
}

}  // namespace
}  // namespace vestrado::test
