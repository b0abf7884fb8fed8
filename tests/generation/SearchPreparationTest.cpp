#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/generation/SearchPreparation.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado {
namespace {

// Every negative room cell of the whole occupancy, past the week too, reads
// -1 after the preparation, whatever negative value a removal left; taken
// cells and the cells of groups and teachers stay as they are, and no
// session keeps the mark of the running search.
TEST(SearchPreparationTest, RoomCellsFreedByARemovalReadMinusOneAndMarksGo) {
  Model m;
  test::SchoolBuilder b{m};
  b.Week(5, 6);
  const int r = b.Room("A1");
  const int t = b.Teacher("ANA");
  std::vector<std::int32_t>& room = b.EntityRef(EntityKind::Room, r).occupancy;
  std::vector<std::int32_t>& teacher = b.EntityRef(EntityKind::Teacher, t).occupancy;
  ASSERT_GT(room.size(), static_cast<std::size_t>(m.SlotCount()) + 20);
  std::vector<std::int32_t> expected(room.size());
  for (std::size_t k = 0; k < room.size(); ++k) {
    const auto v = static_cast<std::int32_t>(k % 5) - 2;  // -2, -1, 0, 1, 2 ...
    room[k] = v == 1 ? -7 : v;
    teacher[k] = v;
    expected[k] = room[k] < 0 ? -1 : room[k];
  }
  const std::vector<std::int32_t> teacherBefore = teacher;
  m.LastSession = 2;
  for (int i = 0; i <= m.LastSession; ++i) m.SessionAt(i)->flags = SessionPlacedByRun | 0x01;

  PrepareSearch(m);

  EXPECT_EQ(room, expected);
  EXPECT_EQ(teacher, teacherBefore);
  for (int i = 0; i <= m.LastSession; ++i) EXPECT_EQ(m.SessionAt(i)->flags, 0x01) << i;
}

}  // namespace
}  // namespace vestrado
