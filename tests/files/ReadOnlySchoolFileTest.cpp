// A school file that may not be written is refused on save, as one in a
// read-only folder is: the user is told why, and the file keeps its bytes
// and its permissions. A file that may be written keeps its permissions
// when it is replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "core/base/FixedText.h"
#include "core/files/Comments.h"
#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "tests/files/SolutionTestSchool.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

namespace fs = std::filesystem;

// Read permission for owner, group and others and no write bit anywhere; after a refused save each
// file set to this must still carry exactly these bits.
constexpr fs::perms ReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

// Writes the school's data, solution and comment files into a fresh folder, then changes the model
// so every later save would write different bytes; each case builds its own, so one case's
// read-only file never reaches the next.
struct SchoolFiles {
  test::TempFolder dir;
  Model model;
  test::FakeUserInterface ui;

  SchoolFiles() {
    test::BuildSchool(model);
    test::AddSessions(model);
    model.FreeTexts[0].slot = 4;
    model.DataLoaded = true;
    model.DataPath = (dir / "COLEGIO.DAT").string();
    model.SolutionPath = (dir / "COLEGIO.R01").string();
    SetField(model.EntityComment, "Tutora de 1A");
    // All three writes must succeed, or the files the cases make read-only and snapshot would not
    // be there.
    EXPECT_TRUE(WriteDataFile(model, ui) && WriteSolutionFile(model, ui, {}) &&
                WriteComment(model, ui, EntityKind::Group, 0));
    // What each save writes now differs from what is on disk.
    SetField(model.DataComment, "otro comentario");
    // The fixed flag and the second free text's slot change the solution and companion bytes, and
    // the longer comment changes the comment file, so a refused save cannot pass unnoticed by
    // writing identical bytes.
    model.Sessions[0].flags |= SessionFixed;
    model.FreeTexts[1].slot = 7;
    SetField(model.EntityComment, "Tutora de 1A y 1B");
    // Messages from the setup writes are dropped, so each case counts only the message of its own
    // save.
    ui.messages.clear();
  }
};

TEST(ReadOnlySchoolFile, SaveIsRefusedAndTheFileKept) {
  struct Case {
    const char* file;
    std::function<bool(Model&, UserInterface&)> save;
    // What the message says was not saved.
    std::string lost;
  };
  // COLEGIO.T01 is saved through WriteSolutionFile as COLEGIO.R01 is, so a read-only companion
  // alone must refuse the whole solution save with the solution's message.
  const std::vector<Case> cases = {
      {"COLEGIO.DAT", [](Model& m, UserInterface& ui) { return WriteDataFile(m, ui); }, "No se han salvado los datos."},
      {"COLEGIO.R01", [](Model& m, UserInterface& ui) { return WriteSolutionFile(m, ui, {}); },
       "No se ha salvado la soluci\xF3n."},
      {"COLEGIO.T01", [](Model& m, UserInterface& ui) { return WriteSolutionFile(m, ui, {}); },
       "No se ha salvado la soluci\xF3n."},
      {"COLEGIO.QOM", [](Model& m, UserInterface& ui) { return WriteComment(m, ui, EntityKind::Group, 0); },
       "No se ha salvado el comentario."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SchoolFiles school;
    const fs::path file = school.dir / c.file;
    // Only the case's file loses its write permission; the folder stays writable, so the refusal
    // has to come from the file itself.
    fs::permissions(file, ReadOnly);
    // Taken after the permission change and before the save, so every file can be compared byte
    // for byte afterwards.
    const std::map<std::string, std::string> before = {
        {"COLEGIO.DAT", test::ReadBytes(school.dir / "COLEGIO.DAT")},
        {"COLEGIO.R01", test::ReadBytes(school.dir / "COLEGIO.R01")},
        {"COLEGIO.T01", test::ReadBytes(school.dir / "COLEGIO.T01")},
        {"COLEGIO.QOM", test::ReadBytes(school.dir / "COLEGIO.QOM")}};

    EXPECT_FALSE(c.save(school.model, school.ui));
    ASSERT_EQ(school.ui.messages.size(), 1u);
    EXPECT_EQ(school.ui.messages[0].text,
              c.lost + "\n" + file.string() + "\nMotivo: archivo de solo lectura.");
    EXPECT_EQ(school.ui.messages[0].caption, Caption::Attention);
    EXPECT_EQ(fs::status(file).permissions(), ReadOnly);
    // No school file changed, and no temporary file is left.
    std::size_t files = 0;
    // Matching each entry against the snapshot catches a leftover temporary file, and the byte
    // check shows that no school file was written, not only the read-only one.
    for (const auto& entry : fs::directory_iterator(school.dir.Path())) {
      ++files;
      const auto kept = before.find(entry.path().filename().string());
      ASSERT_NE(kept, before.end()) << entry.path();
      EXPECT_EQ(test::ReadBytes(entry.path()), kept->second) << entry.path();
    }
    EXPECT_EQ(files, before.size());
  }
}

// A mode with write permission for the owner only; each replacing write must leave all three files
// with exactly this mode.
TEST(ReadOnlySchoolFile, AReplacedFileKeepsItsPermissions) {
  SchoolFiles school;
  const fs::perms own = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  for (const char* name : {"COLEGIO.DAT", "COLEGIO.R01", "COLEGIO.T01"}) fs::permissions(school.dir / name, own);
  ASSERT_TRUE(WriteDataFile(school.model, school.ui));
  ASSERT_TRUE(WriteSolutionFile(school.model, school.ui, {}));
  for (const char* name : {"COLEGIO.DAT", "COLEGIO.R01", "COLEGIO.T01"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(fs::status(school.dir / name).permissions(), own);
  }
  // The solution file holds the current model's encoding, so the mode checked above belongs to a
  // file that really was replaced.
  EXPECT_EQ(test::ReadBytes(school.dir / "COLEGIO.R01"), EncodeSolutionFile(school.model));
}

}  // namespace
}  // namespace vestrado
