// Defaults of new rows, capacity limits, refused deletions and the unique
// keys of the template tables.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/SafeFormat.h"
#include "tests/tables/TablesFixture.h"

namespace vestrado {
namespace {

using test::MemoryTexts;
using test::TablesFixture;

// Pairs a trace name with a pointer to a DataModule table member, so one test body can run over
// each entity table through dm.*table.
struct EntityTableCase {
  const char* name;
  dbf::Table DataModule::*table;
  EntityKind kind;
};

// The three entity tables whose new-row handler fills default grids and posts the row itself.
const EntityTableCase kEntityTables[] = {
    {"teachers", &DataModule::TablaProf, EntityKind::Teacher},
    {"groups", &DataModule::TablaGrup, EntityKind::Group},
    {"rooms", &DataModule::TablaAula, EntityKind::Room},
};

class Guards : public TablesFixture {};

TEST_F(Guards, NewEntityRowsAreNumberedByTheRowsPresentAndPostedAtOnce) {
  // The teacher defaults MAXHDIA and MINHDIA are taken from these model values, which is why 6 and
  // 1 are expected below.
  model.MaxHoursPerDay = 6;
  model.MinHoursPerDay = 1;
  for (const auto& c : kEntityTables) {
    SCOPED_TRACE(c.name);
    dbf::Table& t = dm.*c.table;
    ASSERT_TRUE(t.Open());
    // The refresh count is saved so the test can check that one posted row refreshes the frame
    // exactly once.
    const int refreshes = frame.refreshes;
    t.Append();  // the handler posts the row itself
    EXPECT_EQ(t.State(), dbf::TableState::Browse);
    EXPECT_TRUE(t.LastError().empty()) << t.LastError();
    ASSERT_EQ(t.RecordCount(), 1);
    // N is ten times the number of rows present after the insert: an empty table gives 10, one
    // existing row gives 20.
    EXPECT_EQ(t.FieldByName("N").AsInteger(), 10);
    EXPECT_EQ(t.FieldByName("ABREV").AsString(), "10");
    EXPECT_EQ(t.FieldByName("CUAD1").AsString(), std::string(200, '.'));
    EXPECT_EQ(t.FieldByName("CUAD2").AsString(), std::string(200, '.'));
    if (c.kind == EntityKind::Teacher) {
      EXPECT_EQ(t.FieldByName("MAXHDIA").AsInteger(), 6);
      EXPECT_EQ(t.FieldByName("MINHDIA").AsInteger(), 1);
    } else {
      EXPECT_EQ(t.FieldByName("MAXALUM").AsInteger(), 0);
      // MAXALUM is written as 0 rather than left null.
      EXPECT_FALSE(t.FieldByName("MAXALUM").IsNull());
    }
    EXPECT_EQ(frame.refreshes, refreshes + 1);

    t.Append();
    ASSERT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.FieldByName("ABREV").AsString(), "20");

    // N counts the rows present: without "10", the next row repeats "20".
    ASSERT_TRUE(t.Locate("ABREV", "10"));
    ASSERT_TRUE(t.Delete());
    // One row remains, so the new row gets 10 × (1 + 1) = 20, repeating the surviving "20"; the
    // loop below counts both.
    t.Append();
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.FieldByName("N").AsInteger(), 20);
    EXPECT_EQ(t.FieldByName("ABREV").AsString(), "20");
    int twenties = 0;
    for (bool ok = t.First(); ok && !t.Eof(); ok = t.Next()) twenties += t.FieldByName("ABREV").AsString() == "20";
    EXPECT_EQ(twenties, 2);

