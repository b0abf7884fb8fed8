// Every teacher, group and room that a commit leaves in the model has an
// occupancy over the whole week, whatever record slot its row comes into: an
// entity without one reads as free under any number of sessions, and the
// generator double-books it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/base/FixedText.h"
#include "core/files/DataFileCommands.h"
#include "tests/tables/TablesFixture.h"

namespace vestrado {
namespace {

using test::TransferFixture;

constexpr EntityKind Kinds[] = {EntityKind::Teacher, EntityKind::Group, EntityKind::Room};

class CommitOccupancy : public TransferFixture {
 protected:
  dbf::Table& TableOf(EntityKind kind) {
    return kind == EntityKind::Teacher ? dm.TablaProf : kind == EntityKind::Group ? dm.TablaGrup : dm.TablaAula;
  }
  // A row typed into the grid: the new-row handler gives it its defaults and
  // posts it, then the user types the code.
  void TypeRow(EntityKind kind, const std::string& code) {
    dbf::Table& t = TableOf(kind);
    if (!t.Active()) {
      ASSERT_TRUE(t.Open());
    }
    t.Append();  // the new-row handler gives the defaults and posts
    ASSERT_TRUE(t.Edit());
    ASSERT_TRUE(t.FieldByName("ABREV").SetAsString(code));
    ASSERT_TRUE(t.Post()) << t.LastError();
  }
  void FillAll() {
    for (EntityKind kind : Kinds) ASSERT_TRUE(FillEntityTable(ctx, kind)) << ctx.error;
  }
  void CommitAll() {
    for (EntityKind kind : Kinds) ASSERT_TRUE(CommitEntityTable(ctx, kind)) << ctx.error;
  }
  // A school read from a file: two of each, grids and occupancies given.
  void LoadedSchool() {
    school.Week(5, 6);
    for (const char* code : {"P1", "P2"}) school.Teacher(code);
    for (const char* code : {"G1", "G2"}) school.Group(code);
    for (const char* code : {"A1", "A2"}) school.Room(code);
    FillAll();
  }
};

TEST_F(CommitOccupancy, EveryCommittedEntityHasAFreeWeek) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    int count;  // entities of each kind after the commit
  };
  const Case cases[] = {
      {"Nuevos datos, rows typed",
       [&] {
         StartNewDataSet(model);
         FillAll();  // the data window opens on empty tables
         for (EntityKind kind : Kinds) {
           TypeRow(kind, "X1");
           TypeRow(kind, "X2");
         }
       },
       2},
      {"loaded data plus a row that sorts first",
       [&] {
         LoadedSchool();
         for (EntityKind kind : Kinds) TypeRow(kind, "AAA");
       },
       3},
      {"under a solution plus a new row",
       [&] {
         LoadedSchool();
         model.SolutionExists = true;
         for (EntityKind kind : Kinds) TypeRow(kind, "ZZZ");
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreeGrids(model);
    ResetModel(model);
    model.SolutionExists = false;
    c.arrange();
    CommitAll();
    for (EntityKind kind : Kinds) {
      ASSERT_EQ(model.EntityCountOf(kind), c.count);
      for (int i = 0; i < c.count; ++i) {
        const Entity& e = *model.EntityAt(kind, i);
        SCOPED_TRACE(std::string(FieldText(e.ABREV)));
        ASSERT_GE(e.grid.size(), static_cast<std::size_t>(model.SlotCount()));
        ASSERT_EQ(e.occupancy.size(), e.grid.size());
        // Nothing is placed yet: every half-hour is free.
        EXPECT_EQ(std::count_if(e.occupancy.begin(), e.occupancy.end(), [](int cell) { return cell >= 0; }), 0);
      }
    }
  }
}

}  // namespace
}  // namespace vestrado
