#pragma once
// What the occupancies alone tell of a slot before the slot evaluation runs.
// The displacement search uses it to leave out evaluations whose outcome is
// already certain: a slot that cannot be free where only a free slot is of
// use, and a slot that a fixed or searched session blocks. It holds only for
// a ring whose evaluation changes nothing in the model (no room or pool
// teacher to choose, no chosen room to clear): leaving the evaluation out
// then changes nothing but the count of evaluations and polls.
//
// A member of the ring finds the slot occupied when a session stands in its
// group's, teacher's or room's cells, or when a session of its subject
// stands on its group's day (the same-subject rule): its evaluation then
// lists a ring to displace or refuses. It finds the slot blocked when that
// session is fixed or placed by the running search, or when the grids alone
// refuse its cells (the preference test): its evaluation refuses.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/generation/GenerationSettings.h"
#include "core/generation/PreferenceGrids.h"
#include "core/generation/SameSubjectRule.h"
#include "core/generation/SessionGeometry.h"
#include "core/generation/EvaluationCache.h"
#include "core/model/Model.h"

namespace vestrado {

enum class SlotForecast {
  Unknown,   // the evaluation has to tell
  Occupied,  // the slot is not free
  Blocked,   // the evaluation refuses the slot unless it stops at its first conflict
};

// What the forecast needs besides the timetable: the run's cache and
// settings, the preference level of the search, and whether only a free slot
// is of use (the forecast may then stop at the first thing in the way).
struct ForecastRules {
  EvaluationCache& cache;
  const GenerationSettings& settings;
  int preferenceLevel = 0;
  bool freeOnly = false;
};

// Whether evaluating the ring changes nothing in the model whatever it finds
// (see above); the forecast may stand in for the evaluation only then.
// A ring with a room to choose is told at once; the members of the others
// are looked at out of line.
bool MembersWithoutEffects(const Model& model, EvaluationCache& cache, int ring);
inline bool EvaluationWithoutEffects(const Model& model, EvaluationCache& cache, int ring) {
  return !cache.RingChoosesRooms(model, ring) && MembersWithoutEffects(model, cache, ring);
}

// What the forecast reads of the members of a ring (fillers left out): where
// each member starts from the ring's start, how many half-hours it checks,
// and the occupancies of its group, teacher and room. It holds while the
// members' chosen rooms and teachers stay as they are, which they do for a
// ring whose evaluation has no effects.
class RingShape {
 public:
  // The most members a shape holds: above the widest rings of real schools
  // (option blocks of some sixty groups at once), so that the forecast and
  // the look ahead serve them too.
  static constexpr std::size_t MemberCapacity = 128;
  // Filled by Load; left unset before (a shape is made for every node of the search).
  struct Member {
    int session;
    int shift;  // from the ring's start to the member's first half-hour
    int span;
    const std::int32_t* cells[3];  // group, teacher, room
    bool sameSubjectRule;          // the same-subject rule counts against it
  };
  RingShape() = default;
  // A copy holds the members in its own room, whichever room they stood in.
  RingShape(const RingShape& other) { *this = other; }
  RingShape& operator=(const RingShape& other) {
    if (this != &other) {
      count_ = other.count_;
      std::copy_n(other.data_, count_, members_.begin());
      data_ = members_.data();
    }
    return *this;
  }
  // False for a broken ring or one of more members than the shape holds.
  bool Load(const Model& model, int ring);
  // The members that Load gave once, while the ring stays as it was then,
  // read where they are kept instead of copied: they must stay there, as
  // they are, while the shape is read (until Load or MapCells).
  void Refer(std::span<const Member> members) {
    data_ = members.data();
    count_ = std::min(members.size(), members_.size());
  }
  std::span<const Member> Members() const { return {data_, count_}; }
  // Replaces every occupancy by map(occupancy): the same occupancy as some
  // change would leave it. Members referred to are copied first, and the
  // copies mapped.
  template <typename Map>
  void MapCells(Map&& map) {
    Own();
    for (std::size_t k = 0; k < count_; ++k) {
      for (const std::int32_t*& cells : members_[k].cells) {
        if (cells != nullptr) cells = map(cells);
      }
    }
  }

