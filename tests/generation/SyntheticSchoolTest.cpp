/*
 * Checks the synthetic school builder in three ways. Equal seeds must yield byte-identical schools
 * and different seeds different ones. Options outside their ranges must be refused. For a spread
 * of sizes, every assignment must point to an existing subject, group, teacher or pool, and room.
 * Its session split must add up to its hours, connections and pools must be consistent, and each
 * group, teacher and room must be able to hold the hours asked of it. SchoolBytes flattens a
 * school through the record codecs so that two schools can be compared as plain byte vectors.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/base/FixedText.h"
#include "core/model/RecordCodecs.h"
#include "tests/support/SyntheticSchool.h"

namespace vestrado {
namespace {

using test::BuildSyntheticSchool;
using test::SyntheticSchoolOptions;

// Every stored record of the school, through the record codecs, with the
// grids and the parameters.
std::vector<unsigned char> SchoolBytes(const Model& m) {
  // `add` grows the buffer by one record size and lets the encoder write into that new tail. This
  // keeps the records in a fixed order with no gaps between them.
  std::vector<unsigned char> out;
  auto add = [&out](std::size_t size, auto encode) {
    const std::size_t at = out.size();
    out.resize(at + size);
    encode(out.data() + at);
  };
  for (int i = 0; i < m.SubjectNameCount; ++i) {
    add(SubjectNameRecordSize, [&](unsigned char* p) { EncodeSubjectName(m.SubjectNames[i], p); });
  }
  for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
    for (int i = 0; i < m.EntityCountOf(kind); ++i) {
      const Entity& e = *m.EntityAt(kind, i);
      add(EntityRecordSize, [&](unsigned char* p) { EncodeEntity(e, p); });
      // Each entity record is followed by the raw first SlotCount() cells of its grid.
      out.insert(out.end(), e.grid.begin(), e.grid.begin() + m.SlotCount());
    }
  }
  for (int i = 0; i < m.AssignmentCount; ++i) {
    add(AssignmentRecordSize, [&](unsigned char* p) { EncodeAssignment(*m.AssignmentAt(i), p); });
  }
  for (int i = 0; i < m.PoolCount; ++i) {
    add(TeacherPoolRecordSize, [&](unsigned char* p) { EncodeTeacherPool(m.TeacherPools[i], p); });
  }
  // Each parameter is narrowed to a single byte, and only the first break is included.
  for (int v : {m.Days, m.HoursPerDay, m.Breaks[0], m.MaxHoursPerDay, m.MinHoursPerDay}) {
    out.push_back(static_cast<unsigned char>(v));
  }
  return out;
}

// Both overloads return the field text as FieldText yields it; the template form takes the size
// from the array type.
std::string Text(const char* field, std::size_t size) { return std::string(FieldText(field, size)); }
template <std::size_t N>
std::string Text(const char (&field)[N]) { return Text(field, N); }

// Returns the first entity of the kind whose code equals `code`, or -1 when none does.
int FindCode(const Model& m, EntityKind kind, const std::string& code) {
  for (int i = 0; i < m.EntityCountOf(kind); ++i) {
    if (Text(m.EntityAt(kind, i)->ABREV) == code) return i;
  }
  return -1;
}

// Whole hours of an entity's week that a class may use (cells below 'x').
int OpenHours(const Model& m, const Entity& e, int* openDays) {
  int cells = 0;
  *openDays = 0;
  for (int d = 0; d < m.Days; ++d) {
    int day = 0;
    // A cell is open when its character sorts below 'x'; the comparison adds 1 or 0. The total is
    // halved because the cells are half-hours, so 5 open cells give 2 whole hours. openDays counts
    // the days with at least one open cell.
    for (int h = 0; h < m.SlotsPerDay(); ++h) day += e.grid[static_cast<std::size_t>(d * m.SlotsPerDay() + h)] < 'x';
    cells += day;
    *openDays += day > 0;
  }
  return cells / 2;
}

TEST(SyntheticSchoolTest, SameSeedGivesTheSameSchool) {
  SyntheticSchoolOptions options;
  options.seed = 77;
  options.groups = 20;
  Model a, b, c;
  ASSERT_TRUE(BuildSyntheticSchool(a, options));
  ASSERT_TRUE(BuildSyntheticSchool(b, options));
  EXPECT_EQ(SchoolBytes(a), SchoolBytes(b));
  // Rebuilding into the already filled model b must give the same bytes, so leftovers from a
  // previous build must not leak into the result.
  ASSERT_TRUE(BuildSyntheticSchool(b, options));  // rebuilt over itself
  EXPECT_EQ(SchoolBytes(a), SchoolBytes(b));
  options.seed = 78;
  ASSERT_TRUE(BuildSyntheticSchool(c, options));
  EXPECT_NE(SchoolBytes(a), SchoolBytes(c));
}

TEST(SyntheticSchoolTest, RefusesOptionsOutsideTheirRanges) {
  Model m;
  // The unary + turns each capture-less lambda into a function pointer, so the braced list has a
  // single element type. Each entry pushes one option past its range, starting from the defaults.
  for (auto change : {+[](SyntheticSchoolOptions& o) { o.groups = 0; },
                      +[](SyntheticSchoolOptions& o) { o.groups = 157; },
                      +[](SyntheticSchoolOptions& o) { o.hoursPerDay = 8; },
                      +[](SyntheticSchoolOptions& o) { o.load = 1.5; },
                      +[](SyntheticSchoolOptions& o) { o.teacherHours = 30; }}) {
    SyntheticSchoolOptions o;
    change(o);
    EXPECT_FALSE(BuildSyntheticSchool(m, o));
  }
}

struct SizeCase {
  int groups;
  int hoursPerDay;
  double load;
  int connectedGroups;
  int poolCourses;
  std::uint64_t seed;
};

class SyntheticSchoolSizes : public ::testing::TestWithParam<SizeCase> {};

// Each case sets the group count, day length, load, connected groups, pool courses and seed. Five
// days a week and at least one room per group are expected in every case.
TEST_P(SyntheticSchoolSizes, IsCompleteConsistentAndFits) {
  const SizeCase c = GetParam();
  SyntheticSchoolOptions o;
  o.groups = c.groups;
  o.hoursPerDay = c.hoursPerDay;
  o.load = c.load;
  o.connectedGroups = c.connectedGroups;
  o.poolCourses = c.poolCourses;
  o.seed = c.seed;
  Model m;
  ASSERT_TRUE(BuildSyntheticSchool(m, o));
  EXPECT_EQ(m.GroupCount, c.groups);
  EXPECT_EQ(m.Days, 5);
  EXPECT_EQ(m.HoursPerDay, c.hoursPerDay);
  EXPECT_GT(m.TeacherCount, 0);
  EXPECT_GE(m.RoomCount, c.groups);
  const int weekHours = m.Days * m.HoursPerDay;

  std::map<int, std::vector<int>> connections;  // NCON -> assignments
  std::map<int, int> groupHours, teacherHours, poolDemand, poolHours;
  std::map<std::string, int> roomHours;
  // For each group, records which connection numbers have already added their hours to it.
  std::map<int, std::set<int>> connectionCounted;  // group -> connections counted
  for (int i = 0; i < m.AssignmentCount; ++i) {
    const Assignment& a = *m.AssignmentAt(i);
    SCOPED_TRACE("assignment " + std::to_string(i));
    bool subjectFound = false;
    for (int s = 0; s < m.SubjectNameCount; ++s) subjectFound |= Text(m.SubjectNames[s].ABREV) == Text(a.ASIG);
    EXPECT_TRUE(subjectFound);
    const int g = FindCode(m, EntityKind::Group, Text(a.GRUP));
    ASSERT_GE(g, 0);
    // atoi gives 0 for text that is not a number, and the assertion that follows refuses that.
    const int hours = std::atoi(Text(a.NHORAS).c_str());
    ASSERT_GT(hours, 0);
    int sum = 0;
    const std::string sesi = Text(a.SESI);
    // SESI has one digit per session; for example, "221" means three sessions of 2, 2 and 1 hours,
    // summing to 5. Its length may not exceed the number of days.
    for (char ch : sesi) {
      ASSERT_TRUE(ch >= '1' && ch <= '9') << sesi;
      sum += ch - '0';
    }
    EXPECT_EQ(sum, hours);
    EXPECT_LE(static_cast<int>(sesi.size()), m.Days);  // one session a day at most
    if (a.NCON != NoneIndex) {
      EXPECT_GE(a.NCON, 1);
      EXPECT_LE(a.NCON, 999);
      EXPECT_EQ(Text(a.SESICON), sesi);
      connections[a.NCON].push_back(i);
      // insert() returns true only the first time a group meets a connection number. Connected
      // assignments run at the same time, so their hours are counted once per group.
      if (connectionCounted[g].insert(a.NCON).second) groupHours[g] += hours;
    } else {
      EXPECT_EQ(Text(a.SESICON), "");
      groupHours[g] += hours;
    }
    const std::string prof = Text(a.PROF);
    // "*" as the teacher means a pool: the matching row shares the subject, and the level and
    // course of the assignment's group.
    if (prof == "*") {
      const Entity& group = m.Groups[static_cast<std::size_t>(g)];
      int row = -1;
      for (int p = 0; p < m.PoolCount && row < 0; ++p) {
        const TeacherPool& pool = m.TeacherPools[static_cast<std::size_t>(p)];
        if (Text(pool.ASIG) == Text(a.ASIG) && Text(pool.NIVEL) == Text(group.NIVEL(), Entity::NivelSize) &&
            Text(pool.CURSO) == Text(group.CURSO(), Entity::CursoSize)) {
          row = p;
        }
      }
      ASSERT_GE(row, 0) << "no pool for " << Text(a.ASIG) << " " << Text(a.GRUP);
      ++poolDemand[row];
      poolHours[row] = hours;  // the same for every group of the course
    } else {
      const int t = FindCode(m, EntityKind::Teacher, prof);
      ASSERT_GE(t, 0) << prof;
      teacherHours[t] += hours;
    }
    const std::string aula = Text(a.AULA);
    // A room ending in '*' names a family of rooms by its prefix, and at least two rooms must
    // match that prefix.
    if (aula.back() == '*') {
      int matches = 0;
      const std::string prefix = aula.substr(0, aula.size() - 1);
      for (int r = 0; r < m.RoomCount; ++r) matches += Text(m.Rooms[r].ABREV).starts_with(prefix);
      EXPECT_GE(matches, 2) << aula;
    } else {
      const int r = FindCode(m, EntityKind::Room, aula);
      ASSERT_GE(r, 0) << aula;
      EXPECT_LE(a.NALUM, m.Rooms[static_cast<std::size_t>(r)].MAXALUM());
    }
    roomHours[aula] += hours;
  }

  // Connections: parts of one group taught at once by different teachers.
  EXPECT_EQ(static_cast<int>(connections.size()), std::min(c.connectedGroups, c.groups));
  // Every connection has at least two members, all from one group, and each member has a different
  // teacher.
  for (const auto& [number, members] : connections) {
    EXPECT_GE(members.size(), 2u);
    std::set<std::string> groups, teachersOf;
    for (int i : members) {
      groups.insert(Text(m.AssignmentAt(i)->GRUP));
      teachersOf.insert(Text(m.AssignmentAt(i)->PROF));
    }
    EXPECT_EQ(groups.size(), 1u) << number;
    EXPECT_EQ(teachersOf.size(), members.size()) << number;
  }

  // Pools: every column names a teacher; the groups they take are the groups that need one.
  EXPECT_EQ(m.PoolCount, std::min(c.poolCourses, std::min(c.groups, 6)));
  for (int p = 0; p < m.PoolCount; ++p) {
    const TeacherPool& pool = m.TeacherPools[static_cast<std::size_t>(p)];
    int groupsTaken = 0;
    // Each of the ten columns gives the teacher in PR and the number of groups it takes in NGR.
    // That teacher is charged NGR times the pool's hours.
    for (int col = 0; col < 10; ++col) {
      if (pool.NGR[col] == 0) continue;
      const int t = FindCode(m, EntityKind::Teacher, Text(pool.PR[col]));
      ASSERT_GE(t, 0);
      groupsTaken += pool.NGR[col];
      teacherHours[t] += pool.NGR[col] * poolHours[p];
    }
    // The groups taken over all columns must equal the number of "*" assignments that found this
    // row.
    EXPECT_EQ(groupsTaken, poolDemand[p]);
  }

  for (int g = 0; g < m.GroupCount; ++g) {
    int days = 0;
    // For example, with load 0.9 and 6 hours a day over 5 days, a group may hold at most 27 hours,
    // and no more than its open hours either.
    EXPECT_LE(groupHours[g], static_cast<int>(c.load * weekHours)) << g;
    EXPECT_LE(groupHours[g], OpenHours(m, m.Groups[static_cast<std::size_t>(g)], &days)) << g;
  }
  for (int t = 0; t < m.TeacherCount; ++t) {
    const Entity& e = m.Teachers[static_cast<std::size_t>(t)];
    int days = 0;
    const int open = OpenHours(m, e, &days);
    EXPECT_GT(teacherHours[t], 0) << t;
    EXPECT_LE(teacherHours[t], open) << t;
    // A teacher's hours may not exceed its daily maximum times the days on which it has any open
    // cell.
    EXPECT_LE(teacherHours[t], days * e.MAXHDIA()) << t;
    EXPECT_GE(e.MAXHDIA(), 1);
  }
  for (const auto& [aula, hours] : roomHours) {
    int rooms = 0;
    for (int r = 0; r < m.RoomCount; ++r) {
      const std::string code = Text(m.Rooms[r].ABREV);
      // The boolean result of either test is added as 0 or 1, counting the rooms that the code or
      // prefix covers.
      rooms += aula.back() == '*' ? code.starts_with(aula.substr(0, aula.size() - 1)) : code == aula;
    }
    EXPECT_LE(hours, rooms * weekHours) << aula;
  }
}

// The cases range from 1 group to 156 (157 is refused above), and one case has no connections and
// no pools. The expected number of pools is capped at six and at the number of groups.
INSTANTIATE_TEST_SUITE_P(Schools, SyntheticSchoolSizes,
                         ::testing::Values(SizeCase{1, 6, 0.9, 1, 1, 1}, SizeCase{7, 6, 0.9, 3, 2, 5},
                                           SizeCase{12, 7, 0.9, 4, 1, 2}, SizeCase{40, 6, 1.0, 12, 6, 3},
                                           SizeCase{156, 7, 0.8, 60, 6, 4}, SizeCase{25, 6, 0.5, 0, 0, 9}));

}  // namespace
}  // namespace vestrado
