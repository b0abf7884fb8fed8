#include "core/generation/speed/QuickLookAhead.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#include "core/generation/SameSubjectRule.h"
#include "core/generation/SessionGeometry.h"
#include "core/model/Placement.h"

namespace vestrado {

namespace {

// The rings a displacement moves (the listed rings and the ring placed),
// told apart by their ring ids: marked with the call's stamp in an array by
// ring id, as the look ahead asks of nearly every cell it reads.
class MovedRings {
 public:
  MovedRings(std::span<const std::int32_t> ringOf, QuickLookAheadMemory& memory)
      : ringOf_(ringOf.data()), indexed_(ringOf.size()) {
    std::vector<std::uint32_t>& marks = memory.movedMarks;
    if (marks.size() < ringOf.size()) marks.resize(ringOf.size(), 0);
    if (++memory.movedStamp == 0) {
      std::fill(marks.begin(), marks.end(), 0);
      memory.movedStamp = 1;
    }
    // The marks stay where they are for the call: read through a pointer,
    // not through the vector at every cell.
    marks_ = marks.data();
    markCount_ = marks.size();
    stamp_ = memory.movedStamp;
  }
  // Marks the rings ids[0] to ids[last]; false at the first one outside the
  // marks (a negative id lies past them too). The stamp and bounds are held
  // in locals: a mark written could be them, as far as the compiler knows.
  bool AddAll(const std::int32_t* ids, int last) {
    std::uint32_t* const marks = marks_;
    const std::size_t count = markCount_;
    const std::uint32_t stamp = stamp_;
    for (int c = 0; c <= last; ++c) {
      const auto id = static_cast<std::size_t>(ids[c]);
      if (id >= count) return false;
      marks[id] = stamp;
    }
    return true;
  }
  int IdOf(std::int32_t v) const {
    return static_cast<std::size_t>(v) < indexed_ ? ringOf_[static_cast<std::size_t>(v)] : -1;
  }
  bool Moved(std::int32_t v) const {
    const int id = IdOf(v);
    return id >= 0 && marks_[static_cast<std::size_t>(id)] == stamp_;
  }

 private:
  const std::int32_t* ringOf_;
  std::size_t indexed_;
  // Set in the constructor's body, after the marks are made ready.
  std::uint32_t* marks_;
  std::size_t markCount_;
  std::uint32_t stamp_;
};

// The cells of an occupancy that hold a session of a ring on the consecutive
// sessions first .. first + count - 1, counted with the wider vector
// instructions where the processor has them.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
int CountConsecutive(const std::int32_t* occupancy, int cells, std::uint32_t first, std::uint32_t count) {
  // One flat loop: the compiler makes it a few vector instructions per eight
  // cells (over blocks it shuffled the cells about).
  int held = 0;
  for (int t = 0; t < cells; ++t) held += static_cast<int>(static_cast<std::uint32_t>(occupancy[t]) - first < count);
  return held;
}

// A filter of the entries of a list, one bit per hash of an entry: an entry
// whose bit is clear is surely not listed, so most entries are not looked for
// in the list (a wide ring lists some hundred cells or occupancies).
class ListFilter {
 public:
  static std::size_t Bit(std::uint64_t key) { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 53); }
  bool Has(std::size_t bit) const { return ((words_[bit / 64] >> (bit % 64)) & 1U) != 0; }
  void Set(std::size_t bit) { words_[bit / 64] |= std::uint64_t{1} << (bit % 64); }

 private:
  std::array<std::uint64_t, 32> words_{};  // 2,048 bits, Bit's eleven
};

std::uint64_t KeyOf(const std::int32_t* cells) {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(cells));
}

// The cells of the occupancies that hold a session of ring id, whose
// sessions lie from low on, size of them (all the sessions between when
// consecutive).
int HeldIn(const Model& model, const MovedRings& moved, std::span<const std::int32_t* const> occupancies, int id,
           int low, int size, bool consecutive) {
  const int cells = model.SlotCount();
  const auto first = static_cast<std::uint32_t>(low);
  const auto count = static_cast<std::uint32_t>(size);
  int held = 0;
  for (const std::int32_t* occupancy : occupancies) {
    if (consecutive) {
      held += CountConsecutive(occupancy, cells, first, count);
      continue;
    }
    for (int t = 0; t < cells; ++t) held += static_cast<int>(occupancy[t] >= 0 && moved.IdOf(occupancy[t]) == id);
  }
  return held;
}

// The members' removal scans: the occupancies RemoveRing frees the ring's
// cells in, each once.
class ScannedCells {
 public:
  bool Add(const std::int32_t* cells) {
    if (cells == nullptr) return true;
    const std::size_t bit = ListFilter::Bit(KeyOf(cells));
    if (filter_.Has(bit) && std::find(list_.begin(), list_.begin() + count_, cells) != list_.begin() + count_) {
      return true;
    }
    if (count_ >= list_.size()) return false;
    list_[count_++] = cells;
    filter_.Set(bit);
    return true;
  }
  bool AddMember(const Model& model, const Session& s) {
    return Add(OccupancyCells(model, EntityKind::Group, EffectiveGroup(s))) &&
           Add(OccupancyCells(model, EntityKind::Teacher, FirstEntity(s.teacher2))) &&
           Add(OccupancyCells(model, EntityKind::Teacher, FirstEntity(s.teacher, s.chosenTeacher))) &&
           Add(OccupancyCells(model, EntityKind::Room, FirstEntity(s.room2))) &&
           Add(OccupancyCells(model, EntityKind::Room, FirstEntity(s.room, s.chosenRoom)));
  }
  std::span<const std::int32_t* const> List() const { return {list_.data(), count_}; }

