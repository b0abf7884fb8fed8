// Answers the memo kept under other names of a ring's day, checked against
// what changed on the day between the two names: an answer whose members'
// cells, one-subject-a-day session and daily maximum read alike both ways is
// the evaluation's under the new names too.

#include <algorithm>
#include <array>
#include <bit>
#include <span>

#include "core/generation/DayBreaks.h"
#include "core/generation/EvaluatedMembers.h"
#include "core/generation/EvaluationMemo.h"
#include "core/generation/GeneratorRun.h"
#include "core/generation/SameSubjectRule.h"
#include "core/generation/SessionGeometry.h"
#include "core/generation/speed/SearchSpeed.h"

namespace vestrado {

namespace {

constexpr std::uint64_t EveryHalfHour = ~std::uint64_t{0};

// Half-hours first .. first + count - 1 of a day, as bits (none outside 0..63).
std::uint64_t HalfHours(int first, int count) {
  if (count <= 0 || first >= 64 || first <= -64) return 0;
  const std::uint64_t run = count >= 64 ? EveryHalfHour : (std::uint64_t{1} << count) - 1;
  return first >= 0 ? run << first : run >> -first;
}

// The start half-hours h at which a member `shift` half-hours on and `span`
// long covers one of `cells`.
std::uint64_t StartsMeeting(std::uint64_t cells, int shift, int span) {
  std::uint64_t covered = 0;
  for (int k = 0; k < span && k < 64; ++k) covered |= cells >> k;
  return shift < 64 ? covered >> shift : 0;
}

// What changed on one day of one occupancy between two of its contents.
// Free cells (any negative value) are alike to the evaluation. A session
// that stands where it stood keeps its mark; one that moved may not, so
// every cell it holds now counts as changed too. (No member initializers:
// ChangedStarts keeps eight of them and fills only those of changed reads.)
struct DayDiff {
  const std::int32_t* before;
  const std::int32_t* now;
  std::uint64_t changed;  // the cells whose session changed
  std::uint64_t cells;    // those and every cell a session in them holds now

