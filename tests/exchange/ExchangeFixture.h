#pragma once
// A program folder with fresh working tables, a model and a scripted user
// interface, and helpers that write the other products' tables through the
// table layer from their field lists.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/dbf/Database.h"
#include "core/dbf/DbfFormat.h"
#include "core/exchange/ImportRoutes.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado::test {

using Rows = std::vector<std::vector<std::string>>;

// A table of character fields of the given widths ("NAME:width"; "NAME:N" a
// number field), with the rows given as texts.
void WriteTable(const std::filesystem::path& folder, const std::string& name, const std::vector<std::string>& fields,
                const Rows& rows, std::uint8_t codePageMark = dbf::kMarkWindows1252);

// The texts of one field over the live rows of a table, in natural order.
std::vector<std::string> Column(const std::filesystem::path& folder, const std::string& table,
                                const std::string& field);

// The bytes of every ordinary file directly inside a folder, by name.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder);

// The texts of a fixed text field of the model.
template <std::size_t N>
std::string Str(const char (&field)[N]) {
  std::size_t n = 0;
  while (n < N && field[n] != '\0') ++n;
  return std::string(field, n);
}

class ExchangeTest : public ::testing::Test {
 protected:
  ExchangeTest() : dm(dir.Path()) {}
  void SetUp() override {
    ASSERT_TRUE(AllocateModel(model));
    ASSERT_TRUE(dm.PrepareWorkingTables(ui));
  }
  void TearDown() override { dm.CloseAllTables(); }

  std::filesystem::path Program() const { return dir.Path(); }
  std::filesystem::path Import() const { return dm.Folders().Import(); }
  std::filesystem::path Scratch() const { return dm.Folders().Scratch(); }

  // The import as the window runs it once the user agreed: tables, model
  // emptied, tables read into it. False, with the reason, when refused.
  bool RunImport(ImportRoute route, std::string* error = nullptr);
  // Working tables holding a previous school: subject "OLD", teacher "TOLD",
  // group "GOLD" and room "ROLD", one assignment "OLD" of "GOLD".
  void WritePreviousSchool();

  TempFolder dir;
  DataModule dm;
  Model model;
  FakeUserInterface ui;
};

}  // namespace vestrado::test