 private:
  // Five occupancies a member at most.
  std::array<const std::int32_t*, 5 * RingShape::MemberCapacity> list_;  // written before read
  std::size_t count_ = 0;
  ListFilter filter_;
};

// A ring as the removal and the placement read it: its members' bounds and
// the occupancies its removal scans. False for a ring the search does not
// index, or one that the search has marked as placed by it (the undoing
// would clear the mark).
struct RingCells {
  int id = -1;
  int low = 0;
  int size = 0;
  bool consecutive = false;
  ScannedCells scanned;

  bool Load(const Model& model, int ring, int ringId) {
    id = ringId;
    if (id < 0) return false;
    int high = ring;
    low = ring;
    size = 0;
    bool fits = true;
    const bool whole = ForEachRingMember(model, ring, [&](int i) {
      const Session& s = *model.SessionAt(i);
      low = std::min(low, i);
      high = std::max(high, i);
      ++size;
      fits = (s.flags & SessionPlacedByRun) == 0 && (IsFiller(s) || scanned.AddMember(model, s));
      return fits;
    });
    consecutive = high - low + 1 == size;
    return whole && fits;
  }
  int Held(const Model& model, const MovedRings& moved) const {
    return HeldIn(model, moved, scanned.List(), id, low, size, consecutive);
  }
};

// Calls visit(member, occupancy, cell) for every cell that a placement of
// the ring of `head` at `slot` covers, the members taken from the head as
// PlaceRing takes them. False for a slot outside the week, a broken ring, or
// when visit returns false.
template <typename Visit>
bool ForEachPlacedCell(const Model& model, int head, int slot, Visit&& visit) {
  const int perDay = model.SlotsPerDay();
  const int cells = model.SlotCount();
  if (perDay <= 0 || slot < 0 || slot >= cells) return false;
  const int day = slot / perDay;
  bool ok = true;
  const bool whole = ForEachRingMember(model, head, [&](int i) {
    const Session& s = *model.SessionAt(i);
    if (IsFiller(s)) return true;
    const int shift = (s.offset + s.part) * SessionUnit(model);
    const std::int32_t* targets[] = {OccupancyCells(model, EntityKind::Group, EffectiveGroup(s)),
                                     OccupancyCells(model, EntityKind::Teacher, EffectiveTeacher(s)),
                                     OccupancyCells(model, EntityKind::Room, EffectiveRoom(s))};
    for (int h = slot; h < slot + s.length && ok; ++h) {
      const int cell = shift + h;
      if (cell < 0 || cell >= cells || cell / perDay > day) continue;
      for (const std::int32_t* occupancy : targets) {
        if (occupancy != nullptr && !visit(i, occupancy, cell)) {
          ok = false;
          break;
        }
      }
    }
    return ok;
  });
  return whole && ok;
}

// Whether every cell holds now the member written there.
bool HoldTheirMembers(std::span<const QuickLookAheadMemory::PutBackCell> cells) {
  for (const QuickLookAheadMemory::PutBackCell& c : cells) {
    if (c.occupancy[c.cell] != c.member) return false;
  }
  return true;
}

// Cells of occupancies, each with the member a placement writes there last.
class WrittenCells {
 public:
  // Notes that the member is written to the cell; false when the list is full.
  bool Write(const std::int32_t* occupancy, int cell, std::int32_t member) {
    const std::size_t bit = FilterBit(occupancy, cell);
    if (filter_.Has(bit)) {
      for (std::size_t k = 0; k < count_; ++k) {
        if (cells_[k].cell == cell && cells_[k].occupancy == occupancy) {
          cells_[k].member = member;
          rewritten_ = true;
          return true;
        }
      }
    }
    if (count_ >= cells_.size()) return false;
    cells_[count_++] = {occupancy, cell, member};
    filter_.Set(bit);
    return true;
  }
  std::span<const QuickLookAheadMemory::PutBackCell> Cells() const { return {cells_.data(), count_}; }
  std::size_t Count() const { return count_; }
  // Whether a cell was written by two members: the order of the walk then
  // tells which one it holds.
  bool Rewritten() const { return rewritten_; }

 private:
  using Cell = QuickLookAheadMemory::PutBackCell;
  static std::size_t FilterBit(const std::int32_t* occupancy, int cell) {
    return ListFilter::Bit(KeyOf(occupancy) ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell)) *
                                                  0xC2B2AE3D27D4EB4FULL);
  }
  // Three occupancies a member, a few cells each.
  std::array<Cell, 12 * RingShape::MemberCapacity> cells_;  // written before read
  ListFilter filter_;
  std::size_t count_ = 0;
  bool rewritten_ = false;
};

// Where an occupancy written by the ring to be placed is looked for first.
std::size_t WrittenHash(const std::int32_t* cells) {
  return static_cast<std::size_t>((KeyOf(cells) >> 2) * 0x9E3779B97F4A7C15ULL >> 40);
}

// The timetable as the displacement leaves it, read from the timetable as it
// stands: a cell keeps a session that does not move, takes the member the
// placement writes there, or is free. The forecast reads it as the full look
// ahead reads its copies.
class DisplacedCells {
 public:
  // The ring read into placed, placed at start.
  DisplacedCells(const Model& model, EvaluationCache& cache, const MovedRings& moved,
                 const QuickLookAheadMemory::PlacedRing& placed, int start)
      : model_(model), cache_(cache), moved_(moved), placed_(placed), start_(start),
        day_(start / model.SlotsPerDay()), perDay_(model.SlotsPerDay()), weekCells_(model.SlotCount()),
        writtenFrom_(start + placed.lowShift),
        writtenTo_(std::min({start + placed.highEnd, weekCells_, (day_ + 1) * perDay_})) {}