    // During a fill the row waits for the filler's fields and post.
    dm.BulkInsert = 1;
    ASSERT_TRUE(t.Append());
    EXPECT_EQ(t.State(), dbf::TableState::Insert);
    EXPECT_EQ(t.FieldByName("ABREV").AsString(), "30");
    t.FieldByName("ABREV").SetAsString("X");
    ASSERT_TRUE(t.Post());
    EXPECT_EQ(t.RecordCount(), 3);
    // Reset so that later appends post automatically again.
    dm.BulkInsert = 0;
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Guards, TablesAtCapacityDropTheNewRowSilently) {
  struct Case {
    const char* name;
    dbf::Table DataModule::*table;
    int capacity;
  };
  // Capacities come from the model; the teacher and subject-name values are pinned below so the
  // loop fills a known number of rows.
  const Case cases[] = {{"teachers", &DataModule::TablaProf, model.TeacherCapacity},
                        {"rooms", &DataModule::TablaAula, model.RoomCapacity},
                        {"subject names", &DataModule::TablaNomAsg, model.SubjectNameCapacity}};
  ASSERT_EQ(model.TeacherCapacity, 400);
  ASSERT_EQ(model.SubjectNameCapacity, 600);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dbf::Table& t = dm.*c.table;
    ASSERT_TRUE(t.Open());
    // Bulk mode lets each row be posted with its own code A0, A1 and so on.
    dm.BulkInsert = 1;
    for (int i = 0; i < c.capacity; ++i) {
      ASSERT_TRUE(t.Append());
      t.FieldByName("ABREV").SetAsString(JoinTexts({"A", std::to_string(i)}));
      ASSERT_TRUE(t.Post());
    }
    dm.BulkInsert = 0;
    // Moving to the last row makes the refused Append's return to row 1 visible.
    ASSERT_TRUE(t.Last());
    // One row past capacity: Append returns false, sets no error, shows no message and leaves the
    // table browsing.
    EXPECT_FALSE(t.Append());
    EXPECT_TRUE(t.LastError().empty());
    EXPECT_EQ(t.State(), dbf::TableState::Browse);
    EXPECT_EQ(t.RecordCount(), c.capacity);
    EXPECT_EQ(t.RecNo(), 1);  // back on the first row
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Guards, NewSubjectNameTakesItsColourFromTheNumberItIsInsertedAt) {
  ASSERT_TRUE(dm.TablaNomAsg.Open());
  // NextNumber becomes the N of the next subject name, and its background colour is PaletteColour
  // of that number; 23 yields the same colour as 0.
  dm.NextNumber = 23;
  ASSERT_TRUE(dm.TablaNomAsg.Append());
  dbf::Table& t = dm.TablaNomAsg;
  EXPECT_EQ(t.FieldByName("N").AsInteger(), 23);
  EXPECT_EQ(t.FieldByName("POND").AsInteger(), 1);
  // COLORFONDO is a text field holding the colour as a decimal number.
  EXPECT_EQ(t.FieldByName("COLORFONDO").AsString(), std::to_string(PaletteColour(23)));
  EXPECT_EQ(PaletteColour(23), PaletteColour(0));
  EXPECT_EQ(t.FieldByName("ESTILOFOND").AsInteger(), 4);
  EXPECT_EQ(t.FieldByName("COLORFUENT").AsString(), "0");
  EXPECT_EQ(t.State(), dbf::TableState::Insert);  // subject names are not posted by the handler

  ASSERT_TRUE(dm.TablaAsig.Open());
  // The assignments table also takes its N from NextNumber.
  dm.NextNumber = 7;
  ASSERT_TRUE(dm.TablaAsig.Append());
  EXPECT_EQ(dm.TablaAsig.FieldByName("N").AsInteger(), 7);
}

TEST_F(Guards, AssignmentUnderTheShownEntityOrConnectionTakesItsCode) {
  // Translating SFlexible to "Flexible-EN" makes that string, and not the Spanish word, the
  // flexible-connection label.
  MemoryTexts texts;
  texts.values["SFlexible"] = "Flexible-EN";
  ui.SetTextSource(&texts);
  for (dbf::Table* t : {&dm.TablaProf, &dm.TablaGrup, &dm.TablaAula, &dm.TablaConex}) {
    ASSERT_TRUE(t->Open());
    // Bulk mode lets each table keep the code E1 (007 for the connection) instead of a numbered
    // default.
    dm.BulkInsert = 1;
    ASSERT_TRUE(t->Append());
    t->FieldByName("ABREV").SetAsString(t == &dm.TablaConex ? "007" : "E1");
    ASSERT_TRUE(t->Post());
    dm.BulkInsert = 0;
  }
  struct Case {
    DataPage page;
    const char* label;
    const char* field;  // nullptr: nothing is set
    const char* value;
  };
  const Case cases[] = {
      {DataPage::Teachers, "", "PROF", "E1"},          {DataPage::Groups, "", "GRUP", "E1"},
      {DataPage::Rooms, "", "AULA", "E1"},             {DataPage::Connections, "", "NCON", "007"},
      {DataPage::Connections, "Flexible-EN", "NCONFLEX", "007"},
      {DataPage::Connections, "Flexible", "NCON", "007"},  // the Spanish word is not this language's
      {DataPage::Assignments, "", nullptr, ""},
  };
  dbf::Table& t = dm.TablaAsigEstruct;
  ASSERT_TRUE(t.Open());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field ? c.field : "none") + " " + c.label);
    // Append reads the frame's page and flex label to choose which code field of the new
    // assignment gets the code of the shown row.
    frame.page = c.page;
    frame.flexLabel = c.label;
    ASSERT_TRUE(t.Append());
    for (const char* f : {"PROF", "GRUP", "AULA", "NCON", "NCONFLEX"}) {
      // At most one of the five code fields carries the value; on the Assignments page none does.
      const bool expected = c.field != nullptr && std::string(f) == c.field;
      EXPECT_EQ(t.FieldByName(f).AsString(), expected ? c.value : "") << f;
    }
    EXPECT_FALSE(t.ControlsDisabled());
    // Cancelling drops the row, so each case starts from a fresh insert.
    t.Cancel();
  }
}

