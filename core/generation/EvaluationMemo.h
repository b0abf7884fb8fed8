#pragma once
// The answers of slot evaluations kept per ring and start slot, with the
// names of the days they read (DayContents). Above the bottom depth the
// search walks the slots of a displaced ring again and again, each time over
// a timetable that differs from the last one in a few days only: an answer
// whose days show the same names again is the evaluation's answer.
//
// It keeps only what depends on nothing but those days: evaluations of a
// ring whose evaluation has no effects (no room or pool teacher to choose,
// no chosen room to clear), in the simple search, with no condition level
// besides the preference level (the others read the whole week), and with
// no distribution condition on the members' groups, teachers or rooms (they
// read the whole week too). What an evaluation reads besides the cells of
// those days is fixed for a run, but for the flags of the sessions in the
// cells; within one displacement search a session is marked as placed by it
// exactly where the search placed it, so the answers hold for one search and
// BeginSearch forgets them.
//
// The names a ring reads on one day are told by one number, its key: the
// same names on that day within one search give the same key (among the last
// few seen), and a key is never given twice. An answer keeps the key of the
// day it was found on. An answer under an older key of this search is given
// again where the cells of the two contents show that nothing it read
// changed (EvaluationMemoDays.cpp).
//
// A ring is walked from one of its members (the one its listing named), and
// the evaluation takes the members, and lists the rings, in that member's
// order: the answers are kept per member walked from.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/generation/DayContents.h"
#include "core/generation/GenerationHost.h"
#include "core/generation/GeneratorRun.h"
#include "core/generation/SearchTypes.h"
#include "core/model/Model.h"

namespace vestrado {

class EvaluatedMembers;
class EvaluationCache;

class EvaluationMemo {
  static constexpr int MaxNames = 12;
  static constexpr int KeptConflicts = 10;  // an evaluation that is of use lists at most 10 rings
  static constexpr int NamedDays = 8;       // days whose key a walk keeps
  static constexpr std::size_t KeptKeys = 4;  // keys remembered per ring and day
  static constexpr std::size_t MaxSlots = 1 << 16;  // in a week whose answers are kept
  using Names = std::array<std::uint32_t, MaxNames>;  // unused places 0
  static constexpr int ListedInline = 5;  // an answer listing more is evaluated anew
  static constexpr std::int8_t NoRefusal = INT8_MIN;
  // An answer with the rings it lists, in a quarter of a cache line: a
  // walk's evaluation, over a timetable the child searches between its slots
  // changed, reads one line of the memo for its answer, and the answers of
  // the search's many walks stay in the caches the longer the smaller they
  // are. (Nearly every answer lists up to three rings.)
  struct alignas(16) Answer {
    std::uint32_t key = 0;  // of the names it was found with; 0 none
    std::int8_t m = 0;
    std::int8_t refusal = NoRefusal;  // the LastRefusal the evaluation set
    // The first m where m is 1 to ListedInline, -1 in every other place:
    // the answer is given by copying the places, without a test each.
    std::array<std::int16_t, ListedInline> listed;
  };
  static_assert(sizeof(Answer) == 16, "an answer takes a quarter of a cache line");
  // The ring's start half-hours on one day whose answers kept under the key
  // `from` may not hold under the key `to` (a bit per half-hour).
  struct DayChange {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    std::uint64_t starts = 0;
    bool refusedOnly = false;  // the other answers hold where they refused the ring as unmovable
  };
  // The last names seen for one ring and day, with their keys. The keys and
  // the names seen last share the first cache line, the changes asked for
  // another: a walk's naming of the day reads the one, the check of an
  // answer kept under an older key the other.
  struct alignas(64) DayKeys {
    std::array<std::uint32_t, KeptKeys> key{};  // those of this search are above the memo's searchBase_
    std::array<Names, KeptKeys> names;           // most recently seen first
    struct alignas(64) Changes {
      std::array<DayChange, 2> last;  // the last two asked for
      std::uint8_t latest = 0;        // the one asked for last
    } changes;
  };
  static_assert(offsetof(DayKeys, names) + sizeof(Names) <= 64, "the keys and the latest names share a line");
 public:
  // What the walk over the slots of one ring reads: per member its shift
  // from the ring's start and the occupancies it reads (group, teacher and
  // room, and the teacher whose daily maximum it checks), the ring's kept
  // answers, and the key of each day as it was last read.
  class Ring {
   public:
    // Whether the ring's answers are kept.
    bool Kept() const { return answers_ != nullptr; }
    // The day of a slot of the week, by a multiplication (a division waits
    // tens of cycles, at every evaluation of the walk).
    int DayOf(int slot) const { return static_cast<int>(static_cast<std::uint64_t>(slot) * dayStep_ >> 32); }

