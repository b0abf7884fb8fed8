/*
 * Tests that write a solution and its free-text companion, then read them back into a model built
 * from the same sample school. The fixture fills the model with the sample sessions and two free
 * texts at indexes 0 and 5. It points the path at COLEGIO.R01 in a temporary folder, whose
 * companion is COLEGIO.T01. Reading rebuilds the entities' occupancy grids and leaves off the
 * timetable any ring whose entities, subject or span no longer fit the data, naming it in one
 * message. Injected write failures count bytes across both files, and TearDown disarms them so one
 * never outlives its test.
 */
#include <gtest/gtest.h>

#include <functional>

#include <cerrno>

#include "core/base/AtomicFile.h"
#include "core/base/FixedText.h"
#include "core/base/Paths.h"
#include "core/files/FreeTextFile.h"
#include "core/files/SolutionFile.h"
#include "core/model/Apila.h"
#include "tests/files/SolutionTestSchool.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

// The fields a solution file keeps.
void ExpectSameStoredFields(const Session& a, const Session& b, int i) {
  // Labels every failed comparison with the session index, since the caller runs this once per
  // session in a loop.
  SCOPED_TRACE("session " + std::to_string(i));
  EXPECT_EQ(a.assignment, b.assignment);
  EXPECT_EQ(a.subject, b.subject);
  EXPECT_EQ(a.group, b.group);
  EXPECT_EQ(a.teacher, b.teacher);
  EXPECT_EQ(a.chosenTeacher, b.chosenTeacher);
  EXPECT_EQ(a.room, b.room);
  EXPECT_EQ(a.chosenRoom, b.chosenRoom);
  EXPECT_EQ(a.group2, b.group2);
  EXPECT_EQ(a.teacher2, b.teacher2);
  EXPECT_EQ(a.room2, b.room2);
  EXPECT_EQ(a.next, b.next);
  EXPECT_EQ(a.flags, b.flags);
  EXPECT_EQ(a.startSlot, b.startSlot);
  EXPECT_EQ(a.length, b.length);
  EXPECT_EQ(a.pupils, b.pupils);
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.NCON, b.NCON);
  EXPECT_EQ(a.offset, b.offset);
  EXPECT_EQ(a.part, b.part);
  EXPECT_EQ(a.count, b.count);
  EXPECT_EQ(a.splitId, b.splitId);
  EXPECT_EQ(a.NIVELCON, b.NIVELCON);
  EXPECT_EQ(a.NCONFLEX, b.NCONFLEX);
  EXPECT_EQ(a.splitUp, b.splitUp);
  EXPECT_EQ(a.gridRow, b.gridRow);
  EXPECT_EQ(a.gridColumn, b.gridColumn);
}

FreeText MakeFreeText(int slot, const char* teacher, const char* line0, const char* line1) {
  // Value-initialised so the room and every field not set below stay zero; the slot is narrowed to
  // the 16-bit field.
  FreeText f{};
  f.slot = static_cast<std::int16_t>(slot);
  SetField(f.teacher, teacher);
  SetField(f.lines[0], line0);
  SetField(f.lines[1], line1);
  return f;
}

class SolutionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuildSchool(model);
    test::AddSessions(model);
    // Indexes 0 and 5 leave a gap: writing packs free texts, so FreeTextCount becomes 2 and a
    // reader gets them back at 0 and 1.
    model.FreeTexts[0] = MakeFreeText(3, "ANA", "Guardia", "Patio");
    model.FreeTexts[5] = MakeFreeText(31, "PEP", "Patio", "");
    path = (dir / "COLEGIO.R01").string();
  }
  // -1 switches write-failure injection off, so a case that armed it and stopped early cannot
  // break the next test's writes.
  void TearDown() override { testing_hooks::FailWritesAfter(-1); }

  Model model;
  test::FakeUserInterface ui;
  test::TempFolder dir;
  std::string path;
};