  // Whether an occupant is fixed or placed by the search is left out: only
  // a free slot is of use, so whatever stands in a cell takes it. A cell
  // that a session which stays holds is noted (see Stayed).
  CellOccupant Cell(const std::int32_t* cells, int cell) const { return Occupant(cells, cell, true); }
  // What last took a slot and stays whatever else the displacement moves,
  // since ClearStayed: a cell Cell found held by a session that stays, or
  // the cell of such a session that SameSubject found (none: a null cell).
  QuickLookAheadMemory::SlotWitness Stayed() const { return stayed_; }
  void ClearStayed() { stayed_ = {}; }
  // Where the placement writes nothing on the group's day, that day is the
  // day as it stands without the moved rings' sessions: the first session
  // counting against the member is then the one the run's cache keeps for
  // the day as it stands, unless that one moves (a later one may count then).
  CellOccupant SameSubject(int member, const std::int32_t* group, int day) {
    const CellOccupant found = SameSubjectOn(member, group, day);
    if (found.session >= 0 && !moved_.Moved(found.session)) {
      for (int cell = day * perDay_; cell < (day + 1) * perDay_ && cell < weekCells_; ++cell) {
        if (group[cell] == found.session) {
          stayed_ = {group + cell, found.session};
          break;
        }
      }
    }
    return found;
  }

 private:
  CellOccupant SameSubjectOn(int member, const std::int32_t* group, int day) {
    if (!WritesOnDay(group, day) &&
        group == OccupancyCells(model_, EntityKind::Group, EffectiveGroup(*model_.SessionAt(member)))) {
      const std::int32_t q = SameSubjectSession(model_, cache_, member, day);
      if (q < 0) return CellOccupant{};
      if (!moved_.Moved(q)) return CellOccupant{q, false};
    }
    return sameSubject_.Find(model_, cache_, member, group, day,
                             [this](const std::int32_t* cells, int cell) { return Occupant(cells, cell, false); });
  }
  CellOccupant Occupant(const std::int32_t* cells, int cell, bool note) const {
    const std::int32_t v = cells[cell];
    if (v >= 0 && !moved_.Moved(v)) {
      if (note) stayed_ = {cells + cell, -1};
      return CellOccupant{v, false};
    }
    return CellOccupant{Placed(cells, cell), false};
  }
  // Whether the placement writes a cell of the occupancy on the day.
  bool WritesOnDay(const std::int32_t* cells, int day) const {
    const int first = std::max(writtenFrom_, 0);
    const int last = writtenTo_ - 1;
    if (last < first || day < first / perDay_ || day > last / perDay_) return false;
    const std::size_t mask = placed_.written.size() - 1;
    for (std::size_t k = WrittenHash(cells) & mask;; k = (k + 1) & mask) {
      const QuickLookAheadMemory::PlacedRing::Written& w = placed_.written[k];
      if (w.cells == nullptr) return false;
      if (w.cells == cells) return w.count > 0;
    }
  }

  // The member the placement writes to the cell; -1 when none is.
  std::int32_t Placed(const std::int32_t* cells, int cell) const {
    if (cell < writtenFrom_ || cell >= writtenTo_) return -1;
    const int from = cell - start_;
    const std::size_t mask = placed_.written.size() - 1;
    for (std::size_t k = WrittenHash(cells) & mask;; k = (k + 1) & mask) {
      const QuickLookAheadMemory::PlacedRing::Written& w = placed_.written[k];
      if (w.cells == nullptr) return -1;
      if (w.cells != cells) continue;
      std::int32_t member = -1;
      for (std::uint32_t n = w.begin; n < w.begin + w.count; ++n) {
        const QuickLookAheadMemory::PlacedRing::Write& write = placed_.writes[n];
        if (from >= write.shift && from < write.shift + write.length) member = write.member;
      }
      return member;
    }
  }

  const Model& model_;
  EvaluationCache& cache_;
  const MovedRings& moved_;
  const QuickLookAheadMemory::PlacedRing& placed_;
  const int start_;
  const int day_;
  const int perDay_;
  const int weekCells_;
  // The cells the placement may write: from writtenFrom_ to before writtenTo_.
  const int writtenFrom_;
  const int writtenTo_;
  SameSubjectDays sameSubject_;
  mutable QuickLookAheadMemory::SlotWitness stayed_;
};

