// A damaged free-text companion never keeps the timetable from opening: the
// solution opens, the user is told that the free texts could not be read
// and why, and the damaged file is written over only when the user agrees.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/FixedText.h"
#include "core/files/FreeTextFile.h"
#include "core/files/SolutionFile.h"
#include "tests/files/SolutionTestSchool.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

constexpr char NotRead[] = "No se han podido leer los textos libres de la soluci\xF3n.";

// The school with its sessions and two free texts, at slots 4 and 9.
void BuildSolution(Model& model) {
  test::BuildSchool(model);
  test::AddSessions(model);
  model.FreeTexts[0].slot = 4;
  SetField(model.FreeTexts[0].lines[0], "Tutor\xED" "a");
  model.FreeTexts[1].slot = 9;
  SetField(model.FreeTexts[1].lines[0], "Recreo");
}

// The solution written as COLEGIO.R01 with its COLEGIO.T01; its path.
std::string WriteSolution(const test::TempFolder& dir, Model& written) {
  BuildSolution(written);
  test::FakeUserInterface ui;
  const std::string path = (dir / "COLEGIO.R01").string();
  EXPECT_TRUE(WriteSolutionFile(written, ui, path));
  return path;
}

struct CompanionCase {
  const char* name;
  std::function<void(std::string& freeTexts)> damage;
  std::string reason;
  int textsRead;  // the texts that still open with the timetable
};

void OverwriteHeader(std::string& file, const std::string& header) { file.replace(0, 16, header); }