   private:
    friend class EvaluationMemo;
    struct Read {
      EntityKind kind;
      int entity;
      int shift;
      const std::int32_t* cells;
    };
    struct DayKey {
      std::uint64_t version;  // the occupancies' version it was named under, plus 1; 0 none (or no key)
      std::uint32_t key;
    };
    int session_ = -1;
    int id_ = -1;  // the member it is walked from, whose block holds its answers
    int reads_ = 0;
    int reach_ = 0;  // the largest shift
    int slots_ = 0;  // of the week, where its answers are kept; else 0
    int perDay_ = 0;
    int lastStart_ = 0;  // the half-hours of a day before it are those where every member starts on that day
    std::uint64_t dayStep_ = 1;  // 2^32 over the slots of a day, rounded up: (slot * dayStep_) >> 32 is its day
    Answer* answers_ = nullptr;  // by slot; nothing when they are not kept
    DayKeys* keys_ = nullptr;    // by day, the keys its answers were kept under
    std::uint64_t blocks_ = 0;   // the memo's blocks they belong to
    // Set by Load as far as it is read (a ring is made at every node of the
    // search, most of them never kept).
    std::array<Read, 8> read_;
    std::array<DayKey, NamedDays> days_;
    // Where DayContents keeps the days of each read, under its layout
    // sitesLayout_ (0 none found yet).
    std::array<DayContents::Site, 8> sites_;
    std::uint64_t sitesLayout_ = 0;
  };

  // A new displacement search: nothing kept before holds.
  void BeginSearch();

  // Ring for `ring` under the levels of the search, withoutEffects telling
  // that its evaluation has no effects; its answers are not kept when they
  // cannot be.
  void Load(const Model& model, GeneratorRun& run, int ring, const ConditionLevels& levels, bool withoutEffects,
            Ring& out);

  // EvaluateSlot (not only for a free slot, its ring without effects) for a
  // ring that Load gave, from the answer kept for the slot when the days it
  // read show the same names, else from the evaluation, whose answer is
  // kept. Counts and polls as the evaluation does, and sets LastRefusal as it.
  // The list is the evaluation's where the count is 0 to 10, the only counts
  // whose list the search reads; past them it may be left as the caller
  // handed it over (stale entries included). members:
  // what the walk read of the ring's members for the evaluation (see
  // EvaluateSlot).
  //
  // In line: most evaluations of a walk find the slot's answer under the key
  // the walk already found for its day at this version of the occupancies,
  // and are given without a call.
  int Evaluate(Model& model, GeneratorRun& run, GenerationHost& host, Ring& ring, int slot,
               const ConditionLevels& levels, ConflictList& conflicts, EvaluatedMembers* members = nullptr) {
    if (ring.blocks_ == blocks_ && static_cast<unsigned>(slot) < static_cast<unsigned>(ring.slots_)) {
      const int day = ring.DayOf(slot);
      if (day < NamedDays) {
        const Ring::DayKey& kept = ring.days_[static_cast<std::size_t>(day)];
        const Answer& answer = ring.answers_[static_cast<std::size_t>(slot)];
        // (A day kept as named at this version has a key other than 0.)
        if (kept.version == model.OccupancyVersion + 1 && answer.key == kept.key &&
            slot - day * ring.perDay_ < ring.lastStart_) {
          return Give(run, host, answer, conflicts);
        }
      }
    }
    return EvaluateKept(model, run, host, ring, slot, levels, conflicts, members);
  }

  // The evaluations answered from what was kept, so far; of them, those
  // kept under other names of their days, found to hold still.
  std::int64_t Given() const { return given_; }
  std::int64_t GivenAgain() const { return givenAgain_; }

