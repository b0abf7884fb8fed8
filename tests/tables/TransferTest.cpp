// Fills of the working tables from the model and commits back into it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"
#include "core/model/ConditionCodes.h"
#include "core/model/Lookups.h"
#include "tests/support/ModelCompare.h"
#include "tests/tables/TablesFixture.h"

namespace vestrado {
namespace {

using test::TransferFixture;

// Adds to TransferFixture a school that fills every transferred column, and helpers that fill all
// tables and then commit all tables in one fixed order.
class Transfer : public TransferFixture {
 protected:
  // A school that uses every transferred field.
  void BuildSchool(int days, int hours, bool halfHours) {
    // halfHours switches the MAT assignment's hours and sessions between the \xBD texts and whole
    // numbers.
    school.Week(days, hours, halfHours);
    model.MaxHoursPerDay = 5;
    const int mat = school.Subject("MAT", 3);
    SubjectName& s = model.SubjectNames[static_cast<std::size_t>(mat)];
    SetField(s.ABREV8, "MATEMAT");
    SetField(s.NOMBRE, "Matem\xE1ticas");
    s.COLORFONDO = 0x00FF8040;
    s.ESTILOFOND = 2;
    s.COLORFUENT = 0x00FFFFFF;
    school.Subject("LEN");
    const int g1 = school.Group("1A", "1ESO", "A");
    Entity& group = school.EntityRef(EntityKind::Group, g1);
    SetField(group.TURNO(), Entity::TurnoSize, "M");
    SetField(group.GRUPO(), Entity::GrupoSize, "A");
    group.SetMAXALUM(28);
    school.Group("1B", "1ESO", "B");
    const int p1 = school.Teacher("P1");
    Entity& teacher = school.EntityRef(EntityKind::Teacher, p1);
    SetField(teacher.second, "Ciencias");
    teacher.SetMAXHDIA(6);
    teacher.SetMINHDIA(2);
    teacher.grid[0] = 'x';
    // Both the first and the last slot of the grid are marked. A fill or commit that lost either
    // end of the grid text would break the round trip.
    teacher.grid[static_cast<std::size_t>(model.SlotCount() - 1)] = 'p';
    school.Conditions(EntityKind::Teacher, p1, TextToCodes(model, "Lp(1,2)"));
    school.Teacher("P2");
    const int r1 = school.Room("R1");
    Entity& room = school.EntityRef(EntityKind::Room, r1);
    room.second[0] = 'B';
    room.SetMAXALUM(30);
    // This assignment carries NALUM, TIPO, EDIFICIO and conditions, so every assignment column is
    // non-empty in at least one row.
    const int a0 = school.Assign("MAT", "1A", "P1", "R1", halfHours ? "2\xBD" : "3", halfHours ? "2\xBD" : "21");
    Assignment& a = school.AssignmentRef(a0);
    a.NALUM = 25;
    a.TIPO = 'G';
    a.EDIFICIO = 'B';
    school.Conditions(a0, TextToCodes(model, "x(1,3)"));
    const int a1 = school.Assign("LEN", "1B", "P2", "", "2", "11");
    school.Connect(a1, 7, "1");
    const int a2 = school.Assign("MAT", "1B", "*", "", "2", "2");
    // a2 and a3 share flexible connection 12 at levels 1 and 2, while a1 alone uses plain
    // connection 7.
    school.ConnectFlexible(a2, 12, 1, "2");
    const int a3 = school.Assign("LEN", "1A", "P1", "", "2", "2");
    school.ConnectFlexible(a3, 12, 2, "2");
    // The pool lists P1 with a count of 1 and P2 with 0, so both a filled and an empty count go
    // through the fill.
    school.Pool("MAT", "1ESO", "B", {{"P1", 1}, {"P2", 0}});
    SetField(model.DataComment, "Centro de prueba\r\nsegunda l\xEDnea");
  }

  // The fill order is subject names, teachers, groups, rooms, assignments, pools. CommitAll uses
  // the same order, which the recorded check list in the round-trip test relies on.
  void FillAll() {
    ASSERT_TRUE(FillSubjectNamesTable(ctx)) << ctx.error;
    for (EntityKind kind : {EntityKind::Teacher, EntityKind::Group, EntityKind::Room}) {
      ASSERT_TRUE(FillEntityTable(ctx, kind)) << ctx.error;
    }
    ASSERT_TRUE(FillAssignmentsTable(ctx)) << ctx.error;
    ASSERT_TRUE(FillTeacherPoolsTable(ctx)) << ctx.error;
  }

