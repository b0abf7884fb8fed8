#pragma once
// The look ahead at the first displaced ring without copying the timetable.
// The timetable as the displacement would leave it is read from the
// timetable as it stands: a cell keeps a session that the displacement does
// not move, takes the member that the ring's placement writes there, or is
// free. Whether undoing the displacement gives every cell back exactly is
// read from the cells of the moved rings alone. Where that cannot be read,
// the look ahead that plays the displacement on copies has to tell.

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/generation/SearchTypes.h"
#include "core/generation/EvaluationCache.h"
#include "core/generation/speed/FirstCellSlots.h"
#include "core/generation/speed/KeptMembers.h"
#include "core/generation/speed/SlotForecast.h"
#include "core/model/Model.h"

namespace vestrado {

class SharedPutBacks;

// What the quick look ahead keeps between the calls of one displacement
// search: what the cells said of a ring while they stood as they stand (the
// slots of a ring displace the same rings again and again over one
// timetable). Within one search a placed ring changes only as its cells do,
// so the occupancies' version tells when that answer no longer holds.
// Occupancies are kept by their cells' addresses, and rings by their ids in
// the run's cache: all of it holds only while that cache's epoch does (a
// worker's model is copied anew, with new occupancies, only with a new epoch).
struct QuickLookAheadMemory {
  std::uint64_t epoch = 0;
  // Small enough that a listed ring's answer, with what it was read from,
  // stands on one cache line (see ListedRing).
  struct KeptRing {
    std::uint64_t version = 0;  // 0: nothing kept
    std::int32_t ring = -1;
    // The member the putting back walks from: where members tie as the
    // ring's head, the walk, and so who is written last into a cell two
    // members share, depends on which member the search listed.
    std::int32_t head = -1;
    std::int32_t start = -1;
    // The other rings met on its cells: it is put back exactly only while
    // none of them moves too.
    std::array<std::int32_t, 4> others{};
    std::uint8_t otherCount = 0;
    bool exact = false;
    // An exact answer that holds whichever member the ring is listed by: no
    // cell its putting back covers holds another ring's session or is
    // written by two of its members, so neither the member written last nor
    // the member that is refused first depends on the walk.
    bool anyHead = false;
  };
  // The ring to be placed, walked from its head: what its members name (its
  // evaluation may choose another room or teacher from one slot to the
  // next), the cells a placement of it writes, and whether it stands nowhere
  // while the occupancies stay as they are. Its slots are looked ahead at
  // one after the other: all of it is read again only when a member names
  // or stands otherwise.
  struct PlacedRing {
    std::int32_t head = -1;  // -1: nothing read
    std::int32_t ring = -1;
    std::vector<MemberFields> members;
    // The cells a placement at start writes: member writes the cells from
    // start + shift on, length of them, within the day of start.
    struct Write {
      std::int32_t member;
      std::int32_t shift;
      std::int32_t length;
    };
    // An occupancy written, with its writes (writes[begin] on, in the order
    // of the walk: the last one that covers a cell is the one left there).
    struct Written {
      const std::int32_t* cells = nullptr;
      std::uint32_t begin = 0;
      std::uint32_t count = 0;
    };
    std::vector<Write> writes;
    std::vector<Written> written;  // by a hash of the cells, a power of two long, at most half full
    std::vector<std::pair<const std::int32_t*, Write>> walked;  // the writes as the walk meets them
    std::int32_t lowShift = 0;     // the writes' cells lie from start + lowShift
    std::int32_t highEnd = 0;      // to before start + highEnd
    std::uint64_t standsRead = 0;  // the version whose occupancies told standsNowhere (0: none)
    // The version under which the members were last found as they were read,
    // and whether the ring's evaluation leaves its members as they are: the
    // slots of one walk over one timetable then find them so without a look.
    std::uint64_t sameUnder = 0;
    bool withoutEffects = false;
    bool standsNowhere = false;
    // The head's cells: its occupancies (null where none; all of them for a
    // filler), and where and how long it writes from the ring's start.
    std::array<const std::int32_t*, 3> headCells{};
    std::int32_t headShift = 0;
    std::int32_t headLength = 0;
    // Whether the ring's evaluation at a slot reads every cell of the head
    // that HeadPlaces reads, in the same occupancies: the ring is without
    // effects and the head's span covers its length (a filler head has no
    // cells). A full evaluation then lists the ring of every session in them.
    bool headEvaluated = false;
  };
  // A listed ring's answer with what it was read from: its members and the
  // cells they hold, all of them its own. Only the ring's own placement
  // functions, which stamp its members, or changes the model counts as
  // other than placements write or free a session's cells (a placement
  // writes only free cells or its own ring's, a removal frees only its
  // own ring's). So the answer holds while no other change was made, no
  // member has a later stamp and the members name and stand as they did.
  // Only an exact answer that met no other ring's session is kept so.
  // Its members stand in listedMembers from membersAt on, in room places
  // kept for it (a ring keeps its members; one read with more takes new ones).
  struct alignas(64) ListedRing {
    KeptRing answer;
    std::uint64_t others = 0;  // the model's changes other than placements when read
    std::uint32_t membersAt = 0;
    std::uint32_t room = 0;
    std::uint32_t memberCount = 0;
    bool lasting = false;
  };
  static_assert(sizeof(ListedRing) == 64);
  PlacedRing placed;  // the ring to be placed: whether it stands nowhere
  // The ring to be placed as the last call met it. The calls of one walk of
  // a ring over one timetable (nearly every call follows one of the same
  // walk) take its id and head, and whether its members stand as `placed`
  // read them, from here at one compare instead of asking the cache and the
  // members again. Forgotten with the epoch.
  struct Walk {
    std::uint64_t version = 0;  // the occupancy version it was met under
    std::uint64_t epoch = 0;    // the cache's epoch then
    std::int32_t ring = -1;     // the session the search walks (-1: none)
    std::int32_t id = -1;
    std::int32_t head = -1;
    // Whether placed holds the ring, read or found as read under version,
    // and its evaluation is without effects: its members then stay as read
    // for every slot of the walk.
    bool placedAsRead = false;
  };
  Walk walk;
  // The listed rings' answers met in this search: listedAt[ring id] is one
  // past the place of its two answers in listedRings (0: none yet).
  std::vector<std::int32_t> listedAt;
  std::vector<ListedRing> listedRings;
  std::vector<MemberFields> listedMembers;
  std::vector<MemberFields> walked;  // the members of the answer being read
  // After a call that found a slot of the first ring that may be free: that
  // slot (every candidate below it stays taken).
  std::int32_t firstOpen = -1;
  // The first rings' candidates by what holds their first cells, and the
  // slots of the call under way left to forecast (a bit a candidate).
  FirstCellSlots firstCells;
  std::vector<std::uint64_t> open;
  // Whose candidates the call under way reads (set by the caller).
  FirstCellSlots::Source firstSource;
  // Why a slot of a first ring was last found taken, where that holds while
  // a session which the displacement does not move stands in one cell: any
  // session (session -1) in a cell that the forecast at that slot reads, or
  // that session in a cell of the group's day where it counts against a
  // member under the same-subject rule. Most slots left to forecast are free
  // in their first cell and taken in another, or by a lesson of the same
  // subject that day, by the same session displacement after displacement.
  struct SlotWitness {
    const std::int32_t* cell = nullptr;  // null: none
    std::int32_t session = -1;
  };
  // The first ring's witnesses for the call under way, one a slot of the
  // week (null: none kept). The caller keeps them with the first ring's
  // shape and forgets them with it, so that a witness always names what the
  // forecast at its slot reads; while it holds, the slot stays taken and the
  // forecast need not be walked.
  SlotWitness* firstWitnesses = nullptr;
  // What the model's log of stamped sessions told (see ReadStampLog): by
  // ring id (in rings, see RingFacts), the last version at which one of its
  // members was placed or taken off, read up to loggedTo under loggedOthers
  // other changes. What was read before touchFloor is read again whatever
  // the log says. The count of other changes the log was read under has a
  // number of its own, othersNumber, new at every change of that count.
  std::uint64_t loggedTo = 0;
  std::uint64_t loggedOthers = ~std::uint64_t{0};
  std::uint64_t touchFloor = 0;
  std::uint32_t othersNumber = 0;
  // The rings the call under way moves, marked with its stamp by ring id.
  std::vector<std::uint32_t> movedMarks;
  std::uint32_t movedStamp = 0;
  // Set by a thread whose model is the timetable of SharedPutBacks with the
  // rings of `apart` moved (ring ids; none of them unindexed): the answers
  // it shares with the other threads on that timetable.
  SharedPutBacks* shared = nullptr;
  std::span<const std::int32_t> apart;
  // The answers met in it, under its stamp (a thread shares with one table).
  std::array<KeptRing, 256> sharedSeen{};
  // By ring id, what the log told of it (touchedAt, see loggedTo) and,
  // where it was found to go back exactly with no other ring's session on
  // its cells (a lasting answer, see ListedRing), the member it was listed
  // by and the head and start the look ahead read for it then, under
  // `version` with the count of other changes numbered `others` (see
  // othersNumber). That answer holds while none of its members is placed or
  // taken off and no other change is made, so a look ahead knows it at one
  // look (see KnownPutBack), and reads whether its members were touched on
  // the same line. The answers are forgotten with the epoch.
  struct alignas(32) RingFacts {
    std::uint64_t touchedAt = 0;
    std::uint64_t version = 0;  // 0: no answer
    std::int32_t session = -1;
    std::int32_t head = -1;
    std::int32_t start = -1;
    std::uint32_t others = 0;
  };
  static_assert(sizeof(RingFacts) == 32);
  std::vector<RingFacts> rings;
  // How a listed ring's last lasting answer was read, by the place of that
  // answer in listedRings: the cells its putting back writes, each with the
  // member written there last, and the occupancies its removal scans. A
  // ring read again after a child search moved it (its members stamped
  // anew) nearly always stands and names as it did: while its members'
  // fields are those kept with the answer, the answer is read again from
  // these cells alone. Kept in the pools below (room places kept for each,
  // as for listedMembers); forgotten with the epoch.
  // Without initializers: the look ahead lists up to some thousand of them
  // at every reading, written before read.
  struct PutBackCell {
    const std::int32_t* occupancy;
    std::int32_t cell;
    std::int32_t member;
  };
  struct PutBackPlan {
    std::int32_t ring = -1;  // -1: none
    std::int32_t head = -1;
    std::int32_t start = -1;
    std::int32_t low = 0;  // the ring's sessions' bounds, as RingCells reads them
    std::int32_t size = 0;
    bool consecutive = false;
    bool rewritten = false;  // a cell written by two members
    std::uint32_t cellsAt = 0;
    std::uint32_t cellRoom = 0;
    std::uint32_t cellCount = 0;
    std::uint32_t scansAt = 0;
    std::uint32_t scanRoom = 0;
    std::uint32_t scanCount = 0;
  };
  std::uint64_t plansEpoch = 0;
  std::vector<PutBackPlan> plans;
  std::vector<PutBackCell> planCells;
  std::vector<const std::int32_t*> planScans;
};

// Whether listed rings go back exactly, shared by the threads whose models
// are one timetable with a few rings moved each. A ring that goes back
// exactly, with every ring met on its cells outside a model's moved rings,
// does so in the timetable itself: moving other rings frees only their own
// cells and writes only free cells or their own, never a cell the answer
// read. So the answer holds in every such model whose moved rings are none
// of these either. Only those answers are kept.
class SharedPutBacks {
 public:
  // Another timetable: no answer kept so far holds. Only while no thread reads.
  void Renew() { stamp_ += 1; }
  std::uint64_t Stamp() const { return stamp_; }
  // The answer kept for the ring put back from head at start: false when none is.
  bool Find(std::int32_t ring, std::int32_t head, std::int32_t start, QuickLookAheadMemory::KeptRing& answer) const;
  // Keeps an answer (an exact one); nothing when its place is taken.
  void Keep(const QuickLookAheadMemory::KeptRing& answer);
  // Asks for the line where the answer for the ring at start is first looked for.
  void Prefetch(std::int32_t ring, std::int32_t start) const {
    __builtin_prefetch(&entries_[Key(ring, start) % entries_.size()]);
  }
  // Spreads the rings and their starts over a table's places (ring ids are
  // their lowest sessions, near one another).
  static std::uint32_t Key(std::int32_t ring, std::int32_t start) {
    return (static_cast<std::uint32_t>(ring) * 2654435761u ^ static_cast<std::uint32_t>(start) * 40503u) >> 16;
  }