TEST_F(Guards, DeletionsRefusedWhileInUseOrUnderASolution) {
  ASSERT_TRUE(dm.TablaAsig.Open());
  // The LEN row has an empty teacher; the "teacher without a code" case shows that this does not
  // count as using a teacher whose code is empty.
  const char* rows[][3] = {{"MAT", "P1", "G1"}, {"LEN", "", "G1"}};
  for (const auto& r : rows) {
    ASSERT_TRUE(dm.TablaAsig.Append());
    dm.TablaAsig.FieldByName("ASIG").SetAsString(r[0]);
    dm.TablaAsig.FieldByName("PROF").SetAsString(r[1]);
    dm.TablaAsig.FieldByName("GRUP").SetAsString(r[2]);
    ASSERT_TRUE(dm.TablaAsig.Post());
  }
  struct Case {
    const char* name;
    dbf::Table DataModule::*table;
    const char* abrev;
    bool solution;
    const char* message;  // nullptr: deleted
    Caption caption;
  };
  const Case cases[] = {
      {"teacher in use", &DataModule::TablaProf, "P1",
       false, "Este profesor tiene asignaturas.\nDeben ser borradas antes de efectuar esta operaci\xF3n.",
       Caption::Warning},
      {"group in use", &DataModule::TablaGrup, "G1", false,
       "Este grupo tiene asignaturas.\nDeben ser borradas antes de efectuar esta operaci\xF3n.", Caption::Warning},
      {"room without assignments, under a solution", &DataModule::TablaAula, "A1", true,
       "No se puede borrar mientras haya una soluci\xF3n abierta", Caption::Attention},
      {"teacher without a code", &DataModule::TablaProf, "", false, nullptr, Caption::Attention},
      {"room without assignments", &DataModule::TablaAula, "A1", false, nullptr, Caption::Attention},
      {"teacher without assignments", &DataModule::TablaProf, "P2", false, nullptr, Caption::Attention},
  };
  // Bulk mode keeps the ABREV typed in each case instead of a numbered default.
  dm.BulkInsert = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dbf::Table& t = dm.*c.table;
    ASSERT_TRUE(t.Open());
    ASSERT_TRUE(t.Append());
    t.FieldByName("ABREV").SetAsString(c.abrev);
    ASSERT_TRUE(t.Post());
    const int before = t.RecordCount();
    // Set in every case, so the solution case does not carry over into the cases after it.
    model.SolutionExists = c.solution;
    ui.messages.clear();
    const bool deleted = t.Delete();
    EXPECT_EQ(deleted, c.message == nullptr);
    EXPECT_EQ(t.RecordCount(), before - (deleted ? 1 : 0));
    if (c.message == nullptr) {
      EXPECT_TRUE(ui.messages.empty());
    } else {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].text, c.message);
      EXPECT_EQ(ui.messages[0].caption, c.caption);
      EXPECT_EQ(ui.messages[0].buttons, Buttons::Ok);
      // A refused deletion leaves the row in place and the table browsing it.
      EXPECT_EQ(t.State(), dbf::TableState::Browse);
      EXPECT_EQ(t.FieldByName("ABREV").AsString(), c.abrev);
    }
  }
  // The assignments table was not moved by the lookups.
  EXPECT_EQ(dm.TablaAsig.FieldByName("ASIG").AsString(), "LEN");
}

// The template tables live in DatabasePlanti's folder. SetUp creates that folder and the three
// template files with the fields the guards read, then opens their components.
class TemplateGuards : public TablesFixture {
 protected:
  void SetUp() override {
    TablesFixture::SetUp();
    std::filesystem::create_directories(dm.DatabasePlanti.Folder());
    using dbf::CharField;
    ASSERT_TRUE(dm.DatabasePlanti.CreateTable(
        "NomAsgpl.dbf", {dbf::Int16Field("N"), CharField("ABREV", 4), CharField("ABREV8", 8), CharField("NOMBRE", 40),
                         dbf::Int16Field("POND"), CharField("COLORFUENT", 10), CharField("COLORFONDO", 10),
                         dbf::Int16Field("ESTILOFOND")}));
    ASSERT_TRUE(dm.DatabasePlanti.CreateTable(
        "NivCurPl.dbf", {CharField("NIVCUR", 8), CharField("NIVEL", 5), CharField("CURSO", 3)}));
    ASSERT_TRUE(dm.DatabasePlanti.CreateTable(
        "AsigCurPl.DBF", {dbf::Int32Field("N"), CharField("NIVCUR", 8), CharField("ABREV", 4), CharField("BLOQUE", 1),
                          CharField("NHORAS", 3), CharField("SESIONES", 28)}));
    for (dbf::Table* t : {&dm.TablaNomAsgPl, &dm.TablaNivCurPl, &dm.TablaAsigCurPl}) ASSERT_TRUE(t->Open());
  }

