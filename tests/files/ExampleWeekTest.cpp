// The shipped example's own solution read after a change of the week: a
// file that records its week keeps every class at its day and hour; a file
// that does not is never shown shifted: the user is asked, with both weeks,
// or the file is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "core/files/ConfigFile.h"
#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "core/files/SolutionHeader.h"
#include "core/files/SolutionRecord.h"
#include "core/model/GeneralParameters.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples";

// Day and hour (half-hours into the day) of every placed session.
using Places = std::map<int, std::pair<int, int>>;

Places PlacesOf(const Model& m) {
  Places places;
  const int perDay = m.SlotsPerDay();
  for (int i = 0; i <= m.LastSession; ++i) {
    const Session& s = *m.SessionAt(i);
    if (s.Placed()) places[i] = {s.startSlot / perDay, s.startSlot % perDay};
  }
  return places;
}

class ExampleWeekTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(kExamples / "Ejemplo.DAT", folder / "EJEMPLO.DAT");
    fs::copy_file(kExamples / "Ejemplo.R01", folder / "EJEMPLO.R01");
    fs::copy_file(kExamples / "Ejemplo.T01", folder / "EJEMPLO.T01");
    // The same file without the week, as solutions were written before.
    std::string bytes = test::ReadBytes((folder / "EJEMPLO.R01").string());
    const auto header = ParseSolutionHeader(bytes);
    ASSERT_TRUE(header);
    for (long long i = 0; i <= header->count; ++i) {
      const std::size_t record = header->dataOffset + static_cast<std::size_t>(i) * SessionFileRecordSize;
      bytes[record + 68] = bytes[record + 69] = '\0';
    }
    folder.Write("VIEJA.R01", bytes);
    ASSERT_TRUE(Open(m));
    ASSERT_TRUE(ReadSolutionFile(m, ui, Path("EJEMPLO.R01")));
    shipped = PlacesOf(m);
    ASSERT_GT(shipped.size(), 900u);
    EXPECT_TRUE(ui.messages.empty());
  }
  std::string Path(const char* name) const { return (folder / name).string(); }
  bool Open(Model& model) {
    if (!model.Allocated() && !AllocateModel(model)) return false;
    model.DataPath = Path("EJEMPLO.DAT");
    if (!ReadDataFile(model, ui, model.DataPath)) return false;
    Configuration config;
    CaptureModelSettings(model, config);
    ReadDataConfiguration(model.DataPath, config);
    ApplyDataConfiguration(config, model);
    return true;
  }
  // The example changed to another week in Parámetros generales, the
  // question answered OK.
  void ChangeWeek(int days, int hours) {
    GeneralParameters values = CurrentParameters(m);
    values.Days = days;
    values.HoursPerDay = hours;
    ClearSessions(m, true);
    m.SolutionExists = false;
    ui.answers = {Answer::Ok};
    ASSERT_EQ(ApplyGeneralParameters(m, ui, values, {}), ParametersOutcome::ShapeChanged);
    ui.messages.clear();
  }
  // The shipped places that the week of `m` still has.
  Places ShippedWithin(int days, int hours) const {
    Places kept;
    for (const auto& [i, place] : shipped) {
      if (place.first < days && place.second + m.SessionAt(i)->length <= 2 * hours) kept[i] = place;
    }
    return kept;
  }

  test::TempFolder folder;
  test::FakeUserInterface ui;
  Model m;
  Places shipped;
};

TEST_F(ExampleWeekTest, TheShippedSolutionKeepsEveryClassAtItsDayAndHourInAnyWeek) {
  struct Case {
    int days, hours;
    const char* said;
  };
  for (const Case& c : {Case{5, 7, "los datos tienen 5 d\xED" "as de 7 horas"}, Case{5, 5, "sesiones quedan sin colocar"},
                        Case{4, 6, "los datos tienen 4 d\xED" "as de 6 horas"}, Case{6, 8, "6 d\xED" "as de 8 horas"}}) {
    SCOPED_TRACE(std::to_string(c.days) + "x" + std::to_string(c.hours));
    ASSERT_TRUE(Open(m));
    ChangeWeek(c.days, c.hours);
    ASSERT_TRUE(ReadSolutionFile(m, ui, Path("EJEMPLO.R01")));
    // Every class that the new week still has stands where it stood; those
    // it has not (whole rings) are off the timetable, and the user is told.
    const Places read = PlacesOf(m);
    const Places kept = ShippedWithin(c.days, c.hours);
    for (const auto& [i, place] : read) EXPECT_EQ(shipped.at(i), place) << i;
    EXPECT_LE(read.size(), kept.size());
    EXPECT_GT(read.size(), kept.size() * 9 / 10);
    if (c.days >= 5 && c.hours >= 6) {
      EXPECT_EQ(read, shipped);
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("La soluci\xF3n se hizo para una semana de 5 d\xED" "as de 6 horas"),
              std::string::npos);
    EXPECT_NE(ui.messages[0].text.find(c.said), std::string::npos) << ui.messages[0].text;
  }
}