TEST_F(SolutionFileTest, WrittenAndReadBackGivesTheSameFilesAndSessions) {
  // Copied before session 2 gets SessionPlacedByRun, so comparing against it after reading also
  // proves that bit is not stored.
  const std::vector<Session> written(model.Sessions.begin(), model.Sessions.begin() + 6);
  model.SolutionModified = true;
  model.Sessions[2].flags |= SessionPlacedByRun;
  ASSERT_TRUE(WriteSolutionFile(model, ui, path));
  EXPECT_FALSE(model.SolutionModified);
  EXPECT_EQ(model.Sessions[2].flags, SessionMarked);  // run-time bits cleared in memory
  EXPECT_EQ(model.FreeTextCount, 2);
  const std::string solutionBytes = test::ReadBytes(path);
  const std::string freeTextBytes = test::ReadBytes(dir / "COLEGIO.T01");
  // The count in the header is LastSession (5 for six sessions), not the number of sessions; an
  // empty solution writes -1.
  ASSERT_EQ(solutionBytes.substr(0, 16), "QUIMAR-VG.00E 5 ");
  // 16 header bytes, six 78-byte session records and the 1200-byte comment; the free-text file is
  // 16 bytes plus 148 per packed text.
  EXPECT_EQ(solutionBytes.size(), 16 + 6 * 78 + 1200u);
  ASSERT_EQ(freeTextBytes.size(), 16 + 2 * 148u);
  EXPECT_EQ(freeTextBytes.substr(0, 16), "QUIMAR-VG.00E 2 ");

  Model other;
  test::BuildSchool(other);
  // Set before reading to show that a successful read clears it.
  other.SolutionModified = true;
  test::FakeUserInterface ui2;
  SolutionReadResult result;
  ASSERT_TRUE(ReadSolutionFile(other, ui2, path, &result));
  EXPECT_TRUE(ui2.messages.empty());
  ASSERT_EQ(other.LastSession, 5);
  for (int i = 0; i <= 5; ++i)
    ExpectSameStoredFields(other.Sessions[static_cast<std::size_t>(i)],
                           written[static_cast<std::size_t>(i)], i);
  EXPECT_TRUE(other.SolutionExists);
  EXPECT_FALSE(other.SolutionModified);
  EXPECT_FALSE(other.SessionsUpToDate);
  EXPECT_EQ(other.HalfHourMode, 1);  // session 2 lasts one half-hour
  EXPECT_EQ(other.LoadedFileVersion, 'G');
  EXPECT_EQ(FieldText(other.SolutionComment), "Horario de prueba");
  // Free texts 0 and 5 come back as 0 and 1.
  EXPECT_EQ(other.FreeTextCount, 2);
  EXPECT_EQ(other.FreeTexts[0].slot, 3);
  EXPECT_EQ(other.FreeTexts[1].slot, 31);
  EXPECT_EQ(FieldText(other.FreeTexts[1].teacher), "PEP");
  EXPECT_EQ(other.FreeTexts[2].slot, -1);
  // The two free texts hold "Guardia", "Patio", "Patio" and an empty line, yet only two strings
  // come back, so cellTexts keeps neither repeats nor empty lines.
  EXPECT_EQ(result.cellTexts, (std::vector<std::string>{"Guardia", "Patio"}));

  // Occupancies: ring members, the effective entities of a reassigned
  // session and the chosen teacher and room of a pool session.
  EXPECT_EQ(other.Groups[0].occupancy[0], 0);
  EXPECT_EQ(other.Groups[0].occupancy[1], 0);
  EXPECT_EQ(other.Teachers[0].occupancy[15], 1);
  EXPECT_EQ(other.Teachers[2].occupancy[25], 2);
  EXPECT_EQ(other.Rooms[1].occupancy[25], 2);
  // Slot 26 is free because session 2 fills only slot 25.
  EXPECT_EQ(other.Teachers[2].occupancy[26], -1);
  EXPECT_EQ(other.Groups[1].occupancy[41], 4);
  EXPECT_EQ(other.Teachers[1].occupancy[40], 4);
  EXPECT_EQ(other.Rooms[1].occupancy[41], 4);
  // Session 4 is reassigned: its cells go to the entities it was reassigned to (group 1 at 41,
  // teacher 1 at 40), so group 0 keeps slot 40 free.
  EXPECT_EQ(other.Groups[0].occupancy[40], -1);
  EXPECT_EQ(other.Groups[0].occupancy[42], 5);

  // Writing what was read must reproduce both files byte for byte, so nothing the format keeps is
  // lost or changed on the way through the model.
  ASSERT_TRUE(WriteSolutionFile(other, ui2, (dir / "COPIA.R01").string()));
  EXPECT_EQ(test::ReadBytes(dir / "COPIA.R01"), solutionBytes);
  EXPECT_EQ(test::ReadBytes(dir / "COPIA.T01"), freeTextBytes);
}

