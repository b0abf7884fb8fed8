// Files that the reader must refuse, and writes that must fail cleanly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/AtomicFile.h"
#include "core/base/FixedText.h"
#include "core/base/Paths.h"
#include "core/files/DataFile.h"
#include "tests/files/DataFileSchools.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

// Checks that the data-file reader turns down every malformed or unsupported file and that a
// failed write changes nothing on disk or in memory. The fixture writes a known-good small school
// once, and each test mutates those bytes or fabricates headers. Every bad file then goes through
// ReadDataFile and must yield exactly one message. The model snapshot, its flags, its path and the
// good file must come out unchanged. The write tests use a hook that makes writes fail after a
// byte count, and each must restore the hook before writing again.
constexpr char IncompatibleText[] = "Archivo incompatible.";
constexpr char TooLargeText[] = "Este archivo no cabe en la memoria.";

// Writes the magic, then each number followed by one blank, so the text always ends in a blank, as
// the reader requires.
std::string DataHeader(const std::string& magic, const std::vector<int>& n) {
  std::string s = magic + " ";
  for (int v : n) s += std::to_string(v) + " ";
  return s;
}
// A header of the current version: 5 days, 6 hours, no breaks, counts as given.
std::string CountsHeader(int subjects, int groups, int teachers, int rooms, int assignments, int pools) {
  // Index 10 is the assignment count and index 14 the pool count, matching the order in the small
  // school's real header.
  return DataHeader("QUIMAR-VG.00E", {5, 6, 0, 0, 5, 2, subjects, groups, teachers, rooms, assignments, 0, 0, 0, pools});
}
std::string ParamsHeader(int days, int hours, int field4, int halfHours) {
  // All counts are zero, so only the day, hour, break and half-hour values can make the header
  // invalid.
  return DataHeader("QUIMAR-VG.00E", {days, hours, field4, 0, 5, 2, 0, 0, 0, 0, 0, 0, 0, halfHours, 0});
}

class DataFileReject : public ::testing::Test {
 protected:
  // The good file is written from a freshly built small school, and its bytes are kept as the
  // reference that refusals must never alter.
  void SetUp() override {
    ASSERT_TRUE(AllocateModel(m));
    test::BuildSmallSchool(m);
    m.DataPath = (folder / "bueno.DAT").string();
    ASSERT_TRUE(WriteDataFile(m, ui, m.DataPath));
    good = test::ReadBytes(m.DataPath);
    ui.messages.clear();
  }
  // A model with a data set, a solution and pending changes, as a user has it.
  void Prepare() {
    // BuildSmallSchool frees and resets the model before filling it, so Prepare starts from the
    // same data set as SetUp whatever an earlier step did.
    test::BuildSmallSchool(m);
    // Setting every flag to true lets a test see that a refused read leaves them all as they were.
    m.DataModified = m.SolutionExists = m.SolutionModified = m.SessionsUpToDate = true;
    m.DataPath = (folder / "bueno.DAT").string();
    ui.messages.clear();
  }
  test::TempFolder folder;
  test::FakeUserInterface ui;
  Model m;
  std::string good;
};

