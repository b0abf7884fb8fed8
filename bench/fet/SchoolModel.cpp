/*
 * Turns a school that has already been read into the model, in a fixed order. MakeWeek maps the
 * file's hours onto our day. Next the lesson plan is made, and the school and plan are checked
 * against the model's capacities. Only after that does Builder write subjects, groups, teachers,
 * rooms, blocked cells and assignments. Each entity kind gets a Codes of its own, so codes are
 * unique within a kind only. The later steps look names up in the name-to-position maps that the
 * entity steps fill. Anything without a counterpart is counted by kind in Conversion::leftOut
 * instead of failing.
 */
#include "bench/fet/SchoolModel.h"

#include <algorithm>
#include <set>

#include "core/base/CodePage.h"
#include "core/base/FixedText.h"
#include "core/model/DayBlocks.h"

namespace vestrado::fet {
namespace {

// The number of breaks between hours that the model's Breaks array holds; entries not used are
// written as 0.
constexpr int BreakLimit = 6;

struct Week {
  std::vector<int> hourAt;  // per hour of the file: the hour of our day; -1 taken out
  // The number of hours kept in our day, which is also the next index that hourAt hands out.
  int hours = 0;
  // Each entry is the index of our hour that follows a break, at most BreakLimit of them.
  std::vector<int> breaks;
  std::vector<Cell> blocked;  // cells of our week blocked for everybody
};

// A file hour that is a break on every day is taken out (hourAt -1), and every other hour gets the
// next index of our day. With three days, seven file hours and hour 4 a break on all three days,
// hourAt is 0,1,2,3,-1,4,5 and hours is 6. With zero days no hour is kept, so hours is 0 and the
// check below fails.
bool MakeWeek(const FetSchool& s, Week& w, std::map<std::string, int>& leftOut, std::string& error) {
  const int days = static_cast<int>(s.days.size());
  const int fileHours = static_cast<int>(s.hours.size());
  // A set, so a break listed twice for the same day counts only once toward breakDays.
  const std::set<Cell> breaks(s.breaks.begin(), s.breaks.end());
  std::vector<int> breakDays(static_cast<std::size_t>(fileHours), 0);
  for (const Cell& c : breaks) ++breakDays[static_cast<std::size_t>(c.hour)];
  w.hourAt.assign(static_cast<std::size_t>(fileHours), -1);
  for (int h = 0; h < fileHours; ++h) {
    if (breakDays[static_cast<std::size_t>(h)] < days) w.hourAt[static_cast<std::size_t>(h)] = w.hours++;
  }
  if (days > DaysLimit || w.hours < 1 || w.hours > HoursPerDayLimit) {
    error = "the week has " + std::to_string(days) + " days of " + std::to_string(w.hours) +
            " hours; our data file holds at most 7 days of 20 hours";
    return false;
  }
  // A run of hours taken out between two hours of the day is a break there.
  for (int h = 1; h < fileHours; ++h) {
    const int before = w.hourAt[static_cast<std::size_t>(h - 1)];
    // Only the first taken-out hour after a kept one starts a break, because the next hour of the
    // run sees before = -1. Taken-out hours at the start or end of the day are no break between
    // hours. In the example above, h = 4 gives before 3 and pushes 4.
    if (w.hourAt[static_cast<std::size_t>(h)] >= 0 || before < 0 || before + 1 == w.hours) continue;
    if (static_cast<int>(w.breaks.size()) == BreakLimit) {
      ++leftOut["break between hours beyond the sixth"];
    } else {
      w.breaks.push_back(before + 1);
    }
  }
  // A break on some days only keeps its hour, so it becomes a blocked cell in our hours; a break
  // on every day maps to -1 and is dropped here.
  for (const Cell& c : breaks) {
    const int hour = w.hourAt[static_cast<std::size_t>(c.hour)];
    if (hour >= 0) w.blocked.push_back({c.day, hour});
  }
  return true;
}

// Four-character codes of a name's letters and digits, unique whatever
// their case.
class Codes {
 public:
  // Keeps the ASCII letters and digits and tries their first CodeSize - 1 characters, then shorter
  // prefixes with 1, 2, ... appended, until the upper-cased code is not yet taken. Where CodeSize
  // - 1 is 4, "Maths" gives "Math", and "MATHEMATICS" afterwards gives "MAT1".
  std::string Make(std::string_view name) {
    std::string base;
    for (const char c : name) {
      if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) base += c;
    }
    // A name with no letters or digits still gets a code, and it is numbered like any other.
    if (base.empty()) base = "X";
    for (int n = 0;; ++n) {
      const std::string suffix = n == 0 ? std::string() : std::to_string(n);
      const std::string code = base.substr(0, CodeSize - 1 - suffix.size()) + suffix;
      std::string key = code;
      // Case is folded only for the uniqueness key; the code returned keeps its own case.
      std::transform(key.begin(), key.end(), key.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
      if (taken_.insert(key).second) return code;
    }
  }