// Reads the ring to be placed, walked from its head, unless its members
// name and stand as when it was last read: what they name and the cells a
// placement writes. False for a broken ring. Between two slots of one walk
// only the ring's own evaluation changes what its members name without
// changing the occupancies, and a ring without effects changes nothing: its
// members are then as they were under the same occupancy version.
bool ReadPlaced(const Model& model, EvaluationCache& cache, int head, int id,
                QuickLookAheadMemory::PlacedRing& placed) {
  if (placed.head == head && placed.ring == id) {
    if (placed.withoutEffects && placed.sameUnder == model.OccupancyVersion) return true;
    if (SameMembers(model, head, placed.members)) {
      placed.sameUnder = model.OccupancyVersion;
      return true;
    }
  }
  placed.head = -1;
  placed.standsRead = 0;
  placed.members.clear();
  placed.walked.clear();
  const int unit = SessionUnit(model);
  int low = 1 << 30;
  int high = -(1 << 30);
  placed.headCells = {};
  placed.headLength = 0;
  const bool whole = ForEachRingMember(model, head, [&](int i) {
    const Session& s = *model.SessionAt(i);
    placed.members.push_back(FieldsOf(i, s));
    if (IsFiller(s)) return true;
    const QuickLookAheadMemory::PlacedRing::Write write{i, (s.offset + s.part) * unit, s.length};
    if (i == head) {
      placed.headCells = {OccupancyCells(model, EntityKind::Group, EffectiveGroup(s)),
                          OccupancyCells(model, EntityKind::Teacher, EffectiveTeacher(s)),
                          OccupancyCells(model, EntityKind::Room, EffectiveRoom(s))};
      placed.headShift = write.shift;
      placed.headLength = write.length;
    }
    low = std::min(low, write.shift);
    high = std::max(high, write.shift + write.length);
    for (const std::int32_t* cells : {OccupancyCells(model, EntityKind::Group, EffectiveGroup(s)),
                                      OccupancyCells(model, EntityKind::Teacher, EffectiveTeacher(s)),
                                      OccupancyCells(model, EntityKind::Room, EffectiveRoom(s))}) {
      if (cells != nullptr) placed.walked.emplace_back(cells, write);
    }
    return true;
  });
  if (!whole) return false;
  // Each occupancy with its writes together, in the order of the walk.
  std::size_t size = 16;
  while (size < 2 * placed.walked.size()) size *= 2;
  placed.written.assign(size, {});
  const std::size_t mask = size - 1;
  const auto find = [&](const std::int32_t* cells) -> QuickLookAheadMemory::PlacedRing::Written& {
    std::size_t k = WrittenHash(cells) & mask;
    while (placed.written[k].cells != nullptr && placed.written[k].cells != cells) k = (k + 1) & mask;
    placed.written[k].cells = cells;
    return placed.written[k];
  };
  for (const auto& [cells, write] : placed.walked) ++find(cells).count;
  std::uint32_t begin = 0;
  for (QuickLookAheadMemory::PlacedRing::Written& w : placed.written) {
    w.begin = begin;
    begin += w.count;
    w.count = 0;
  }
  placed.writes.resize(begin);
  for (const auto& [cells, write] : placed.walked) {
    QuickLookAheadMemory::PlacedRing::Written& w = find(cells);
    placed.writes[w.begin + w.count++] = write;
  }
  placed.lowShift = low;
  placed.highEnd = high;
  placed.head = head;
  placed.ring = id;
  placed.sameUnder = model.OccupancyVersion;
  placed.withoutEffects = EvaluationWithoutEffects(model, cache, head);
  const Session& first = *model.SessionAt(head);
  placed.headEvaluated = placed.withoutEffects && (IsFiller(first) || MemberSpan(model, first) >= first.length);
  return true;
}

// Whether the ring to be placed (read into placed) stands nowhere:
// unplaced, not marked as placed by the search, and holding no cell, so that
// its removal after the child search frees only the cells its placement
// wrote. The answer is kept while the occupancies stay as they are: it is
// asked at every look ahead and read anew out of line.
[[gnu::noinline]] bool ReadStandsNowhere(const Model& model, const MovedRings& moved, QuickLookAheadMemory::PlacedRing& placed) {
  RingCells ring;
  bool unplaced = ring.Load(model, placed.head, placed.ring);
  ForEachRingMember(model, placed.head, [&](int i) {
    const Session& s = *model.SessionAt(i);
    unplaced = unplaced && (IsFiller(s) || s.startSlot == -1);
    return unplaced;
  });
  placed.standsNowhere = unplaced && ring.Held(model, moved) == 0;
  placed.standsRead = model.OccupancyVersion;
  return placed.standsNowhere;
}
inline bool StandsNowhere(const Model& model, const MovedRings& moved, QuickLookAheadMemory::PlacedRing& placed) {
  return placed.standsRead == model.OccupancyVersion ? placed.standsNowhere : ReadStandsNowhere(model, moved, placed);
}

// Whether the head of the ring takes its cells at slot once the listed rings
// are off: each is free or holds a moved ring (a later member that collides
// only leaves the cell to its occupant).
bool HeadPlaces(const Model& model, const MovedRings& moved, const QuickLookAheadMemory::PlacedRing& placed,
                int slot) {
  const int perDay = model.SlotsPerDay();
  const int cells = model.SlotCount();
  if (perDay <= 0 || slot < 0 || slot >= cells) return false;
  // The head's cells within the week, up to the end of the slot's day.
  const int from = std::max(placed.headShift + slot, 0);
  const int to = std::min({placed.headShift + slot + placed.headLength, cells, (slot / perDay + 1) * perDay});
  for (const std::int32_t* occupancy : placed.headCells) {
    if (occupancy == nullptr) continue;
    for (int cell = from; cell < to; ++cell) {
      if (occupancy[cell] >= 0 && !moved.Moved(occupancy[cell])) return false;
    }
  }
  return true;
}

// The changes of the model's occupancies other than the placement functions'.
std::uint64_t OtherChanges(const Model& model) { return model.OccupancyVersion - model.OccupancyPlacements; }

// The fields of an entry's members (see ListedRing).
std::span<const MemberFields> MembersOf(const QuickLookAheadMemory& memory,
                                        const QuickLookAheadMemory::ListedRing& entry) {
  return {memory.listedMembers.data() + entry.membersAt, entry.memberCount};
}

// Keeps items in a pool, in the room places kept for them (from at, room of
// them), taken anew at the pool's end when they are more.
template <typename T>
void KeepIn(std::vector<T>& pool, std::uint32_t& at, std::uint32_t& room, std::uint32_t& count,
            std::span<const T> items) {
  if (items.size() > room) {
    at = static_cast<std::uint32_t>(pool.size());
    room = static_cast<std::uint32_t>(items.size());
    pool.resize(pool.size() + items.size());
  }
  std::copy(items.begin(), items.end(), pool.begin() + at);
  count = static_cast<std::uint32_t>(items.size());
}