 private:
  void Own() {
    if (data_ != members_.data()) std::copy_n(data_, count_, members_.begin());
    data_ = members_.data();
  }
  std::array<Member, MemberCapacity> members_;
  const Member* data_ = members_.data();
  std::size_t count_ = 0;
};

// The forecast of the ring started at startSlot in the timetable as it stands.
SlotForecast ForecastSlot(const Model& model, const ForecastRules& rules, const RingShape& shape, int startSlot);

// What a look ahead sees in one cell of an occupancy.
struct CellOccupant {
  std::int32_t session = -1;  // -1: free
  bool blocked = false;       // fixed, or placed by the running search
};

// The first occupant of a group's day that the same-subject rule counts
// against a member, as a view of the timetable shows the cells
// (cell(cells, index) gives the occupant); kept per day for one member at a
// time, as the slots of a day ask for it again and again. A look ahead makes
// one for each timetable it reads, so nothing is written before it is asked.
class SameSubjectDays {
 public:
  template <typename CellOf>
  CellOccupant Find(const Model& model, EvaluationCache& cache, int member, const std::int32_t* group, int day,
                    CellOf&& cell) {
    if (member != member_) {
      member_ = member;
      known_ = 0;
    }
    const bool keep = day >= 0 && static_cast<std::size_t>(day) < days_.size();
    const std::uint32_t bit = keep ? std::uint32_t{1} << day : 0;
    if ((known_ & bit) != 0) return CellOccupant{days_[static_cast<std::size_t>(day)].session,
                                                 days_[static_cast<std::size_t>(day)].blocked};
    CellOccupant found;
    const int perDay = model.SlotsPerDay();
    // Most sessions of the day are told apart by the member's mask alone, and
    // the next half-hour of a session already looked at tells nothing new.
    const std::span<const std::int32_t> rings = cache.RingIndex(model);
    const std::uint64_t mask = cache.SameSubjectMask(model, member);
    std::int32_t previous = -1;
    for (int index = day * perDay; index < (day + 1) * perDay; ++index) {
      const CellOccupant o = cell(group, index);
      if (o.session < 0 || o.session == previous) continue;
      previous = o.session;
      const auto at = static_cast<std::size_t>(o.session);
      const std::int32_t ring = at < rings.size() ? rings[at] : -1;
      if (ring >= 0 && !EvaluationCache::MaskHolds(mask, ring)) continue;
      if (CountsAsSameSubject(model, cache, member, o.session)) {
        found = o;
        break;
      }
    }
    if (keep) {
      days_[static_cast<std::size_t>(day)] = {found.session, found.blocked};
      known_ |= bit;
    }
    return found;
  }

 private:
  struct Kept {
    std::int32_t session;
    bool blocked;
  };
  std::array<Kept, 16> days_;  // a day's entry is read only once written (its bit in known_)
  std::uint32_t known_ = 0;
  int member_ = -1;
};

// The forecast over a timetable seen through a view: view.Cell(cells, cell)
// is the occupant of a cell of an occupancy of the model, and
// view.SameSubject(member, groupCells, day) the first occupant of the group's
// day that the same-subject rule counts against the member. ForecastSlot
// looks through the model itself; a look ahead through the timetable as it
// would stand after a change. Cells past the week are the evaluation's to
// judge: a member that would reach past it is left to the evaluation.
// Where only a free slot is of use, anything in the way settles the forecast,
// so every member's cells are read before any group's day is scanned for the
// same subject (a wide ring's slot is nearly always taken at some member's
// cell); the answer is then Occupied or Blocked by whatever is met first.
template <typename View>
SlotForecast ForecastThrough(const Model& model, const ForecastRules& rules, const RingShape& shape, int startSlot,
                             View&& view) {
  const int slots = model.SlotCount();
  const int perDay = model.SlotsPerDay();
  if (startSlot < 0 || startSlot >= slots || perDay <= 0) return SlotForecast::Unknown;
  const int day = startSlot / perDay;
  const auto inWeek = [&](const RingShape::Member& member) {
    const int m = startSlot + member.shift;
    return m >= 0 && m + member.span <= slots;
  };
  const auto found = [](const CellOccupant& o) { return o.blocked ? SlotForecast::Blocked : SlotForecast::Occupied; };
  const auto refused = [&](const RingShape::Member& member) {
    return PreferenceRefusesAlways(model, rules.settings, &rules.cache, member.session, startSlot,
                                   rules.preferenceLevel);
  };
  // Hands see() the occupant of each of the member's cells while it returns
  // true; false when it did not.
  const auto cellsOf = [&](const RingShape::Member& member, auto&& see) {
    const int m = startSlot + member.shift;
    for (const std::int32_t* cells : member.cells) {
      if (cells == nullptr) continue;
      for (int t = m; t < m + member.span; ++t) {
        if (!see(view.Cell(cells, t))) return false;
      }
    }
    return true;
  };
  if (rules.freeOnly) {
    SlotForecast first = SlotForecast::Unknown;
    const auto free = [&](const CellOccupant& o) {
      if (o.session >= 0) first = found(o);
      return o.session < 0;
    };
    for (const RingShape::Member& member : shape.Members()) {
      if (inWeek(member) && !cellsOf(member, free)) return first;
    }
    for (const RingShape::Member& member : shape.Members()) {
      if (!inWeek(member)) continue;
      if (member.sameSubjectRule) {
        const CellOccupant o = view.SameSubject(member.session, member.cells[0], day);
        if (o.session >= 0) return found(o);
      }
      if (refused(member)) return SlotForecast::Blocked;
    }
    return SlotForecast::Unknown;
  }
  // Otherwise only a blocked slot ends the forecast early.
  SlotForecast forecast = SlotForecast::Unknown;
  const auto note = [&](const CellOccupant& o) {
    if (o.session >= 0) forecast = found(o);
    return !o.blocked;
  };
  for (const RingShape::Member& member : shape.Members()) {
    if (!inWeek(member)) continue;
    if (!cellsOf(member, note)) return forecast;
    if (member.sameSubjectRule && !note(view.SameSubject(member.session, member.cells[0], day))) return forecast;
    if (refused(member)) return SlotForecast::Blocked;
  }
  return forecast;
}

}  // namespace vestrado
