// Storing a cell's free text from the session editor: a full table is
// refused with its capacity, a new text that names no timetable changes
// nothing, and the placement report names a text it would remove.
#include <gtest/gtest.h>

#include "core/editing/FreeTextEditing.h"
#include "core/editing/PlacementReportParts.h"
#include "tests/editing/EditingFixture.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/ViewSchool.h"

namespace vestrado {
namespace {

// The view school and a "Guardia" text to store.
class FreeTextEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::BuildViewSchool(model, school));
    entry.lines[0] = "Guardia";
  }
  Model model;
  test::ViewSchool school;
  test::FakeUserInterface ui;
  FreeTextEntry entry;
};

TEST_F(FreeTextEditing, AFullTableIsRefusedAndATextWithoutCodesIsNoChange) {
  model.SolutionModified = false;
  EXPECT_GE(StoreFreeText(model, ui, -1, 4, 8, entry), 0);
  EXPECT_FALSE(model.SolutionModified);
  EXPECT_TRUE(ui.messages.empty());

  for (FreeText& text : model.FreeTexts) text.slot = 0;
  entry.teacher = "ANA";
  EXPECT_EQ(StoreFreeText(model, ui, -1, 4, 8, entry), -1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find(std::to_string(model.FreeTextCapacity)), std::string::npos) << ui.messages[0].text;
  EXPECT_FALSE(model.SolutionModified);
}

// The placement report names a free text it would remove at its half hour
// with the decimal comma.
TEST_F(FreeTextEditing, ACoveredTextIsReportedAtItsHalfHour) {
  entry.teacher = "ANA";
  const int record = StoreFreeText(model, ui, -1, 1, 3, entry);
  ASSERT_GE(record, 0) << (ui.messages.empty() ? "" : ui.messages[0].text);
  const int slot = model.FreeTexts[static_cast<std::size_t>(record)].slot;
  PlacementReport report;
  test::FakeEditingHost host(ui);
  ASSERT_TRUE(report::CoveredFreeTexts(model, host, report, slot, slot + 1, {.teacher = school.ana}));
  ASSERT_EQ(report.lines.size(), 1u);
  EXPECT_EQ(report.lines[0], "Se eliminar\xE1 un texto del prof: ANA grupo:  y aula: . dia: 2 hora: 2,5");
  // The change may drop that text, and no other.
  EXPECT_EQ(host.ReportedFreeTexts(), std::vector<int>{record});
}

}  // namespace
}  // namespace vestrado