 private:
  // The upper-cased codes this instance has handed out; uniqueness holds only within one Codes.
  std::set<std::string> taken_;
};

// Drops prefix when text starts with it, then drops the leading spaces: group "5 A" under year "5"
// gives "A", and a text that does not start with prefix stays whole. A rest made only of spaces
// becomes empty, because find_first_not_of gives npos and erase then clears everything.
std::string After(const std::string& text, const std::string& prefix) {
  std::string rest = text.compare(0, prefix.size(), prefix) == 0 ? text.substr(prefix.size()) : text;
  rest.erase(0, rest.find_first_not_of(' '));
  return Utf8ToCp1252(rest);
}

class Builder {
 public:
  Builder(const FetSchool& s, Model& m, Conversion& c, std::string& error) : s_(s), m_(m), c_(c), error_(error) {}

  bool Run() {
    if (!MakeWeek(s_, week_, c_.leftOut, error_)) return false;
    m_.Days = static_cast<int>(s_.days.size());
    m_.HoursPerDay = week_.hours;
    // Break entries beyond those MakeWeek found are set to 0.
    for (int i = 0; i < BreakLimit; ++i) {
      m_.Breaks[i] = static_cast<std::size_t>(i) < week_.breaks.size() ? week_.breaks[static_cast<std::size_t>(i)] : 0;
    }
    m_.MaxHoursPerDay = week_.hours;
    m_.MinHoursPerDay = 0;
    m_.HalfHourMode = 0;
    // Runs once Days, HoursPerDay and Breaks are set.
    ComputeDayBlocks(m_);
    // The plan gets the number of cells in our week: days times kept hours.
    if (!PlanLessons(s_, m_.Days * week_.hours, c_.plan, error_)) return false;
    for (const auto& [what, count] : s_.leftOut) c_.leftOut[what] += count;
    for (const auto& [what, count] : c_.plan.leftOut) c_.leftOut[what] += count;
    // Capacities are checked before any subject, entity or assignment is written.
    if (!Fits()) return false;
    // Order matters here: subjects_ and the entity maps must be filled before BlockedCells and
    // Assignments look names up in them.
    Subjects();
    Groups();
    Teachers();
    Rooms();
    BlockedCells();
    Assignments();
    SetField(m_.DataComment, sizeof m_.DataComment, Utf8ToCp1252(s_.institution));
    m_.DataLoaded = true;
    m_.AssignmentKeysStale = true;
    return true;
  }

 private:
  bool Fits() {
    // Sets error_ and returns true for the first kind that exceeds its capacity; the || chain
    // stops there, so the message names that kind alone.
    const auto over = [&](std::size_t count, int capacity, const char* what) {
      if (count <= static_cast<std::size_t>(capacity)) return false;
      error_ = "the school has " + std::to_string(count) + " " + what + "; our model holds " + std::to_string(capacity);
      return true;
    };
    // Filler sessions take room in the session table as well, so they count toward its capacity.
    const auto sessions = static_cast<std::size_t>(c_.plan.sessions + c_.plan.fillers);
    return !(over(s_.subjects.size(), m_.SubjectNameCapacity, "subjects") ||
             over(s_.leaves.size(), m_.GroupCapacity, "student sets") ||
             over(s_.teachers.size(), m_.TeacherCapacity, "teachers") ||
             over(s_.rooms.size(), m_.RoomCapacity, "rooms") ||
             over(c_.plan.assignments.size(), m_.AssignmentCapacity, "assignments") ||
             over(sessions, m_.SessionCapacity, "sessions with the connections' empty cells"));
  }

