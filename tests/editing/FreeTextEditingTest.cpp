// Storing a cell's free text from the session editor: a full table is
// refused with its capacity, and a new text that names no timetable
// changes nothing.
#include <gtest/gtest.h>

#include "core/editing/FreeTextEditing.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/ViewSchool.h"

namespace vestrado {
namespace {

TEST(FreeTextEditing, AFullTableIsRefusedAndATextWithoutCodesIsNoChange) {
  Model model;
  test::ViewSchool school;
  ASSERT_TRUE(test::BuildViewSchool(model, school));
  test::FakeUserInterface ui;
  FreeTextEntry entry;
  entry.lines[0] = "Guardia";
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

}  // namespace
}  // namespace vestrado
