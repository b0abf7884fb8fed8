// Every import empties the model and reads the new tables into it: each
// teacher, group and room it brings must come with an occupancy over the
// week, or the generator reads it as free and double-books it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/base/FixedText.h"
#include "tests/exchange/ExchangeFixture.h"

namespace vestrado::test {
namespace {

class ImportOccupancyTest : public ExchangeTest {
 protected:
  void WriteScratchEntities() {
    WriteTable(Scratch(), "GRUPOST.DBF", {"ABREV:4", "TURNO:1", "NIVEL:5", "CURSO:3", "GRUPO:1"},
               {{"1A", "M", "ESO", "1", "A"}, {"1B", "M", "ESO", "1", "B"}});
    WriteTable(Scratch(), "proft.DBF", {"ABREV:4", "NOMBRE:40", "DEPART:40"}, {{"AR", "Ana Rey", ""}, {"LG", "Luis Gil", ""}});
    WriteTable(Scratch(), "AULAT.DBF", {"ABREV:4", "NOMBRE:40", "EDIFICIO:1"}, {{"A1", "Aula uno", ""}});
  }
};

TEST_F(ImportOccupancyTest, EveryRouteGivesEachEntityAFreeWeek) {
  struct Case {
    ImportRoute route;
    std::function<void()> write;
  };
  const Case cases[] = {
      {ImportRoute::OlderGeneration,
       [&] {
         // Empties the Import folder first, so the older route reads only the three tables written
         // below.
         for (const auto& entry : std::filesystem::directory_iterator(Import())) std::filesystem::remove(entry.path());
         // These are the same two teachers, two groups and one room as the scratch tables, so the
         // counts checked below hold on every route.
         WriteTable(Import(), "prof.dbf", {"N:N", "NOMBRE:40", "ABREV:4", "MAXHDIA:N", "MINHDIA:N", "DEPART:40"},
                    {{"10", "Ana Rey", "AR", "6", "1", ""}, {"20", "Luis Gil", "LG", "4", "2", ""}});
         WriteTable(Import(), "grup.dbf", {"N:N", "ABREV:4", "TURNO:1", "NIVEL:5", "CURSO:3", "GRUPO:1", "MAXALUM:N"},
                    {{"10", "1A", "M", "ESO", "1", "A", "30"}, {"20", "1B", "M", "ESO", "1", "B", "30"}});
         WriteTable(Import(), "aula.dbf", {"N:N", "ABREV:4", "NOMBRE:40", "MAXALUM:N", "EDIFICIO:1"},
                    {{"10", "A1", "Aula uno", "30", "B"}});
       }},
      {ImportRoute::NewerGeneration, [&] { WriteScratchEntities(); }},
      {ImportRoute::GroupOrganiser,
       [&] {
         WriteScratchEntities();
         WriteTable(Scratch(), "ASIGCURT.DBF", {"NIVEL:5", "CURSO:3", "ASIG:4", "HORAS:5"}, {{"ESO", "1", "MAT", "4"}});
         WriteTable(Scratch(), "CONEX.DBF", {"TNCCON:8", "NCON:N"}, {});
         // Builds a TIPGRUP of 62 fields: TNCG, TNC, then ASIG1..20, CON1..20 and DIV1..20. Only
         // ASIG1 holds MAT, so key MESO1A gives group 1A a single subject.
         std::vector<std::string> fields{"TNCG:10", "TNC:4"};
         std::vector<std::string> row{"MESO1A", "T1"};
         for (const char* f : {"ASIG", "CON", "DIV"}) {
           for (int i = 1; i <= 20; ++i) {
             fields.push_back(f + std::to_string(i) + ":4");
             row.push_back(i == 1 && std::string(f) == "ASIG" ? "MAT" : "");
           }
         }
         WriteTable(Scratch(), "TIPGRUP.DBF", fields, {row});
       }},
  };
  for (const Case& c : cases) {
    // The route's number marks which case a failure comes from.
    SCOPED_TRACE(static_cast<int>(c.route));
    // The grids are freed before the model is reset, and both run before each case's tables are
    // written, so every route starts from an empty model even though all cases share one model.
    FreeGrids(model);
    ResetModel(model);
    c.write();
    std::string refused;
    ASSERT_TRUE(RunImport(c.route, &refused)) << refused;
    EXPECT_EQ(model.TeacherCount, 2);
    EXPECT_EQ(model.GroupCount, 2);
    for (EntityKind kind : {EntityKind::Teacher, EntityKind::Group, EntityKind::Room}) {
      // An entity kind with no entries would let the inner loop pass without checking anything.
      ASSERT_GT(model.EntityCountOf(kind), 0);
      for (int i = 0; i < model.EntityCountOf(kind); ++i) {
        const Entity& e = *model.EntityAt(kind, i);
        SCOPED_TRACE(std::string(FieldText(e.ABREV)));
        // The occupancy must span at least every slot of the week and match the grid entry for
        // entry.
        ASSERT_GE(e.occupancy.size(), static_cast<std::size_t>(model.SlotCount()));
        EXPECT_EQ(e.occupancy.size(), e.grid.size());
        // If the largest value is -1, no half-hour holds anything above -1, which the test reads
        // as free.
        EXPECT_EQ(*std::max_element(e.occupancy.begin(), e.occupancy.end()), -1) << "every half-hour free";
      }
    }
  }
}

}  // namespace
}  // namespace vestrado::test