  // Takes the next slot of that kind, counting on from whatever count the model already holds. N
  // numbers entities in tens, so the third gets 30. The name is stored in index under its position
  // for later lookups.
  Entity& Add(EntityKind kind, const std::string& name, Codes& codes, std::map<std::string, int>& index) {
    const int i = m_.EntityCountRef(kind)++;
    Entity& e = *m_.EntityAt(kind, i);
    e.N = static_cast<std::int16_t>((i + 1) * 10);
    SetField(e.ABREV, codes.Make(name));
    AllocateEntityGrids(e);
    index[name] = i;
    return e;
  }

  // Uses the member subjectCodes_, so subject codes are unique among subjects only. subjects_ maps
  // each name to its position, which Assignments reads.
  void Subjects() {
    for (const std::string& name : s_.subjects) {
      const int i = m_.SubjectNameCount++;
      SubjectName& n = m_.SubjectNames[static_cast<std::size_t>(i)];
      const std::string text = Utf8ToCp1252(name);
      SetField(n.ABREV, subjectCodes_.Make(name));
      SetField(n.ABREV8, text);
      SetField(n.NOMBRE, text);
      n.POND = 1;
      n.COLORFONDO = PaletteColour(i);
      n.ESTILOFOND = 4;
      n.COLORFUENT = 0;
      subjects_[name] = i;
    }
  }

  void Groups() {
    Codes codes;
    for (const std::string& leaf : s_.leaves) {
      Entity& e = Add(EntityKind::Group, leaf, codes, groups_);
      // map::at throws when a leaf has no entry in leafParents.
      const auto& [year, group] = s_.leafParents.at(leaf);
      SetField(e.NIVEL(), Entity::NivelSize, Utf8ToCp1252(year));
      if (group.empty()) continue;  // a year without groups
      // CURSO gets the group's text with the year's text stripped by After. GRUPO is set only for
      // a subgroup, from the leaf's text after the group's.
      SetField(e.CURSO(), Entity::CursoSize, After(group, year));
      if (leaf != group) SetField(e.GRUPO(), Entity::GrupoSize, After(leaf, group));
    }
  }

  void Teachers() {
    Codes codes;
    for (const std::string& name : s_.teachers) {
      Entity& e = Add(EntityKind::Teacher, name, codes, teachers_);
      SetField(e.name, Utf8ToCp1252(name));
      // The daily maximum is the smallest of the week's hours, the all-teachers maximum (when it
      // is not negative) and the teacher's own. For example, 7, 6 and 5 give 5. A negative own
      // value is raised to 0 before the narrowing cast.
      int most = week_.hours;
      if (s_.teachersMaxDaily >= 0) most = std::min(most, s_.teachersMaxDaily);
      if (const auto at = s_.teacherMaxDaily.find(name); at != s_.teacherMaxDaily.end()) most = std::min(most, at->second);
      e.SetMAXHDIA(static_cast<std::uint8_t>(std::max(most, 0)));
      e.SetMINHDIA(0);
    }
    // A daily maximum for a name not among the teachers is counted as left out, not treated as an
    // error.
    for (const auto& [name, most] : s_.teacherMaxDaily) {
      if (teachers_.count(name) == 0) ++c_.leftOut["daily maximum of an unknown teacher"];
    }
  }

  void Rooms() {
    Codes codes;
    for (const Room& room : s_.rooms) {
      Entity& e = Add(EntityKind::Room, room.name, codes, rooms_);
      SetField(e.name, Utf8ToCp1252(room.name));
      // Capacity is clamped to the range of the 16-bit field.
      e.SetMAXALUM(static_cast<std::int16_t>(std::clamp(room.capacity, 0, 32767)));
    }
  }