// The plan kept with the answer at the entry's place (see PutBackPlan).
QuickLookAheadMemory::PutBackPlan& PlanOf(QuickLookAheadMemory& memory,
                                          const QuickLookAheadMemory::ListedRing& entry) {
  if (memory.plansEpoch != memory.epoch) {
    memory.plans.clear();
    memory.planCells.clear();
    memory.planScans.clear();
    memory.plansEpoch = memory.epoch;
  }
  const auto at = static_cast<std::size_t>(&entry - memory.listedRings.data());
  if (memory.plans.size() <= at) memory.plans.resize(memory.listedRings.size());
  return memory.plans[at];
}

// Whether the lasting answer the plan was kept with holds again: the members
// name and stand as kept with the entry, so that the putting back covers the
// same cells in the same order, each of them holds the member written there
// last (none is free, or another ring's), and the ring holds no other cell
// of the occupancies its removal scans. Its members' fields are then in
// memory.walked, as a reading anew would leave them.
bool HoldsAgain(const Model& model, const MovedRings& moved, QuickLookAheadMemory& memory,
                const QuickLookAheadMemory::ListedRing& entry, const QuickLookAheadMemory::PutBackPlan& plan) {
  const std::span<const MemberFields> fields = MembersOf(memory, entry);
  const std::span<const QuickLookAheadMemory::PutBackCell> cells(memory.planCells.data() + plan.cellsAt,
                                                                 plan.cellCount);
  const std::span<const std::int32_t* const> scans(memory.planScans.data() + plan.scansAt, plan.scanCount);
  if (!SameMembers(model, plan.head, fields) || !HoldTheirMembers(cells) ||
      HeldIn(model, moved, scans, plan.ring, plan.low, plan.size, plan.consecutive) != static_cast<int>(cells.size())) {
    return false;
  }
  memory.walked.assign(fields.begin(), fields.end());
  return true;
}

// Whether a listed ring, taken off and put back at start, writes exactly the
// cells it holds now, each with the member it holds: every cell its
// placement covers holds one of its members now (or, past the head, a
// session of another ring that keeps the cell), the last member written
// there is the one there now, and it holds no other cell that its removal
// would free. The other rings met on its cells are noted: when one of them
// moves too, the putting back cannot be read from the cells. An exact answer
// that met no other ring is noted in `read` (the entry of the answer) with
// what it was read from (see ListedRing), the members' fields in
// memory.walked, and how it was read in the entry's plan; while the plan
// holds (see HoldsAgain), the answer is read again from it.
QuickLookAheadMemory::KeptRing PutBackAlone(const Model& model, EvaluationCache& cache, const MovedRings& moved,
                                            int ringSession, int id, int start, QuickLookAheadMemory& memory,
                                            QuickLookAheadMemory::ListedRing& read) {
  QuickLookAheadMemory::KeptRing kept;
  kept.version = model.OccupancyVersion;
  const int head = cache.RingHead(model, ringSession);
  kept.ring = id;
  kept.head = head;
  kept.start = start;
  kept.exact = false;
  QuickLookAheadMemory::PutBackPlan& plan = PlanOf(memory, read);
  if (plan.ring == id && plan.head == head && plan.start == start && HoldsAgain(model, moved, memory, read, plan)) {
    kept.exact = true;
    kept.anyHead = !plan.rewritten;
    read.lasting = true;
    read.others = OtherChanges(model);
    return kept;
  }
  plan.ring = -1;
  RingCells listed;
  if (start < 0 || !listed.Load(model, ringSession, id)) return kept;
  const int unit = SessionUnit(model);
  bool standing = true;
  std::vector<MemberFields>& walked = memory.walked;
  walked.clear();
  ForEachRingMember(model, head, [&](int i) {
    const Session& s = *model.SessionAt(i);
    standing = IsFiller(s) || s.startSlot == (s.offset + s.part) * unit + start;
    walked.push_back(FieldsOf(i, s));
    return standing;
  });
  if (!standing) return kept;
  WrittenCells written;
  bool foreign = false;  // a cell it covers holds another ring's session
  const bool covered = ForEachPlacedCell(model, head, start, [&](int member, const std::int32_t* occupancy, int cell) {
    const std::int32_t v = occupancy[cell];
    if (v < 0) return false;  // the putting back would fill a cell free now
    const int other = moved.IdOf(v);
    if (other == id) return written.Write(occupancy, cell, member);
    foreign = true;
    if (member == head) return false;  // the head would be refused
    if (other < 0) return true;        // a ring the search never moves
    for (std::size_t k = 0; k < kept.otherCount; ++k) {
      if (kept.others[k] == other) return true;
    }
    if (kept.otherCount >= kept.others.size()) return false;
    kept.others[kept.otherCount++] = other;
    return true;
  });
  if (!covered || !HoldTheirMembers(written.Cells())) return kept;
  kept.exact = listed.Held(model, moved) == static_cast<int>(written.Count());
  kept.anyHead = kept.exact && !foreign && !written.Rewritten();
  if (kept.exact && !foreign) {
    read.lasting = true;
    read.others = OtherChanges(model);
    KeepIn(memory.planCells, plan.cellsAt, plan.cellRoom, plan.cellCount, written.Cells());
    KeepIn(memory.planScans, plan.scansAt, plan.scanRoom, plan.scanCount, listed.scanned.List());
    plan.ring = id;
    plan.head = head;
    plan.start = start;
    plan.low = listed.low;
    plan.size = listed.size;
    plan.consecutive = listed.consecutive;
    plan.rewritten = written.Rewritten();
  }
  return kept;
}

