// fet2dat on a tiny school of the free timetabler (tests/data/tiny-school.fet):
// the data file it writes, read back through the program's reader, carries
// every entity, blocked cell, assignment and ring the school should give;
// schools that do not fit our data file are refused with the reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "bench/fet/FetSchool.h"
#include "bench/fet/SchoolModel.h"
#include "bench/fet/XmlTree.h"
#include "core/base/FixedText.h"
#include "core/files/DataFile.h"
#include "core/model/Apila.h"
#include "core/model/Model.h"
#include "core/model/Numerar.h"
#include "tests/model/StackFixture.h"
#include "tests/support/ExternalReader.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

std::string Code(const Entity& e) { return std::string(FieldText(e.ABREV)); }

class FetConvertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto dat = folder_ / "tiny.DAT";
    const std::string command = test::ShellQuoted(VESTRADO_FET2DAT) + " " +
                                test::ShellQuoted(std::string(VESTRADO_TEST_DATA) + "/tiny-school.fet") + " " +
                                test::ShellQuoted(dat);
    ASSERT_TRUE(test::RunReader(command, json_)) << json_;
    ASSERT_TRUE(AllocateModel(model_));
    model_.DataPath = dat.string();
    ASSERT_TRUE(ReadDataFile(model_, ui_));
  }

  const Entity& Find(EntityKind kind, const std::string& code) const {
    for (int i = 0; i < model_.EntityCountOf(kind); ++i) {
      if (Code(*model_.EntityAt(kind, i)) == code) return *model_.EntityAt(kind, i);
    }
    ADD_FAILURE() << "no entity " << code;
    return *model_.EntityAt(kind, 0);
  }

  test::TempFolder folder_;
  test::FakeUserInterface ui_;
  Model model_;
  std::string json_;
};

TEST_F(FetConvertTest, TheBreakHourOfEveryDayLeavesTheDayAsABreak) {
  EXPECT_EQ(model_.Days, 3);
  EXPECT_EQ(model_.HoursPerDay, 4);
  EXPECT_EQ(model_.Breaks[0], 2);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(model_.Breaks[i], 0);
  EXPECT_EQ(model_.MaxHoursPerDay, 4);
  EXPECT_EQ(FieldText(model_.DataComment), "Tiny & Small");
}

TEST_F(FetConvertTest, EveryNameHasACodeOfItsOwnAndItsTextsLimits) {
  ASSERT_EQ(model_.SubjectNameCount, 3);
  const std::vector<std::pair<std::string, std::string>> subjects{
      {"Math", "Mathematics"}, {"Musi", "Music & Dance"}, {"Mat1", "Mathe"}};
  for (int i = 0; i < 3; ++i) {
    const SubjectName& s = model_.SubjectNames[static_cast<std::size_t>(i)];
    EXPECT_EQ(FieldText(s.ABREV), subjects[static_cast<std::size_t>(i)].first);
    EXPECT_EQ(FieldText(s.NOMBRE), subjects[static_cast<std::size_t>(i)].second);
  }

  // The leaf student sets, with their year, group and subgroup.
  ASSERT_EQ(model_.GroupCount, 4);
  struct GroupRow {
    std::string code, level, course, group;
  };
  const std::vector<GroupRow> groups{{"Y1a", "Y1", "a", ""}, {"Y1b1", "Y1", "b", "1"}, {"Y1b2", "Y1", "b", "2"},
                                     {"Y2", "Y2", "", ""}};
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const Entity& e = model_.Groups[i];
    EXPECT_EQ(Code(e), groups[i].code);
    EXPECT_EQ(FieldText(e.NIVEL(), Entity::NivelSize), groups[i].level) << groups[i].code;
    EXPECT_EQ(FieldText(e.CURSO(), Entity::CursoSize), groups[i].course) << groups[i].code;
    EXPECT_EQ(FieldText(e.GRUPO(), Entity::GrupoSize), groups[i].group) << groups[i].code;
  }

  // All teachers' maximum of 3 a day, Bob's own of 2; José's of 1 weighs
  // less than 100 and is left out. His name is kept in Windows-1252.
  ASSERT_EQ(model_.TeacherCount, 3);
  const std::vector<std::tuple<std::string, std::string, int>> teachers{
      {"Ann", "Ann", 3}, {"Bob", "Bob", 2}, {"Jos", "Jos\xE9", 3}};
  for (std::size_t i = 0; i < teachers.size(); ++i) {
    const Entity& e = model_.Teachers[i];
    EXPECT_EQ(Code(e), std::get<0>(teachers[i]));
    EXPECT_EQ(FieldText(e.name), std::get<1>(teachers[i]));
    EXPECT_EQ(e.MAXHDIA(), std::get<2>(teachers[i])) << Code(e);
    EXPECT_EQ(e.MINHDIA(), 0);
  }

  // The virtual room is left out.
  ASSERT_EQ(model_.RoomCount, 1);
  EXPECT_EQ(Code(model_.Rooms[0]), "Lab");
  EXPECT_EQ(model_.Rooms[0].MAXALUM(), 30);
}

