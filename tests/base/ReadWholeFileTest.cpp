// Reading a whole file refuses a folder in its place instead of throwing.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/AtomicFile.h"
#include "core/base/IniFile.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

TEST(ReadWholeFile, FolderWhereAFileIsExpectedIsRefused) {
  test::TempFolder folder;
  const std::filesystem::path path = folder.Path() / "Castellano.IDI";
  std::filesystem::create_directory(path);
  std::string bytes = "old";
  EXPECT_FALSE(ReadWholeFile(path, bytes));
  IniFile ini;
  EXPECT_FALSE(ini.Load(path));
  EXPECT_FALSE(ini.HasSection("Otros"));
}

}  // namespace
}  // namespace vestrado
