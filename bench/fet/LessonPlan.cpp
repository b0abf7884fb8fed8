/*
 * Turns a FetSchool's active activities into planned assignments through Planner, whose steps run
 * in a fixed order over shared per-activity and per-group state. Gather checks names and collects
 * sub-activities into groups, and Bond merges activities bound to start together. LayOut packs
 * each set of bonded groups into a connection of columns, dropping the bonds when the set does not
 * fit. CountBonds then reports which bonds survived, and KeepApart records different-day pairs and
 * each subject's lessons per leaf. Emit numbers the connections and writes one assignment per row
 * through Add, which merges or drops assignments that share their codes.
 */
#include "bench/fet/LessonPlan.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <utility>

namespace vestrado::fet {
namespace {

// Each pattern digit is one lesson and each '.' one column, so a group with more than 14 lessons
// opens a new group, and a connected pattern longer than 14 fails its layout.
constexpr int PatternLimit = 14;  // elements of a pattern that the program reads
constexpr int MemberLimit = 99;   // members of one connection
constexpr int ConnectionLimit = 999;

struct Group {
  std::string subject;
  std::string room;
  std::vector<std::string> teachers;
  std::vector<std::string> leaves;
  std::vector<int> lessons;  // indices of activities
  // One row at least: an activity of neither teachers nor students still
  // holds its time among the activities that start with it.
  int Rows() const { return static_cast<int>(std::max({teachers.size(), leaves.size(), std::size_t{1}})); }
};

// Disjoint sets over indices; Find halves each path by pointing every visited index at its
// grandparent.
class UnionFind {
 public:
  explicit UnionFind(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
  int Find(int i) {
    while (parent_[static_cast<std::size_t>(i)] != i) {
      i = parent_[static_cast<std::size_t>(i)] = parent_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(i)])];
    }
    return i;
  }
  // The smaller index stays the root, so that roots follow file order.
  void Join(int a, int b) {
    a = Find(a);
    b = Find(b);
    if (a != b) parent_[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
  }

 private:
  std::vector<int> parent_;
};

template <typename T>
void AddOnce(std::vector<T>& to, const T& value) {
  if (std::find(to.begin(), to.end(), value) == to.end()) to.push_back(value);
}

// Each name ends with the unit separator, so the lists ab and a, b give different keys.
std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += n + '\x1f';
  return out;
}

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class Planner {
 public:
  Planner(const FetSchool& s, int weekColumns, LessonPlan& plan, std::string& error)
      : s_(s), weekColumns_(weekColumns), plan_(plan), error_(error) {}

  bool Run() {
    if (!Gather()) return false;
    Bond();
    LayOut();
    CountBonds();
    KeepApart();
    return Emit();
  }

 private:
  int Duration(int lesson) const { return s_.activities[static_cast<std::size_t>(lesson)].duration; }
  const Group& GroupOf(int lesson) const {
    return groups_[static_cast<std::size_t>(groupOf_[static_cast<std::size_t>(lesson)])];
  }
  int& BondOf(int lesson) { return bond_[static_cast<std::size_t>(lesson)]; }
  // A lesson takes columns in a layout when its group has several rows or its bond holds more than
  // one lesson; otherwise it stays outside any connection.
  bool Connected(int lesson) {
    return GroupOf(lesson).Rows() > 1 || bondSize_[static_cast<std::size_t>(BondOf(lesson))] > 1;
  }

  bool Fail(const std::string& why) {
    error_ = why;
    return false;
  }

  // Gathers the activities into groups of sub-activities.
  bool Gather() {
    // Maps a group key to the group now filling up for it.
    std::map<std::string, int> open;
    groupOf_.assign(s_.activities.size(), -1);
    for (std::size_t i = 0; i < s_.activities.size(); ++i) {
      const Activity& a = s_.activities[i];
      Group g;
      g.subject = a.subject;
      // Names are checked before the duration and size tests, so an unknown name fails the plan
      // even on an activity that would be left out.
      if (!Listed(s_.subjects, a.subject)) return Fail("activity " + std::to_string(a.id) + " has an unknown subject " + a.subject);
      for (const std::string& t : a.teachers) {
        if (!Listed(s_.teachers, t)) return Fail("activity " + std::to_string(a.id) + " has an unknown teacher " + t);
        AddOnce(g.teachers, t);
      }
      for (const std::string& set : a.students) {
        const auto it = s_.setLeaves.find(set);
        if (it == s_.setLeaves.end()) return Fail("activity " + std::to_string(a.id) + " has unknown students " + set);
        for (const std::string& leaf : it->second) AddOnce(g.leaves, leaf);
      }
      // A duration must fit one digit of the pattern.
      if (a.duration < 1 || a.duration > 9) {
        ++plan_.leftOut["activity shorter than 1 hour or longer than 9"];
        continue;
      }
      if (g.Rows() > MemberLimit) {
        ++plan_.leftOut["activity with more than 99 teachers or student sets"];
        continue;
      }
      g.room = Room(a);
      // Sub-activities share a group when they share the activity group id (or their own id),
      // subject, teachers, student set names and room; raw set names, not leaves, enter the key.
      const std::string key = std::to_string(a.groupId != 0 ? a.groupId : a.id) + '\x1f' + a.subject + '\x1f' +
                              Joined(g.teachers) + Joined(a.students) + g.room;
      auto at = open.find(key);
      // A full group is replaced in the map, so 16 matching sub-activities make groups of 14 and
      // 2.
      if (at == open.end() || groups_[static_cast<std::size_t>(at->second)].lessons.size() == PatternLimit) {
        groups_.push_back(std::move(g));
        at = open.insert_or_assign(key, static_cast<int>(groups_.size()) - 1).first;
      }
      groups_[static_cast<std::size_t>(at->second)].lessons.push_back(static_cast<int>(i));
      groupOf_[i] = at->second;
      // Only kept activities get an index, so constraints naming a left-out activity find nothing.
      index_[a.id] = static_cast<int>(i);
    }
    return true;
  }

  // The activity's own room, else its subject's.
  std::string Room(const Activity& a) {
    const std::string* wanted = nullptr;
    if (const auto at = s_.activityRoom.find(a.id); at != s_.activityRoom.end()) {
      wanted = &at->second;
    } else if (const auto bySubject = s_.subjectRoom.find(a.subject); bySubject != s_.subjectRoom.end()) {
      wanted = &bySubject->second;
    }
    if (wanted == nullptr) return {};
    // Virtual rooms were dropped on reading, so a preference for one fails here as well.
    for (const fet::Room& r : s_.rooms) {
      if (r.name == *wanted) return r.name;
    }
    ++plan_.leftOut["preferred room that is virtual or unknown"];
    return {};
  }

  // Joins the lessons bound to start together into bonds; a bond that holds
  // two lessons of one group cannot be laid out and is left out.
  void Bond() {
    const std::size_t n = s_.activities.size();
    UnionFind bonds(n);
    for (const std::vector<int>& ids : s_.sameStartingTime) {
      // Each listed lesson is joined to the first one that was kept, skipping ids of left-out
      // activities.
      int first = -1;
      for (int id : ids) {
        const auto at = index_.find(id);
        if (at == index_.end()) continue;
        if (first < 0) first = at->second;
        bonds.Join(first, at->second);
      }
    }
    bond_.resize(n);
    bondSize_.assign(n, 0);
    std::map<int, std::vector<int>> members;
    for (std::size_t i = 0; i < n; ++i) {
      if (groupOf_[i] >= 0) members[bonds.Find(static_cast<int>(i))].push_back(static_cast<int>(i));
    }
    for (const auto& [root, lessons] : members) {
      std::vector<int> seen;
      bool clash = false;
      // Two lessons of one group cannot start together, because a group's lessons take successive
      // elements of one pattern.
      for (int lesson : lessons) {
        clash = clash || std::find(seen.begin(), seen.end(), groupOf_[static_cast<std::size_t>(lesson)]) != seen.end();
        seen.push_back(groupOf_[static_cast<std::size_t>(lesson)]);
      }
      // Every member is reset before the root's size is set, since the root is one of the members
      // and Unbond would overwrite its count.
      for (int lesson : lessons) Unbond(lesson);
      if (clash) continue;
      for (int lesson : lessons) BondOf(lesson) = root;
      bondSize_[static_cast<std::size_t>(root)] = static_cast<int>(lessons.size());
    }
  }

  void Unbond(int lesson) {
    BondOf(lesson) = lesson;
    bondSize_[static_cast<std::size_t>(lesson)] = 1;
  }

  // Lays out each set of groups joined by bonds as one connection; a set
  // that does not fit loses its bonds and each group is tried alone.
  void LayOut() {
    UnionFind joined(groups_.size());
    for (std::size_t i = 0; i < groupOf_.size(); ++i) {
      // Joins each kept lesson's group with the group of its bond's root, so groups linked through
      // any chain of bonds form one set.
      if (groupOf_[i] >= 0) joined.Join(groupOf_[i], groupOf_[static_cast<std::size_t>(BondOf(static_cast<int>(i)))]);
    }
    std::map<int, std::vector<int>> sets;
    for (std::size_t g = 0; g < groups_.size(); ++g) sets[joined.Find(static_cast<int>(g))].push_back(static_cast<int>(g));
    connectionOf_.assign(groups_.size(), 0);
    patterns_.assign(groups_.size(), {});
    for (const auto& [root, set] : sets) {
      if (TryLayOut(set)) continue;
      // Unbonding leaves a one-row group unconnected, so only a group of several rows can still
      // fail alone, when its hours exceed the week's columns.
      for (int g : set) {
        for (int lesson : groups_[static_cast<std::size_t>(g)].lessons) Unbond(lesson);
      }
      for (int g : set) {
        if (!TryLayOut({g})) {
          ++plan_.leftOut["activity with more hours than the week"];
          skipped_.push_back(g);
        }
      }
    }
  }

  bool TryLayOut(const std::vector<int>& set) {
    std::map<int, int> width;
    std::map<int, int> start;
    int rows = 0;
    int columns = 0;
    int cells = 0;
    for (int g : set) {
      rows += groups_[static_cast<std::size_t>(g)].Rows();
      for (int lesson : groups_[static_cast<std::size_t>(g)].lessons) {
        // Each bond is as wide as its longest connected lesson.
        if (Connected(lesson)) width[BondOf(lesson)] = std::max(width[BondOf(lesson)], Duration(lesson));
      }
    }
    // With nothing connected the set needs no connection and keeps number 0.
    if (width.empty()) return true;  // an assignment of its own
    for (int g : set) {
      for (int lesson : groups_[static_cast<std::size_t>(g)].lessons) {
        // Bonds get start columns in order of first appearance, each one after the previous bond's
        // width: widths 2 and 1 start at columns 0 and 2, for 3 columns in all.
        if (Connected(lesson) && start.emplace(BondOf(lesson), columns).second) columns += width[BondOf(lesson)];
      }
    }
    if (rows > MemberLimit || columns > weekColumns_) return false;
    std::vector<std::string> patterns;
    for (int g : set) {
      const Group& group = groups_[static_cast<std::size_t>(g)];
      std::vector<std::pair<int, int>> elements;
      for (int lesson : group.lessons) {
        if (Connected(lesson)) elements.emplace_back(start[BondOf(lesson)], Duration(lesson));
      }
      std::sort(elements.begin(), elements.end());
      std::string pattern;
      int at = 0;
      for (const auto& [column, duration] : elements) {
        // Dots fill columns left to other groups or to a lesson shorter than its bond: lessons of
        // 1 hour starting at 0 and 2 give "1.1", and a lone lesson at column 2 gives "..1".
        pattern.append(static_cast<std::size_t>(column - at), '.');
        pattern += static_cast<char>('0' + duration);
        at = column + duration;
        cells += group.Rows() * duration;
      }
      if (pattern.size() > PatternLimit) return false;
      patterns.push_back(pattern);
    }
    // Numbers are taken only on success, so failed tries leave no gap.
    const int connection = static_cast<int>(++layouts_);
    for (std::size_t k = 0; k < set.size(); ++k) {
      connectionOf_[static_cast<std::size_t>(set[k])] = connection;
      patterns_[static_cast<std::size_t>(set[k])] = patterns[k];
    }
    // Counts the empty cells of the rings: 2 rows by 3 columns with lessons covering 4 cells leave
    // 2 fillers.
    fillers_[connection] = rows * columns - cells;
    return true;
  }

  // A constraint is kept only when all its kept lessons share one bond of more than one lesson;
  // one whose activities were all left out counts as left out.
  void CountBonds() {
    for (const std::vector<int>& ids : s_.sameStartingTime) {
      std::vector<int> bonds;
      for (int id : ids) {
        const auto at = index_.find(id);
        if (at != index_.end()) AddOnce(bonds, BondOf(at->second));
      }
      const bool kept = bonds.size() == 1 && bondSize_[static_cast<std::size_t>(bonds[0])] > 1;
      ++(kept ? plan_.bondsKept : plan_.bondsLeftOut);
    }
  }

  // The pairs of lessons bound to different days, and the lessons placed of
  // each subject and leaf set.
  void KeepApart() {
    for (const std::vector<int>& ids : s_.differentDays) {
      std::vector<int> lessons;
      for (int id : ids) {
        if (const auto at = index_.find(id); at != index_.end()) AddOnce(lessons, at->second);
      }
      for (int a : lessons) {
        for (int b : lessons) {
          // Pairs are stored smaller index first, to match the std::minmax lookup in
          // SameDayAllowed.
          if (a < b) apart_.emplace(a, b);
        }
      }
    }
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      // Skipped groups produce no assignments, so their lessons are not counted against any leaf.
      if (std::find(skipped_.begin(), skipped_.end(), static_cast<int>(g)) != skipped_.end()) continue;
      for (const std::string& leaf : groups_[g].leaves) {
        auto& lessons = subjectLessons_[{groups_[g].subject, leaf}];
        lessons.insert(lessons.end(), groups_[g].lessons.begin(), groups_[g].lessons.end());
      }
    }
  }

  // Whether a lesson of the group may meet another lesson of its subject on
  // the leaf set's day.
  bool SameDayAllowed(const Group& group, const std::string& leaf) const {
    // An assignment row without students is never exempted.
    if (leaf.empty()) return false;
    // The at lookup cannot miss: the leaf comes from a group that was not skipped, and KeepApart
    // recorded every such subject and leaf.
    const std::vector<int>& others = subjectLessons_.at({group.subject, leaf});
    for (int lesson : group.lessons) {
      for (int other : others) {
        // The group's own other lessons count too: lessons 4 and 5 of one group, with no other
        // lessons of the subject for that leaf, allow the same day unless a different-days
        // constraint pairs 4 and 5.
        if (other != lesson && apart_.count(std::minmax(lesson, other)) == 0) return true;
      }
    }
    return false;
  }

  // Numbers the connections in the order of their first assignment.
  bool Emit() {
    std::map<int, int> numbers;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      if (std::find(skipped_.begin(), skipped_.end(), static_cast<int>(g)) != skipped_.end()) continue;
      const Group& group = groups_[g];
      int connection = 0;
      if (connectionOf_[g] != 0) {
        // The size is read before the insertion, so connections are numbered 1, 2 and so on by
        // their first group, and each one's fillers are added only once.
        const auto [at, added] = numbers.emplace(connectionOf_[g], static_cast<int>(numbers.size()) + 1);
        if (added) plan_.fillers += fillers_[connectionOf_[g]];
        connection = at->second;
        if (connection > ConnectionLimit) return Fail("the school needs more than 999 connections");
      }
      PlannedAssignment a;
      a.subject = group.subject;
      for (int lesson : group.lessons) {
        a.pattern += static_cast<char>('0' + Duration(lesson));
        a.hours += Duration(lesson);
      }
      a.connection = connection;
      a.connectedPattern = patterns_[g];
      // A group without a connection always has one row, because a group of several rows either
      // got a layout or was skipped.
      const int rows = connection != 0 ? group.Rows() : 1;
      for (int r = 0; r < rows; ++r) {
        const auto row = static_cast<std::size_t>(r);
        // The i-th leaf pairs with the i-th teacher, left blank where a list runs short: teachers
        // T1 and T2 with leaf A give rows (A, T1) and (none, T2), with the room on the first row
        // only.
        a.group = row < group.leaves.size() ? group.leaves[row] : std::string();
        a.teacher = row < group.teachers.size() ? group.teachers[row] : std::string();
        a.room = r == 0 ? group.room : std::string();
        a.sameDayAllowed = SameDayAllowed(group, a.group);
        Add(a);
      }
    }
    plan_.connections = static_cast<int>(numbers.size());
    return true;
  }

  // An assignment with the codes of an earlier one: a row of a connection
  // that repeats one (an activity of neither teachers nor students bound
  // twice to the same lessons) is dropped; lessons of their own join the
  // earlier assignment's pattern while it has room, so that no two
  // assignments of one connection, or none, share their codes.
  void Add(const PlannedAssignment& a) {
    const std::string key = a.subject + '\x1f' + a.group + '\x1f' + a.teacher + '\x1f' + a.room + '\x1f' +
                            std::to_string(a.connection);
    for (int i : byCodes_[key]) {
      PlannedAssignment& b = plan_.assignments[static_cast<std::size_t>(i)];
      // A repeated connected row is dropped without adding its hours to sessions.
      if (a.connection != 0 && b.pattern == a.pattern && b.connectedPattern == a.connectedPattern) {
        ++plan_.leftOut["repeated row of a connection"];
        return;
      }
      // Unconnected assignments merge while the joined pattern stays within 14: "11" and "2"
      // become "112" with 4 hours. Otherwise a new assignment with the same codes is added.
      if (a.connection == 0 && b.pattern.size() + a.pattern.size() <= PatternLimit) {
        b.pattern += a.pattern;
        b.hours += a.hours;
        b.sameDayAllowed = b.sameDayAllowed || a.sameDayAllowed;
        plan_.sessions += a.hours;
        return;
      }
    }
    byCodes_[key].push_back(static_cast<int>(plan_.assignments.size()));
    plan_.assignments.push_back(a);
    plan_.sessions += a.hours;
  }

  const FetSchool& s_;
  const int weekColumns_;
  LessonPlan& plan_;
  std::string& error_;
  std::vector<Group> groups_;
  std::vector<int> groupOf_;  // per activity; -1 left out
  std::map<int, int> index_;  // activity id -> activity index
  std::vector<int> bond_;     // per activity: the lesson that names its bond
  // Per lesson that names a bond, its count of lessons; 1 for a lesson on its own.
  std::vector<int> bondSize_;
  std::vector<int> connectionOf_;  // per group: its layout, 0 none
  // Per group, its connected pattern; empty without a connection.
  std::vector<std::string> patterns_;
  std::map<int, int> fillers_;  // per layout
  // Groups that no layout fits; they are left out of the plan.
  std::vector<int> skipped_;
  // Counts successful layouts and gives each one its number.
  std::size_t layouts_ = 0;
  // Indices into plan_.assignments, keyed by subject, group, teacher, room and connection.
  std::map<std::string, std::vector<int>> byCodes_;
  std::set<std::pair<int, int>> apart_;  // lessons bound to different days, the smaller first
  std::map<std::pair<std::string, std::string>, std::vector<int>> subjectLessons_;  // by subject and leaf
};

}  // namespace

bool PlanLessons(const FetSchool& school, int weekColumns, LessonPlan& plan, std::string& error) {
  // Both outputs are cleared first, so after a failure the plan holds only what was built before
  // it.
  plan = LessonPlan{};
  error.clear();
  return Planner(school, weekColumns, plan, error).Run();
}

}  // namespace vestrado::fet