  // Returns false when Append or Post is refused; a refused Post leaves the row in Insert for the
  // caller to cancel.
  bool AddLevel(const char* level, const char* course) {
    dbf::Table& t = dm.TablaNivCurPl;
    if (!t.Append()) return false;
    t.FieldByName("NIVEL").SetAsString(level);
    t.FieldByName("CURSO").SetAsString(course);
    return t.Post();
  }
  bool AddSubject(dbf::Table& t, const char* abrev) {
    if (!t.Append()) return false;
    t.FieldByName("ABREV").SetAsString(abrev);
    return t.Post();
  }
};

TEST_F(TemplateGuards, LevelsAndCoursesAreUniqueWhenAdded) {
  ASSERT_TRUE(AddLevel("1", "ESO"));
  // NIVCUR joins NIVEL and CURSO: "1" and "ESO" give "1ESO".
  EXPECT_EQ(dm.TablaNivCurPl.FieldByName("NIVCUR").AsString(), "1ESO");
  EXPECT_FALSE(AddLevel("1", "ESO"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Este curso ya existe.");
  EXPECT_EQ(ui.messages[0].caption, Caption::Attention);
  EXPECT_EQ(dm.TablaNivCurPl.State(), dbf::TableState::Insert);  // the refused row is still being edited
  // The refused row must be cancelled before the next Append.
  dm.TablaNivCurPl.Cancel();

  // Without a course no key is made; an edited row is never checked.
  ASSERT_TRUE(AddLevel("2", ""));
  EXPECT_EQ(dm.TablaNivCurPl.FieldByName("NIVCUR").AsString(), "");
  ASSERT_TRUE(dm.TablaNivCurPl.Edit());
  dm.TablaNivCurPl.FieldByName("NIVEL").SetAsString("1");
  dm.TablaNivCurPl.FieldByName("CURSO").SetAsString("ESO");
  // This edit duplicates the first row's level and course, but it posts because only inserted rows
  // are checked; the message count stays at 1.
  EXPECT_TRUE(dm.TablaNivCurPl.Post());
  EXPECT_EQ(dm.TablaNivCurPl.RecordCount(), 2);
  EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(TemplateGuards, TemplateSubjectsAreUniqueByLevelAndCourse) {
  ASSERT_TRUE(AddSubject(dm.TablaNomAsgPl, "MAT"));
  // In the subject-name template, duplicates are found by ABREV alone.
  EXPECT_FALSE(AddSubject(dm.TablaNomAsgPl, "MAT"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Esta asignatura ya existe.");
  dm.TablaNomAsgPl.Cancel();

  ASSERT_TRUE(AddLevel("1", "ESO"));
  // The course "O'R" puts a quote into the key 2O'R that the duplicate lookup must match.
  ASSERT_TRUE(AddLevel("2", "O'R"));
  dbf::Table& levels = dm.TablaNivCurPl;
  dbf::Table& subjects = dm.TablaAsigCurPl;
  // The located level row supplies the new subject's NIVCUR, so duplicates are counted per level
  // and course.
  ASSERT_TRUE(levels.Locate("NIVCUR", "1ESO"));
  dm.NextNumber = 4;
  ASSERT_TRUE(AddSubject(subjects, "MAT"));
  EXPECT_EQ(subjects.FieldByName("NIVCUR").AsString(), "1ESO");
  EXPECT_EQ(subjects.FieldByName("N").AsInteger(), 4);
  EXPECT_FALSE(AddSubject(subjects, "MAT"));
  subjects.Cancel();
  EXPECT_EQ(ui.messages.size(), 2u);
  // The same subject under another level and course (one with a quote) is accepted.
  ASSERT_TRUE(levels.Locate("NIVCUR", "2O'R"));
  ASSERT_TRUE(AddSubject(subjects, "MAT"));
  EXPECT_EQ(subjects.FieldByName("NIVCUR").AsString(), "2O'R");
  EXPECT_FALSE(AddSubject(subjects, "MAT"));
  subjects.Cancel();
  EXPECT_EQ(ui.messages.size(), 3u);
  // One MAT row for each of the two levels.
  EXPECT_EQ(subjects.RecordCount(), 2);
}

}  // namespace
}  // namespace vestrado
