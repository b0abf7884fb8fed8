#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "core/generation/speed/QuickLookAhead.h"
#include "core/model/Model.h"

namespace vestrado {
namespace {

// A memory whose log was read up to version 40 from a floor of 30, under the
// model's count of other changes (numbered 7), with one answer kept for ring
// 2 as listed by session 5.
struct KnownPutBacksCase {
  std::string name;
  std::uint64_t version = 35;    // the answer's version
  std::uint64_t touchedAt = 33;  // the last touch of a member
  std::int32_t session = 5;      // the session the answer was listed by
  std::uint32_t others = 7;      // its number of other changes
  std::uint64_t floor = 30;
  std::uint64_t loggedTo = 40;
  std::uint64_t loggedOthers = 10;
  bool current = true;
  int id = 2;
  int asked = 5;  // the session asking
  bool known = true;
};

void PrintTo(const KnownPutBacksCase& c, std::ostream* os) { *os << c.name; }

class KnownPutBacksTest : public ::testing::TestWithParam<KnownPutBacksCase> {};

TEST_P(KnownPutBacksTest, AnswerHoldsOnlyWithinTheLogAndUntouched) {
  const KnownPutBacksCase& c = GetParam();
  Model model;
  model.OccupancyVersion = 40;
  model.OccupancyPlacements = 30;  // ten other changes
  QuickLookAheadMemory memory;
  memory.rings.resize(4);
  QuickLookAheadMemory::RingFacts& facts = memory.rings[2];
  facts.version = c.version;
  facts.touchedAt = c.touchedAt;
  facts.session = c.session;
  facts.head = 11;
  facts.start = 12;
  facts.others = c.others;
  memory.othersNumber = 7;
  memory.touchFloor = c.floor;
  memory.loggedTo = c.loggedTo;
  memory.loggedOthers = c.loggedOthers;
  const QuickLookAheadMemory::RingFacts* found = KnownPutBacks(model, memory, c.current).Of(c.id, c.asked);
  EXPECT_EQ(found != nullptr, c.known);
  if (found != nullptr) {
    EXPECT_EQ(found->head, 11);
    EXPECT_EQ(found->start, 12);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KnownPutBacksTest,
    ::testing::Values(KnownPutBacksCase{.name = "kept"},
                      KnownPutBacksCase{.name = "readAtTheFloor", .version = 30, .touchedAt = 30},
                      KnownPutBacksCase{.name = "readAtTheLogsEnd", .version = 40},
                      KnownPutBacksCase{.name = "readBelowTheFloor", .version = 29, .touchedAt = 20, .known = false},
                      KnownPutBacksCase{.name = "readPastTheLog", .version = 41, .known = false},
                      KnownPutBacksCase{.name = "touchedSince", .touchedAt = 36, .known = false},
                      KnownPutBacksCase{.name = "listedByAnother", .asked = 6, .known = false},
                      KnownPutBacksCase{.name = "otherChangesSince", .others = 6, .known = false},
                      KnownPutBacksCase{.name = "logReadUnderOtherChanges", .loggedOthers = 9, .known = false},
                      KnownPutBacksCase{.name = "floorPastTheLog", .version = 20, .touchedAt = 10, .floor = 40,
                                        .loggedTo = 30, .known = false},
                      KnownPutBacksCase{.name = "anotherEpoch", .current = false, .known = false},
                      KnownPutBacksCase{.name = "unindexedRing", .id = -1, .known = false},
                      KnownPutBacksCase{.name = "ringPastTheRecords", .id = 4, .known = false}),
    [](const ::testing::TestParamInfo<KnownPutBacksCase>& param) { return param.param.name; });

}  // namespace
}  // namespace vestrado