// Keeps the members' fields of a lasting answer with its entry.
void KeepMembers(QuickLookAheadMemory& memory, QuickLookAheadMemory::ListedRing& entry,
                 const std::vector<MemberFields>& walked) {
  if (walked.size() > entry.room) {
    entry.membersAt = static_cast<std::uint32_t>(memory.listedMembers.size());
    entry.room = static_cast<std::uint32_t>(walked.size());
    memory.listedMembers.resize(memory.listedMembers.size() + walked.size());
  }
  std::copy(walked.begin(), walked.end(), memory.listedMembers.begin() + entry.membersAt);
  entry.memberCount = static_cast<std::uint32_t>(walked.size());
}

// Whether the answer kept for a listed ring still holds (see ListedRing).
bool StillHolds(const Model& model, const QuickLookAheadMemory& memory,
                const QuickLookAheadMemory::ListedRing& kept) {
  if (!kept.lasting || kept.others != OtherChanges(model)) return false;
  if (UntouchedSince(memory, kept.answer.ring, kept.answer.version)) return true;
  // A stamp holds the low half of a version: within half its range of the
  // answer's version, a later stamp is told from an earlier one, while a much
  // older one may only look later (and the answer is read again).
  if (model.OccupancyVersion - kept.answer.version >= (std::uint64_t{1} << 31)) return false;
  const auto read = static_cast<std::uint32_t>(kept.answer.version);
  return SameMembers(model, kept.answer.head, MembersOf(memory, kept), [read](const Session& s) {
    return s.cellStamp - read - 1 >= (std::uint32_t{1} << 31);  // no later stamp
  });
}

// Whether one of the rings met on a ring's cells is among the rings.
bool MeetsAny(const QuickLookAheadMemory::KeptRing& kept, std::span<const std::int32_t> rings) {
  for (std::size_t k = 0; k < kept.otherCount; ++k) {
    if (std::find(rings.begin(), rings.end(), kept.others[k]) != rings.end()) return true;
  }
  return false;
}

// What the cells say of the listed ring alone: shared with the threads on
// the same timetable where the answer holds for them too (see SharedPutBacks).
// An answer read here is noted in `read` with what it was read from.
QuickLookAheadMemory::KeptRing PutBackOf(const Model& model, EvaluationCache& cache, const MovedRings& moved,
                                         int ringSession, int id, int head, int start, QuickLookAheadMemory& memory,
                                         QuickLookAheadMemory::ListedRing& read) {
  const auto alone = [&] {
    QuickLookAheadMemory::KeptRing kept = PutBackAlone(model, cache, moved, ringSession, id, start, memory, read);
    if (read.lasting) KeepMembers(memory, read, memory.walked);
    return kept;
  };
  SharedPutBacks* shared = memory.shared;
  const std::span<const std::int32_t> apart = memory.apart;
  if (shared == nullptr || std::find(apart.begin(), apart.end(), id) != apart.end()) return alone();
  // The shared answers this thread met are kept at hand too (under the
  // shared stamp): the shared table stands on lines that other cores write.
  QuickLookAheadMemory::KeptRing& seen = memory.sharedSeen[SharedPutBacks::Key(id, start) % memory.sharedSeen.size()];
  const std::uint64_t stamp = shared->Stamp();
  bool known = seen.version == stamp && seen.ring == id && seen.head == head && seen.start == start;
  if (!known && shared->Find(id, head, start, seen)) {
    seen.version = stamp;
    known = true;
  }
  if (known && !MeetsAny(seen, apart)) {
    QuickLookAheadMemory::KeptRing kept = seen;
    kept.version = model.OccupancyVersion;
    return kept;
  }
  QuickLookAheadMemory::KeptRing kept = alone();
  if (!known && kept.exact && !MeetsAny(kept, apart)) {
    shared->Keep(kept);
    seen = kept;
    seen.version = stamp;
  }
  return kept;
}

// The place of the answer for the ring put back from head. Where members tie
// as the ring's head, the search lists it by any of them: a ring has two
// places, the first for an answer that holds whatever the head.
QuickLookAheadMemory::ListedRing& ListedEntry(QuickLookAheadMemory& memory, int id, int head) {
  const auto at = static_cast<std::size_t>(id);
  if (memory.listedAt.size() <= at) memory.listedAt.resize(at + 1, 0);
  if (memory.listedAt[at] == 0) {
    memory.listedAt[at] = static_cast<std::int32_t>(memory.listedRings.size() + 1);
    memory.listedRings.resize(memory.listedRings.size() + 2);
  }
  const auto first = static_cast<std::size_t>(memory.listedAt[at] - 1);
  QuickLookAheadMemory::ListedRing& one = memory.listedRings[first];
  if (one.answer.ring < 0 || one.answer.head == head || one.answer.anyHead) return one;
  return memory.listedRings[first + 1];
}

// Whether the listed ring is put back exactly with the given rings moved;
// what the cells say of the ring alone is kept while it holds.
bool PutBackExactly(const Model& model, EvaluationCache& cache, const MovedRings& moved, int ringSession, int id,
                    int head, int start, QuickLookAheadMemory& memory) {
  if (id < 0) return false;
  QuickLookAheadMemory::ListedRing& entry = ListedEntry(memory, id, head);
  QuickLookAheadMemory::KeptRing& kept = entry.answer;
  const bool same = kept.ring == id && (kept.head == head || kept.anyHead) && kept.start == start;
  if (same && kept.version != model.OccupancyVersion && StillHolds(model, memory, entry)) {
    kept.version = model.OccupancyVersion;
  }
  if (!same || kept.version != model.OccupancyVersion) {
    entry.lasting = false;
    kept = PutBackOf(model, cache, moved, ringSession, id, head, start, memory, entry);
  }
  if (!kept.exact) return false;
  for (std::size_t k = 0; k < kept.otherCount; ++k) {
    if (moved.Moved(kept.others[k])) return false;
  }
  if (entry.lasting && kept.otherCount == 0) {
    if (memory.rings.size() <= static_cast<std::size_t>(id)) memory.rings.resize(static_cast<std::size_t>(id) + 1);
    QuickLookAheadMemory::RingFacts& facts = memory.rings[static_cast<std::size_t>(id)];
    // The log was read at this version (see QuickLookAheadAt): its number
    // of other changes is the model's.
    facts.session = memory.loggedOthers == OtherChanges(model) ? ringSession : -1;
    facts.version = model.OccupancyVersion;
    facts.head = head;
    facts.start = start;
    facts.others = memory.othersNumber;
  }
  return true;
}

}  // namespace