  void CommitAll() {
    ASSERT_TRUE(CommitSubjectNamesTable(ctx)) << ctx.error;
    for (EntityKind kind : {EntityKind::Teacher, EntityKind::Group, EntityKind::Room}) {
      ASSERT_TRUE(CommitEntityTable(ctx, kind)) << ctx.error;
    }
    ASSERT_TRUE(CommitAssignmentsTable(ctx)) << ctx.error;
    ASSERT_TRUE(CommitTeacherPoolsTable(ctx)) << ctx.error;
  }
};

TEST_F(Transfer, FillThenCommitGivesBackTheSameDataSet) {
  struct Case {
    int days, hours;
    bool halfHours;
    std::size_t cuad1, cuad2;
  };
  // The grid text is split at 200 characters. 60 characters fit in CUAD1, while 240 and 280
  // characters put the extra 40 and 80 into CUAD2.
  const Case cases[] = {{5, 6, false, 60, 0}, {6, 20, true, 200, 40}, {7, 20, false, 200, 80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.days) + "x" + std::to_string(c.hours));
    // The model is reset before each case's school is built, and the expected copy is taken before
    // any fill.
    ResetModel(model);
    BuildSchool(c.days, c.hours, c.halfHours);
    const Model expected = model;
    FillAll();
    ASSERT_TRUE(dm.TablaProf.FindKey({"P1"}));
    EXPECT_EQ(dm.TablaProf.FieldByName("CUAD1").AsString().size(), c.cuad1);
    EXPECT_EQ(dm.TablaProf.FieldByName("CUAD2").AsString().size(), c.cuad2);
    EXPECT_EQ(dm.TablaProf.FieldByName("PREF").AsString(), "Lp(1,2)");

    // Resetting between fill and commit means everything in the model afterwards must come back
    // from the tables alone.
    ResetModel(model);
    checks.calls.clear();
    frame.errorPaneRules = 0;
    CommitAll();
    // The comment text is not one of the committed tables. It goes through DataCommentText and
    // CommitDataComment to complete the round trip.
    CommitDataComment(model, DataCommentText(expected));
    EXPECT_TRUE(test::SameDataSet(expected, model));
    EXPECT_EQ(checks.calls, (std::vector<std::string>{"NomAsg", "Prof", "Grup", "Aula", "Asig", "AsigProf"}));
    // Each of the six commits applied the error pane rule once.
    EXPECT_EQ(frame.errorPaneRules, 6);
    // The keys were rebuilt: codes resolved, connection members listed.
    ASSERT_NE(model.AssignmentKeyAt(1), nullptr);
    EXPECT_EQ(model.AssignmentKeyAt(1)->subject, 1);
    EXPECT_EQ(model.AssignmentKeyAt(1)->teacher, 1);
    EXPECT_FALSE(model.Connections[7].members.empty());
  }
  // No bulk insert was left set and no message was shown during the round trips.
  EXPECT_EQ(dm.BulkInsert, 0);
  EXPECT_TRUE(ui.messages.empty());
}

// The pools committed from the data window keep the use counters their data
// file held, so that the page a save starts from does not change the file.
TEST_F(Transfer, CommittedPoolsKeepTheUseCountersOfTheirFile) {
  ResetModel(model);
  BuildSchool(5, 6, false);
  model.TeacherPools[0].storedUsed[0] = 6;
  model.TeacherPools[0].used[0] = 2;
  FillAll();
  // The stored counter is 6 while the live one is 2. After the commit, storedUsed is still 6.
  ASSERT_TRUE(CommitTeacherPoolsTable(ctx)) << ctx.error;
  ASSERT_EQ(model.PoolCount, 1);
  EXPECT_EQ(model.TeacherPools[0].storedUsed[0], 6);
}

TEST_F(Transfer, FillsShowTheModelAsTheGridsDo) {
  BuildSchool(5, 6, false);
  school.AssignmentRef(0).NCON = 1000;  // out of range: shown empty
  // A NIVELCON of 0 shows as an empty cell in that row.
  school.AssignmentRef(2).NIVELCON = 0;
  model.Assignments[1].ASIG[0] = '\0';  // no row, and a gap in N
  FillAll();
  dbf::Table& t = dm.TablaAsig;
  EXPECT_EQ(t.RecordCount(), 3);
  struct Row {
    int n;
    const char* nalum;
    const char* ncon;
    const char* nconflex;
    const char* nivelcon;
    const char* tipo;
  };
  // The rows keep their model numbers, so the cleared assignment leaves N 2 unused. NCONFLEX shows
  // as three digits, "012".
  const Row rows[] = {{1, "25", "", "", "", "G"}, {3, "", "", "012", "", ""}, {4, "", "", "012", "2", ""}};
  ASSERT_TRUE(t.First());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.n);
    EXPECT_EQ(t.FieldByName("N").AsInteger(), r.n);
    EXPECT_EQ(t.FieldByName("NALUM").AsString(), r.nalum);
    EXPECT_EQ(t.FieldByName("NCON").AsString(), r.ncon);
    EXPECT_EQ(t.FieldByName("NCONFLEX").AsString(), r.nconflex);
    EXPECT_EQ(t.FieldByName("NIVELCON").AsString(), r.nivelcon);
    EXPECT_EQ(t.FieldByName("TIPO").AsString(), r.tipo);
    t.Next();
  }
  // One fill tells the frame once, and the structure and subject-list tables are opened with it.
  EXPECT_EQ(frame.assignmentFills, 1);
  EXPECT_TRUE(dm.TablaAsigEstruct.Active());
  EXPECT_TRUE(dm.TablaNomAsgList.Active());

  ASSERT_TRUE(dm.TablaAsigProf.First());
  // P1's count shows as "1", while P2's zero count shows as an empty NGR2.
  EXPECT_EQ(dm.TablaAsigProf.FieldByName("PR1").AsString(), "P1");
  EXPECT_EQ(dm.TablaAsigProf.FieldByName("NGR1").AsString(), "1");
  EXPECT_EQ(dm.TablaAsigProf.FieldByName("NGR2").AsString(), "");

  // The fill of the entities closes and reopens the solution windows' copies.
  EXPECT_EQ(frame.closedSolutionTables, 3);
  EXPECT_EQ(frame.reopenedSolutionTables, 3);
  ASSERT_TRUE(dm.TablaNomAsg.First());
  // The colour is stored as its decimal text.
  EXPECT_EQ(dm.TablaNomAsg.FieldByName("COLORFONDO").AsString(), std::to_string(0x00FF8040));
}