  void Find(const std::int32_t* stood, const std::int32_t* stands, int perDay) {
    before = stood;
    now = stands;
    changed = 0;
    for (int c = 0; c < perDay; ++c) {
      const std::int32_t a = before[c];
      const std::int32_t b = now[c];
      // Changed unless alike or both free (the sign bit of a & b).
      changed |= static_cast<std::uint64_t>(a != b && (a & b) >= 0) << c;
    }
    // A session's cells are one run: a session that moved holds a changed
    // cell now, and its run is found from there.
    cells = changed;
    for (std::uint64_t rest = changed; rest != 0;) {
      const int c = std::countr_zero(rest);
      std::uint64_t run = std::uint64_t{1} << c;
      if (const std::int32_t q = now[c]; q >= 0) {
        int first = c;
        while (first > 0 && now[first - 1] == q) --first;
        int last = c;
        while (last + 1 < perDay && now[last + 1] == q) ++last;
        run = HalfHours(first, last - first + 1);
      }
      cells |= run;
      rest &= ~run;
    }
  }
  // Whether q is in a changed cell, as it stood or as it stands.
  bool Moved(std::int32_t q) const {
    for (std::uint64_t rest = changed; rest != 0; rest &= rest - 1) {
      const int c = std::countr_zero(rest);
      if (before[c] == q || now[c] == q) return true;
    }
    return false;
  }
};

// Whether a member meets the session `stood` (on the day as it stood; -1
// none) as it meets `stands` (as the day stands): neither, both unmovable,
// or both of one ring listed under one head. A session that stands where it
// stood keeps its mark; one that moved may not, unless it is fixed.
bool SameDisplacement(const Model& model, EvaluationCache& cache, const DayDiff& diff, std::int32_t stood,
                      std::int32_t stands) {
  if (stood < 0 || stands < 0) return stood == stands;
  const Session& was = model.Sessions[static_cast<std::size_t>(stood)];
  if ((was.flags & SessionFixed) == 0 && diff.Moved(stood)) return false;
  const bool unmovable = IsFixedOrSearched(was);
  if (unmovable != IsFixedOrSearched(model.Sessions[static_cast<std::size_t>(stands)])) return false;
  return unmovable || cache.RingHead(model, stood) == cache.RingHead(model, stands);
}

// Whether a session in a changed cell of the group's day counts against
// the member under the one-subject-a-day rule, as it stood or stands.
bool SameSubjectMoved(const Model& model, EvaluationCache& cache, int member, const DayDiff& diff) {
  const std::span<const std::int32_t> rings = cache.RingIndex(model);
  const std::uint64_t mask = cache.SameSubjectMask(model, member);
  auto counts = [&](std::int32_t q) {
    if (q < 0) return false;
    const std::int32_t id = static_cast<std::size_t>(q) < rings.size() ? rings[static_cast<std::size_t>(q)] : -1;
    return (id < 0 || EvaluationCache::MaskHolds(mask, id)) && CountsAsSameSubject(model, cache, member, q);
  };
  for (std::uint64_t rest = diff.changed; rest != 0; rest &= rest - 1) {
    const int c = std::countr_zero(rest);
    if (counts(diff.before[c]) || counts(diff.now[c])) return true;
  }
  return false;
}

// Class half-hours (sessions of a type other than 'G') of one day's cells.
int ClassHalfHoursOf(const Model& model, EvaluationCache& cache, const std::int32_t* day, int perDay) {
  int n = 0;
  for (int c = 0; c < perDay; ++c) {
    if (day[c] >= 0 && cache.TypeOf(model, day[c]) != 'G') ++n;
  }
  return n;
}

// The class half-hours the day held more than it holds (from its changed cells).
int ClassHalfHoursLost(const Model& model, EvaluationCache& cache, const DayDiff& diff) {
  auto counted = [&](std::int32_t q) { return q >= 0 && cache.TypeOf(model, q) != 'G' ? 1 : 0; };
  int n = 0;
  for (std::uint64_t rest = diff.changed; rest != 0; rest &= rest - 1) {
    const int c = std::countr_zero(rest);
    n += counted(diff.before[c]) - counted(diff.now[c]);
  }
  return n;
}

}  // namespace

std::uint64_t EvaluationMemo::ChangedStarts(Model& model, GeneratorRun& run, const Ring& ring, int day,
                                            const Names& was, const Names& now, EvaluatedMembers& members,
                                            bool& refusedOnly) {
  EvaluationCache& cache = run.Cache;
  std::span<const MemberReads> walked;
  // The members are read as the evaluation reads them (their reads are the ring's).
  if (!members.Of(model, cache, ring.session_, walked)) return EveryHalfHour;
  const int perDay = model.SlotsPerDay();
  const std::size_t dayBegin = static_cast<std::size_t>(day) * static_cast<std::size_t>(perDay);
  // The older contents of the reads that changed, asked for together.
  for (int r = 0; r < ring.reads_; ++r) {
    const auto i = static_cast<std::size_t>(r);
    if (was[i] != now[i]) days_.AskAheadForContent(was[i], [](const void* line) { PrefetchLine(line); });
  }
  std::array<DayDiff, 8> diffs;  // of the reads in `differs`
  std::uint32_t differs = 0;
  for (int r = 0; r < ring.reads_; ++r) {
    const auto i = static_cast<std::size_t>(r);
    if (was[i] == now[i]) continue;
    differs |= 1U << r;
    const Ring::Read& read = ring.read_[i];
    const std::int32_t* before = days_.Content(read.kind, read.entity, day, was[i]);
    if (before == nullptr) return EveryHalfHour;
    // Rings that read one day often find it changed alike: names are given
    // once, so two of them tell the change.
    KeptDiff& kept = keptDiffs_[(was[i] * 0x9E3779B1U ^ now[i]) % keptDiffs_.size()];
    if (kept.was == was[i] && kept.now == now[i]) {
      diffs[i] = {before, read.cells + dayBegin, kept.changed, kept.cells};
    } else {
      diffs[i].Find(before, read.cells + dayBegin, perDay);
      kept = {was[i], now[i], diffs[i].changed, diffs[i].cells};
    }
  }
  auto readOf = [&](EntityKind kind, int entity, int shift) {
    for (int r = 0; r < ring.reads_; ++r) {
      const Ring::Read& read = ring.read_[static_cast<std::size_t>(r)];
      if (read.kind == kind && read.entity == entity && read.shift == shift) return r;
    }
    return -1;
  };
  std::uint64_t starts = 0;
  for (const MemberReads& reads : walked) {
    const Session& p = *reads.session;
    const int g = reads.groupCells != nullptr ? readOf(EntityKind::Group, reads.group, reads.shift) : -2;
    const int t = reads.teacherCells != nullptr ? readOf(EntityKind::Teacher, reads.teacher, reads.shift) : -2;
    const int o = reads.roomCells != nullptr ? readOf(EntityKind::Room, reads.room, reads.shift) : -2;
    if (g == -1 || t == -1 || o == -1 || !reads.limitRead) return EveryHalfHour;
    const DayDiff none{};
    auto diffOf = [&](int r) -> const DayDiff& {
      return r >= 0 && (differs >> r & 1) != 0 ? diffs[static_cast<std::size_t>(r)] : none;
    };
    // The member's own cells (and the twin in its first one).
    std::uint64_t cells = diffOf(g).cells | diffOf(t).cells | diffOf(o).cells;
    // The first session of the group's day that counts against the member
    // stays while none that counts moved; else it has the member displaced
    // or refused alike both ways, or (unmovable now) the evaluation refused
    // as unmovable at the member or before it, where it was so refused.
    if (p.type != 'B' && diffOf(g).changed != 0 && SameSubjectMoved(model, cache, reads.member, diffOf(g))) {
      const DayDiff& diff = diffOf(g);
      const std::int32_t stood = FirstSameSubject(model, cache, reads.member, was[static_cast<std::size_t>(g)], diff.before);
      const std::int32_t stands = FirstSameSubject(model, cache, reads.member, now[static_cast<std::size_t>(g)], diff.now);
      if (!SameDisplacement(model, cache, diff, stood, stands)) {
        if (stands < 0 || !IsFixedOrSearched(model.Sessions[static_cast<std::size_t>(stands)])) return EveryHalfHour;
        refusedOnly = true;
      }
    }
    // The daily maximum answers alike while the teacher's day stays within
    // it both ways (past it the answer reads the listed rings' cells).
    if (reads.limit.cells != nullptr) {
      const int l = readOf(EntityKind::Teacher, reads.limit.teacher, reads.shift);
      if (l < 0) return EveryHalfHour;
      const DayDiff& diff = diffOf(l);
      if (diff.changed != 0) {
        const int stands = ClassHalfHoursOf(model, cache, diff.now, perDay);
        const int stood = stands + ClassHalfHoursLost(model, cache, diff);
        if (std::max(stood, stands) + reads.span > reads.limit.maximum) return EveryHalfHour;
      }
    }
    // A teacher who changes building only at breaks reads the block of the
    // day the member starts in.
    if (run.Settings.BuildingOnlyAtBreaks && diffOf(t).cells != 0) {
      const Assignment* a = model.AssignmentAt(p.assignment);
      if (a != nullptr && a->EDIFICIO != 0 && !IsEntityIndex(p.teacher2) && IsEntityIndex(p.teacher)) {
        const DayBreaks& breaks = cache.Breaks(model);
        for (int b = 0; b < breaks.BlockCount(); ++b) {
          const std::uint64_t block = HalfHours(breaks.Begin(b), breaks.End(b) - breaks.Begin(b));
          if ((block & diffOf(t).cells) != 0) cells |= block;
        }
      }
    }
    starts |= StartsMeeting(cells, reads.shift, reads.span);
  }
  return starts;
}

std::int32_t EvaluationMemo::FirstSameSubject(const Model& model, EvaluationCache& cache, int member, std::uint32_t name,
                                              const std::int32_t* cells) {
  // A name stands for one content of one day of one group (within a round of
  // the names, which the kept answers are dropped with), and the row for
  // what the rule counts there.
  const int row = cache.SameSubjectRow(model, member);
  if (row < 0 || name == 0) return FirstSameSubjectIn(model, cache, member, cells);
  KeptFirst& kept = keptFirsts_[((name * 0x9E3779B1U) ^ static_cast<std::uint32_t>(row)) % keptFirsts_.size()];
  if (kept.name != name || kept.row != row) kept = {name, row, FirstSameSubjectIn(model, cache, member, cells)};
  return kept.first;
}

EvaluationMemo::DayChange& EvaluationMemo::NewChange(Model& model, GeneratorRun& run, const Ring& ring, int day,
                                                     std::uint32_t was, std::uint32_t key, EvaluatedMembers& members) {
  DayKeys& keys = ring.keys_[day];
  DayChange& change = keys.changes.last[keys.changes.latest];
  const auto before = std::find(keys.key.begin(), keys.key.end(), was);
  const auto now = std::find(keys.key.begin(), keys.key.end(), key);
  change = {was, key, EveryHalfHour};
  if (before != keys.key.end() && now != keys.key.end()) {
    change.starts = ChangedStarts(model, run, ring, day, keys.names[static_cast<std::size_t>(before - keys.key.begin())],
                                  keys.names[static_cast<std::size_t>(now - keys.key.begin())], members,
                                  change.refusedOnly);
  }
  return change;
}

}  // namespace vestrado