// A data set whose entities have no occupancy yet (typed and never
// generated) still shows the sessions of a solution read for it.
TEST_F(SolutionFileTest, ReadingGivesEveryEntityItsOccupancy) {
  ASSERT_TRUE(WriteSolutionFile(model, ui, path));
  Model other;
  test::BuildSchool(other);
  for (auto* list : {&other.Teachers, &other.Groups, &other.Rooms}) {
    // Swapping with an empty vector leaves each grid with size zero, as for data typed and never
    // generated.
    for (Entity& e : *list) std::vector<std::int32_t>().swap(e.occupancy);
  }
  ASSERT_TRUE(ReadSolutionFile(other, ui, path));
  for (EntityKind kind : {EntityKind::Teacher, EntityKind::Group, EntityKind::Room}) {
    for (int i = 0; i < other.EntityCountOf(kind); ++i) {
      // Every entity of each kind gets a grid of at least SlotCount cells before sessions are put
      // on it.
      EXPECT_GE(other.EntityAt(kind, i)->occupancy.size(), static_cast<std::size_t>(other.SlotCount()));
    }
  }
  EXPECT_EQ(other.Groups[0].occupancy[0], 0);
  EXPECT_EQ(other.Teachers[0].occupancy[15], 1);
  EXPECT_EQ(other.Rooms[1].occupancy[41], 4);
}

