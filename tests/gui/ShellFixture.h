#pragma once
// A main window's surroundings for a test: a temporary program folder made
// current, a model, a scripted user interface and recording services.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/model/Model.h"
#include "tests/gui/ShellFakes.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado::test {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  TempFolder folder;
  Model model;
  FakeUserInterface ui;
  RecordingServices services;

 private:
  std::filesystem::path previous_;
};

}  // namespace vestrado::test