 private:
  // The key of the names of the days the ring reads at slot; 0 when some day
  // has none or they are more than a key tells.
  [[gnu::always_inline]] inline std::uint32_t KeyAt(const Model& model, Ring& ring, int slot);
  // Evaluate where the answer is not found in line: the day named, an answer
  // kept under an older key checked, or the evaluation made.
  [[gnu::noinline]] int EvaluateKept(Model& model, GeneratorRun& run, GenerationHost& host, Ring& ring, int slot,
                                     const ConditionLevels& levels, ConflictList& conflicts, EvaluatedMembers* members);
  // The kept answer, counted and polled as the evaluation would be.
  int Give(GeneratorRun& run, GenerationHost& host, const Answer& answer, ConflictList& conflicts) {
    ++given_;
    ++run.Counters.evaluations;
    host.SearchPoll(run);
    for (int k = 0; k < ListedInline; ++k) {
      conflicts[static_cast<std::size_t>(k)] = answer.listed[static_cast<std::size_t>(k)];
    }
    std::fill(conflicts.begin() + ListedInline, conflicts.end(), -1);
    if (answer.refusal != NoRefusal) run.LastRefusal = answer.refusal;
    return answer.m;
  }
  // Evaluate by the evaluation, its answer kept at `answer` (when given)
  // under key; out of line, so that the answers given from memory run
  // through a short function.
  [[gnu::noinline]] int EvaluateAnew(Model& model, GeneratorRun& run, GenerationHost& host, const Ring& ring, int slot,
                                     const ConditionLevels& levels, ConflictList& conflicts, EvaluatedMembers* members,
                                     Answer* answer, std::uint32_t key);
  // The key of the ring's reads at slot, oneDay telling that every member
  // starts on the slot's day.
  std::uint32_t NameDays(const Model& model, Ring& ring, int slot, bool oneDay);
  // Whether the ring holds the sites of its reads' days (found anew where
  // the tables were made anew since).
  bool SitesHold(Ring& ring) { return ring.sitesLayout_ == days_.Layout() || FindSites(ring); }
  bool FindSites(Ring& ring);
  // Whether the answer kept at slot under the key `was` of this search is
  // the evaluation's under `key` as well: no cell the members read, no
  // session that counts against them under the one-subject-a-day rule, no
  // building rule and no daily maximum gives another answer there.
  // In line in EvaluateKept, its one caller: most checks find the change
  // kept, in fewer instructions than a call's arguments take.
  [[gnu::always_inline]] inline bool StillHolds(Model& model, GeneratorRun& run, const Ring& ring, int slot,
                                                std::uint32_t was, std::uint32_t key, int refusal,
                                                EvaluatedMembers& members);
  // The ring's start half-hours on day whose answers may differ between the
  // names `was` and `now` of its reads (every bit where that cannot be told).
  // The change of the ring's day from `was` to `key`, found anew in the
  // place of the one asked for longest ago.
  [[gnu::noinline]] DayChange& NewChange(Model& model, GeneratorRun& run, const Ring& ring, int day, std::uint32_t was,
                                         std::uint32_t key, EvaluatedMembers& members);
  std::uint64_t ChangedStarts(Model& model, GeneratorRun& run, const Ring& ring, int day, const Names& was,
                              const Names& now, EvaluatedMembers& members, bool& refusedOnly);
  // The ring's block of answers, lists and keys, made on first use; false
  // when it cannot be had.
  bool BlockOf(const Model& model, EvaluationCache& cache, int member, Ring& ring);
  // Forgets every block: no ring's answers hold any more.
  void DropBlocks();

  // What changed on a day between two of its names, for the last few pairs.
  struct KeptDiff {
    std::uint32_t was = 0;
    std::uint32_t now = 0;
    std::uint64_t changed = 0;
    std::uint64_t cells = 0;
  };
  std::array<KeptDiff, 64> keptDiffs_{};
  // The first session that the same-subject rule counts against the
  // members of a row (EvaluationCache::SameSubjectRow) on the group's day
  // as it stood under a name, for the last few asked: the rings of one
  // subject of a group check their answers against the same changes of
  // the group's day.
  struct KeptFirst {
    std::uint32_t name = 0;
    std::int32_t row = -1;
    std::int32_t first = -1;
  };
  std::array<KeptFirst, 512> keptFirsts_{};
  // FirstSameSubjectIn for member on the group's day `cells`, named `name`.
  std::int32_t FirstSameSubject(const Model& model, EvaluationCache& cache, int member, std::uint32_t name,
                                const std::int32_t* cells);
  DayContents days_;
  std::uint64_t round_ = 0;         // the DayContents round the answers were named in
  std::uint64_t ringsVersion_ = 0;  // the cache's ring index version the blocks were made for
  std::uint64_t blocks_ = 1;        // raised whenever the blocks are dropped
  std::uint32_t search_ = 0;
  std::uint32_t nextKey_ = 0;
  std::uint32_t searchBase_ = 0;  // the last key given before this search
  std::int64_t given_ = 0;
  std::int64_t givenAgain_ = 0;
  std::size_t slots_ = 0;
  std::size_t weekDays_ = 0;
  std::vector<std::int32_t> blockAt_;                // by member walked from: its block, -1 none
  std::vector<std::unique_ptr<Answer[]>> blockOf_;   // one answer per slot each
  std::vector<std::unique_ptr<DayKeys[]>> keysOf_;   // one per day each, by block
};

}  // namespace vestrado