TEST_F(SolutionFileTest, ReadsWithTheRulesOfTheReader) {
  // Session 1 starts at 58 with 4 half-hours in a week of 60: not placed.
  model.Sessions[1].startSlot = 58;
  model.Sessions[1].length = 4;
  ASSERT_TRUE(WriteSolutionFile(model, ui, path));

  // The data lost teacher PEP (the pool session's chosen teacher) and the
  // teacher of the reassignment now matches nothing.
  Model other;
  test::BuildSchool(other);
  // Renaming the codes of teachers 2 and 1 leaves the pool's chosen teacher and the reassignment's
  // teacher matching nothing in the data read into.
  SetField(other.Teachers[2].ABREV, "XX");
  SetField(other.Teachers[1].ABREV, "LU");
  std::vector<int> linked;
  SolutionReadHooks hooks;
  // Called once per session, in order, only after every record is read, which is why LastSession
  // is already 5 inside it.
  hooks.linkTeacherPool = [&](Model& m, int s) {
    EXPECT_EQ(m.LastSession, 5);
    linked.push_back(s);
  };
  ASSERT_TRUE(ReadSolutionFile(other, ui, path, nullptr, hooks));
  EXPECT_EQ(linked, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(other.Sessions[1].startSlot, -1);
  // No part of the unplaced session is left in the last slots of teacher 0's week.
  for (int slot = 56; slot < 60; ++slot) EXPECT_EQ(other.Teachers[0].occupancy[slot], -1);
  // A class whose teacher is gone has no cell to stand on: the pool
  // session whose chosen teacher PEP went, and the ring reassigned to LUIS
  // ("LU" does not match it as a pattern either), leave the timetable, and
  // the user is told which.
  const Session& pool = other.Sessions[2];
  EXPECT_EQ(pool.teacher, AnyIndex);
  EXPECT_EQ(pool.chosenTeacher, NoneIndex);
  EXPECT_EQ(pool.startSlot, -1);
  EXPECT_EQ(other.Sessions[4].teacher2, NoneIndex);
  EXPECT_EQ(other.Sessions[4].startSlot, -1);
  EXPECT_EQ(other.Sessions[5].startSlot, -1);
  for (const Entity& t : other.Teachers) {
    // Teachers without grids have no cells to check.
    if (!t.HasGrids()) continue;
    for (const int slot : {25, 40, 42}) EXPECT_EQ(t.occupancy[static_cast<std::size_t>(slot)], -1);
  }
  EXPECT_EQ(other.Rooms[1].occupancy[25], -1);
  EXPECT_EQ(other.Groups[1].occupancy[41], -1);
  // A ring is placed whole or not at all: session 1 takes the ring of
  // connection 7 off with it.
  EXPECT_EQ(other.Sessions[0].startSlot, -1);
  EXPECT_EQ(other.Groups[0].occupancy[0], -1);
  // One message names every ring left out, and why.
  ASSERT_EQ(ui.messages.size(), 1u);
  // Each ring left out gets its own line, with its number of sessions when it has more than one,
  // and the same ring appears once per reason.
  EXPECT_EQ(ui.messages[0].text,
            "Se han dejado sin colocar estas sesiones de la soluci\xF3n:\n"
            "LEN 1B PEP LAB: su grupo, profesor o aula ya no existe.\n"
            "MAT 1A ANA A1 (2 sesiones): su grupo, profesor o aula ya no existe.\n"
            "MAT 1A ANA A1 (2 sesiones): pasa del final de su d\xED" "a o de la semana.");
}

TEST_F(SolutionFileTest, AClassThatCannotStandWhereTheFilePutsItIsLeftOutAndNamed) {
  // Each case changes either the model written or the model read; in both, only session 2 must
  // come off.
  struct Case {
    const char* name;
    std::function<void(Model& written, Model& read)> change;
    const char* said;
  };
  for (const Case& c : {
           // Two hours from the last half-hour of Monday: it would run into Tuesday.
           Case{"past the end of its day",
                [](Model& w, Model&) {
                  // Slot 11 is the last half-hour of Monday in a 12-slot day; 11 + 4 = 15 crosses
                  // into Tuesday.
                  w.Sessions[2].startSlot = 11;
                  w.Sessions[2].length = 4;
                },
                "LEN 1B PEP LAB: pasa del final de su d\xED" "a o de la semana."},
           Case{"its subject gone", [](Model&, Model& r) { SetField(r.SubjectNames[1].ABREV, "LX"); },
                "LEN 1B PEP LAB: su asignatura ya no existe."},
       }) {
    SCOPED_TRACE(c.name);
    Model written;
    test::BuildSchool(written);
    test::AddSessions(written);
    Model other;
    test::BuildSchool(other);
    c.change(written, other);
    ASSERT_TRUE(WriteSolutionFile(written, ui, path));
    // Cleared so that only the read's message is counted.
    ui.messages.clear();
    ASSERT_TRUE(ReadSolutionFile(other, ui, path));
    // That class is off the timetable, every other one where it was.
    std::vector<int> starts;
    for (int i = 0; i <= other.LastSession; ++i) starts.push_back(other.Sessions[static_cast<std::size_t>(i)].startSlot);
    EXPECT_EQ(starts, (std::vector<int>{0, 14, -1, -1, 40, 42}));
    for (const Entity& t : other.Teachers) {
      // 2 is session 2's index; no teacher cell may still point at it.
      for (const std::int32_t cell : t.occupancy) EXPECT_NE(cell, 2);
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              std::string("Se han dejado sin colocar estas sesiones de la soluci\xF3n:\n") + c.said);
  }
}

TEST_F(SolutionFileTest, AFailedWriteKeepsBothOldFiles) {
  ASSERT_TRUE(WriteSolutionFile(model, ui, path));
  const std::string oldSolution = test::ReadBytes(path);
  const std::string oldFreeTexts = test::ReadBytes(dir / "COLEGIO.T01");
  model.Sessions[0].startSlot = 6;
  model.FreeTexts[7] = MakeFreeText(9, "ANA", "Nuevo", "");
  // Failing in the solution file, at its end, and inside the free-text file.
  // The message names the file that failed and the system's reason.
  struct Case {
    // Number of bytes, counted across both files, after which writes fail with the given errno.
    long long failAfter;
    int error;
    std::string message;
  };
  const std::string solutionFile = path, freeTextFile = (dir / "COLEGIO.T01").string();
  const std::string lost = "No se ha salvado la soluci\xF3n.\n";
  // 16 + 6 * 78 + 1200 is the whole solution file, so that case fails on the first byte of the
  // free-text file and its message names that file; +20 fails further inside it.
  for (const Case& c : {Case{0, ENOSPC, lost + solutionFile + "\nMotivo: disco lleno."},
                        Case{100, EROFS, lost + solutionFile + "\nMotivo: carpeta de solo lectura."},
                        Case{16 + 6 * 78 + 1200, EIO, lost + freeTextFile + "\nMotivo: error de lectura o escritura del disco."},
                        Case{16 + 6 * 78 + 1200 + 20, ENOSPC, lost + freeTextFile + "\nMotivo: disco lleno."}}) {
    SCOPED_TRACE(c.failAfter);
    model.SolutionModified = true;
    ui.messages.clear();
    testing_hooks::FailWritesAfter(c.failAfter, c.error);
    EXPECT_FALSE(WriteSolutionFile(model, ui, path));
    // Disarmed at once so the checks below and the next case read and write normally.
    testing_hooks::FailWritesAfter(-1);
    EXPECT_TRUE(model.SolutionModified);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, c.message);
    // Even when the solution file was written whole, both old files stay as they were: neither is
    // replaced unless both writes succeed.
    EXPECT_EQ(test::ReadBytes(path), oldSolution);
    EXPECT_EQ(test::ReadBytes(dir / "COLEGIO.T01"), oldFreeTexts);
  }
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  // Only the two old files remain, so a failed write leaves no partial or extra file in the
  // folder.
  EXPECT_EQ(entries, 2);
}