TEST_F(FetConvertTest, NotAvailableTimesAndTheOneDayBreakAreBlockedCells) {
  // Half-hour slots of day d, hour h (of the day without its break hour): (d x 4 + h) x 2.
  const std::set<int> tuesdayFirst{8, 9};
  struct Expected {
    EntityKind kind;
    std::string code;
    std::set<int> blocked;
  };
  const std::vector<Expected> cases{
      {EntityKind::Group, "Y1a", tuesdayFirst},
      {EntityKind::Group, "Y1b1", {8, 9, 22, 23}},  // its group's Wednesday H5
      {EntityKind::Group, "Y1b2", {8, 9, 22, 23}},
      {EntityKind::Group, "Y2", tuesdayFirst},
      {EntityKind::Teacher, "Ann", {2, 3, 8, 9}},   // Monday H2
      {EntityKind::Teacher, "Bob", tuesdayFirst},
      {EntityKind::Teacher, "Jos", tuesdayFirst},
      {EntityKind::Room, "Lab", {8, 9, 16, 17}},    // Wednesday H1
  };
  for (const Expected& c : cases) {
    const Entity& e = Find(c.kind, c.code);
    ASSERT_TRUE(e.HasGrids()) << c.code;
    for (int slot = 0; slot < model_.SlotCount(); ++slot) {
      EXPECT_EQ(e.grid[static_cast<std::size_t>(slot)], c.blocked.count(slot) != 0 ? 'z' : '.')
          << c.code << " slot " << slot;
    }
  }
}

// "subject group teacher" of a session or an assignment.
std::string Who(const Assignment& a) {
  return std::string(FieldText(a.ASIG)) + " " + std::string(FieldText(a.GRUP)) + " " +
         std::string(FieldText(a.PROF));
}

TEST_F(FetConvertTest, ActivitiesBecomeAssignmentsWhoseRingsPlaceTogetherWhatMustStartTogether) {
  // type: 'B' where a lesson may meet another of its subject on its group's
  // day, none where the file keeps each apart from all the others.
  struct Row {
    std::string who, room, hours, pattern;
    int connection;
    std::string connected;
    char type;
  };
  const int none = NoneIndex;
  const std::vector<Row> rows{
      // A year's lesson: one member per leaf set, the teacher with the first.
      // Its two lessons are kept on different days.
      {"Math Y1a Ann", "", "3", "21", 1, "21", '\0'},
      {"Math Y1b1 ", "", "3", "21", 1, "21", '\0'},
      {"Math Y1b2 ", "", "3", "21", 1, "21", '\0'},
      {"Musi Y2 Bob", "", "1", "1", none, "", '\0'},  // its preferred room is virtual
      // Two teachers: the subject's room goes with the first. A minimum of
      // 0 days between its lessons lets them meet; the row without a group
      // has no day to share.
      {"Musi Y1a Bob", "Lab", "2", "11", 2, "11", 'B'},
      {"Musi  Jos", "", "2", "11", 2, "11", '\0'},
      // Bound to start together.
      {"Math Y2 Jos", "", "1", "1", 3, "1", 'B'},
      {"Musi Y1b1 Ann", "Lab", "1", "1", 3, "1", '\0'},
      // Two activities of the same people join one pattern; their lessons
      // are kept apart, but not from the lesson bound to start with Ann's.
      {"Math Y2 Jos", "", "3", "21", none, "", 'B'},
  };
  ASSERT_EQ(model_.AssignmentCount, static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Assignment& a = *model_.AssignmentAt(static_cast<int>(i));
    EXPECT_EQ(Who(a), rows[i].who) << i;
    EXPECT_EQ(FieldText(a.AULA), rows[i].room) << i;
    EXPECT_EQ(FieldText(a.NHORAS), rows[i].hours) << i;
    EXPECT_EQ(FieldText(a.SESI), rows[i].pattern) << i;
    EXPECT_EQ(a.NCON, rows[i].connection) << i;
    EXPECT_EQ(FieldText(a.SESICON), rows[i].connected) << i;
    EXPECT_EQ(a.NCONFLEX, NoneIndex) << i;
    EXPECT_EQ(a.TIPO, rows[i].type) << i;
  }

  // The sessions the program builds, ring by ring.
  ClearSessions(model_, true);
  test::QuietChecks quiet(model_);
  ASSERT_TRUE(Numerar(model_, ui_, quiet.checks));
  ASSERT_TRUE(Apila(model_, ui_));
  std::multiset<std::vector<std::string>> rings;
  std::set<int> seen;
  for (int i = 0; i <= model_.LastSession; ++i) {
    if (seen.count(i) != 0) continue;
    std::vector<std::string> members;
    int at = i;
    do {
      seen.insert(at);
      const Session& s = *model_.SessionAt(at);
      ASSERT_GE(s.assignment, 0) << "a filler in session " << at;
      members.push_back(Who(*model_.AssignmentAt(s.assignment)));
      at = s.next;
    } while (at != i && members.size() < 50);
    std::sort(members.begin(), members.end());
    rings.insert(members);
  }
  const std::multiset<std::vector<std::string>> expected{
      {"Math Y1a Ann", "Math Y1a Ann", "Math Y1b1 ", "Math Y1b1 ", "Math Y1b2 ", "Math Y1b2 "},
      {"Math Y1a Ann", "Math Y1b1 ", "Math Y1b2 "},
      {"Musi Y2 Bob"},
      {"Musi  Jos", "Musi Y1a Bob"},
      {"Musi  Jos", "Musi Y1a Bob"},
      {"Math Y2 Jos", "Musi Y1b1 Ann"},
      {"Math Y2 Jos", "Math Y2 Jos"},
      {"Math Y2 Jos"},
  };
  EXPECT_EQ(rings, expected);
  EXPECT_EQ(model_.LastSession + 1, 19);
}

