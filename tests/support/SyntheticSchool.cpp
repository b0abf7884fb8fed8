/*
 * Builds a generated secondary school into a model from a set of options and a seed. It makes a
 * five-day week, fixed subjects, groups course by course, assignments filling each group's week up
 * to a load, teachers handed out by department, rooms sized to demand and physical-education
 * teacher pools. SyntheticBuilder runs the steps in a fixed order, each using what the earlier
 * ones left in its vectors. Every random choice comes from one generator seeded with the options'
 * seed, so a seed gives the same school as long as the order of draws stays the same.
 */
#include "tests/support/SyntheticSchool.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/FixedText.h"
#include "core/generation/Random.h"

namespace vestrado::test {

namespace {

// The order indexes kRoomKinds and kindRoomCode_; AddRooms gives Home rooms per group and handles
// only the kinds after Home by demand.
enum RoomKind { Home, Gym, Lab, Workshop, Music, Art, Split, RoomKindCount };

struct RoomKindDef {
  const char* prefix;  // two letters, followed by two digits
  const char* name;
  int maxPupils;
};
// In RoomKind order; maxPupils becomes each room's pupil limit.
const RoomKindDef kRoomKinds[RoomKindCount] = {
    {"A", "Aula", 30},        {"GI", "Gimnasio", 60},
    {"LB", "Laboratorio", 32}, {"TL", "Taller de Tecnolog\xED" "a", 32},
    {"MU", "Aula de M\xFAsica", 32}, {"PL", "Aula de Pl\xE1stica", 32},
    {"DS", "Desdoble", 20},
};

// room is the kind of room a unit of the subject is sent to, and twoHour lets Pattern open with a
// two-hour session when two-hour sessions are enabled. Teachers are grouped by department.
struct SubjectDef {
  const char* abrev;
  const char* name;
  const char* abrev8;
  int pond;
  const char* department;
  RoomKind room;
  bool twoHour;
};
// Table position i becomes subject name row i and picks palette colour i + 1.
const SubjectDef kSubjects[] = {
    {"LEN", "Lengua Castellana y Literatura", "LENGUA", 4, "Lengua", Home, false},
    {"MAT", "Matem\xE1ticas", "MATEMAT", 5, "Matem\xE1ticas", Home, false},
    {"ING", "Ingl\xE9s", "INGLES", 4, "Ingl\xE9s", Home, false},
    {"GEH", "Geograf\xED" "a e Historia", "GEOHIST", 3, "Geograf\xED" "a e Historia", Home, false},
    {"BIO", "Biolog\xED" "a y Geolog\xED" "a", "BIOLOGIA", 3, "Biolog\xED" "a", Lab, false},
    {"FYQ", "F\xEDsica y Qu\xEDmica", "FISQUIM", 4, "F\xEDsica y Qu\xEDmica", Lab, false},
    {"EF", "Educaci\xF3n F\xEDsica", "EDFISICA", 1, "Educaci\xF3n F\xEDsica", Gym, true},
    {"MUS", "M\xFAsica", "MUSICA", 2, "M\xFAsica", Music, false},
    {"TEC", "Tecnolog\xED" "a", "TECNOLOG", 3, "Tecnolog\xED" "a", Workshop, true},
    {"PLA", "Educaci\xF3n Pl\xE1stica", "PLASTICA", 2, "Dibujo", Art, true},
    {"REL", "Religi\xF3n", "RELIGION", 1, "Religi\xF3n", Home, false},
    {"VAL", "Valores \xC9ticos", "VALORES", 1, "Filosof\xED" "a", Home, false},
    {"FIL", "Filosof\xED" "a", "FILOSOF", 3, "Filosof\xED" "a", Home, false},
    {"HES", "Historia de Espa\xF1" "a", "HISTESP", 3, "Geograf\xED" "a e Historia", Home, false},
    {"LAT", "Lat\xEDn", "LATIN", 3, "Cl\xE1sicas", Home, false},
    {"ECO", "Econom\xED" "a", "ECONOMIA", 3, "Econom\xED" "a", Home, false},
    {"DIB", "Dibujo T\xE9" "cnico", "DIBTEC", 2, "Dibujo", Art, true},
};
constexpr int kSubjectCount = static_cast<int>(sizeof kSubjects / sizeof kSubjects[0]);

// Linear search by short code; an unknown code gives 0, the first subject, instead of failing.
int SubjectIndex(const char* abrev) {
  for (int i = 0; i < kSubjectCount; ++i) {
    if (std::string_view(kSubjects[i].abrev) == abrev) return i;
  }
  return 0;
}

// An item of a course's week: a subject, or an option block (its members
// taught at the same time to parts of the group) with its stand-in when the
// group has no connection.
struct CurriculumItem {
  const char* abrev;
  int hours;
  std::vector<const char*> options;
};
// An ESO week has 28 hours and a Bachillerato week 29. AddUnits takes the items in this order
// until the load is used up, so a low load drops the last subjects.
const std::vector<CurriculumItem> kEso = {
    {"LEN", 4, {}}, {"MAT", 4, {}}, {"ING", 3, {}}, {"GEH", 3, {}}, {"VAL", 2, {"REL", "VAL"}}, {"EF", 2, {}},
    {"BIO", 2, {}}, {"FYQ", 2, {}}, {"TEC", 2, {}}, {"MUS", 2, {}}, {"PLA", 2, {}},
};
const std::vector<CurriculumItem> kBach = {
    {"LEN", 3, {}}, {"MAT", 4, {}}, {"ING", 3, {}}, {"FIL", 3, {}}, {"HES", 3, {}},
    {"ECO", 4, {"LAT", "ECO", "DIB"}}, {"EF", 2, {}}, {"FYQ", 4, {}}, {"BIO", 3, {}},
};

struct Course {
  const char* nivel;
  const char* curso;
  const char* prefix;  // of the group codes
  const std::vector<CurriculumItem>* week;
};
// Group codes are prefix, course and a letter: the first ESO 1 group is 1A, the first Bachillerato
// 2 group B2A.
const Course kCourses[] = {
    {"ESO", "1", "", &kEso},   {"ESO", "2", "", &kEso},    {"ESO", "3", "", &kEso},
    {"ESO", "4", "", &kEso},   {"BACH", "1", "B", &kBach}, {"BACH", "2", "B", &kBach},
};
// Must match the length of kCourses; 26 letters per course bound the group count in
// BuildSyntheticSchool.
constexpr int kCourseCount = 6;

// 14 first names and 16 surnames, the bounds NewTeacher draws with.
const char* const kFirstNames[] = {"Ana",   "Luis",  "Mar\xED" "a", "Carlos", "Elena", "Javier", "Luc\xED" "a",
                                   "Pablo", "Marta", "Sergio", "Isabel", "Andr\xE9s", "Pilar", "Jorge"};
const char* const kSurnames[] = {"Garc\xED" "a", "L\xF3pez", "Mart\xEDnez", "S\xE1nchez", "P\xE9rez", "G\xF3mez",
                                 "Fern\xE1ndez", "Ruiz", "D\xED" "az", "Moreno", "Mu\xF1oz", "Romero",
                                 "Navarro", "Torres", "Dom\xEDnguez", "Castro"};

// Planned before any teacher or room exists; its index in units_ becomes its assignment row.
struct Unit {  // one assignment
  int subject;
  int group;
  int hours;
  std::string pattern;
  int connection;  // 1..999, or NoneIndex
  RoomKind room;
  int pupils;
  // Set on physical-education units of pool courses; their assignment gets * as teacher.
  bool pool;
  int teacher = -1;
};

// Indexed like the model's teachers; capacity is the weekly hours and load the hours handed out so
// far.
struct TeacherPlan {
  std::string department;
  int capacity;
  int load = 0;
};

// Black letters on light subject colours, white on dark ones (colours are
// 0x00BBGGRR); the weights are those of the perceived brightness.
std::int32_t LetterColourOn(std::int32_t background) {
  const int red = background & 0xFF;
  const int green = (background >> 8) & 0xFF;
  const int blue = (background >> 16) & 0xFF;
  // Red 0x0000FF weighs 255*299 = 76245, under 140000, so it gets white letters; yellow 0x00FFFF
  // weighs 225930, so it gets black.
  return red * 299 + green * 587 + blue * 114 >= 140 * 1000 ? 0x000000 : 0xFFFFFF;
}

template <typename T>
void Shuffle(std::vector<T>& v, RandomGenerator& rng) {
  // Fisher-Yates from the end with each draw taken from rng, so the order depends only on the seed
  // and the draws before it.
  for (int i = static_cast<int>(v.size()) - 1; i > 0; --i) {
    std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(rng.RandomBelow(i + 1))]);
  }
}