TEST_F(Transfer, ConnectionsTableListsTheConnectionsWithMembers) {
  // On an empty model the connections table has no rows and the frame is told there are none.
  ASSERT_TRUE(FillConnectionsTable(ctx)) << ctx.error;
  EXPECT_EQ(dm.TablaConex.RecordCount(), 0);
  EXPECT_FALSE(frame.connectionsShown);

  BuildSchool(5, 6, false);
  model.Connections[7].COLORFONDO = 255;
  model.Connections[7].ESTILOFOND = 3;
  FillAll();
  ASSERT_TRUE(CommitAssignmentsTable(ctx));  // builds the member lists
  ASSERT_TRUE(FillConnectionsTable(ctx)) << ctx.error;
  dbf::Table& t = dm.TablaConex;
  // Only connections 7 and 12 have members, and they are listed in that order as three-digit
  // codes. A connection with no letter colour set shows "0".
  ASSERT_EQ(t.RecordCount(), 2);
  EXPECT_TRUE(frame.connectionsShown);
  ASSERT_TRUE(t.First());
  EXPECT_EQ(t.FieldByName("ABREV").AsString(), "007");
  EXPECT_EQ(t.FieldByName("COLORFONDO").AsString(), "255");
  EXPECT_EQ(t.FieldByName("ESTILOFOND").AsInteger(), 3);
  EXPECT_EQ(t.FieldByName("COLORFUENT").AsString(), "0");
  ASSERT_TRUE(t.Next());
  EXPECT_EQ(t.FieldByName("ABREV").AsString(), "012");
}

