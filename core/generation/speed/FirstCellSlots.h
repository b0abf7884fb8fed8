#pragma once
// The candidate slots of a first displaced ring, sorted by what stands in
// the first cell its forecast reads. A displacement keeps every session in
// that cell but those of the rings it moves, so a slot whose cell a session
// of another ring holds stays taken whatever moves. Sorted once for each
// first ring, the slots left to forecast for a displacement are those whose
// cell may be free and those whose cell a moved ring holds: a few masks ORed
// instead of a walk over every candidate (the slots of one ring list the
// same first rings again and again). A sorting holds while the cells it
// read hold what they held, which most changes of the timetable elsewhere
// leave so; where a few of them changed, only their slots are sorted again.
// Candidates that the run's cache named are found again by their name,
// without reading them; a run asks about some hundred first rings' named
// candidates over and over, so each keeps its sorting (a sorting given up
// for another costs a sorting anew when its ring comes back).

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vestrado {

class FirstCellSlots {
 public:
  // The cell a slot's forecast reads first: cells[slot + shift], where
  // cells is not null, span positive and the span lies within the week.
  struct Probe {
    const std::int32_t* cells = nullptr;
    int shift = 0;
    int span = 0;
    int weekCells = 0;
  };
  // The timetable the slots are sorted over: its occupancies' version (a
  // sorting made or checked under it holds without reading the cells again)
  // and the ring index (ringOf by session) of its version.
  struct Timetable {
    std::uint64_t version = 0;
    std::uint64_t ringIndexVersion = 0;
    std::span<const std::int32_t> ringOf;
  };

  // Whose candidates they are: the session they were made for, and whether
  // the caller made them for no other session since it last made them for
  // this one (they are then the same set, and need not be compared); and
  // their name, where the run's cache gave them one (0: none): under one
  // ring index version equal names are the same candidates and other names
  // other candidates, which then need not be compared either.
  struct Source {
    std::int32_t session = -1;
    bool again = false;
    std::uint32_t name = 0;
  };

  // Forgets every sorting (the occupancies it read may be gone).
  void Clear();

  // The most sortings of named candidates kept at once: past it, the one
  // asked for least recently is given up for a new one.
  static constexpr std::size_t NamedCapacity = 512;

  // The positions in candidates (ascending) of the slots whose first cell
  // is free, not read by the forecast first, or held by a session of one of
  // the moved rings (ring ids); written into `open`, one bit a position,
  // with Words(candidates.size()) words. A slot left out is certain to find
  // its first cell taken by a session that the displacement leaves standing.
  // Gives the candidates as the sorting keeps them: the same slots in the
  // same order, valid until the next call. A sorting serves every ring whose
  // candidates share a name, so its slots are read from cache lines that the
  // calls of those rings keep warm, where each ring's own list is read by
  // its calls alone.
  // In line: the look ahead asks at every call, and the masks are a few
  // words ORed, less than the call itself.
  std::span<const std::int32_t> Open(const Timetable& timetable, const Probe& probe,
                                     std::span<const std::int32_t> candidates, std::span<const std::int32_t> moved,
                                     std::vector<std::uint64_t>& open, Source source) {
    const Sorted& sorted = Find(timetable, probe, candidates, source);
    OpenOf(sorted, moved, open);
    return sorted.candidates;
  }
  std::span<const std::int32_t> Open(const Timetable& timetable, const Probe& probe,
                                     std::span<const std::int32_t> candidates, std::span<const std::int32_t> moved,
                                     std::vector<std::uint64_t>& open) {
    return Open(timetable, probe, candidates, moved, open, Source{-1, false});
  }

  static std::size_t Words(std::size_t positions) { return (positions + 63) / 64; }

 private:
  // What every call reads comes first; what only a change of the cells
  // reads, after.
  struct Sorted {
    std::uint64_t version = 0;  // 0: nothing sorted
    std::uint64_t ringIndexVersion = 0;
    Probe probe;
    std::uint32_t name = 0;  // the candidates' name (0: none known)
    std::uint64_t used = 0;  // when it was last asked for
    std::size_t words = 0;
    std::vector<std::uint64_t> free;  // the slots no session of a ring holds
    // By ring id from placeBase on, one past the place of the ring's slots
    // in held (words of them from held[place * words]); 0 for a ring not
    // met. A moved ring is told met or not at one look, as the displacements
    // ask of a few rings each (a filter of their hashes was nearly full, as a
    // sorting meets many rings, and the table behind it was looked into all
    // the same). It spans only the ids from the lowest ring met to the
    // highest, in 16 bits (a place is at most twice the count of candidates,
    // a week's slots): every thread keeps hundreds of sortings, and a table
    // over every ring id took most of a worker's memory.
    std::vector<std::uint16_t> placeOf;
    std::int32_t placeBase = 0;
    std::vector<std::int32_t> metRings;  // the rings met, whose places a new sorting clears
    std::vector<std::uint64_t> held;
    std::size_t met = 0;  // rings given words in held (a ring whose slots all went keeps its words until Regroup)
    std::size_t room = 0;  // the most rings given words: twice the candidates, as far as a place fits 16 bits
    std::vector<std::int32_t> candidates;
    // The cells read, from probe.cells[low] on (those of every candidate).
    int low = 0;
    std::vector<std::int32_t> read;
    // What holds each candidate's first cell (see FirstCellRing), and for
    // each cell read the position of the candidate whose first cell it is
    // (-1: none), so that a changed cell moves that candidate alone.
    std::vector<std::int32_t> ringAt;
    std::vector<std::int32_t> positionAt;
  };
  // In line where the last call's sorting serves (nearly every call); else
  // FindAnew looks it up or sorts anew.
  Sorted& Find(const Timetable& timetable, const Probe& probe, std::span<const std::int32_t> candidates,
               Source source);
  Sorted& FindAnew(const Timetable& timetable, const Probe& probe, std::span<const std::int32_t> candidates,
                   Source source);
  static bool SameProbe(const Probe& a, const Probe& b) {
    return a.cells == b.cells && a.shift == b.shift && a.span == b.span && a.weekCells == b.weekCells;
  }
  // Writes the open slots of a sorting with the moved rings (see Open).
  static void OpenOf(const Sorted& sorted, std::span<const std::int32_t> moved, std::vector<std::uint64_t>& open);
  // The sorting of named candidates through this probe, made where none is kept.
  Sorted& FindNamed(const Timetable& timetable, const Probe& probe, std::span<const std::int32_t> candidates,
                    std::uint32_t name);
  // The sorting of candidates without a name, compared with the few kept.
  Sorted& FindUnnamed(const Timetable& timetable, const Probe& probe, std::span<const std::int32_t> candidates);
  // Brings a sorting found kept up to the timetable as it is.
  static void Refresh(const Timetable& timetable, const Probe& probe, std::span<const std::int32_t> candidates,
                      Sorted& sorted);
  static void Sort(const Timetable& timetable, const Probe& probe, std::span<const std::int32_t> candidates,
                   Sorted& sorted);
  // Sorts again the candidates whose first cells changed since the cells
  // were read; false where a ring met anew finds no room (sort them all).
  static bool Update(const Timetable& timetable, const Probe& probe, Sorted& sorted);
  // Moves the candidate at a position to the slots of what now holds its first cell.
  static bool Resort(const Timetable& timetable, const Probe& probe, Sorted& sorted, std::size_t position);
  // Gives the rings their words anew from what holds each candidate's first
  // cell (ringAt), leaving out the rings that hold none.
  static void Regroup(Sorted& sorted);
  // Clears the places of the rings met, so that none holds words.
  static void ForgetMet(Sorted& sorted);
  static std::uint32_t PlaceOf(const Sorted& sorted, std::int32_t ring) {
    const std::size_t at = PlaceIndex(sorted.placeBase, ring);
    return at < sorted.placeOf.size() ? sorted.placeOf[at] : 0;
  }
  // Where placeOf holds a ring; past its end for a ring below placeBase
  // (and for no ring, -1): the difference wraps round past every index.
  static std::size_t PlaceIndex(std::int32_t base, std::int32_t ring) {
    return static_cast<std::uint32_t>(ring) - static_cast<std::uint32_t>(base);
  }
  // The words in held of a ring (not negative) of its slots, given to it
  // where it is met anew; null where no room is left (more rings than
  // twice the candidates, or than places fit in placeOf).
  static std::uint64_t* HeldOf(Sorted& sorted, std::int32_t ring);
  // Widens placeOf to a ring (not negative) outside it; where it holds the ring now.
  static std::size_t Cover(Sorted& sorted, std::int32_t ring);
  // Whether a sorting is of these candidates, read through this probe.
  static bool SameSorting(const Sorted& sorted, const Timetable& timetable, const Probe& probe,
                          std::span<const std::int32_t> candidates);

  // The sortings of named candidates, one a name and probe, found through
  // a table of places (one past a sorting's index in named_; 0: none), twice
  // as long as the most kept. Names hold under one ring index version only.
  std::vector<Sorted> named_;
  std::vector<std::uint32_t> places_;
  std::uint64_t namesIndexVersion_ = 0;
  static std::size_t NamedPlace(std::uint32_t name, const Probe& probe);
  void Enter(std::size_t index);
  // Candidates without a name (made in scratch), in a few places, the one
  // asked for least recently taken by a new one.
  std::array<Sorted, 8> unnamed_{};
  std::uint64_t asked_ = 0;
  // The sorting the last call used, and the session of its candidates.
  Sorted* last_ = nullptr;
  std::int32_t lastSession_ = -1;
};

inline FirstCellSlots::Sorted& FirstCellSlots::Find(const Timetable& timetable, const Probe& probe,
                                                    std::span<const std::int32_t> candidates, Source source) {
  ++asked_;
  Sorted* const last = last_;
  if (last != nullptr && last->ringIndexVersion == timetable.ringIndexVersion && SameProbe(last->probe, probe)) {
    // The same candidates as the last call's, over the timetable it sorted
    // or checked them under: its sorting holds as it is.
    if (source.again && source.session >= 0 && source.session == lastSession_ && last->version == timetable.version &&
        last->candidates.size() == candidates.size()) {
      last->used = asked_;
      return *last;
    }
    lastSession_ = source.session;
    // The last call's named candidates, for another ring that shares them
    // (a group's lessons of one subject, one after the other): the one
    // sorting kept for that name and probe, found at one look, mostly
    // under the timetable it was brought up to already.
    if (source.name != 0 && last->name == source.name && namesIndexVersion_ == timetable.ringIndexVersion) {
      if (last->version != timetable.version) Refresh(timetable, probe, candidates, *last);
      last->used = asked_;
      return *last;
    }
    return FindAnew(timetable, probe, candidates, source);
  }
  lastSession_ = source.session;
  return FindAnew(timetable, probe, candidates, source);
}

inline void FirstCellSlots::OpenOf(const Sorted& sorted, std::span<const std::int32_t> moved,
                                   std::vector<std::uint64_t>& open) {
  // Written word by word: a call's few words cost less so than a copy of the vector.
  const std::size_t words = sorted.words;
  if (open.size() != words) open.resize(words);
  std::uint64_t* out = open.data();
  const std::uint64_t* free = sorted.free.data();
  const std::uint64_t* held = sorted.held.data();
  const std::uint16_t* placeOf = sorted.placeOf.data();
  const std::size_t rings = sorted.placeOf.size();
  const std::int32_t base = sorted.placeBase;
  // A week of up to 128 candidates, as most are, in two words held in registers.
  if (words <= 2) {
    std::uint64_t low = words > 0 ? free[0] : 0;
    std::uint64_t high = words > 1 ? free[1] : 0;
    for (const std::int32_t ring : moved) {
      const std::size_t at = PlaceIndex(base, ring);
      const std::uint32_t place = at < rings ? placeOf[at] : 0;
      if (place == 0) continue;
      const std::uint64_t* mine = held + (place - 1) * words;
      low |= mine[0];
      if (words > 1) high |= mine[1];
    }
    if (words > 0) out[0] = low;
    if (words > 1) out[1] = high;
    return;
  }
  for (std::size_t w = 0; w < words; ++w) out[w] = free[w];
  for (const std::int32_t ring : moved) {
    const std::uint32_t place = PlaceOf(sorted, ring);
    if (place == 0) continue;
    const std::uint64_t* mine = held + (place - 1) * words;
    for (std::size_t w = 0; w < words; ++w) out[w] |= mine[w];
  }
}

}  // namespace vestrado