// Each refusal names the file and says why; the data set in memory, its
// flags and the file it came from stay as they were.
TEST_F(DataFileReject, RefusedFilesSayWhyAndLeaveTheDataSetAsItWas) {
  // The header ends just before the first subject name, which begins with "Mat", so headerSize
  // counts the header including its final blank.
  const std::size_t headerSize = good.find(" Mat") + 1;
  auto withLetter = [&](char letter) {
    std::string s = good;
    // Index 8 of "QUIMAR-VG.00E" is the version letter 'G'.
    s[8] = letter;
    return s;
  };
  // The header with one count changed by delta (fields 7 to 11 and 15).
  auto withCount = [&](int field, int delta) {
    // Parses the 15 numbers after the 14-byte magic and blank; field f maps to n[f - 2], so field
    // 8 is the subject count, 12 the assignment count and 16 the pool count.
    std::vector<int> n(15);
    std::size_t pos = 14;
    for (int& v : n) {
      const std::size_t end = good.find(' ', pos);
      v = std::stoi(good.substr(pos, end - pos));
      pos = end + 1;
    }
    n[static_cast<std::size_t>(field - 2)] += delta;
    return DataHeader("QUIMAR-VG.00E", n) + good.substr(headerSize);
  };
  const std::string notData = "No es un archivo de datos.";
  const std::string header = "La cabecera tiene valores fuera de sus l\xEDmites.";
  auto more = [](long long n) { return "El archivo tiene " + std::to_string(n) + " bytes de m\xE1s."; };
  auto fewer = [](long long n) { return "El archivo tiene " + std::to_string(n) + " bytes de menos."; };
  // The tail of the small school file is 1200 + 32000 bytes (the fixed end shown in the
  // empty-data-set test) plus one 85-byte pool, and 100 more bytes puts the cut inside the last
  // assignment record.
  const long long assignmentsAndOn = 33200 + 85 + 100;
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  // The expected size differences follow from record sizes: 136 bytes per assignment, 68 per
  // subject name and 85 per teacher pool, so one count off by one moves the expected length by one
  // record.
  const std::vector<Case> cases = {
      {"empty file", "", notData},
      {"foreign file", "PK\x03\x04 not a data file at all 1 2 3", notData},
      {"header cut short", good.substr(0, 30), notData},
      {"cut inside the subject names", good.substr(0, headerSize + 10),
       fewer(static_cast<long long>(good.size() - headerSize - 10))},
      {"cut inside the assignments", good.substr(0, good.size() - assignmentsAndOn), fewer(assignmentsAndOn)},
      {"last byte cut", good.substr(0, good.size() - 1), "El archivo tiene 1 byte de menos."},
      {"5000 bytes appended", good + std::string(5000, '\0'), more(5000)},
      {"one byte appended", good + "x", "El archivo tiene 1 byte de m\xE1s."},
      // An older version reads smaller records: the file is longer than it says.
      {"version letter B", withLetter('B'), "bytes de m\xE1s"},
      {"version letter 9", withLetter('9'), "bytes de m\xE1s"},
      {"version letter D", withLetter('D'), "bytes de m\xE1s"},
      {"one assignment fewer announced", withCount(12, -1), more(136)},
      {"one assignment more announced", withCount(12, 1), fewer(136)},
      {"one subject name fewer announced", withCount(8, -1), more(68)},
      {"one teacher pool more announced", withCount(16, 1), fewer(85)},
      {"future version", withLetter('H'), "Versi\xF3n desconocida: H"},
      {"version 1", withLetter('1'), "Versi\xF3n desconocida: 1"},
      {"version between 9 and A", withLetter(':'), "Versi\xF3n desconocida: :"},
      {"lower-case version", withLetter('g'), "Versi\xF3n desconocida: g"},
      {"other magic", "QUIMAR-XG.00E" + good.substr(13), notData},
      {"magic without a version", DataHeader("QUIMAR-V", {5, 6, 0, 0, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}), notData},
      {"negative count", CountsHeader(0, 0, 0, 0, -1, 0), header},
      {"401 rooms", CountsHeader(0, 0, 0, 401, 0, 0), TooLargeText},
      {"601 subject names", CountsHeader(601, 0, 0, 0, 0, 0), TooLargeText},
      {"6001 assignments", CountsHeader(0, 0, 0, 0, 6001, 0), TooLargeText},
      {"501 teacher pools", CountsHeader(0, 0, 0, 0, 0, 501), TooLargeText},
      {"no days", ParamsHeader(0, 6, 0, 0), header},
      {"8 days", ParamsHeader(8, 6, 0, 0), header},
      {"21 hours", ParamsHeader(5, 21, 0, 0), header},
      {"break after the day", ParamsHeader(5, 6, 7, 0), header},
      {"fifth break after the day", ParamsHeader(5, 6, 21 * 9, 0), header},
      {"negative breaks", ParamsHeader(5, 6, -1, 0), header},
      {"half-hour mode 2", ParamsHeader(5, 6, 0, 2), header},
      {"number of too many digits", ParamsHeader(5, 6, 0, 0).replace(14, 1, "5000000000"), notData},
      {"missing number", "QUIMAR-VG.00E 5 6 0 0 5 2 0 0 0 0 0 0 0 0 ", notData},
      {"no blank after the last number", "QUIMAR-VG.00E 5 6 0 0 5 2 0 0 0 0 0 0 0 0 0", notData},
  };
  Prepare();
  const Model before = m;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    // Every case overwrites the same file, so only the current case's bytes are on disk when it is
    // read.
    const auto path = folder.Write("malo.DAT", c.bytes);
    EXPECT_FALSE(ReadDataFile(m, ui, path.string()));
    // ASSERT stops the case here, so indexing messages[0] below never runs on an empty list.
    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string& text = ui.messages[0].text;
    EXPECT_NE(text.find(path.string()), std::string::npos) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    // The out-of-memory message is the only reason not expected to start with the
    // incompatible-file prefix.
    if (c.reason != TooLargeText) {
      // rfind with position 0 can only match at the start, so this tests for a prefix.
      EXPECT_EQ(text.rfind(IncompatibleText, 0), 0u) << text;
    }
    EXPECT_EQ(ui.messages[0].caption, Caption::Attention);
    // m.DataLoaded was set by BuildSmallSchool, and the rest by Prepare; a refused read must clear
    // none of them.
    EXPECT_TRUE(m.DataLoaded && m.DataModified && m.SolutionExists && m.SolutionModified && m.SessionsUpToDate);
    EXPECT_TRUE(test::SameDataSet(before, m));
    EXPECT_EQ(m.DataPath, before.DataPath);
    // Each read must balance its busy markers even when it fails.
    EXPECT_EQ(ui.busyDepth, 0);
    EXPECT_TRUE(test::ReadBytes(folder / "bueno.DAT") == good);
    // The reader must leave the refused file itself byte-for-byte as written.
    EXPECT_EQ(test::ReadBytes(path), c.bytes);
  }
}

