/*
 * Exercises the comments file kept beside a data file: a 14-byte header followed by 316-byte
 * records, each holding a kind letter, an entity code and a text. The fixture builds a school and
 * points the data path into a temporary folder. Write fills the model's shared comment buffer and
 * then calls WriteComment to store it. Found calls FindComment and reads that same buffer back.
 * FindComment returns a record index or one of the outcomes CommentsFileMissing, CommentNotFound
 * and CommentsFileUnreadable.
 */
#include <gtest/gtest.h>

#include "core/base/AtomicFile.h"
#include "core/base/FixedText.h"
#include "core/base/Paths.h"
#include "core/files/Comments.h"
#include "tests/files/SolutionTestSchool.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

// The school's entities: groups 1A (0), 1B (1); teachers ANA (0), LUIS (1),
// PEP (2); rooms A1 (0), LAB (1).
class CommentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuildSchool(model);
    model.DataPath = (folder / "Colegio.dat").string();
    // A group with a teacher's code: kinds keep them apart.
    SetField(model.Groups[1].ABREV, "ANA");
  }

  // WriteComment takes its text from model.EntityComment, not from a parameter, so the buffer has
  // to be set before the call.
  bool Write(EntityKind kind, int index, const std::string& text) {
    SetField(model.EntityComment, text);
    return WriteComment(model, ui, kind, index);
  }
  // The text is read from model.EntityComment after the look-up. On a miss it comes back empty, as
  // the room case below shows, even when an earlier look-up had filled it.
  std::string Found(EntityKind kind, int index, int* record = nullptr) {
    const int r = FindComment(model, ui, kind, index);
    if (record != nullptr) *record = r;
    return std::string(FieldText(model.EntityComment));
  }
  std::filesystem::path File() const { return folder / "Colegio.QOM"; }
  std::size_t Size() const { return std::filesystem::file_size(File()); }

  test::TempFolder folder;
  Model model;
  test::FakeUserInterface ui;
};

TEST_F(CommentsTest, WrittenFoundAndReplacedInPlace) {
  int record = 0;
  // Before any write the file does not exist, so the look-up reports CommentsFileMissing rather
  // than CommentNotFound.
  EXPECT_EQ(Found(EntityKind::Teacher, 0, &record), "");
  EXPECT_EQ(record, CommentsFileMissing);

  ASSERT_TRUE(Write(EntityKind::Teacher, 0, "Tutora de 1A"));
  // One header of 14 bytes plus one record of 316 bytes.
  EXPECT_EQ(Size(), 14u + 316u);
  EXPECT_EQ(test::ReadBytes(File()).substr(0, 15), std::string("QUIMAR-VG.00E P"));
  ASSERT_TRUE(Write(EntityKind::Group, 1, "Grupo bilingue"));
  EXPECT_EQ(Size(), 14u + 2 * 316u);
  // Rewriting an existing kind and code replaces its record in place, so the size stays at two
  // records.
  ASSERT_TRUE(Write(EntityKind::Teacher, 0, "Jefa de estudios"));
  EXPECT_EQ(Size(), 14u + 2 * 316u);

  EXPECT_EQ(Found(EntityKind::Teacher, 0, &record), "Jefa de estudios");
  EXPECT_EQ(record, 0);
  // Group 1B carries the code ANA too, yet it gets its own record 1 because its kind letter
  // differs.
  EXPECT_EQ(Found(EntityKind::Group, 1, &record), "Grupo bilingue");
  EXPECT_EQ(record, 1);
  EXPECT_EQ(Found(EntityKind::Room, 1, &record), "");
  EXPECT_EQ(record, CommentNotFound);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CommentsTest, TheWrittenBufferIsKeptAndLongTextsAreCut) {
  ASSERT_TRUE(Write(EntityKind::Room, 1, "Laboratorio"));
  // 400 characters exceed the 310-byte text field, so 309 are kept, leaving room for the
  // terminator.
  ASSERT_TRUE(Write(EntityKind::Room, 0, std::string(400, 'x')));
  // The writer's own look-up does not change the buffer it stores.
  EXPECT_EQ(FieldText(model.EntityComment), std::string(309, 'x'));
  EXPECT_EQ(Found(EntityKind::Room, 0), std::string(309, 'x'));
  EXPECT_EQ(Found(EntityKind::Room, 1), "Laboratorio");
}

TEST_F(CommentsTest, ARenamedEntityStartsWithoutComment) {
  ASSERT_TRUE(Write(EntityKind::Teacher, 1, "Comentario"));
  SetField(model.Teachers[1].ABREV, "LUI2");
  // Records are matched by code, so after the rename the old record no longer answers for this
  // teacher.
  EXPECT_EQ(Found(EntityKind::Teacher, 1), "");
  ASSERT_TRUE(Write(EntityKind::Teacher, 1, "Nuevo"));
  EXPECT_EQ(Size(), 14u + 2 * 316u);  // the old record stays, unreachable
}