 private:
  // State: the stamp times two while a thread writes the answer, plus one
  // once it is written; an entry is written once per stamp.
  struct alignas(64) Entry {
    std::atomic<std::uint64_t> state{0};
    QuickLookAheadMemory::KeptRing answer;
  };
  static constexpr std::size_t Probes = 4;
  std::array<Entry, 1024> entries_{};
  std::uint64_t stamp_ = 1;
};

// Reads the model's log of the sessions the placement functions stamped up
// to the occupancy version as it stands (ringOf: the run's ring index), so
// that UntouchedSince can tell which rings changed. Where the log does not
// reach back far enough, or the occupancies changed otherwise, nothing read
// before counts as untouched.
// The log is asked at every look ahead and mostly has nothing new: that is
// told inline, the rest read out of line.
void ReadNewStamps(const Model& model, std::span<const std::int32_t> ringOf, QuickLookAheadMemory& memory);
inline void ReadStampLog(const Model& model, std::span<const std::int32_t> ringOf, QuickLookAheadMemory& memory) {
  if (memory.loggedTo != model.OccupancyVersion) ReadNewStamps(model, ringOf, memory);
}

// Whether no member of the ring (its id) was placed or taken off since the
// occupancy version `read`, as far as the log was read. A placed ring's
// members name and stand as they did while none of them was: what changes
// them otherwise goes with their placement or removal.
inline bool UntouchedSince(const QuickLookAheadMemory& memory, int id, std::uint64_t read) {
  const auto at = static_cast<std::size_t>(id);
  return read >= memory.touchFloor && read <= memory.loggedTo && id >= 0 && at < memory.rings.size() &&
         memory.rings[at].touchedAt <= read;
}

// What is kept of the listed rings found to go back exactly, asked for the
// rings of one look ahead: what every answer needs of the model (the log
// read up to its version under its count of other changes, the memory of
// the cache's epoch: current) is told once, then each ring at one look.
class KnownPutBacks {
 public:
  KnownPutBacks(const Model& model, const QuickLookAheadMemory& memory, bool current)
      : facts_(memory.rings.data()),
        count_(current && memory.loggedOthers == model.OccupancyVersion - model.OccupancyPlacements &&
                       memory.touchFloor <= memory.loggedTo
                   ? memory.rings.size()
                   : 0),
        number_(memory.othersNumber),
        floor_(memory.touchFloor),
        span_(memory.loggedTo - memory.touchFloor) {}
  // What is kept of the ring (id) listed by session, when it still holds
  // (read within the log, none of its members touched since); null otherwise.
  // The number told by othersNumber holds for the model's count of other
  // changes where the log was read under that count.
  const QuickLookAheadMemory::RingFacts* Of(int id, int session) const {
    const auto at = static_cast<std::size_t>(id);  // a negative id lies past the count
    if (at >= count_) return nullptr;
    const QuickLookAheadMemory::RingFacts& facts = facts_[at];
    // The version lies from the floor to the log's end (UntouchedSince).
    const bool holds = facts.session == session && facts.others == number_ && facts.version - floor_ <= span_ &&
                       facts.touchedAt <= facts.version;
    return holds ? &facts : nullptr;
  }

