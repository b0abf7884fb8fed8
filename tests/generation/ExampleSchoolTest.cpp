// The example school shipped for new users opens through the program's
// reader and is as large as promised.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "core/base/UserInterface.h"
#include "core/files/DataFile.h"
#include "core/model/Model.h"

namespace vestrado {
namespace {

TEST(ExampleSchoolTest, ShippedExampleReadsAndIsLarge) {
  Model model;
  ASSERT_TRUE(AllocateModel(model));
  SilentUserInterface ui;
  const std::string path = std::string(VESTRADO_SOURCE_DIR) + "/resources/examples/Ejemplo.DAT";
  model.DataPath = path;
  ASSERT_TRUE(ReadDataFile(model, ui, path));
  EXPECT_GE(model.GroupCount, 30);
  EXPECT_GE(model.TeacherCount, 60);
  int hours = 0;
  for (int i = 0; i < model.AssignmentCount; ++i) hours += std::atoi(model.AssignmentAt(i)->NHORAS);
  EXPECT_GE(hours, 1500);
}

}  // namespace
}  // namespace vestrado