TEST_F(Transfer, TypedConnectionNumbersAreNormalised) {
  struct Case {
    const char* ncon;
    const char* nivelcon;
    const char* nalum;
    int model_ncon;
    int model_nivelcon;
    int model_nalum;
    const char* shown;  // NCON in the row afterwards
  };
  // A positive NCON such as "7" or "007" is stored as 7 and shown as "007". "0", "-5", "" and "x"
  // give NoneIndex and keep the text as typed. In every case where NCON is NoneIndex, NIVELCON is
  // too. NALUM "12" is still read when NCON is 0.
  const Case cases[] = {
      {"7", "9", "", 7, 9, 0, "007"},         {"0", "0", "12", NoneIndex, NoneIndex, 12, "0"},
      {"-5", "10", "", NoneIndex, NoneIndex, 0, "-5"}, {"", "", "", NoneIndex, NoneIndex, 0, ""},
      {"007", "1", "", 7, 1, 0, "007"},       {"x", "-1", "", NoneIndex, NoneIndex, 0, "x"},
  };
  ASSERT_TRUE(dm.TablaAsig.Open());
  for (const auto& c : cases) {
    ASSERT_TRUE(dm.TablaAsig.Append());
    dm.TablaAsig.FieldByName("ASIG").SetAsString("MAT");
    dm.TablaAsig.FieldByName("NCON").SetAsString(c.ncon);
    dm.TablaAsig.FieldByName("NCONFLEX").SetAsString(c.ncon);
    dm.TablaAsig.FieldByName("NIVELCON").SetAsString(c.nivelcon);
    dm.TablaAsig.FieldByName("NALUM").SetAsString(c.nalum);
    ASSERT_TRUE(dm.TablaAsig.Post());
  }
  // NCONFLEX gets the same text as NCON in each row, so both columns must come back the same.
  ASSERT_TRUE(CommitAssignmentsTable(ctx)) << ctx.error;
  ASSERT_EQ(model.AssignmentCount, static_cast<int>(std::size(cases)));
  ASSERT_TRUE(dm.TablaAsig.First());
  for (int i = 0; i < model.AssignmentCount; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.ncon);
    const Assignment& a = model.Assignments[static_cast<std::size_t>(i)];
    EXPECT_EQ(a.NCON, c.model_ncon);
    EXPECT_EQ(a.NCONFLEX, c.model_ncon);
    EXPECT_EQ(a.NIVELCON, c.model_nivelcon);
    EXPECT_EQ(a.NALUM, c.model_nalum);
    EXPECT_EQ(dm.TablaAsig.FieldByName("NCON").AsString(), c.shown);
    EXPECT_EQ(dm.TablaAsig.FieldByName("NCONFLEX").AsString(), c.shown);
    dm.TablaAsig.Next();
  }
}

TEST_F(Transfer, AssignmentsCommitReadsPastTheUsersFilterAndKeepsIt) {
  BuildSchool(5, 6, false);
  FillAll();
  dbf::Table& t = dm.TablaAsig;
  // The filter shows only the two LEN rows. The commit must still read all four and put back the
  // filter, the current row and the table controls.
  t.OnFilterRecord = [](dbf::Table& row) { return row.FieldByName("ASIG").AsString() == "LEN"; };
  t.SetFiltered(true);
  ASSERT_EQ(t.RecordCount(), 2);
  ASSERT_TRUE(t.Last());
  const int current = t.FieldByName("N").AsInteger();
  ResetModel(model);
  ASSERT_TRUE(CommitAssignmentsTable(ctx));
  EXPECT_EQ(model.AssignmentCount, 4);
  EXPECT_TRUE(t.Filtered());
  EXPECT_EQ(t.RecordCount(), 2);
  EXPECT_EQ(t.FieldByName("N").AsInteger(), current);  // back on the row the user was on
  EXPECT_FALSE(t.ControlsDisabled());
  EXPECT_TRUE(dm.TablaAsigEstruct.Active());
}