 private:
  const QuickLookAheadMemory::RingFacts* facts_;
  std::size_t count_;
  std::uint32_t number_;
  std::uint64_t floor_;
  std::uint64_t span_;
};

// The displacement as the search would make it: the ring about to start at
// startSlot and the rings its evaluation listed (count of them, standing at
// starts, with the heads the run's cache gives them), the first of which the
// child search at the bottom depth places first; shape: that first ring's
// members over the timetable as it stands. The evaluation is a full one
// (every member read, not stopped at the first ring in the way): every ring
// holding a cell of the ring at startSlot is listed, unless the list is full.
struct Displacement {
  int ring = -1;
  int startSlot = -1;
  const ConflictList& conflicts;
  int count = 0;
  const std::array<int, ConflictCapacity>& starts;
  const std::array<int, ConflictCapacity>& heads;
  // Bit c: the listed ring c is known to go back exactly (KnownPutBack).
  std::uint32_t putBacksKnown = 0;
  // The listed rings' ids in the run's ring index, and the placed ring's
  // after them (-1 where not indexed), where the caller has them.
  const std::array<int, ConflictCapacity + 1>* ids = nullptr;
};

enum class QuickLookAhead {
  Fails,        // every candidate slot of the first ring stays taken, and the undoing is exact
  MayBeFree,    // a candidate slot of the first ring may be free: the child search has to run
  CannotTell,   // the undoing cannot be read from the cells; the full look ahead has to tell
};

// What the timetable as it stands tells of the displacement: the child
// search is certain to fail at its first ring (every candidate slot of it
// but the one it stood at stays taken) and undoing the displacement is
// certain to leave the timetable exactly as it is; or a slot may be free.
QuickLookAhead QuickLookAheadAt(const Model& model, EvaluationCache& cache, const ForecastRules& rules,
                                const RingShape& shape, std::span<const std::int32_t> candidates,
                                const Displacement& move, QuickLookAheadMemory& memory);

}  // namespace vestrado