// The digits add up to hours: 4 two-hour-capable hours give 211, 3 ordinary hours give 111, a
// single hour gives 1.
std::string Pattern(int hours, bool twoHour) {
  if (!twoHour || hours < 2) return std::string(static_cast<std::size_t>(hours), '1');
  std::string pattern(static_cast<std::size_t>(hours - 1), '1');
  pattern[0] = '2';
  return pattern;
}

std::string Code(const char* prefix, int number, int digits) {
  char text[16];
  // Zero-padded number after the prefix: P, 7 and 3 give P007; LB, 2 and 2 give LB02.
  std::snprintf(text, sizeof text, "%s%0*d", prefix, digits, number);
  return text;
}

void SetCell(Entity& e, const Model& m, int day, int halfHour, char code) {
  // Index in the flat grid: the day times the slots of a day, plus the slot within the day.
  e.grid[static_cast<std::size_t>(day * m.SlotsPerDay() + halfHour)] = code;
}

// Builds one school into a model, step by step.
class SyntheticBuilder {
 public:
  SyntheticBuilder(Model& m, const SyntheticSchoolOptions& o)
      : m_(m), o_(o), rng_(o.seed), weekHours_(5 * o.hoursPerDay) {}

  // The order is needed: units need the groups and the connection and pool choices, teachers need
  // the units, assignments need teachers and room codes, and pools need the teachers of the units.
  // On failure the model is left half built for the caller to reset.
  bool Build() {
    SetParameters();
    AddSubjects();
    AddGroups();
    ChooseConnectionsAndPools();
    AddUnits();
    if (!AddTeachers()) return false;
    AddRooms();
    AddAssignments();
    if (!AddPools()) return false;
    SetField(m_.DataComment, Model::CommentSize,
             "Centro sint\xE9tico, semilla " + std::to_string(o_.seed) + ", " + std::to_string(o_.groups) +
                 " grupos");
    m_.AssignmentKeysStale = true;
    // A freshly built school counts as unmodified data.
    m_.DataModified = false;
    return true;
  }