TEST(FreeTextCompanion, DamagedCompanionOpensTheTimetableAndIsKeptUntilTheUserAgrees) {
  test::TempFolder dir;
  Model written;
  const std::string path = WriteSolution(dir, written);
  const std::filesystem::path companion = dir / "COLEGIO.T01";
  const std::string solution = test::ReadBytes(path);
  const std::string good = test::ReadBytes(companion);
  ASSERT_EQ(good.substr(0, 16), "QUIMAR-VG.00E 2 ");
  ASSERT_EQ(good.size(), 16u + 2 * 148);

  const std::vector<CompanionCase> cases = {
      {"cut by one byte", [](auto& f) { f.pop_back(); }, "El archivo tiene 1 byte de menos.", 0},
      {"count one too low", [](auto& f) { OverwriteHeader(f, "QUIMAR-VG.00E 1 "); },
       "El archivo tiene 148 bytes de m\xE1s.", 0},
      {"count one too high", [](auto& f) { OverwriteHeader(f, "QUIMAR-VG.00E 3 "); },
       "El archivo tiene 148 bytes de menos.", 0},
      {"bytes appended", [](auto& f) { f += "xyz"; }, "El archivo tiene 3 bytes de m\xE1s.", 0},
      {"bad magic", [](auto& f) { f[0] = 'X'; }, "No es un archivo de textos libres.", 0},
      {"empty file", [](auto& f) { f.clear(); }, "No es un archivo de textos libres.", 0},
      {"unknown version", [](auto& f) { f[8] = 'H'; }, "Versi\xF3n desconocida: H", 0},
      {"negative count", [](auto& f) { OverwriteHeader(f, "QUIMAR-VG.00E -1"); },
       "La cabecera tiene valores fuera de sus l\xEDmites.", 0},
      // Slot 60 is past the 60 half-hours of the week: the other text opens.
      {"a text outside the week", [](auto& f) { f[16 + 148] = 60; },
       "1 de ellos cae fuera de la semana; los dem\xE1s se han le\xED" "do.", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string damaged = good;
    c.damage(damaged);
    dir.Write("COLEGIO.R01", solution);
    dir.Write("COLEGIO.T01", damaged);

    Model model;
    test::BuildSchool(model);
    test::FakeUserInterface readUi;
    // The reading's progress is gone from the status bar by the message.
    std::string statusAtMessage = "none";
    readUi.onMessage = [&](const test::ShownMessage&) { statusAtMessage = readUi.statusTexts[0].back(); };
    ASSERT_TRUE(ReadSolutionFile(model, readUi, path));
    EXPECT_EQ(statusAtMessage, "");
    // The timetable is there whole: every session placed where it was.
    EXPECT_TRUE(model.SolutionExists);
    EXPECT_FALSE(model.SolutionModified);
    EXPECT_EQ(model.LastSession, written.LastSession);
    for (int i = 0; i <= written.LastSession; ++i) {
      EXPECT_EQ(model.Sessions[static_cast<std::size_t>(i)].startSlot,
                written.Sessions[static_cast<std::size_t>(i)].startSlot);
    }
    EXPECT_EQ(model.Groups[0].occupancy[0], 0);
    EXPECT_EQ(model.FreeTextCount, c.textsRead);
    ASSERT_EQ(readUi.messages.size(), 1u);
    EXPECT_EQ(readUi.messages[0].text, std::string(NotRead) + "\n" + companion.string() + "\n" + c.reason);

    // A save asks first; No writes the solution and leaves the companion.
    model.Sessions[0].flags |= SessionFixed;
    test::FakeUserInterface saveUi;
    saveUi.answers = {Answer::No};
    ASSERT_TRUE(WriteSolutionFile(model, saveUi, path));
    ASSERT_EQ(saveUi.messages.size(), 1u);
    EXPECT_EQ(saveUi.messages[0].text, "Los textos libres de " + companion.string() +
                                           " no se pueden leer enteros. \xBFReemplazar ese archivo por los textos "
                                           "libres actuales?\n(No: se salva la soluci\xF3n y ese archivo se deja "
                                           "como est\xE1.)\n" + c.reason);
    EXPECT_EQ(saveUi.messages[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(test::ReadBytes(path), EncodeSolutionFile(model));
    EXPECT_EQ(test::ReadBytes(companion), damaged);

    // Yes replaces it with the texts in memory; the next save asks no more.
    saveUi.answers = {Answer::Yes};
    ASSERT_TRUE(WriteSolutionFile(model, saveUi, path));
    EXPECT_EQ(test::ReadBytes(companion), EncodeFreeTextFile(model));
    saveUi.messages.clear();
    ASSERT_TRUE(WriteSolutionFile(model, saveUi, path));
    EXPECT_TRUE(saveUi.messages.empty());
  }
}

TEST(FreeTextCompanion, CancelOnTheQuestionSavesNothing) {
  test::TempFolder dir;
  Model written;
  const std::string path = WriteSolution(dir, written);
  test::FakeUserInterface ui;
  const std::string solution = test::ReadBytes(path);
  const std::string damaged = test::ReadBytes(dir / "COLEGIO.T01").substr(0, 100);
  dir.Write("COLEGIO.T01", damaged);

  Model model;
  test::BuildSchool(model);
  ASSERT_TRUE(ReadSolutionFile(model, ui, path));
  model.Sessions[0].startSlot = -1;
  model.SolutionModified = true;
  ui.messages.clear();
  ui.answers = {Answer::Cancel};
  EXPECT_FALSE(WriteSolutionFile(model, ui, path));
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(model.SolutionModified);
  EXPECT_EQ(test::ReadBytes(path), solution);
  EXPECT_EQ(test::ReadBytes(dir / "COLEGIO.T01"), damaged);
}

TEST(FreeTextCompanion, CompanionThatIsAFolderOpensTheTimetable) {
  test::TempFolder dir;
  Model written;
  const std::string path = WriteSolution(dir, written);
  test::FakeUserInterface ui;
  std::filesystem::remove(dir / "COLEGIO.T01");
  std::filesystem::create_directory(dir / "COLEGIO.T01");
  Model model;
  test::BuildSchool(model);
  ui.messages.clear();
  ASSERT_TRUE(ReadSolutionFile(model, ui, path));
  EXPECT_EQ(model.LastSession, written.LastSession);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, std::string(NotRead) + "\n" + (dir / "COLEGIO.T01").string() + "\nMotivo: es una carpeta.");
}

}  // namespace
}  // namespace vestrado