TEST_F(DataFileReject, MagicLetterCaseOfTheFirstEightCharactersIsFree) {
  Prepare();
  std::string bytes = good;
  // Only the first eight characters change case; the version letter stays 'G', since a lower-case
  // 'g' is refused above.
  bytes.replace(0, 8, "quimar-v");
  EXPECT_TRUE(ReadDataFile(m, ui, folder.Write("minus.DAT", bytes).string()));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(m.GroupCount, 3);
}

TEST_F(DataFileReject, UnopenableFileLeavesTheModelUntouched) {
  struct Case {
    std::filesystem::path path;
    const char* reason;
  };
  // One path does not exist, and the other is the temporary folder itself, so opening fails for
  // two different reasons.
  for (const Case& c : {Case{folder / "no-existe.DAT", "no existe el archivo o la carpeta."},
                        Case{folder.Path(), "es una carpeta."}}) {
    Prepare();
    EXPECT_FALSE(ReadDataFile(m, ui, c.path.string()));
    // Unlike a refused file, an unopenable one gives the fixed "cannot open" text with the path
    // and the reason on their own lines.
    EXPECT_TRUE(ui.Showed("Imposible abrir archivo.\n" + c.path.string() + "\nMotivo: " + c.reason));
    EXPECT_TRUE(m.DataLoaded);
    EXPECT_TRUE(m.DataModified);
    EXPECT_EQ(m.GroupCount, 3);
  }
}

TEST_F(DataFileReject, WriterRefusesWithoutDataSet) {
  // With no data set loaded the writer must refuse before it creates any file.
  m.DataLoaded = false;
  const auto path = folder / "nada.DAT";
  EXPECT_FALSE(WriteDataFile(m, ui, path.string()));
  EXPECT_FALSE(FileExists(path));
}

TEST_F(DataFileReject, FailedWriteKeepsTheOldFileAndTheModifiedFlag) {
  Prepare();
  SetField(m.DataComment, "cambiado");
  // The failure points cover the first byte, early bytes, mid-file and one byte short of the whole
  // file, so a partial file at any of them must not replace the old one.
  for (long long after : {0LL, 10LL, 5000LL, static_cast<long long>(good.size()) - 1}) {
    SCOPED_TRACE(after);
    ui.messages.clear();
    testing_hooks::FailWritesAfter(after);
    // With no path argument the writer saves to m.DataPath, which is the good file read back
    // below.
    EXPECT_FALSE(WriteDataFile(m, ui));
    // The hook is reset before the assertions so that every later write in this test, including
    // the final successful one, is not cut short.
    testing_hooks::FailWritesAfter(-1);
    EXPECT_TRUE(ui.Showed("No se han salvado los datos.\n" + m.DataPath + "\nMotivo: disco lleno."));
    EXPECT_TRUE(m.DataModified);
    EXPECT_TRUE(test::ReadBytes(m.DataPath) == good);
    // The status line must be cleared after a failed write as well as after a successful one.
    EXPECT_EQ(ui.statusTexts[0].back(), "");
    EXPECT_EQ(ui.busyDepth, 0);
  }
  ui.messages.clear();
  EXPECT_FALSE(WriteDataFile(m, ui, (folder / "no-existe" / "x.DAT").string()));
  EXPECT_TRUE(ui.Showed("No se han salvado los datos.\n" + (folder / "no-existe" / "x.DAT").string() +
                        "\nMotivo: no existe el archivo o la carpeta."));
  // This successful save clears DataModified, and because the comment was changed its bytes differ
  // from the good file.
  EXPECT_TRUE(WriteDataFile(m, ui));
  EXPECT_FALSE(m.DataModified);
  EXPECT_FALSE(test::ReadBytes(m.DataPath) == good);
}

}  // namespace
}  // namespace vestrado