  // When fileHours is true the cells are in the file's hours and go through hourAt; otherwise they
  // are already in our hours. Each hour takes two grid entries, and both are set to 'z'. Day 1,
  // hour 3 in a 7-hour day gives slot (7 + 3) * 2 = 20, so entries 20 and 21.
  void Block(EntityKind kind, int index, const std::vector<Cell>& cells, bool fileHours) {
    Entity& e = *m_.EntityAt(kind, index);
    for (const Cell& c : cells) {
      const int hour = fileHours ? week_.hourAt[static_cast<std::size_t>(c.hour)] : c.hour;
      if (hour < 0) continue;  // an hour taken out of the day
      const auto slot = static_cast<std::size_t>((c.day * m_.HoursPerDay + hour) * 2);
      e.grid[slot] = e.grid[slot + 1] = 'z';
    }
  }

  void BlockedCells() {
    // Week-wide blocked cells go to every group, teacher and room first; the not-available lists
    // follow.
    for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
      for (int i = 0; i < m_.EntityCountOf(kind); ++i) Block(kind, i, week_.blocked, false);
    }
    const auto each = [&](const std::vector<Unavailable>& list, EntityKind kind, const std::map<std::string, int>& index) {
      for (const Unavailable& u : list) {
        // A year or group name is spread over each of its leaves, since only leaves are groups in
        // the model.
        if (kind == EntityKind::Group && s_.setLeaves.count(u.who) != 0) {
          for (const std::string& leaf : s_.setLeaves.at(u.who)) Block(kind, groups_.at(leaf), u.cells, true);
        } else if (const auto at = index.find(u.who); at != index.end()) {
          Block(kind, at->second, u.cells, true);
        } else {
          ++c_.leftOut["not-available times of an unknown or virtual name"];
        }
      }
    };
    each(s_.studentsUnavailable, EntityKind::Group, groups_);
    each(s_.teacherUnavailable, EntityKind::Teacher, teachers_);
    each(s_.roomUnavailable, EntityKind::Room, rooms_);
  }

  std::string CodeOf(EntityKind kind, const std::map<std::string, int>& index, const std::string& name) {
    // An empty name gives an empty code, as for an assignment without a teacher or room. Any other
    // name must be in index, because map::at throws otherwise.
    if (name.empty()) return {};
    return std::string(FieldText(m_.EntityAt(kind, index.at(name))->ABREV));
  }

  void Assignments() {
    for (const PlannedAssignment& p : c_.plan.assignments) {
      Assignment& a = *m_.AssignmentAt(m_.AssignmentCount++);
      // Assignments hold codes, not positions: each field gets the ABREV already written for that
      // subject or entity.
      SetField(a.ASIG, FieldText(m_.SubjectNames[static_cast<std::size_t>(subjects_.at(p.subject))].ABREV));
      SetField(a.GRUP, CodeOf(EntityKind::Group, groups_, p.group));
      SetField(a.PROF, CodeOf(EntityKind::Teacher, teachers_, p.teacher));
      SetField(a.AULA, CodeOf(EntityKind::Room, rooms_, p.room));
      SetField(a.NHORAS, std::to_string(p.hours));
      SetField(a.SESI, p.pattern);
      // 'B' when the plan lets the lessons share a day, '\0' otherwise.
      a.TIPO = p.sameDayAllowed ? 'B' : '\0';
      // All three connection fields start at NoneIndex; a nonzero connection then sets NCON and
      // its pattern.
      a.NCON = a.NCONFLEX = a.NIVELCON = static_cast<std::int16_t>(NoneIndex);
      if (p.connection != 0) {
        a.NCON = static_cast<std::int16_t>(p.connection);
        SetField(a.SESICON, p.connectedPattern);
      }
    }
  }

  const FetSchool& s_;
  Model& m_;
  Conversion& c_;
  std::string& error_;
  Week week_;
  Codes subjectCodes_;
  std::map<std::string, int> subjects_;
  std::map<std::string, int> groups_;
  std::map<std::string, int> teachers_;
  std::map<std::string, int> rooms_;
};

}  // namespace

// Clears conversion and error first, so only this conversion's results and reason remain. The
// model is written into as it stands, and its counts grow from their present values.
bool ConvertSchool(const FetSchool& school, Model& model, Conversion& conversion, std::string& error) {
  conversion = Conversion{};
  error.clear();
  return Builder(school, model, conversion, error).Run();
}

}  // namespace vestrado::fet