TEST_F(FetConvertTest, TheToolCountsWhatItLeftOut) {
  for (const char* entry : {"\"sessions\":19", "\"type_b\":3", "\"same_start_kept\":1", "\"ConstraintMinDaysBetweenActivities\":1",
                            "\"ConstraintTeacherMaxHoursDaily\":1", "\"inactive activity\":1", "\"virtual room\":1",
                            "\"activity shorter than 1 hour or longer than 9\":1",
                            "\"preferred room that is virtual or unknown\":1"}) {
    EXPECT_NE(json_.find(entry), std::string::npos) << entry << " in " << json_;
  }
}

// The reason a document is refused, or empty when it converts.
std::string Refusal(const std::string& document) {
  std::string error;
  fet::XmlElement root;
  fet::FetSchool school;
  Model model;
  fet::Conversion conversion;
  if (!fet::ParseXml(document, root, error) || !fet::ReadFetSchool(root, school, error) || !AllocateModel(model) ||
      !fet::ConvertSchool(school, model, conversion, error)) {
    return error.empty() ? "refused" : error;
  }
  return {};
}

std::string School(int days, const std::string& activity, const std::string& constraint = {}) {
  std::string xml = "<fet><Days_List>";
  for (int d = 0; d < days; ++d) xml += "<Day><Name>D" + std::to_string(d) + "</Name></Day>";
  xml += "</Days_List><Hours_List><Hour><Name>H1</Name></Hour><Hour><Name>H2</Name></Hour></Hours_List>"
         "<Subjects_List><Subject><Name>S</Name></Subject></Subjects_List>"
         "<Teachers_List><Teacher><Name>T</Name></Teacher></Teachers_List>"
         "<Students_List><Year><Name>Y</Name></Year></Students_List><Activities_List>" +
         activity + "</Activities_List><Time_Constraints_List>" + constraint + "</Time_Constraints_List></fet>";
  return xml;
}

TEST(FetConvertRefusals, ASchoolThatOurDataFileCannotHoldIsRefusedWithTheReason) {
  const std::string lesson = "<Activity><Teacher>T</Teacher><Subject>S</Subject><Students>Y</Students>"
                             "<Duration>1</Duration><Id>1</Id></Activity>";
  struct Case {
    std::string document, reason;
  };
  const std::vector<Case> cases{
      {School(5, lesson), ""},
      {School(5, lesson).substr(0, School(5, lesson).find("<Hours_List>")), "element fet is not closed"},
      {"<fet><Days_List></Day></fet>", "element Days_List closed as Day"},
      {"<school/>", "no timetable file"},
      {School(8, lesson), "at most 7 days"},
      {School(5, "<Activity><Teacher>U</Teacher><Subject>S</Subject><Duration>1</Duration><Id>1</Id></Activity>"),
       "unknown teacher U"},
      {School(5, lesson,
              "<ConstraintTeacherNotAvailableTimes><Weight_Percentage>100</Weight_Percentage><Teacher>T</Teacher>"
              "<Not_Available_Time><Day>D9</Day><Hour>H1</Hour></Not_Available_Time>"
              "</ConstraintTeacherNotAvailableTimes>"),
       "does not list: D9 H1"},
  };
  for (const Case& c : cases) {
    const std::string reason = Refusal(c.document);
    if (c.reason.empty()) {
      EXPECT_EQ(reason, "") << c.document;
    } else {
      EXPECT_NE(reason.find(c.reason), std::string::npos) << reason << " for " << c.document;
    }
  }
}

}  // namespace
}  // namespace vestrado
