/*
 * Runs the pre-generation checks of GenerationChecksOnTables against a one-group school. A valid
 * assignment passes Numerar, and Apila then stacks its sessions. An added assignment naming a
 * teacher that does not exist makes Numerar fail and leaves a fault row for it in the errors
 * table.
 */
#include <gtest/gtest.h>

#include "core/base/FixedText.h"
#include "core/model/Apila.h"
#include "core/model/Numerar.h"
#include "core/tables/GenerationChecksOnTables.h"
#include "tests/tables/ValidationFixture.h"

namespace vestrado {
namespace {

TEST(GenerationChecksOnTables, ChecksBeforeGeneratingWriteIntoTheErrorsTable) {
  test::ValidationFixture f;
  auto& school = f.school;
  auto& model = f.model;
  auto& ui = f.ui;
  school.Week(5, 6, false);
  school.Subject("MAT", 1);
  const int group = school.Group("1A", "ESO", "1");
  SetField(model.Groups[static_cast<std::size_t>(group)].GRUPO(), Entity::GrupoSize, "A");
  school.Teacher("PR1");
  school.Room("A1");
  school.Assign("MAT", "1A", "PR1", "A1", "3", "111");
  GenerationChecksOnTables checks(model, f.data.TablaErrores, ui);

  ASSERT_TRUE(Numerar(model, ui, checks.Checks(false))) << test::Describe(f.Rows()) << (ui.messages.empty() ? "" : ui.messages.back().text);
  EXPECT_TRUE(f.Faults("ASIG").empty()) << test::Describe(f.Rows());
  ASSERT_TRUE(Apila(model, ui));
  // Three hours in the pattern "111" give three sessions, indices 0 to 2.
  EXPECT_EQ(model.LastSession, 2);

  // A teacher that does not exist stops the run with a row naming the assignment.
  school.Assign("MAT", "1A", "NADIE", "A1", "2", "11");
  EXPECT_FALSE(Numerar(model, ui, checks.Checks(false)));
  EXPECT_TRUE(model.ErrorsPresent);
  const auto faults = f.Faults("ASIG");
  ASSERT_FALSE(faults.empty()) << test::Describe(f.Rows());
  EXPECT_EQ(faults.front().LINEA, 1);
}

}  // namespace
}  // namespace vestrado
