/*
 * Gives the table tests one shared setup: a temporary program folder, a DataModule rooted in it, a
 * model that a SchoolBuilder writes into, and fake user interface and data window objects. SetUp
 * prepares the working tables and then installs the table guards over the module, model, user
 * interface and frame. TearDown closes every table before it removes the guards. FakeDataFrame and
 * RecordingChecks only count or record the callbacks they get, so a test can assert which page
 * hooks and commit checks ran, and in what order. TransferFixture adds a TransferContext built
 * from the same members.
 */
#pragma once
// A program folder with freshly made working tables, a model, a scripted
// user interface and a scripted data window, with the table handlers set.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "core/tables/Guards.h"
#include "core/tables/Transfer.h"
#include "core/tables/TransferFrame.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"
#include "tests/support/TempFolder.h"

namespace vestrado::test {

class FakeDataFrame : public DataFrameState {
 public:
  // These are the values the fake reports back: a test sets page and flexLabel to steer which page
  // the code under test sees as active.
  DataPage page = DataPage::None;
  std::string flexLabel;
  int refreshes = 0;
  int errorPaneRules = 0;
  int assignmentFills = 0;
  int closedSolutionTables = 0;
  int reopenedSolutionTables = 0;
  bool connectionsShown = false;

  DataPage ActivePage() const override { return page; }
  std::string FlexibleLabel() const override { return flexLabel; }
  void RefreshPreferenceEditor() override { ++refreshes; }
  void ApplyErrorPaneRule() override { ++errorPaneRules; }
  void CloseSolutionFrameTables(EntityKind) override { ++closedSolutionTables; }
  void ReopenSolutionFrameTables(EntityKind) override { ++reopenedSolutionTables; }
  void AssignmentsTableFilled() override { ++assignmentFills; }
  void ConnectionsTableFilled(bool hasRows) override { connectionsShown = hasRows; }
};

// Language texts held in memory, section "Otros" only.
class MemoryTexts : public TextSource {
 public:
  std::map<std::string, std::string> values;
  bool Find(std::string_view section, std::string_view key, std::string& value) const override {
    // Only section "Otros" is answered. Any other section reports not found, whatever values
    // holds.
    if (section != "Otros") return false;
    const auto it = values.find(std::string(key));
    if (it == values.end()) return false;
    value = it->second;
    return true;
  }
};

class TablesFixture : public ::testing::Test {
 protected:
  TablesFixture() : dm(dir.Path()), school(model) {}

  void SetUp() override {
    // The ASSERT in SetUp stops the test body when the working tables cannot be made.
    ASSERT_TRUE(dm.PrepareWorkingTables(ui));
    InstallTableGuards(dm, model, ui, frame);
  }
  void TearDown() override {
    dm.CloseAllTables();
    RemoveTableGuards(dm);
  }

  // dir is declared before dm because dm is built from dir.Path(). model comes before school
  // because school is built on it. Members are initialised in this order.
  TempFolder dir;
  DataModule dm;
  Model model;
  SchoolBuilder school;
  FakeUserInterface ui;
  FakeDataFrame frame;
};

}  // namespace vestrado::test

namespace vestrado::test {

// Records which checks the commits ran.
class RecordingChecks : public CommitChecks {
 public:
  std::vector<std::string> calls;
  void SubjectNames() override { calls.push_back("NomAsg"); }
  void Entities(EntityKind kind) override {
    // Each kind records the name of the table it commits, so the list reads as the order of
    // tables. Any kind other than Teacher or Group records "Aula".
    calls.push_back(kind == EntityKind::Teacher ? "Prof" : kind == EntityKind::Group ? "Grup" : "Aula");
  }
  void Assignments() override { calls.push_back("Asig"); }
  void TeacherPools() override { calls.push_back("AsigProf"); }
};

class TransferFixture : public TablesFixture {
 protected:
  RecordingChecks checks;
  // The base class members and checks are initialised before ctx, so the context is built from
  // live objects. The last part starts value-initialised.
  TransferContext ctx{dm, model, ui, frame, checks, {}};
};

}  // namespace vestrado::test
