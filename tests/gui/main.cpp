// The GUI tests share one application object, created offscreen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gui/shell/Application.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  vestrado::VestradoApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