TEST_F(Transfer, StarTeacherGetsItsPoolOnce) {
  school.Subject("MAT");
  school.Group("1A", "1ESO", "A");
  school.Teacher("P1");
  school.Assign("MAT", "1A", "*", "", "2", "2");
  school.Assign("MAT", "9Z", "*", "", "2", "2");  // unknown group: no pool
  school.Assign("MAT", "1A", "P1", "", "2", "2");
  // A stale pool behind the count must not lend its teachers to the new one.
  SetField(model.TeacherPools[0].PR[0], "OLD");
  model.TeacherPools[0].NGR[0] = 4;
  FillAll();
  ASSERT_TRUE(CommitAssignmentsTable(ctx));
  // Only the 1A star assignment yields a pool. Its first teacher and count are empty despite the
  // "OLD" and 4 written there.
  ASSERT_EQ(model.PoolCount, 1);
  const TeacherPool& p = model.TeacherPools[0];
  EXPECT_EQ(FieldText(p.ASIG), "MAT");
  EXPECT_EQ(FieldText(p.NIVEL), "1ESO");
  EXPECT_EQ(FieldText(p.CURSO), "A");
  EXPECT_EQ(FieldText(p.PR[0]), "");
  EXPECT_EQ(p.NGR[0], 0);
  // A second commit finds the pool already there and does not add another.
  ASSERT_TRUE(CommitAssignmentsTable(ctx));
  EXPECT_EQ(model.PoolCount, 1);

  // At the capacity nothing more is added.
  model.PoolCount = Model::PoolCapacity;
  SetField(model.TeacherPools[0].ASIG, "LEN");
  AddMissingTeacherPools(model);
  EXPECT_EQ(model.PoolCount, Model::PoolCapacity);
}

TEST_F(Transfer, EntityCommitsKeepToTheCapacityAndTheTableOrder) {
  ASSERT_TRUE(dm.TablaProf.Open());
  // The new-row handler would stop the table at the capacity.
  RemoveTableGuards(dm);
  // The loop counts down from the capacity to 0, so capacity plus one rows are typed with
  // descending codes.
  for (int i = model.TeacherCapacity; i >= 0; --i) {  // 401 rows, typed in reverse order
    ASSERT_TRUE(dm.TablaProf.Append());
    dm.TablaProf.FieldByName("ABREV").SetAsString(std::to_string(1000 + i));
    ASSERT_TRUE(dm.TablaProf.Post());
  }
  InstallTableGuards(dm, model, ui, frame);
  // The commit keeps the first 400 rows in the table's order, 1000 to 1399, and leaves out the row
  // coded 1400.
  ASSERT_TRUE(CommitTeachersTable(ctx));
  EXPECT_EQ(model.TeacherCount, 400);
  EXPECT_EQ(FieldText(model.Teachers[0].ABREV), "1000");
  EXPECT_EQ(FieldText(model.Teachers[399].ABREV), "1399");
  // A row made by the new-row handler commits to a free grid whatever the week.
  school.Week(7, 20);
  ASSERT_TRUE(dm.TablaProf.First());
  ASSERT_TRUE(dm.TablaProf.Delete());
  ASSERT_TRUE(dm.TablaProf.Delete());
  // After two deletes, the row the handler appends brings the count back to 400. The commit then
  // finds it under code "4000" with all 280 grid characters of a 7x20 week set to '.'.
  dm.TablaProf.Append();
  ASSERT_EQ(dm.TablaProf.RecordCount(), 400);
  ASSERT_TRUE(CommitTeachersTable(ctx));
  const int made = FindEntity(model, EntityKind::Teacher, "4000", -1);
  ASSERT_GE(made, 0);
  EXPECT_EQ(std::string(model.Teachers[static_cast<std::size_t>(made)].grid.data(), 280), std::string(280, '.'));

  // Deleting the last group lowers the count; the record stays behind it.
  school.Group("G1");
  school.Group("G2");
  ASSERT_TRUE(FillGroupsTable(ctx));
  ASSERT_TRUE(dm.TablaGrup.Last());
  ASSERT_TRUE(dm.TablaGrup.Delete());
  ASSERT_TRUE(CommitGroupsTable(ctx));
  // The second group's record keeps its code G2 after the count drops to 1.
  EXPECT_EQ(model.GroupCount, 1);
  EXPECT_EQ(FieldText(model.Groups[1].ABREV), "G2");
}

