// A solution keeps the week it was made for; read into data of another
// week, every session keeps its day and hour.
#include <gtest/gtest.h>

#include "core/base/FixedText.h"
#include "core/files/SolutionFile.h"
#include "core/files/SolutionHeader.h"
#include "core/files/SolutionRecord.h"
#include "core/files/SolutionWeek.h"
#include "tests/files/SolutionTestSchool.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

class SolutionWeekTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuildSchool(model);
    test::AddSessions(model);
    // A school of whole hours.
    model.Sessions[2].length = 2;
    model.HalfHourMode = 0;
    for (const int slot : {2, 50}) {
      FreeText& text = model.FreeTexts[static_cast<std::size_t>(model.FreeTextCount++)];
      text = FreeText{};
      text.slot = static_cast<std::int16_t>(slot);
      SetField(text.lines[0], slot == 2 ? "Recreo" : "Guardia");
    }
    path = (folder / "Colegio.R01").string();
    ASSERT_TRUE(WriteSolutionFile(model, ui, path));
  }
  // The solution read into the same school with another week.
  void ReadInto(int days, int hours) {
    test::BuildSchool(read);
    read.Days = days;
    read.HoursPerDay = hours;
    ui.messages.clear();
    ASSERT_TRUE(ReadSolutionFile(read, ui, path));
  }
  std::vector<int> Starts() const {
    std::vector<int> starts;
    for (int i = 0; i <= read.LastSession; ++i) starts.push_back(read.Sessions[static_cast<std::size_t>(i)].startSlot);
    return starts;
  }
  std::vector<int> TextSlots() const {
    std::vector<int> slots;
    for (int i = 0; i < read.FreeTextCount; ++i) slots.push_back(read.FreeTexts[static_cast<std::size_t>(i)].slot);
    return slots;
  }

  test::TempFolder folder;
  test::FakeUserInterface ui;
  Model model;
  Model read;
  std::string path;
};

TEST_F(SolutionWeekTest, TheWeekIsKeptInTheBytesOlderReadersSkip) {
  const std::string bytes = test::ReadBytes(path);
  const auto header = ParseSolutionHeader(bytes);
  ASSERT_TRUE(header);
  for (int i = 0; i <= model.LastSession; ++i) {
    const std::size_t record = header->dataOffset + static_cast<std::size_t>(i) * SessionFileRecordSize;
    EXPECT_EQ(static_cast<unsigned char>(bytes[record + 68]), 5) << i;
    EXPECT_EQ(static_cast<unsigned char>(bytes[record + 69]), 6) << i;
  }
  // The same week: read as it was, without a word.
  ReadInto(5, 6);
  EXPECT_EQ(Starts(), (std::vector<int>{0, 14, 25, -1, 40, 42}));
  EXPECT_EQ(TextSlots(), (std::vector<int>{2, 50}));
  EXPECT_TRUE(ui.messages.empty());

  // A half-hour week is kept as such, and takes the data to half hours.
  model.HalfHourMode = 1;
  ASSERT_TRUE(WriteSolutionFile(model, ui, path));
  const std::string half = test::ReadBytes(path);
  EXPECT_EQ(static_cast<unsigned char>(half[header->dataOffset + 69]), 0x86);
  read.HalfHourMode = 0;
  ReadInto(5, 6);
  EXPECT_EQ(read.HalfHourMode, 1);
}

TEST_F(SolutionWeekTest, ReadIntoAnotherWeekEverySessionKeepsItsDayAndHour) {
  struct Case {
    int days, hours;
    std::vector<int> starts;
    std::vector<int> texts;
    const char* said;
  };
  for (const Case& c : {
           // One hour more a day: "Martes 2" stays Martes 2, two half-hours later in the week.
           Case{5, 7, {0, 16, 29, -1, 46, 48}, {2, 58}, "5 d\xED" "as de 7 horas: cada sesi\xF3n conserva su d\xED" "a y su hora."},
           // Three hours a day: the ring reaching the fourth hour of Jueves goes whole.
           Case{5, 3, {0, 8, 13, -1, -1, -1}, {2, 26}, "2 sesiones quedan sin colocar"},
           // Four days: Viernes goes (its free text too), Jueves stays.
           Case{4, 6, {0, 14, 25, -1, 40, 42}, {2}, "4 d\xED" "as de 6 horas"},
       }) {
    SCOPED_TRACE(std::to_string(c.days) + "x" + std::to_string(c.hours));
    ReadInto(c.days, c.hours);
    EXPECT_EQ(Starts(), c.starts);
    EXPECT_EQ(TextSlots(), c.texts);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind("La soluci\xF3n se hizo para una semana de 5 d\xED" "as de 6 horas y los datos tienen ", 0), 0u)
        << ui.messages[0].text;
    EXPECT_NE(ui.messages[0].text.find(c.said), std::string::npos) << ui.messages[0].text;
    // The occupancies follow the sessions.
    const Entity& ana = read.Teachers[0];
    EXPECT_EQ(ana.occupancy[0], 0);
    EXPECT_EQ(ana.occupancy[static_cast<std::size_t>(c.starts[1])], 1);
  }
}

TEST_F(SolutionWeekTest, AFileWithoutTheWeekOpensAsBefore) {
  std::string bytes = test::ReadBytes(path);
  const auto header = ParseSolutionHeader(bytes);
  ASSERT_TRUE(header);
  for (int i = 0; i <= model.LastSession; ++i) {
    const std::size_t record = header->dataOffset + static_cast<std::size_t>(i) * SessionFileRecordSize;
    bytes[record + 68] = bytes[record + 69] = '\0';
  }
  folder.Write("Colegio.R01", bytes);
  ReadInto(5, 7);
  EXPECT_EQ(Starts(), (std::vector<int>{0, 14, 25, -1, 40, 42}));
  EXPECT_EQ(TextSlots(), (std::vector<int>{2, 50}));
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace vestrado