 private:
  void SetParameters() {
    m_.Days = 5;
    m_.HoursPerDay = o_.hoursPerDay;
    const int breaks[6] = {3, 0, 0, 0, 0, 0};  // a break after the third hour
    std::copy(breaks, breaks + 6, m_.Breaks);
    // With 6 hours a day, at most 5 per day and at least 1.
    m_.MaxHoursPerDay = o_.hoursPerDay - 1;
    m_.MinHoursPerDay = 1;
    m_.HalfHourMode = 0;
  }

  void AddSubjects() {
    for (int i = 0; i < kSubjectCount; ++i) {
      SubjectName& s = m_.SubjectNames[static_cast<std::size_t>(i)];
      SetField(s.NOMBRE, kSubjects[i].name);
      SetField(s.ABREV, kSubjects[i].abrev);
      SetField(s.ABREV8, kSubjects[i].abrev8);
      s.POND = static_cast<std::uint8_t>(kSubjects[i].pond);
      s.COLORFONDO = PaletteColour(i + 1);
      s.COLORFUENT = LetterColourOn(s.COLORFONDO);
    }
    m_.SubjectNameCount = kSubjectCount;
  }

  // Groups, course by course, the courses taking turns for the groups.
  void AddGroups() {
    for (int c = 0; c < kCourseCount; ++c) {
      // Groups are spread evenly: with 8 groups each course gets one and the first two courses one
      // more, giving 1A, 1B, 2A, 2B, 3A, 4A, B1A and B2A. Group indices follow that order, and
      // groupCourse_ and groupPupils_ are indexed by them.
      const int inCourse = o_.groups / kCourseCount + (c < o_.groups % kCourseCount ? 1 : 0);
      for (int letter = 0; letter < inCourse; ++letter) {
        const int g = static_cast<int>(groupCourse_.size());
        Entity& e = m_.Groups[static_cast<std::size_t>(g)];
        const char grupo[2] = {static_cast<char>('A' + letter), 0};
        e.N = static_cast<std::int16_t>((g + 1) * 10);
        SetField(e.TURNO(), Entity::TurnoSize, "M");
        SetField(e.NIVEL(), Entity::NivelSize, kCourses[c].nivel);
        SetField(e.CURSO(), Entity::CursoSize, kCourses[c].curso);
        SetField(e.GRUPO(), Entity::GrupoSize, grupo);
        SetField(e.ABREV, std::string(kCourses[c].prefix) + kCourses[c].curso + grupo);
        // 22 plus a draw below 9; kept for splitting option blocks.
        const int pupils = 22 + rng_.RandomBelow(9);
        e.SetMAXALUM(static_cast<std::int16_t>(pupils));
        AllocateEntityGrids(e);
        groupCourse_.push_back(c);
        groupPupils_.push_back(pupils);
      }
    }
    m_.GroupCount = o_.groups;
  }