TEST_F(Transfer, SubjectNamesComeBackInTheOrderOfN) {
  ASSERT_TRUE(dm.TablaNomAsg.Open());
  // Rows are typed with N 30, 10 and 20. The commit orders the model by N, and each row's default
  // colour is PaletteColour of its own number.
  for (int n : {30, 10, 20}) {
    dm.NextNumber = n;
    ASSERT_TRUE(dm.TablaNomAsg.Append());
    dm.TablaNomAsg.FieldByName("ABREV").SetAsString(JoinTexts({"S", std::to_string(n)}));
    ASSERT_TRUE(dm.TablaNomAsg.Post());
  }
  ASSERT_TRUE(dm.TablaNomAsg.Locate("ABREV", "S20"));
  // The cursor sits on S20 before the commit; the commit must leave it there.
  ASSERT_TRUE(CommitSubjectNamesTable(ctx));
  ASSERT_EQ(model.SubjectNameCount, 3);
  EXPECT_EQ(FieldText(model.SubjectNames[0].ABREV), "S10");
  EXPECT_EQ(FieldText(model.SubjectNames[2].ABREV), "S30");
  EXPECT_EQ(model.SubjectNames[1].COLORFONDO, PaletteColour(20));
  EXPECT_EQ(model.SubjectNames[1].ESTILOFOND, 4);
  EXPECT_EQ(model.SubjectNames[1].POND, 1);
  EXPECT_EQ(dm.TablaNomAsg.FieldByName("ABREV").AsString(), "S20");  // still on the row the user was on
  // The next fill numbers them 1, 2, 3.
  ASSERT_TRUE(FillSubjectNamesTable(ctx));
  ASSERT_TRUE(dm.TablaNomAsg.Last());
  // The refill numbers the rows 1 to 3, so the last row has N 3.
  EXPECT_EQ(dm.TablaNomAsg.FieldByName("N").AsInteger(), 3);
}

TEST_F(Transfer, CommentPageText) {
  SetField(model.DataComment, "uno\r\ndos\r\n");
  // The trailing line break is dropped from the text shown.
  EXPECT_EQ(DataCommentText(model), "uno\r\ndos");
  const std::string longText(1300, 'c');
  // 1300 characters are cut to CommentTextLimit, and the last byte of the field stays a
  // terminator.
  CommitDataComment(model, longText);
  EXPECT_EQ(std::strlen(model.DataComment), CommentTextLimit);
  EXPECT_EQ(model.DataComment[Model::CommentSize - 1], '\0');
  CommitDataComment(model, "corto");
  EXPECT_EQ(FieldText(model.DataComment), "corto");
  // Byte 10 held text from the long comment, so the zero there shows that the shorter commit
  // cleared the rest of the field.
  EXPECT_EQ(model.DataComment[10], '\0');
}

// Ten condition items with half hours read as more than 80 characters:
// filled and committed, every page keeps all ten.
TEST_F(Transfer, TenConditionItemsComeBackWholeFromEveryTable) {
  school.Week(7, 20, true);
  school.Subject("MAT");
  const int g = school.Group("1A");
  const int t = school.Teacher("P1");
  const int r = school.Room("R1");
  const int a = school.Assign("MAT", "1A", "P1", "R1", "2", "11");
  const std::string codes = "AxUWBxUWCxUWDxUWExUWFxUWGxUWAzVXBzVXCzVX";
  // The length is checked first, so the case keeps testing condition texts longer than 80
  // characters.
  ASSERT_GT(CodesToText(codes).size(), 80u);
  for (auto [kind, index] : {std::pair{EntityKind::Group, g}, {EntityKind::Teacher, t}, {EntityKind::Room, r}}) {
    school.Conditions(kind, index, codes);
  }
  school.Conditions(a, codes);
  FillAll();
  CommitAll();
  for (auto [kind, index] : {std::pair{EntityKind::Group, g}, {EntityKind::Teacher, t}, {EntityKind::Room, r}}) {
    EXPECT_EQ(FieldText(school.EntityRef(kind, index).PREF), codes) << static_cast<int>(kind);
  }
  EXPECT_EQ(FieldText(model.Assignments[static_cast<std::size_t>(a)].PREF), codes);
}

