// Malformed solution files are refused whole: a message naming the file and
// saying why, no crash and no solution left in memory. That covers files that
// fit their length but not their meaning: a ring of sessions that does not
// close or runs through another, a session of no length, of a length no day
// has, or starting in no week.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/FixedText.h"
#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "core/files/SolutionHeader.h"
#include "core/files/SolutionRecord.h"
#include "tests/files/SolutionTestSchool.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

constexpr const char* Incompatible = "Archivo incompatible.";
constexpr const char* TooLarge = "Este archivo no cabe en la memoria.";

struct CorruptCase {
  const char* name;
  std::function<void(std::string& solution, std::string& freeTexts)> damage;
  const char* message;
  std::string reason = {};  // what the message says after the file's name
  const char* file = "MALO.R01";  // the file named
};


void SetNext(std::string& solution, int session, int next) { test::SetRecordField16(solution, session, 46, next); }

void SetStart(std::string& solution, int session, int start) { test::SetRecordField16(solution, session, 50, start); }

void ReplaceHeader(std::string& file, const std::string& header) { file.replace(0, 16, header); }

TEST(SolutionCorrupt, RefusedFilesLeaveNoSolution) {
  test::TempFolder dir;
  Model model;
  test::BuildSchool(model);
  test::AddSessions(model);
  model.FreeTexts[0].slot = 4;
  test::FakeUserInterface ui;
  const std::string good = (dir / "BUENO.R01").string();
  ASSERT_TRUE(WriteSolutionFile(model, ui, good));
  const std::string goodSolution = test::ReadBytes(good);
  const std::string goodFreeTexts = test::ReadBytes(dir / "BUENO.T01");
  // Six sessions (LastSession 5) after a header of 16 bytes.
  ASSERT_EQ(goodSolution.substr(0, 16), "QUIMAR-VG.00E 5 ");

  const std::string notSolution = "No es un archivo de soluciones.";
  const std::string header = "La cabecera tiene valores fuera de sus l\xEDmites.";
  const std::vector<CorruptCase> cases = {
      {"bad magic", [](auto& s, auto&) { s[6] = 'X'; }, Incompatible, notSolution},
      {"version below 4", [](auto& s, auto&) { s[8] = '3'; }, Incompatible, "Versi\xF3n desconocida: 3"},
      {"unknown version", [](auto& s, auto&) { s[8] = 'H'; }, Incompatible, "Versi\xF3n desconocida: H"},
      {"lower-case version", [](auto& s, auto&) { s[8] = 'g'; }, Incompatible, "Versi\xF3n desconocida: g"},
      {"control character as version", [](auto& s, auto&) { s[8] = '\x07'; }, Incompatible,
       "Versi\xF3n desconocida: 0x07"},
      {"magic too short", [](auto& s, auto&) { ReplaceHeader(s, "QUIMAR-V 5      "); }, Incompatible,
       notSolution},
      {"empty file", [](auto& s, auto&) { s.clear(); }, Incompatible, notSolution},
      {"no count", [](auto& s, auto&) { ReplaceHeader(s, "QUIMAR-VG.00E x "); }, Incompatible, notSolution},
      {"count below -1", [](auto& s, auto&) { ReplaceHeader(s, "QUIMAR-VG.00E -2"); }, Incompatible, header},
      {"count at capacity", [](auto& s, auto&) { ReplaceHeader(s, "QUIMAR-VG.00E 12000 "); },
       TooLarge},
      {"huge count", [](auto& s, auto&) { ReplaceHeader(s, "QUIMAR-VG.00E 99999999999999 "); },
       TooLarge},
      {"more sessions than records", [](auto& s, auto&) { ReplaceHeader(s, "QUIMAR-VG.00E 9 "); },
       Incompatible, "El archivo tiene 312 bytes de menos."},
      {"one session fewer announced", [](auto& s, auto&) { ReplaceHeader(s, "QUIMAR-VG.00E 4 "); },
       Incompatible, "El archivo tiene 78 bytes de m\xE1s."},
      {"no session announced", [](auto& s, auto&) { ReplaceHeader(s, "QUIMAR-VG.00E -1 "); },
       Incompatible, "El archivo tiene 468 bytes de m\xE1s."},
      {"older version letter", [](auto& s, auto&) { s[8] = 'D'; }, Incompatible,
       "El archivo tiene 60 bytes de m\xE1s."},
      {"bytes appended", [](auto& s, auto&) { s += std::string(5000, 'x'); }, Incompatible,
       "El archivo tiene 5000 bytes de m\xE1s."},
      {"one byte appended", [](auto& s, auto&) { s += 'x'; }, Incompatible, "El archivo tiene 1 byte de m\xE1s."},
      {"records cut", [](auto& s, auto&) { s.resize(16 + 3 * 78); }, Incompatible,
       "El archivo tiene " + std::to_string(3 * 78 + 1200) + " bytes de menos."},
      {"comment cut", [](auto& s, auto&) { s.resize(s.size() - 1); }, Incompatible,
       "El archivo tiene 1 byte de menos."},
      {"next past the last session", [](auto& s, auto&) { SetNext(s, 2, 6); }, Incompatible,
       "La sesi\xF3n n.\xBA 3 sigue en la sesi\xF3n n.\xBA 7, que no est\xE1 en el archivo."},
      {"negative next", [](auto& s, auto&) { SetNext(s, 0, -1); }, Incompatible,
       "La sesi\xF3n n.\xBA 1 sigue en la sesi\xF3n n.\xBA 0, que no est\xE1 en el archivo."},
      // Sessions 0 and 1 make a ring; 0 following itself leaves 1 outside any ring.
      {"ring that never closes", [](auto& s, auto&) { SetNext(s, 0, 0); }, Incompatible,
       "El anillo de la sesi\xF3n n.\xBA 2 no se cierra."},
      {"two rings joined into one that never closes", [](auto& s, auto&) { SetNext(s, 5, 2); }, Incompatible,
       "La sesi\xF3n n.\xBA 6 sigue en la sesi\xF3n n.\xBA 3, fuera de su anillo."},
      // Sessions 4 and 5 each following itself: two closed rings, the
      // second part of a class of two standing alone.
      {"two closed rings from swapped next",
       [](auto& s, auto&) {
         SetNext(s, 4, 4);
         SetNext(s, 5, 5);
       },
       Incompatible, "La sesi\xF3n n.\xBA 6 es la parte 2 de 2, pero en su anillo hay 1."},
      // Rings 0-1 and 4-5 each running through the other.
      {"rings crossed", [](auto& s, auto&) {
         SetNext(s, 0, 5);
         SetNext(s, 4, 1);
       },
       Incompatible, "La sesi\xF3n n.\xBA 3 sigue en la sesi\xF3n n.\xBA 3, fuera de su anillo."},
      {"start of 9999", [](auto& s, auto&) { SetStart(s, 2, 9999); }, Incompatible,
       "La sesi\xF3n n.\xBA 3 empieza en la media hora 9999, que no est\xE1 en ninguna semana."},
      {"start of -7", [](auto& s, auto&) { SetStart(s, 1, -7); }, Incompatible,
       "La sesi\xF3n n.\xBA 2 empieza en la media hora -7, que no est\xE1 en ninguna semana."},
      {"length of 255", [](auto& s, auto&) { s[16 + 2 * 78 + 52] = '\xFF'; }, Incompatible,
       "La sesi\xF3n n.\xBA 3 dura 255 medias horas, m\xE1s que el d\xED" "a m\xE1s largo."},
      {"session of length 0", [](auto& s, auto&) { s[16 + 4 * 78 + 52] = 0; }, Incompatible,
       "La sesi\xF3n n.\xBA 5 est\xE1 colocada y tiene duraci\xF3n 0."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A good solution is in memory before each bad one is read.
    Model target;
    test::BuildSchool(target);
    test::FakeUserInterface readUi;
    ASSERT_TRUE(ReadSolutionFile(target, readUi, good));
    ASSERT_TRUE(target.SolutionExists);
    target.SolutionModified = true;
    const char version = target.LoadedFileVersion;

    std::string solution = goodSolution;
    std::string freeTexts = goodFreeTexts;
    c.damage(solution, freeTexts);
    const auto path = dir.Write("MALO.R01", solution);
    dir.Write("MALO.T01", freeTexts);
    // The reading's progress is gone from the status bar by the message.
    std::string statusAtMessage = "none";
    readUi.onMessage = [&](const test::ShownMessage&) { statusAtMessage = readUi.statusTexts[0].back(); };
    EXPECT_FALSE(ReadSolutionFile(target, readUi, path.string()));
    EXPECT_EQ(statusAtMessage, "");
    readUi.onMessage = nullptr;
    ASSERT_EQ(readUi.messages.size(), 1u);
    // The refusal names the file refused and, where it can, why.
    // Every refusal but the one of a file too large for the memory says why.
    std::string expected = std::string(c.message) + "\n" + (dir / c.file).string();
    if (std::string_view(c.message) == Incompatible) {
      EXPECT_FALSE(c.reason.empty());
    }
    if (!c.reason.empty()) expected += "\n" + c.reason;
    EXPECT_EQ(readUi.messages[0].text, expected);
    EXPECT_EQ(readUi.messages[0].caption, Caption::Attention);

    EXPECT_FALSE(target.SolutionExists);
    EXPECT_FALSE(target.SolutionModified);
    EXPECT_EQ(target.LastSession, 0);
    EXPECT_EQ(target.Sessions[0].startSlot, -1);
    EXPECT_EQ(target.Sessions[0].next, 0);
    EXPECT_EQ(target.FreeTexts[0].slot, -1);
    EXPECT_EQ(target.FreeTextCount, 0);
    EXPECT_EQ(target.LoadedFileVersion, version);
    for (const Entity& g : target.Groups) {
      for (std::int32_t cell : g.occupancy) ASSERT_LT(cell, 0);
    }
    EXPECT_EQ(readUi.busyDepth, 0);
    ASSERT_FALSE(readUi.statusTexts[0].empty());
    EXPECT_EQ(readUi.statusTexts[0].back(), "");
  }
}

// The fillers of a connection grid, and sessions never placed, may have no
// length: read as they are.
TEST(SolutionCorrupt, AFillerOfNoLengthIsRead) {
  test::TempFolder dir;
  Model model;
  test::BuildSchool(model);
  test::AddSessions(model);
  ASSERT_EQ(model.Sessions[3].assignment, -1);
  model.Sessions[3].length = 0;
  model.Sessions[2].startSlot = -1;
  model.Sessions[2].length = 0;
  test::FakeUserInterface ui;
  const std::string path = (dir / "X.R01").string();
  ASSERT_TRUE(WriteSolutionFile(model, ui, path));
  Model other;
  test::BuildSchool(other);
  EXPECT_TRUE(ReadSolutionFile(other, ui, path));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(other.Sessions[3].length, 0);
}

TEST(SolutionCorrupt, MagicIsComparedWithoutRegardToCase) {
  test::TempFolder dir;
  Model model;
  test::BuildSchool(model);
  test::AddSessions(model);
  test::FakeUserInterface ui;
  const std::string path = (dir / "X.R01").string();
  ASSERT_TRUE(WriteSolutionFile(model, ui, path));
  std::string bytes = test::ReadBytes(path);
  bytes.replace(0, 8, "quimar-v");
  dir.Write("X.R01", bytes);
  Model other;
  test::BuildSchool(other);
  EXPECT_TRUE(ReadSolutionFile(other, ui, path));
  EXPECT_EQ(other.LastSession, 5);
}

// Every ring of two of the shipped example's connections (two classes of
// one grid column, at the same hour) with its members' `next` swapped: two
// rings of one, the second beginning on the grid's second row. Read as they
// stand they would be two classes free to move apart.
TEST(SolutionCorrupt, AConnectionRingSplitBySwappedNextIsRefused) {
  namespace fs = std::filesystem;
  const fs::path examples = fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples";
  test::TempFolder dir;
  fs::copy_file(examples / "Ejemplo.DAT", dir / "EJEMPLO.DAT");
  const std::string shipped = test::ReadBytes(examples / "Ejemplo.R01");
  const auto header = ParseSolutionHeader(shipped);
  ASSERT_TRUE(header);
  const auto next = [&](long long i) {
    return static_cast<long long>(test::RecordField16(shipped, static_cast<int>(i), 46));
  };
  std::vector<long long> heads;
  for (long long first = 0; first <= header->count; first = next(first) + 1) {
    const long long last = next(first);
    if (last == first + 1 && shipped[test::RecordFieldAt(shipped, static_cast<int>(last), 75)] == 1) {
      heads.push_back(first);
    }
  }
  ASSERT_EQ(heads.size(), 6u);

  Model model;
  ASSERT_TRUE(AllocateModel(model));
  test::FakeUserInterface ui;
  model.DataPath = (dir / "EJEMPLO.DAT").string();
  ASSERT_TRUE(ReadDataFile(model, ui, model.DataPath));
  const std::string good = dir.Write("BUENA.R01", shipped).string();
  for (const long long first : heads) {
    SCOPED_TRACE(first);
    ASSERT_TRUE(ReadSolutionFile(model, ui, good));
    ASSERT_TRUE(ui.messages.empty());
    std::string bytes = shipped;
    SetNext(bytes, static_cast<int>(first), static_cast<int>(first));
    SetNext(bytes, static_cast<int>(first) + 1, static_cast<int>(first) + 1);
    const std::string path = dir.Write("MALA.R01", bytes).string();
    EXPECT_FALSE(ReadSolutionFile(model, ui, path));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, std::string(Incompatible) + "\n" + path + "\nLa sesi\xF3n n.\xBA " +
                                       std::to_string(first + 2) +
                                       " est\xE1 en la fila 2 de su conexi\xF3n, pero en su anillo no la precede "
                                       "la de la fila 1.");
    EXPECT_FALSE(model.SolutionExists);
    ui.messages.clear();
  }
}

}  // namespace
}  // namespace vestrado
