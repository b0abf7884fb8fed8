/*
 * Exercises the base file helpers: case-insensitive file lookup inside a folder, splitting and
 * rebuilding path strings, and atomic replacement of a file's contents. It also checks the
 * fixed-width text fields that never read or write past their array. The atomic-write tests use
 * the global write-failure hook. Each of them checks that a failed write leaves the old file and
 * no extra entry in the folder.
 */
#include <gtest/gtest.h>

#include "core/base/AtomicFile.h"
#include "core/base/FixedText.h"
#include "core/base/Paths.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

TEST(Paths, FindsFilesWithoutRegardToCase) {
  test::TempFolder dir;
  dir.Write("NomAsg.dbf", "x");
  auto found = FindFileNoCase(dir.Path(), "nomasg.DBF");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->filename().string(), "NomAsg.dbf");
  EXPECT_FALSE(FindFileNoCase(dir.Path(), "Asig.dbf").has_value());
  // When no file matches, ResolveFileNoCase still gives a path in the folder under the name
  // exactly as asked.
  EXPECT_EQ(ResolveFileNoCase(dir.Path(), "Asig.dbf").filename().string(), "Asig.dbf");
  // A folder that does not exist gives no match rather than a failure of another kind.
  EXPECT_FALSE(FindFileNoCase(dir.Path() / "missing", "x").has_value());
}

TEST(Paths, SplitAndMerge) {
  EXPECT_EQ(ExtensionOf("/a/b/Colegio.DAT"), ".DAT");
  // The dot in a folder name is not taken as an extension, so a bare file name has none.
  EXPECT_EQ(ExtensionOf("/a.b/Colegio"), "");
  EXPECT_EQ(ChangeExtension("/a/Colegio.dat", ".R01"), "/a/Colegio.R01");
  // With no extension to replace, the new one is appended.
  EXPECT_EQ(ChangeExtension("/a/Colegio", ".R##"), "/a/Colegio.R##");
  EXPECT_EQ(FolderOf("/a/b/Colegio.dat"), "/a/b");
  EXPECT_EQ(FolderOf("Colegio.dat"), "");
  EXPECT_EQ(BaseNameOf("/a/b/Colegio.dat"), "Colegio");
}

TEST(AtomicFile, WritesAndReplaces) {
  test::TempFolder dir;
  const auto target = dir / "out.bin";
  ASSERT_TRUE(WriteFileAtomically(target, "first", 5));
  ASSERT_TRUE(WriteFileAtomically(target, "second", 6));
  EXPECT_EQ(test::ReadBytes(target), "second");
  // Nothing but the target is left in the folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, FailedWriteKeepsTheOldFile) {
  test::TempFolder dir;
  const auto target = dir / "out.bin";
  ASSERT_TRUE(WriteFileAtomically(target, "old contents", 12));
  // The hook lets 4 bytes through: "abc" (3 bytes) succeeds, and "defgh" would reach 8, so it
  // fails and the commit is refused.
  testing_hooks::FailWritesAfter(4);
  AtomicFileWriter writer(target);
  ASSERT_TRUE(writer.Open());
  EXPECT_TRUE(writer.Write("abc", 3));
  EXPECT_FALSE(writer.Write("defgh", 5));
  EXPECT_FALSE(writer.Commit());
  // -1 switches the hook off again, since it is not tied to this writer and would make later
  // writes fail.
  testing_hooks::FailWritesAfter(-1);
  EXPECT_EQ(test::ReadBytes(target), "old contents");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, MissingFolderIsReported) {
  test::TempFolder dir;
  EXPECT_FALSE(WriteFileAtomically(dir / "no" / "such.bin", "x", 1));
}

TEST(FixedText, FieldsStayInside) {
  char field[5];
  // A 5-byte field keeps 4 characters and its terminator, so "ABCDEFG" is stored as "ABCD".
  SetField(field, "ABCDEFG");
  EXPECT_EQ(FieldText(field), "ABCD");
  char unterminated[3] = {'x', 'y', 'z'};
  // Without a terminator, the whole array of 3 bytes is read.
  EXPECT_EQ(FieldText(unterminated), "xyz");
  // The last byte becomes the terminator, so "xyz" reads as "xy".
  TerminateField(unterminated);
  EXPECT_EQ(FieldText(unterminated), "xy");
}

}  // namespace
}  // namespace vestrado