// A solution names the records by place: while one exists, a commit puts
// every row back into the record it came from, whatever order the table
// lists them in; a new row takes the place after the last.
TEST_F(Transfer, UnderASolutionEntityCommitsKeepTheStoredOrder) {
  for (const char* code : {"ZOE", "ANA", "MAR"}) school.Teacher(code);
  // ZOE's occupancy value must survive the commit. It does only if the row is written back into
  // the same record.
  school.EntityRef(EntityKind::Teacher, 0).occupancy[3] = 17;
  model.SolutionExists = true;
  ASSERT_TRUE(FillTeachersTable(ctx));
  ASSERT_TRUE(dm.TablaProf.FindKey({"MAR"}));
  ASSERT_TRUE(dm.TablaProf.Edit());
  dm.TablaProf.FieldByName("NOMBRE").SetAsString("Mar Gil");
  ASSERT_TRUE(dm.TablaProf.Post());
  dm.TablaProf.Append();  // the new-row handler gives "40" and posts
  ASSERT_TRUE(dm.TablaProf.FindKey({"40"}));
  ASSERT_TRUE(dm.TablaProf.Edit());
  dm.TablaProf.FieldByName("ABREV").SetAsString("BEA");
  ASSERT_TRUE(dm.TablaProf.Post());
  // With a solution present, the records keep the order ZOE, ANA, MAR, and the new BEA takes the
  // place after the last.
  ASSERT_TRUE(CommitTeachersTable(ctx));
  ASSERT_EQ(model.TeacherCount, 4);
  std::vector<std::string> codes;
  for (int i = 0; i < 4; ++i) codes.emplace_back(FieldText(model.Teachers[static_cast<std::size_t>(i)].ABREV));
  EXPECT_EQ(codes, (std::vector<std::string>{"ZOE", "ANA", "MAR", "BEA"}));
  EXPECT_EQ(FieldText(model.Teachers[2].name), "Mar Gil");
  EXPECT_EQ(model.Teachers[0].occupancy[3], 17);

  // Without a solution the model takes the table's order.
  model.SolutionExists = false;
  ASSERT_TRUE(CommitTeachersTable(ctx));
  codes.clear();
  for (int i = 0; i < 4; ++i) codes.emplace_back(FieldText(model.Teachers[static_cast<std::size_t>(i)].ABREV));
  // Without a solution, the same rows come back in the table's code order.
  EXPECT_EQ(codes, (std::vector<std::string>{"ANA", "BEA", "MAR", "ZOE"}));
}

// At the capacity a new assignment row is refused with a message; rows
// past it that came some other way are reported at the commit.
TEST_F(Transfer, AssignmentsPastTheCapacityAreRefusedAndReported) {
  school.Subject("MAT");
  ASSERT_TRUE(FillAssignmentsTable(ctx));
  RemoveTableGuards(dm);
  // With the guards removed and BulkInsert set, two rows beyond the capacity get into the table.
  dm.BulkInsert = 1;
  for (int i = 0; i < model.AssignmentCapacity + 2; ++i) {
    ASSERT_TRUE(dm.TablaAsig.Append());
    dm.TablaAsig.FieldByName("N").SetAsInteger(i + 1);
    dm.TablaAsig.FieldByName("ASIG").SetAsString("MAT");
    ASSERT_TRUE(dm.TablaAsig.Post());
  }
  dm.BulkInsert = 0;
  InstallTableGuards(dm, model, ui, frame);
  ui.messages.clear();
  // The commit keeps the capacity and reports the two extra rows with ": 2".
  ASSERT_TRUE(CommitAssignmentsTable(ctx));
  EXPECT_EQ(model.AssignmentCount, model.AssignmentCapacity);
  ASSERT_TRUE(ui.Showed("m\xE1ximo de asignaturas"));
  EXPECT_TRUE(ui.Showed(": 2"));

  ui.messages.clear();
  // With the guards back, Append at the capacity is refused with the message and the table count
  // stays the same.
  EXPECT_FALSE(dm.TablaAsig.Append());
  EXPECT_TRUE(ui.Showed("m\xE1ximo de asignaturas"));
  EXPECT_EQ(dm.TablaAsig.RecordCount(), model.AssignmentCapacity + 2);
}

TEST_F(Transfer, ColoursKeepEveryDigit) {
  // The values include a negative colour and both int32 extremes. Each must come back exactly
  // after going through the decimal text.
  const std::int32_t colours[] = {0, 0x00FFFFFF, -16777211, INT32_MIN, INT32_MAX};
  for (std::int32_t colour : colours) {
    SCOPED_TRACE(colour);
    ResetModel(model);
    const int s = school.Subject("MAT");
    model.SubjectNames[static_cast<std::size_t>(s)].COLORFONDO = colour;
    model.SubjectNames[static_cast<std::size_t>(s)].COLORFUENT = colour;
    ASSERT_TRUE(FillSubjectNamesTable(ctx));
    ASSERT_TRUE(CommitSubjectNamesTable(ctx));
    EXPECT_EQ(model.SubjectNames[0].COLORFONDO, colour);
    EXPECT_EQ(model.SubjectNames[0].COLORFUENT, colour);
  }
}

}  // namespace
}  // namespace vestrado