  void ChooseConnectionsAndPools() {
    std::vector<int> order(static_cast<std::size_t>(o_.groups));
    for (int g = 0; g < o_.groups; ++g) order[static_cast<std::size_t>(g)] = g;
    Shuffle(order, rng_);
    connected_.assign(static_cast<std::size_t>(o_.groups), false);
    // The first connectedGroups groups of a shuffled order get connections, capped at the number
    // of groups.
    for (int i = 0; i < std::min(o_.connectedGroups, o_.groups); ++i) {
      connected_[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = true;
    }
    poolCourse_.assign(kCourseCount, false);
    // Pools go to the first poolCourses courses, capped by the course count and by the number of
    // groups.
    for (int c = 0; c < kCourseCount && c < o_.poolCourses && c < o_.groups; ++c) {
      poolCourse_[static_cast<std::size_t>(c)] = true;
    }
  }

  // The assignments of every group, its week filled up to the load.
  void AddUnits() {
    // With load 0.5 of a 30-hour week a group gets 15 hours. An ESO group takes LEN 4, MAT 4, ING
    // 3 and GEH 3, then only 1 of the two hours of its option item, and the loop stops when the
    // next item gets 0.
    const int groupHours = static_cast<int>(o_.load * weekHours_);
    int nextConnection = 1;
    for (int g = 0; g < o_.groups; ++g) {
      const int c = groupCourse_[static_cast<std::size_t>(g)];
      const int pupils = groupPupils_[static_cast<std::size_t>(g)];
      int remaining = groupHours;
      for (const CurriculumItem& item : *kCourses[c].week) {
        const int h = std::min(item.hours, remaining);
        if (h <= 0) break;
        remaining -= h;
        // A plain item, or an option item of a group without a connection, becomes a single unit
        // of the item's own subject.
        if (item.options.empty() || !connected_[static_cast<std::size_t>(g)]) {
          const int s = SubjectIndex(item.abrev);
          // Only physical education in a pool course is marked for the pool.
          const bool pool = s == SubjectIndex("EF") && poolCourse_[static_cast<std::size_t>(c)];
          units_.push_back({s, g, h, Pattern(h, kSubjects[s].twoHour && o_.twoHourSessions), NoneIndex,
                            kSubjects[s].room, pupils, pool});
          continue;
        }
        // The options of one group at the same time, each to a part of it.
        const int members = static_cast<int>(item.options.size());
        const bool twoHour = members > 2 && o_.twoHourSessions;  // Bachillerato options: two-hour sessions
        // Two-hour option sessions: 4 hours give 22 and 3 hours give 21.
        const std::string pattern = twoHour ? std::string(static_cast<std::size_t>(h / 2), '2') +
                                                  std::string(static_cast<std::size_t>(h % 2), '1')
                                            : std::string(static_cast<std::size_t>(h), '1');
        for (int k = 0; k < members; ++k) {
          // The remainder goes to the first members: 25 pupils over 3 options give 9, 8 and 8.
          const int share = pupils / members + (k < pupils % members ? 1 : 0);
          units_.push_back({SubjectIndex(item.options[static_cast<std::size_t>(k)]), g, h, pattern,
                            nextConnection, k == 0 ? Home : Split, share, false});
        }
        // Each option block gets its own number, counted across all groups.
        ++nextConnection;
      }
    }
  }

  // Teachers, department by department: each assignment goes to the first
  // teacher of its department with room for it, else to a new teacher.
  bool AddTeachers() {
    std::vector<std::string> departments;
    for (const auto& s : kSubjects) {
      // Departments in the order they first appear in kSubjects.
      if (std::find(departments.begin(), departments.end(), s.department) == departments.end()) {
        departments.push_back(s.department);
      }
    }
    for (const std::string& dept : departments) {
      std::vector<int> mine;
      for (int u = 0; u < static_cast<int>(units_.size()); ++u) {
        if (kSubjects[units_[static_cast<std::size_t>(u)].subject].department == dept) mine.push_back(u);
      }
      Shuffle(mine, rng_);
      // The groups of one pool go to few teachers: a pool has ten columns.
      auto poolOrder = [&](int u) {
        const Unit& unit = units_[static_cast<std::size_t>(u)];
        return unit.pool ? groupCourse_[static_cast<std::size_t>(unit.group)] : kCourseCount;
      };
      // The stable sort puts pool units first, course by course, while the rest keep their
      // shuffled order, since kCourseCount is above every course index. Each course's pool units
      // therefore go to few consecutive teachers.
      std::stable_sort(mine.begin(), mine.end(), [&](int a, int b) { return poolOrder(a) < poolOrder(b); });
      for (int u : mine) {
        Unit& unit = units_[static_cast<std::size_t>(u)];
        int t = 0;
        // First fit over all teachers: only a teacher of the same department with enough free
        // capacity stops the scan. Otherwise t ends at the size and a new teacher is added at that
        // index.
        for (const TeacherPlan& p : teachers_) {
          if (p.department == dept && p.load + unit.hours <= p.capacity) break;
          ++t;
        }
        if (t == static_cast<int>(teachers_.size()) && !NewTeacher(dept)) return false;
        teachers_[static_cast<std::size_t>(t)].load += unit.hours;
        unit.teacher = t;
      }
    }
    m_.TeacherCount = static_cast<int>(teachers_.size());
    return true;
  }

  bool NewTeacher(const std::string& dept) {
    const int t = static_cast<int>(teachers_.size());
    // Fails once the model's teacher table is full, which fails the whole build.
    if (t >= m_.TeacherCapacity) return false;
    const bool partTime = rng_.RandomBelow(100) < o_.partTimePercent;
    // A part-time teacher gets half the hours, rounded down: 15 becomes 7.
    teachers_.push_back({dept, partTime ? o_.teacherHours / 2 : o_.teacherHours});
    Entity& e = m_.Teachers[static_cast<std::size_t>(t)];
    e.N = static_cast<std::int16_t>((t + 1) * 10);
    // Three draws per teacher; changing their number or order changes every later random choice of
    // the school.
    SetField(e.name, std::string(kSurnames[rng_.RandomBelow(16)]) + " " + kSurnames[rng_.RandomBelow(16)] + ", " +
                         kFirstNames[rng_.RandomBelow(14)]);
    SetField(e.ABREV, Code("P", t + 1, 3));
    SetField(e.second, dept);
    e.SetMAXHDIA(static_cast<std::uint8_t>(m_.HoursPerDay - 1));
    e.SetMINHDIA(1);
    AllocateEntityGrids(e);
    if (partTime) {  // three working days: two whole days never
      const int off = rng_.RandomBelow(m_.Days);
      // off2 adds 1 to Days - 1 days to off, so it never equals off: with 5 days and off 4, a draw
      // of 0 gives day 0.
      const int off2 = (off + 1 + rng_.RandomBelow(m_.Days - 1)) % m_.Days;
      for (int h = 0; h < m_.SlotsPerDay(); ++h) {
        SetCell(e, m_, off, h, 'z');
        SetCell(e, m_, off2, h, 'z');
      }
    } else if (rng_.RandomBelow(10) < 3) {  // no first hour on one day
      const int day = rng_.RandomBelow(m_.Days);
      // Marks slots 0 and 1 of one day with x.
      SetCell(e, m_, day, 0, 'x');
      SetCell(e, m_, day, 1, 'x');
    }
    return true;
  }

  // A home classroom per group, then the specialist rooms, enough of each
  // kind to keep it three quarters full at most.
  void AddRooms() {
    for (int g = 0; g < o_.groups; ++g) {
      const std::string group(FieldText(m_.Groups[static_cast<std::size_t>(g)].ABREV));
      homeRoom_.push_back(Code(kRoomKinds[Home].prefix, g + 1, 3));
      AddRoom(std::string(kRoomKinds[Home].name) + " " + group, homeRoom_.back(), kRoomKinds[Home].maxPupils);
    }
    for (int k = Home + 1; k < RoomKindCount; ++k) {
      int demand = 0;
      for (const Unit& u : units_) demand += u.room == k ? u.hours : 0;
      if (demand == 0) continue;
      // Rounds up demand*4 / (weekHours*3): 40 laboratory hours in a 30-hour week give 249 / 90 =
      // 2 rooms, each at most three quarters full.
      const int count = (demand * 4 + weekHours_ * 3 - 1) / (weekHours_ * 3);
      for (int i = 1; i <= count; ++i) {
        AddRoom(std::string(kRoomKinds[k].name) + " " + std::to_string(i), Code(kRoomKinds[k].prefix, i, 2),
                kRoomKinds[k].maxPupils);
      }
      // A single room is named by its own code and several by the prefix and *; kinds without
      // demand keep an empty code.
      kindRoomCode_[k] = count == 1 ? Code(kRoomKinds[k].prefix, 1, 2) : std::string(kRoomKinds[k].prefix) + "*";
    }
  }

  void AddRoom(const std::string& name, const std::string& code, int maxPupils) {
    const int r = m_.RoomCount++;
    Entity& e = m_.Rooms[static_cast<std::size_t>(r)];
    e.N = static_cast<std::int16_t>((r + 1) * 10);
    SetField(e.name, name);
    SetField(e.ABREV, code);
    e.SetMAXALUM(static_cast<std::int16_t>(maxPupils));
    AllocateEntityGrids(e);
  }

  void AddAssignments() {
    for (int i = 0; i < static_cast<int>(units_.size()); ++i) {
      const Unit& u = units_[static_cast<std::size_t>(i)];
      Assignment& a = m_.Assignments[static_cast<std::size_t>(i)];
      // Pool units also have a teacher, which AddPools uses, though their assignment shows *.
      const Entity& teacher = m_.Teachers[static_cast<std::size_t>(u.teacher)];
      SetField(a.ASIG, kSubjects[u.subject].abrev);
      SetField(a.GRUP, FieldText(m_.Groups[static_cast<std::size_t>(u.group)].ABREV));
      SetField(a.PROF, u.pool ? std::string("*") : std::string(FieldText(teacher.ABREV)));
      // Home units go to the group's own room, found by group index in homeRoom_.
      SetField(a.AULA, u.room == Home ? homeRoom_[static_cast<std::size_t>(u.group)] : kindRoomCode_[u.room]);
      SetField(a.NHORAS, std::to_string(u.hours));
      SetField(a.SESI, u.pattern);
      a.NALUM = static_cast<std::int16_t>(u.pupils);
      a.NCON = static_cast<std::int16_t>(u.connection);
      // Connected units also get their pattern as the connected pattern.
      if (u.connection != NoneIndex) SetField(a.SESICON, u.pattern);
    }
    m_.AssignmentCount = static_cast<int>(units_.size());
  }

  // A pool row per pool course: the physical-education teachers who take
  // its groups, each with the number of groups he takes.
  bool AddPools() {
    for (int c = 0; c < kCourseCount; ++c) {
      if (!poolCourse_[static_cast<std::size_t>(c)]) continue;
      // The row at PoolCount is filled but counted only when it gets a teacher. A course whose
      // physical education fell outside the load leaves the row to be written over.
      TeacherPool& p = m_.TeacherPools[static_cast<std::size_t>(m_.PoolCount)];
      SetField(p.ASIG, "EF");
      SetField(p.NIVEL, kCourses[c].nivel);
      SetField(p.CURSO, kCourses[c].curso);
      int columns = 0;
      for (const Unit& u : units_) {
        if (!u.pool || groupCourse_[static_cast<std::size_t>(u.group)] != c) continue;
        const std::string code(FieldText(m_.Teachers[static_cast<std::size_t>(u.teacher)].ABREV));
        int col = 0;
        while (col < columns && FieldText(p.PR[col]) != code) ++col;
        if (col == columns) {
          // A pool row holds ten teachers; an eleventh fails the build.
          if (columns == 10) return false;
          SetField(p.PR[col], CodeSize, code);
          ++columns;
        }
        ++p.NGR[col];
      }
      if (columns > 0) ++m_.PoolCount;
    }
    return true;
  }

  Model& m_;
  const SyntheticSchoolOptions& o_;
  // The single source of randomness for the whole build.
  RandomGenerator rng_;
  const int weekHours_;
  std::vector<int> groupCourse_;
  std::vector<int> groupPupils_;
  std::vector<bool> connected_;
  std::vector<bool> poolCourse_;
  std::vector<Unit> units_;
  std::vector<TeacherPlan> teachers_;
  std::vector<std::string> homeRoom_;
  std::string kindRoomCode_[RoomKindCount];
};

}  // namespace

bool BuildSyntheticSchool(Model& m, const SyntheticSchoolOptions& o) {
  // Options outside these ranges are refused before the model is touched.
  if (o.groups < 1 || o.groups > 26 * kCourseCount || o.hoursPerDay < 6 || o.hoursPerDay > 7 ||
      o.load < 0.3 || o.load > 1.0 || o.teacherHours < 8 || o.teacherHours > 20 || o.connectedGroups < 0 ||
      o.poolCourses < 0 || o.partTimePercent < 0 || o.partTimePercent > 100) {
    return false;
  }
  if (!m.Allocated() && !AllocateModel(m)) return false;
  // The reset and the cleared sessions give every build the same empty start.
  ResetModel(m);
  ClearSessions(m, true);
  if (SyntheticBuilder(m, o).Build()) return true;
  ResetModel(m);  // no half-built school
  return false;
}

}  // namespace vestrado::test