// A data set without classes gives a solution without sessions; what is
// saved of it must open again.
TEST_F(SolutionFileTest, ASolutionWithoutSessionsIsReadBack) {
  Model empty;
  test::BuildSchool(empty);
  // Apila on a school without classes gives a solution with no sessions.
  ASSERT_TRUE(Apila(empty, ui));
  ASSERT_TRUE(empty.SolutionExists);
  ASSERT_EQ(empty.LastSession, -1);
  ASSERT_TRUE(WriteSolutionFile(empty, ui, path));
  // Seventeen bytes because the count -1 takes two characters.
  EXPECT_EQ(test::ReadBytes(path).substr(0, 17), "QUIMAR-VG.00E -1 ");

  // Reading into a model that holds six sessions must replace them, not add to them.
  ASSERT_TRUE(ReadSolutionFile(model, ui, path)) << "a solution with sessions was open before";
  EXPECT_FALSE(ui.Showed("Archivo incompatible."));
  EXPECT_TRUE(model.SolutionExists);
  EXPECT_EQ(model.LastSession, -1);
  // No teacher cell still holds a session from before.
  for (const Entity& t : model.Teachers) {
    for (std::int32_t cell : t.occupancy) ASSERT_LT(cell, 0);
  }
}

TEST_F(SolutionFileTest, AFolderThatCannotTakeTheFileIsReported) {
  // The "missing" subfolder does not exist, so the file cannot be created.
  EXPECT_FALSE(WriteSolutionFile(model, ui, (dir / "missing" / "COLEGIO.R01").string()));
  EXPECT_TRUE(ui.Showed("No se ha salvado la soluci\xF3n.\n" + (dir / "missing" / "COLEGIO.R01").string() +
                        "\nMotivo: no existe el archivo o la carpeta."));
}

TEST_F(SolutionFileTest, AMissingFileLeavesTheModelUntouched) {
  Model other;
  test::BuildSchool(other);
  test::AddSessions(other);
  // A failed open changes nothing: the six sessions the test added stay.
  EXPECT_FALSE(ReadSolutionFile(other, ui, (dir / "NADA.R01").string()));
  EXPECT_TRUE(ui.Showed("Imposible abrir archivo.\n" + (dir / "NADA.R01").string() +
                        "\nMotivo: no existe el archivo o la carpeta."));
  EXPECT_TRUE(other.SolutionExists);
  EXPECT_EQ(other.LastSession, 5);
}

TEST_F(SolutionFileTest, ReadsSolutionPathWhenNoPathIsGiven) {
  model.SolutionPath = path;
  // An empty path makes both calls use model.SolutionPath.
  ASSERT_TRUE(WriteSolutionFile(model, ui, ""));
  EXPECT_TRUE(FileExists(path));
  Model other;
  test::BuildSchool(other);
  other.SolutionPath = path;
  ASSERT_TRUE(ReadSolutionFile(other, ui, ""));
  EXPECT_EQ(other.LastSession, 5);
  EXPECT_EQ(other.SolutionPath, path);
}

}  // namespace
}  // namespace vestrado