TEST_F(CommentsTest, TheFileIsFoundWithoutRegardToCase) {
  ASSERT_TRUE(Write(EntityKind::Teacher, 2, "Pep"));
  std::filesystem::rename(File(), folder / "colegio.qom");
  EXPECT_EQ(Found(EntityKind::Teacher, 2), "Pep");
  // The write goes to the existing lowercase file instead of creating the spelling built from the
  // data path.
  ASSERT_TRUE(Write(EntityKind::Teacher, 2, "Pep otra vez"));
  EXPECT_FALSE(FileExists(File()));
  EXPECT_EQ(Found(EntityKind::Teacher, 2), "Pep otra vez");
}

// Files as they may be found beside a data file.
struct DamagedCase {
  const char* name;
  std::string bytes;
  int found;             // FindComment of teacher ANA
  std::string text;      // its comment then
  bool writable;         // WriteComment succeeds
  std::size_t sizeAfter; // after writing teacher ANA's comment (when writable)
};

// Builds one 316-byte zero-filled record with the kind letter at byte 0, the code from byte 1 and
// the text from byte 6, so the text field spans 310 bytes.
std::string Record(char kind, const char* code, const char* text) {
  std::string record(316, '\0');
  record[0] = kind;
  record.replace(1, std::strlen(code), code);
  record.replace(6, std::strlen(text), text);
  return record;
}

TEST_F(CommentsTest, DamagedFilesAreReadCleanlyOrLeftAlone) {
  const std::string header = "QUIMAR-VG.00E ";
  std::string unterminated = Record('P', "ANA", "");
  // Fills the whole text field with no zero byte; the reader still stops at 309 characters.
  unterminated.replace(6, 310, std::string(310, 'y'));
  const std::vector<DamagedCase> cases = {
      {"empty file", "", CommentNotFound, "", true, 14 + 316},
      {"header only", header, CommentNotFound, "", true, 14 + 316},
      {"record cut short", header + Record('P', "ANA", "Hola").substr(0, 200), CommentNotFound, "", true, 14 + 316},
      {"whole record and a tail", header + Record('P', "ANA", "Hola") + "xyz", 0, "Hola", true, 14 + 316},
      {"text without terminator", header + unterminated, 0, std::string(309, 'y'), true, 14 + 316},
      {"not a comments file", "This is no comments file at all", CommentsFileUnreadable, "", false, 0},
      {"shorter than the header", "QUIMAR", CommentsFileUnreadable, "", false, 0},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("Colegio.QOM", c.bytes);
    ui.messages.clear();
    // 99 is none of the outcomes, so each case must overwrite it.
    int record = 99;
    EXPECT_EQ(Found(EntityKind::Teacher, 0, &record), c.text);
    EXPECT_EQ(record, c.found);
    // Only an unreadable file is reported to the user; missing or empty contents pass silently.
    EXPECT_EQ(ui.messages.size(), c.found == CommentsFileUnreadable ? 1u : 0u);
    // For readable cases the write leaves a header plus one record, as sizeAfter shows, dropping a
    // cut-short record or trailing bytes.
    EXPECT_EQ(Write(EntityKind::Teacher, 0, "Nuevo"), c.writable);
    if (c.writable) {
      EXPECT_EQ(Size(), c.sizeAfter);
      EXPECT_EQ(Found(EntityKind::Teacher, 0), "Nuevo");
    } else {
      EXPECT_EQ(test::ReadBytes(File()), c.bytes);  // never written over
      EXPECT_NE(ui.messages.back().text.find("comentarios"), std::string::npos);
    }
  }
}

TEST_F(CommentsTest, AFailedWriteKeepsTheOldFile) {
  ASSERT_TRUE(Write(EntityKind::Teacher, 0, "Antes"));
  const std::string before = test::ReadBytes(File());
  // The hook makes the following write fail partway. It is set back to -1 before the file is
  // compared, and the earlier file must come through unchanged.
  testing_hooks::FailWritesAfter(20);
  EXPECT_FALSE(Write(EntityKind::Teacher, 1, "Despues"));
  testing_hooks::FailWritesAfter(-1);
  EXPECT_EQ(test::ReadBytes(File()), before);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, Caption::Attention);
  EXPECT_EQ(ui.messages[0].text, "No se ha salvado el comentario.\n" + File().string() + "\nMotivo: disco lleno.");
}

TEST_F(CommentsTest, NoEntityOrNoDataPathWritesNothing) {
  // The school has three teachers, so indices 3 and -1 name no entity.
  EXPECT_FALSE(Write(EntityKind::Teacher, 3, "x"));
  EXPECT_FALSE(Write(EntityKind::Teacher, -1, "x"));
  model.DataPath.clear();
  EXPECT_FALSE(Write(EntityKind::Teacher, 0, "x"));
  EXPECT_EQ(FindComment(model, ui, EntityKind::Teacher, 0), CommentsFileMissing);
  EXPECT_FALSE(FileExists(File()));
}

TEST(CommentsFileName, BesideTheDataFileWithItsSpelling) {
  // Only the extension changes; the folder and the name keep their spelling, spaces included.
  EXPECT_EQ(CommentsFilePath("/no/such/Mi Colegio.Dat"), "/no/such/Mi Colegio.QOM");
  EXPECT_EQ(CommentKindOf(EntityKind::Teacher), 'P');
  EXPECT_EQ(CommentKindOf(EntityKind::Group), 'G');
  EXPECT_EQ(CommentKindOf(EntityKind::Room), 'A');
}

}  // namespace
}  // namespace vestrado
