// The rules of the eight session lists and the rows that describe a block.
#include <gtest/gtest.h>

#include <map>

#include "core/model/Placement.h"
#include "core/model/SessionLists.h"
#include "tests/support/ListSchool.h"
#include "tests/support/ViewSchool.h"

namespace vestrado {
namespace {

const std::array<std::string, 7> WeekDays = {"LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO"};

class SessionListsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::BuildListSchool(model, school)); }
  std::vector<int> List(SessionList list) const { return ListedSessions(model, list, rules); }
  Session& At(int i) { return model.Sessions[static_cast<std::size_t>(i)]; }
  Model model;
  test::ListSchool school;
  SessionListRules rules;
};

TEST_F(SessionListsTest, EachListTakesFirstPartsByItsRule) {
  At(school.matHeads[1]).flags = SessionFixed;
  At(school.fisHeads[0]).flags = SessionMarked;
  At(school.lenHead).flags = SessionFixed | SessionMarked;  // not placed: in neither list
  At(school.lenHead).teacher2 = school.ana;                 // reassigned though not placed
  At(school.dibHead).room2 = school.r2;
  const std::vector<int> placed = {school.matHeads[0], school.matHeads[1], school.matHeads[2],
                                   school.fisHeads[0], school.fisHeads[1], school.dibHead};
  struct Case {
    SessionList list;
    std::vector<int> sessions;
  };
  const Case cases[] = {
      {SessionList::Unplaced, {school.lenHead, school.ingHead}},
      {SessionList::Placed, placed},
      {SessionList::Fixed, {school.matHeads[1]}},
      {SessionList::Marked, {school.fisHeads[0]}},
      {SessionList::Reassigned, {school.lenHead, school.dibHead}},
      // Without a cell check nothing is found breaking the cells' conditions.
      {SessionList::BreakingProhibitions, {}},
      {SessionList::BreakingPreferences, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> expected = c.sessions;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(List(c.list), expected) << SessionListWord(c.list);
  }
  // Later parts of the three-hour block are never listed.
  for (int i = 0; i <= model.LastSession; ++i) {
    if (At(i).part > 0) {
      EXPECT_FALSE(SessionIsListed(model, SessionList::Unplaced, i, rules));
    }
  }
}

TEST_F(SessionListsTest, ProhibitionsAndPreferencesFollowTheCellCheckCode) {
  std::map<int, int> codes;
  std::vector<std::pair<int, int>> asked;
  rules.cellCheck = [&](int session, int slot) {
    asked.emplace_back(session, slot);
    return codes.count(session) != 0 ? codes[session] : 1;
  };
  const struct {
    int code;
    bool prohibited;
    bool unwanted;
  } cases[] = {{1, false, false},   {-1, true, false},   {-2, true, false},   {-3, true, false},
               {-7, true, false},   {-4, false, true},   {-5, false, true},   {-6, false, true},
               {-10, false, false}, {-11, false, false}, {-12, false, false}};
  const int session = school.fisHeads[1];
  for (const auto& c : cases) {
    codes[session] = c.code;
    EXPECT_EQ(SessionIsListed(model, SessionList::BreakingProhibitions, session, rules), c.prohibited) << c.code;
    EXPECT_EQ(SessionIsListed(model, SessionList::BreakingPreferences, session, rules), c.unwanted) << c.code;
  }
  // The check gets the ring's start slot; an unplaced session is never checked.
  asked.clear();
  codes[school.lenHead] = -1;
  EXPECT_EQ(List(SessionList::BreakingProhibitions), std::vector<int>{});
  for (const auto& [s, slot] : asked) {
    EXPECT_NE(s, school.lenHead);
    EXPECT_EQ(slot, RingStartSlot(model, s));
  }
  EXPECT_EQ(asked.size(), 6u);
}

TEST_F(SessionListsTest, AlternationUsesTheGapOfTheWeeklyNumberOfSessions) {
  // MAT has 3 of 5 days (gap 1): on days 0, 1 and 2 every lesson has two
  // neighbouring days taken. FIS has 2 (gap 2): days 0 and 3 are apart.
  EXPECT_EQ(List(SessionList::BreakingAlternation), school.matHeads);
  // Moving MAT's third lesson to day 4 leaves no three days in a row.
  RemoveRing(model, school.matHeads[2]);
  ASSERT_TRUE(PlaceRing(model, school.matHeads[2], test::WeekSlot(model, 4, 0)));
  EXPECT_EQ(List(SessionList::BreakingAlternation), std::vector<int>{});
  // FIS on neighbouring days breaks gap 2.
  RemoveRing(model, school.fisHeads[1]);
  ASSERT_TRUE(PlaceRing(model, school.fisHeads[1], test::WeekSlot(model, 1, 1)));
  EXPECT_EQ(List(SessionList::BreakingAlternation), school.fisHeads);
  // With four sessions in a five-day week the subject is never listed.
  model.AssignmentKeys[static_cast<std::size_t>(school.fis)].weeklySessions = 4;
  EXPECT_EQ(List(SessionList::BreakingAlternation), std::vector<int>{});
  model.AssignmentKeys[static_cast<std::size_t>(school.fis)].weeklySessions = 1;
  EXPECT_EQ(List(SessionList::BreakingAlternation), std::vector<int>{});
}

TEST_F(SessionListsTest, RowsDescribeTheBlock) {
  // The unplaced three-hour block.
  SessionListRow row = SessionListRowOf(model, school.lenHead, 0, WeekDays);
  EXPECT_EQ(row.NUM, 1);
  EXPECT_EQ(row.POSICION, school.lenHead);
  EXPECT_EQ(row.ASIG, "LEN");
  EXPECT_EQ(row.PROF, "BEA");
  EXPECT_EQ(row.PROFR, "");
  EXPECT_EQ(row.GRUP, "1B");
  EXPECT_EQ(row.AULA, "R2");
  EXPECT_EQ(row.SESION, "3");
  EXPECT_EQ(row.CON, "");
  EXPECT_EQ(row.CONFLEX, "");
  EXPECT_EQ(row.NIVELCON, "");
  EXPECT_EQ(row.DIAHORA, ".......");

  // A placed lesson of a connection, on the fifth day at hour 3.
  row = SessionListRowOf(model, school.dibHead, 4, WeekDays);
  EXPECT_EQ(row.NUM, 5);
  EXPECT_EQ(row.CON, "7");
  EXPECT_EQ(row.SESION, "2");
  EXPECT_EQ(row.DIAHORA, "VIERNES (3)");
  // The second half-hour of the third hour reads 3.5; long names are cut to 15.
  At(school.dibHead).startSlot = 5;
  EXPECT_EQ(SessionListRowOf(model, school.dibHead, 0, WeekDays).DIAHORA, "LUNES (3.5)");
  std::array<std::string, 7> longNames = WeekDays;
  longNames[0] = "LUNESLUNESLUNES";
  EXPECT_EQ(SessionListRowOf(model, school.dibHead, 0, longNames).DIAHORA, "LUNESLUNESLUNES");

  // A pool session shows no teacher until one is chosen; reassignments show.
  Session& ing = At(school.ingHead);
  ASSERT_EQ(ing.teacher, AnyIndex);
  ing.chosenTeacher = -1;
  EXPECT_EQ(SessionListRowOf(model, school.ingHead, 0, WeekDays).PROF, "");
  ing.chosenTeacher = school.car;
  ing.group2 = school.g1B;
  ing.teacher2 = school.ana;
  ing.type = 'G';
  row = SessionListRowOf(model, school.ingHead, 0, WeekDays);
  EXPECT_EQ(row.PROF, "CAR");
  EXPECT_EQ(row.PROFR, "ANA");
  EXPECT_EQ(row.GRUPR, "1B");
  EXPECT_EQ(row.TIPO, "G");
  EXPECT_EQ(SessionListValue(row, "PROFR"), "ANA");
  EXPECT_EQ(SessionListValue(row, "NUM"), "1");
}

TEST(SessionListWords, WordsNameTheListsWithCase) {
  for (int i = 0; i < SessionListCount; ++i) {
    const auto list = static_cast<SessionList>(i);
    EXPECT_EQ(SessionListOfWord(SessionListWord(list)), list);
  }
  EXPECT_EQ(SessionListOfWord("SinColocar"), std::nullopt);
  EXPECT_EQ(SessionListOfWord(""), std::nullopt);
}

}  // namespace
}  // namespace vestrado
