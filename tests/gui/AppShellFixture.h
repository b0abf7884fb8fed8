#pragma once
// The main window with the program's own services in a temporary program
// folder made current: the data module, the working tables, the
// configuration and the file writers are the real ones; the user's answers
// and the file dialogs are scripted.

#include <QString>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/model/Model.h"
#include "gui/shell/AppServices.h"
#include "gui/shell/MainForm.h"
#include "tests/gui/ScriptedFileDialogs.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado::test {

// A path as the scripted file dialogs answer it.
inline QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

class AppShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    services.CreateDataModule(folder.Path());
  }
  void TearDown() override {
    form.reset();
    services.DestroyDataModule();
    std::filesystem::current_path(previous_);
  }

  TMainForm& StartForm() {
    form = std::make_unique<TMainForm>(model, ui, services);
    form->SetFileDialogs(dialogs);
    return *form;
  }

  // A small school written as a data file of the folder: two teachers of
  // the departments "CIENCIAS" and "LETRAS", one without department.
  std::string WriteSchool(const std::string& name);
  // A solution of that school (one filler session) with the free text
  // lines "Patio" and "Guardia", written beside it.
  std::string WriteSolution(const std::string& dataPath, const std::string& name);
  // The texts of one field over all rows of a working table.
  std::vector<std::string> Column(dbf::Table& table, const char* field);

  TempFolder folder;
  Model model;
  FakeUserInterface ui;
  AppServices services{ui};
  ScriptedFileDialogs dialogs;
  std::unique_ptr<TMainForm> form;

 private:
  std::filesystem::path previous_;
};

}  // namespace vestrado::test