void ReadNewStamps(const Model& model, std::span<const std::int32_t> ringOf, QuickLookAheadMemory& memory) {
  const std::uint64_t version = model.OccupancyVersion;
  const std::uint64_t others = OtherChanges(model);
  if (memory.rings.size() < ringOf.size()) memory.rings.resize(ringOf.size());
  if (others != memory.loggedOthers && ++memory.othersNumber == 0) {
    // Numbered round: no answer may be taken for one of the new numbers.
    for (QuickLookAheadMemory::RingFacts& facts : memory.rings) facts.session = -1;
    memory.othersNumber = 1;
  }
  if (others != memory.loggedOthers || version < memory.loggedTo ||
      version - memory.loggedTo > Model::StampLogSize) {
    memory.touchFloor = version;
  } else {
    // Every raise since was a placement function's, each logged at its version.
    for (std::uint64_t v = memory.loggedTo + 1; v <= version; ++v) {
      const std::int32_t session = model.StampLog[v % Model::StampLogSize];
      const auto at = static_cast<std::size_t>(session);
      const std::int32_t id = session >= 0 && at < ringOf.size() ? ringOf[at] : -1;
      if (id >= 0) {
        memory.rings[static_cast<std::size_t>(id)].touchedAt = v;
      } else {
        memory.touchFloor = version;
      }
    }
  }
  memory.loggedTo = version;
  memory.loggedOthers = others;
}

bool SharedPutBacks::Find(std::int32_t ring, std::int32_t head, std::int32_t start,
                          QuickLookAheadMemory::KeptRing& answer) const {
  const std::size_t home = Key(ring, start);
  for (std::size_t p = 0; p < Probes; ++p) {
    const Entry& e = entries_[(home + p) % entries_.size()];
    const std::uint64_t state = e.state.load(std::memory_order_acquire);
    if (state >> 1 != stamp_) return false;  // no answer was kept past it
    if ((state & 1) != 0 && e.answer.ring == ring && e.answer.head == head && e.answer.start == start) {
      answer = e.answer;
      return true;
    }
  }
  return false;
}

void SharedPutBacks::Keep(const QuickLookAheadMemory::KeptRing& answer) {
  const std::size_t home = Key(answer.ring, answer.start);
  for (std::size_t p = 0; p < Probes; ++p) {
    Entry& e = entries_[(home + p) % entries_.size()];
    std::uint64_t state = e.state.load(std::memory_order_acquire);
    if (state >> 1 == stamp_) {
      if ((state & 1) != 0 && e.answer.ring == answer.ring && e.answer.head == answer.head &&
          e.answer.start == answer.start) {
        return;
      }
      continue;
    }
    if (!e.state.compare_exchange_strong(state, stamp_ * 2, std::memory_order_acq_rel)) continue;
    e.answer = answer;
    e.state.store(stamp_ * 2 + 1, std::memory_order_release);
    return;
  }
}