TEST_F(ExampleWeekTest, AFileWithoutItsWeekAfterAChangeOfWeekIsNeverShownShifted) {
  struct Case {
    int days, hours;
    Answer answer;
    bool read;
    Buttons asked;
  };
  for (const Case& c : {
           // Both weeks hold the sessions: the user says which.
           Case{5, 7, Answer::Yes, true, Buttons::YesNoCancel},
           Case{5, 7, Answer::Cancel, false, Buttons::YesNoCancel},
           Case{6, 6, Answer::Yes, true, Buttons::YesNoCancel},
           // Only the old week holds them (classes in the sixth hour, on Friday).
           Case{5, 5, Answer::Yes, true, Buttons::YesNo},
           Case{4, 6, Answer::No, false, Buttons::YesNo},
       }) {
    SCOPED_TRACE(std::to_string(c.days) + "x" + std::to_string(c.hours));
    ASSERT_TRUE(Open(m));
    ChangeWeek(c.days, c.hours);
    ui.answers = {c.answer};
    EXPECT_EQ(ReadSolutionFile(m, ui, Path("VIEJA.R01")), c.read);
    ASSERT_GE(ui.messages.size(), 1u);
    const std::string& asked = ui.messages[0].text;
    EXPECT_EQ(ui.messages[0].buttons, c.asked);
    EXPECT_NE(asked.find("La soluci\xF3n no dice para qu\xE9 semana se hizo"), std::string::npos) << asked;
    EXPECT_NE(asked.find("ten\xED" "an 5 d\xED" "as de 6 horas y ahora tienen " + std::to_string(c.days) + " d\xED" "as de " +
                         std::to_string(c.hours) + " horas"),
              std::string::npos)
        << asked;
    EXPECT_EQ(m.SolutionExists, c.read);
    if (!c.read) {
      EXPECT_EQ(m.LastSession, 0);
      continue;
    }
    const Places read = PlacesOf(m);
    for (const auto& [i, place] : read) EXPECT_EQ(shipped.at(i), place) << i;
    if (c.days >= 5 && c.hours >= 6) {
      EXPECT_EQ(read, shipped);
    }
    EXPECT_LE(read.size(), ShippedWithin(c.days, c.hours).size());
  }
}

TEST_F(ExampleWeekTest, TheDataConfigurationKeepsTheWeekTheSchoolHad) {
  // Seven hours, saved; the next session opens the data and the old file.
  ChangeWeek(5, 7);
  ASSERT_TRUE(WriteDataFile(m, ui, m.DataPath));
  Configuration config;
  CaptureModelSettings(m, config);
  ASSERT_TRUE(WriteDataConfiguration(m.DataPath, config));
  Model next;
  ASSERT_TRUE(Open(next));
  EXPECT_EQ(next.HoursPerDay, 7);
  EXPECT_EQ(next.EarlierWeek, (SolutionWeek{5, 6, false}));
  ui.answers = {Answer::Yes};
  ASSERT_TRUE(ReadSolutionFile(next, ui, Path("VIEJA.R01")));
  EXPECT_EQ(PlacesOf(next), shipped);
  // A data file saved by another program beside a configuration of the
  // program: the configuration's week tells the change.
  fs::remove(DataConfigurationPath(m.DataPath));
  Model other;
  ASSERT_TRUE(AllocateModel(other));
  ASSERT_TRUE(Open(other));
  EXPECT_FALSE(other.EarlierWeek.Recorded());
  Configuration sixHours;
  CaptureModelSettings(other, sixHours);
  sixHours.HoursPerDay = 6;
  ASSERT_TRUE(WriteDataConfiguration(m.DataPath, sixHours));
  ASSERT_TRUE(Open(other));
  EXPECT_EQ(other.EarlierWeek, (SolutionWeek{5, 6, false}));
}

TEST_F(ExampleWeekTest, AFileWithoutItsWeekThatDoesNotFitIsRefusedWhenNoChangeIsKnown) {
  // A copy of the data with five hours a day and no trace of its old week.
  ChangeWeek(5, 5);
  m.EarlierWeek = {};
  ui.answers.clear();
  EXPECT_FALSE(ReadSolutionFile(m, ui, Path("VIEJA.R01")));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("no caben en la semana de los datos (5 d\xED" "as de 5 horas)"),
            std::string::npos)
      << ui.messages[0].text;
  EXPECT_FALSE(m.SolutionExists);
  // The example as shipped: the sessions fit, nothing tells of a change,
  // and the file is read as made for the data's week, without a word.
  ASSERT_TRUE(Open(m));
  ui.messages.clear();
  ASSERT_TRUE(ReadSolutionFile(m, ui, Path("VIEJA.R01")));
  EXPECT_EQ(PlacesOf(m), shipped);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace vestrado
