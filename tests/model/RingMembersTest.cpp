// A loaded ring holds the members that the walk of CollectRing finds, in its
// order, with RingHead's head and the bounds of its members, and refuses
// every ring that CollectRing refuses: next indices past LastSession, past
// the sessions the model holds, negative, or a walk that never comes back.

#include "core/model/RingMembers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/model/Placement.h"
#include "tests/model/PlacementFixture.h"

namespace vestrado {
namespace {

class RingMembersTest : public testing::PlacementFixture {
 protected:
  // Load against CollectRing and RingHead, from every member of the ring.
  void ExpectLoadAsCollected(int from) {
    SCOPED_TRACE(::testing::Message() << "loaded from " << from);
    std::vector<int> members;
    const bool whole = CollectRing(m, from, members);
    RingMembers ring;
    ASSERT_EQ(ring.Load(m, from, true), whole);
    if (!whole) {
      EXPECT_EQ(ring.Size(), 0U);
      EXPECT_FALSE(ring.Contains(from));
      return;
    }
    EXPECT_EQ(std::vector<int>(ring.Order().begin(), ring.Order().end()), members);
    EXPECT_EQ(ring.Head(), RingHead(m, from));
    const auto [low, high] = std::minmax_element(members.begin(), members.end());
    EXPECT_EQ(ring.Low(), *low);
    EXPECT_EQ(ring.Consecutive(), *high - *low + 1 == static_cast<int>(members.size()));
    for (int i = *low - 1; i <= *high + 1; ++i) {
      EXPECT_EQ(ring.Contains(i), std::find(members.begin(), members.end(), i) != members.end()) << "session " << i;
    }
  }
};

TEST_F(RingMembersTest, LoadsWhatTheWalkFindsAndRefusesBrokenRings) {
  AddSession(0, 0, 0, 0);
  AddSession(1, 1, 1, 1, 3);
  const int block = AddRing(2, 2, 2, 2, {{1, 0, 2, false}, {0, 0, 2, true}, {0, 1, 2, false}});
  std::vector<testing::MemberSpec> many(40, testing::MemberSpec{0, 0, 2, false});  // more members than are kept in place
  for (std::size_t k = 0; k < many.size(); ++k) many[k].part = static_cast<int>(k % 3);
  AddRing(3, 0, 1, 2, many);
  // Two rings whose members interleave: neither lies on consecutive sessions.
  const int a = AddSession(4, 0, 0, 0, 2);
  Interleave(a, AddSession(5, 1, 1, 1, 2));
  for (int s = 0; s <= m.LastSession; ++s) ExpectLoadAsCollected(s);

  struct Broken {
    const char* name;
    int next;  // of the block's last member
  };
  const int last = m.LastSession;
  const std::vector<Broken> cases = {
      {"next past the last session", last + 1},
      {"negative next", -3},
      {"next past the sessions the model holds", m.SessionCapacity + 2},
      {"walk that never comes back", block + 2},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.name);
    // LastSession reaches past the model's sessions in the third case alone.
    m.LastSession = c.next > last + 1 ? m.SessionCapacity + 5 : last;
    m.Sessions[static_cast<std::size_t>(block + 2)].next = c.next;
    // A record past the capacity (a spare one) that would close the ring.
    if (c.next >= m.SessionCapacity) m.Sessions[static_cast<std::size_t>(c.next)].next = block;
    for (int s : {block, block + 1, block + 2}) ExpectLoadAsCollected(s);
  }
  m.LastSession = last;
  RingMembers ring;
  EXPECT_FALSE(ring.Load(m, last + 1));
  EXPECT_FALSE(ring.Load(m, -1));
}

}  // namespace
}  // namespace vestrado