QuickLookAhead QuickLookAheadAt(const Model& model, EvaluationCache& cache, const ForecastRules& rules,
                                const RingShape& shape, std::span<const std::int32_t> candidates,
                                const Displacement& move, QuickLookAheadMemory& memory) {
  if (!rules.freeOnly || move.count < 1 || move.count > ConflictCapacity) return QuickLookAhead::CannotTell;
  if (memory.epoch != cache.Epoch()) {
    memory.placed.head = -1;
    memory.walk = {};
    memory.listedAt.clear();
    memory.listedRings.clear();
    memory.listedMembers.clear();
    for (QuickLookAheadMemory::RingFacts& facts : memory.rings) facts.session = -1;
    memory.firstCells.Clear();
    memory.loggedTo = 0;
    memory.loggedOthers = ~std::uint64_t{0};
    memory.epoch = cache.Epoch();
  }
  const std::span<const std::int32_t> ringOf = cache.RingIndex(model);
  ReadStampLog(model, ringOf, memory);
  MovedRings moved(ringOf, memory);
  // The moved rings' ids, the placed ring's last: the caller's, or read here.
  std::array<std::int32_t, ConflictCapacity + 1> ownIds;  // the first count + 1 written before read
  if (move.ids == nullptr) {
    for (int c = 0; c < move.count; ++c) {
      ownIds[static_cast<std::size_t>(c)] = cache.RingOf(model, move.conflicts[static_cast<std::size_t>(c)]);
    }
    ownIds[static_cast<std::size_t>(move.count)] = cache.RingOf(model, move.ring);
  }
  const std::int32_t* const movedIds = move.ids != nullptr ? move.ids->data() : ownIds.data();
  if (!moved.AddAll(movedIds, move.count)) return QuickLookAhead::CannotTell;
  if (memory.shared != nullptr) {
    // Whether the rings go back exactly may be read from the shared answers
    // at the end: their lines, which other cores write, are asked for now.
    for (int c = 0; c < move.count; ++c) memory.shared->Prefetch(movedIds[c], move.starts[static_cast<std::size_t>(c)]);
  }
  // The ring to be placed is that of the call before in nearly every call.
  QuickLookAheadMemory::Walk& walk = memory.walk;
  if (walk.ring != move.ring || walk.version != model.OccupancyVersion || walk.epoch != cache.Epoch()) {
    walk.ring = move.ring;
    walk.version = model.OccupancyVersion;
    walk.epoch = cache.Epoch();
    walk.id = cache.RingOf(model, move.ring);
    walk.head = cache.RingHead(model, move.ring);
    walk.placedAsRead = false;
  }
  const int ringId = walk.id;
  const int head = walk.head;
  const int weekCells = model.SlotCount();
  if (model.SlotsPerDay() <= 0 || move.startSlot < 0 || move.startSlot >= weekCells) {
    return QuickLookAhead::CannotTell;
  }
  // ReadPlaced would find the members as read without a look.
  if (!walk.placedAsRead) {
    if (!ReadPlaced(model, cache, head, ringId, memory.placed)) return QuickLookAhead::CannotTell;
    walk.placedAsRead = memory.placed.withoutEffects;
  }
  // Made for the first slot forecast: most calls settle every slot by its
  // first cell or its witness. Made in room of its own rather than in an
  // empty std::optional, which the compiler clears whole (some two hundred
  // bytes) at every call; nothing is left to destroy.
  static_assert(std::is_trivially_destructible_v<DisplacedCells>);
  alignas(DisplacedCells) unsigned char viewRoom[sizeof(DisplacedCells)];
  DisplacedCells* view = nullptr;
  // Most slots are taken at the first cell the forecast reads: the first
  // cell of the first member, held by a session that stays. That cell alone
  // is read first; the forecast reads the rest of a slot only where it is free.
  const std::int32_t* firstCells = nullptr;
  int firstShift = 0;
  int firstSpan = 0;
  if (!shape.Members().empty()) {
    const RingShape::Member& first = shape.Members().front();
    for (const std::int32_t* cells : first.cells) {
      if (firstCells == nullptr) firstCells = cells;
    }
    firstShift = first.shift;
    firstSpan = first.span;
  }
  // The slots whose first cell may be free once the rings are moved, in
  // ascending order as the child search's set lists them.
  const std::span<const std::int32_t> slots =
      memory.firstCells.Open({model.OccupancyVersion, cache.RingIndexVersion(), ringOf},
                             {firstCells, firstShift, firstSpan, weekCells}, candidates,
                             {movedIds, static_cast<std::size_t>(move.count) + 1}, memory.open,
                             memory.firstSource);
  // A slot whose witness a session that stays still holds is taken: the
  // forecast would stop there or sooner.
  // What the loop reads at every slot is taken once: the forecasts' calls
  // and writes would have the compiler read it again through the memory.
  QuickLookAheadMemory::SlotWitness* const witnesses = memory.firstWitnesses;
  const std::uint64_t* const openWords = memory.open.data();
  const std::size_t openCount = memory.open.size();
  const std::int32_t firstStart = move.starts[0];
  const auto weekSlots = static_cast<std::uint32_t>(weekCells);  // positive: checked above
  for (std::size_t w = 0; w < openCount; ++w) {
    for (std::uint64_t bits = openWords[w]; bits != 0; bits &= bits - 1) {
      const std::int32_t slot = slots[w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))];
      if (slot == firstStart) continue;
      const bool inWeek = static_cast<std::uint32_t>(slot) < weekSlots;  // a negative slot lies past the week
      if (witnesses != nullptr && inWeek) {
        const QuickLookAheadMemory::SlotWitness& witness = witnesses[slot];
        if (witness.cell != nullptr) {
          const std::int32_t v = *witness.cell;
          if (v >= 0 && (witness.session < 0 || v == witness.session) && !moved.Moved(v)) continue;
        }
      }
      // Only a free slot is of use at the bottom depth.
      if (view == nullptr) {
        view = ::new (static_cast<void*>(viewRoom)) DisplacedCells(model, cache, moved, memory.placed, move.startSlot);
      }
      view->ClearStayed();
      if (ForecastThrough(model, rules, shape, slot, *view) == SlotForecast::Unknown) {
        memory.firstOpen = slot;
        return QuickLookAhead::MayBeFree;
      }
      if (witnesses != nullptr && inWeek) witnesses[slot] = view->Stayed();
    }
  }
  // The evaluation of the ring at the slot listed the ring of every session
  // in its head's cells where its list is not full: with the listed rings
  // off, those cells are free.
  const bool headListed = memory.placed.headEvaluated && move.count < ConflictCapacity;
  if (!StandsNowhere(model, moved, memory.placed) ||
      (!headListed && !HeadPlaces(model, moved, memory.placed, move.startSlot))) {
    return QuickLookAhead::CannotTell;
  }
  // Only the listed rings not known to go back exactly are read.
  const std::uint32_t listed = move.count >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << move.count) - 1;
  for (std::uint32_t unknown = listed & ~move.putBacksKnown; unknown != 0; unknown &= unknown - 1) {
    const int c = __builtin_ctz(unknown);
    const int listedRing = move.conflicts[static_cast<std::size_t>(c)];
    if (!PutBackExactly(model, cache, moved, listedRing, movedIds[static_cast<std::size_t>(c)],
                        move.heads[static_cast<std::size_t>(c)], move.starts[static_cast<std::size_t>(c)], memory)) {
      return QuickLookAhead::CannotTell;
    }
  }
  return QuickLookAhead::Fails;
}

}  // namespace vestrado
