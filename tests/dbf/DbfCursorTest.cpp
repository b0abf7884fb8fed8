// Cursors over shared tables: indexes, keys, ranges, master-detail, filters,
// bookmarks, editing and the events that can refuse an operation.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/dbf/Database.h"
#include "core/dbf/Table.h"
#include "tests/support/TempFolder.h"

namespace vestrado::dbf {
namespace {

// One row of the fixture's Grup table, with a value for each of its six fields.
struct GroupRow {
  int n;
  const char* abrev;
  const char* turno;
  const char* nivel;
  const char* curso;
  const char* grupo;
};

class Groups : public ::testing::Test {
 protected:
  // Creates Grup with three indexes: N, ABREV and the expression TNCG. It then appends five rows
  // in an order that differs from each of them, so that every index gives a different order.
  void SetUp() override {
    ASSERT_TRUE(db.CreateTable("Grup",
                               {Int16Field("N"), CharField("ABREV", 4), CharField("TURNO", 1), CharField("NIVEL", 5),
                                CharField("CURSO", 3), CharField("GRUPO", 1)},
                               {{"N", "N"}, {"ABREV", "ABREV"}, {"TNCG", "TURNO+NIVEL+CURSO+GRUPO"}}))
        << db.LastError();
    // A lower-case name with an extension still opens the table created as "Grup".
    Table t(&db, "grup.DBF");
    ASSERT_TRUE(t.Open());
    const GroupRow rows[] = {{100, "1A", "M", "ESO", "1", "A"}, {9, "2B", "M", "ESO", "2", "B"},
                             {20, "1B", "M", "ESO", "1", "B"},  {10, "BA", "T", "BACH", "1", "A"},
                             {30, "2A", "M", "ESO", "2", "A"}};
    for (const GroupRow& r : rows) {
      ASSERT_TRUE(t.Append());
      t.FieldByName("N").SetAsInteger(r.n);
      t.FieldByName("ABREV").SetAsString(r.abrev);
      t.FieldByName("TURNO").SetAsString(r.turno);
      t.FieldByName("NIVEL").SetAsString(r.nivel);
      t.FieldByName("CURSO").SetAsString(r.curso);
      t.FieldByName("GRUPO").SetAsString(r.grupo);
      ASSERT_TRUE(t.Post()) << t.LastError();
    }
  }

  // Lists the ABREV of each row in the current order. Next returns false past the last row.
  static std::string Walk(Table& t) {
    std::string out;
    for (bool ok = t.First(); ok; ok = t.Next()) out += t.FieldByName("ABREV").AsString() + " ";
    return out;
  }

  test::TempFolder dir;
  // Members are built in declaration order, so dir exists before db takes its path.
  Database db{"Quimar", dir.Path()};
};

TEST_F(Groups, IndexesOrderTheRowsAndAreRebuiltOnOpen) {
  Table t(&db, "Grup");
  ASSERT_TRUE(t.Open());
  EXPECT_EQ(Walk(t), "1A 2B 1B BA 2A ");  // record order
  ASSERT_TRUE(t.SetIndexName("N"));
  // In order of N (9, 10, 20, 30, 100), 100 comes last, whereas text order would put it before 20.
  EXPECT_EQ(Walk(t), "2B BA 1B 2A 1A ");  // numeric, not text order
  ASSERT_TRUE(t.SetIndexName("TNCG"));
  // Keys are TURNO+NIVEL+CURSO+GRUPO padded to their widths, so the one "T" row (BA) sorts after
  // every "M" row.
  EXPECT_EQ(Walk(t), "1A 1B 2A 2B BA ");
  EXPECT_FALSE(t.SetIndexName("NOPE"));
  // A failed SetIndexName keeps the index that was in use before.
  EXPECT_EQ(t.IndexName(), "TNCG");
  // A later open through a fresh database still orders by a field index.
  Database other("Quimar", dir.Path());
  // A second Database on the same folder opens the table by an upper-case name and builds its
  // index on open.
  Table u(&other, "GRUP", "ABREV");
  ASSERT_TRUE(u.Open()) << u.LastError();
  EXPECT_EQ(Walk(u), "1A 1B 2A 2B BA ");
  EXPECT_EQ(u.RecordCount(), 5);
}

TEST_F(Groups, FindKeyFindNearestAndNavigation) {
  Table t(&db, "Grup", "TNCG");
  ASSERT_TRUE(t.Open());
  // One value is given per part of the expression. RecNo is the position in the current order: 2A
  // is the third row in TNCG order.
  ASSERT_TRUE(t.FindKey({"M", "ESO", "2", "A"}));
  EXPECT_EQ(t.FieldByName("ABREV").AsString(), "2A");
  EXPECT_EQ(t.RecNo(), 3);
  // A single text must hold the padded widths: M, "ESO" plus 2 spaces, "1" plus 2 spaces, then B.
  ASSERT_TRUE(t.FindKey({"MESO  1  B"}));  // one text for the whole expression key
  EXPECT_EQ(t.FieldByName("ABREV").AsString(), "1B");
  ASSERT_TRUE(t.FindKey({"M", "ESO", "2", "A"}));
  EXPECT_FALSE(t.FindKey({"M", "ESO", "3"}));
  EXPECT_EQ(t.FieldByName("ABREV").AsString(), "2A");  // a failed search does not move
  // FindNearest stops at the first key at or after the one asked for. "MESO  15" sorts after "MESO
  // 1  B", because '5' is greater than a space, and before "MESO  2  A", so it lands on 2A.
  ASSERT_TRUE(t.FindNearest({"M", "ESO", "15"}));
  EXPECT_EQ(t.FieldByName("ABREV").AsString(), "2A");
  ASSERT_TRUE(t.FindNearest({"Z"}));  // past the end: the last row
  EXPECT_EQ(t.FieldByName("ABREV").AsString(), "BA");
  // MoveBy returns how far it really moved: from BA back over 2B to 2A is -2.
  EXPECT_EQ(t.MoveBy(-2), -2);
  EXPECT_EQ(t.FieldByName("ABREV").AsString(), "2A");
  // From 2A only 2B and BA are left, so 2 of the 10 steps are taken and the cursor is at the end.
  EXPECT_EQ(t.MoveBy(10), 2);
  EXPECT_TRUE(t.Eof());
  ASSERT_TRUE(t.Last());
  EXPECT_FALSE(t.Next());
  EXPECT_TRUE(t.Eof());
  ASSERT_TRUE(t.First());
  EXPECT_FALSE(t.Prior());
  EXPECT_TRUE(t.Bof());
  ASSERT_TRUE(t.SetIndexName("N"));
  // A key for the numeric index N is given as text.
  ASSERT_TRUE(t.FindKey({"30"}));
  EXPECT_EQ(t.FieldByName("ABREV").AsString(), "2A");
  // With the third argument true, the lower-case field name and the value "ba" find the row BA.
  ASSERT_TRUE(t.Locate("abrev", "ba", true));
  EXPECT_EQ(t.FieldByName("N").AsInteger(), 10);
}

TEST_F(Groups, RangesFiltersAndCounts) {
  Table t(&db, "Grup", "TNCG");
  ASSERT_TRUE(t.Open());
  // A range over a partial key takes every row whose key starts with M, ESO, 1.
  ASSERT_TRUE(t.SetRange({"M", "ESO", "1"}, {"M", "ESO", "1"}));
  EXPECT_EQ(Walk(t), "1A 1B ");
  EXPECT_EQ(t.RecordCount(), 2);
  t.CancelRange();
  ASSERT_TRUE(t.SetFilter("NIVEL = 'ESO' and (GRUPO = 'A' or N > 25)"));
  // SetFilter only stores the expression; rows are dropped once SetFiltered(true) is called.
  EXPECT_EQ(t.RecordCount(), 5);  // not yet filtered
  t.SetFiltered(true);
  // Rows pass only if NIVEL is ESO and either GRUPO is A or N is over 25: 1A (100, A) and 2A (30,
  // A) do, while 2B (9, B) and 1B (20, B) do not, and BA is BACH.
  EXPECT_EQ(Walk(t), "1A 2A ");
  EXPECT_EQ(t.RecordCount(), 2);
  // A trailing * matches a prefix, and since filtering is still on, the new expression applies at
  // once.
  ASSERT_TRUE(t.SetFilter("ABREV = '2*'"));
  EXPECT_EQ(Walk(t), "2A 2B ");
  // An unknown field, text compared with a numeric field and an unclosed quote are each refused.
  EXPECT_FALSE(t.SetFilter("NOFIELD = 'x'"));
  EXPECT_FALSE(t.SetFilter("N = 'abc'"));
  EXPECT_FALSE(t.SetFilter("ABREV = 'x"));
  ASSERT_TRUE(t.SetFilter(""));
  // With an empty expression, the callback alone decides: CURSO 1 keeps 1A, 1B and BA.
  t.OnFilterRecord = [](Table& row) { return row.FieldByName("CURSO").AsInteger() == 1; };
  EXPECT_EQ(Walk(t), "1A 1B BA ");
  t.SetFiltered(false);
  EXPECT_EQ(t.RecordCount(), 5);
}

TEST_F(Groups, MasterDetailFollowsTheMasterAndKeysNewRows) {
  ASSERT_TRUE(db.CreateTable("Asig", {Int16Field("N"), CharField("ASIG", 4), CharField("GRUP", 4)}));
  Table asig(&db, "Asig");
  ASSERT_TRUE(asig.Open());
  const char* rows[][2] = {{"MAT", "1A"}, {"LEN", "2B"}, {"ING", "1A"}, {"FIS", "BA"}};
  for (auto& r : rows) {
    asig.Append();
    asig.FieldByName("ASIG").SetAsString(r[0]);
    asig.FieldByName("GRUP").SetAsString(r[1]);
    ASSERT_TRUE(asig.Post());
  }
  Table groups(&db, "Grup", "ABREV");
  Table detail(&db, "asig.DBF", "GRUP");
  ASSERT_TRUE(groups.Open());
  ASSERT_TRUE(detail.Open());
  // From here on the detail shows only the rows whose GRUP equals the master's current ABREV.
  detail.SetMaster(&groups, "ABREV");
  auto subjects = [&] {
    std::string out;
    for (bool ok = detail.First(); ok; ok = detail.Next()) out += detail.FieldByName("ASIG").AsString() + " ";
    return out;
  };
  EXPECT_EQ(subjects(), "MAT ING ");
  // In ABREV order, the row after 1A is 1B.
  groups.Next();  // 1B has none
  EXPECT_TRUE(detail.IsEmpty());
  EXPECT_EQ(detail.RecordCount(), 0);
  // A new detail row takes its key field from the master's current row.
  ASSERT_TRUE(detail.Insert());
  EXPECT_EQ(detail.FieldByName("GRUP").AsString(), "1B");  // the master's key
  detail.FieldByName("ASIG").SetAsString("QUI");
  ASSERT_TRUE(detail.Post());
  EXPECT_EQ(subjects(), "QUI ");
  // The last master row in ABREV order is BA, whose one subject is FIS.
  groups.Last();
  EXPECT_EQ(subjects(), "FIS ");
  // Scrolling a master with its controls disabled leaves the detail until they are enabled.
  groups.DisableControls();
  groups.First();
  EXPECT_EQ(detail.FieldByName("ASIG").AsString(), "FIS");
  groups.EnableControls();
  // Enabling the controls brings the detail back in step with the master, which is now on 1A.
  EXPECT_EQ(detail.FieldByName("ASIG").AsString(), "MAT");
  // Another cursor on the same file sees the posted row at once.
  EXPECT_EQ(asig.RecordCount(), 5);
}

TEST_F(Groups, CursorsShareRowsAndBookmarksKnowWhenARowIsGone) {
  Table a(&db, "Grup", "ABREV");
  Table b(&db, "GRUP", "N");
  ASSERT_TRUE(a.Open());
  ASSERT_TRUE(b.Open());
  ASSERT_TRUE(a.FindKey({"2A"}));
  // The bookmark marks the row 2A, whose N is 30.
  const Bookmark mark = a.GetBookmark();
  ASSERT_TRUE(b.FindKey({"30"}));
  ASSERT_TRUE(b.Edit());
  b.FieldByName("ABREV").SetAsString("2Z");
  ASSERT_TRUE(b.Post());
  // Both cursors share the row data, so b's change shows in a without a reload.
  EXPECT_EQ(a.FieldByName("ABREV").AsString(), "2Z");  // same row, changed by the other cursor
  ASSERT_TRUE(a.First());
  ASSERT_TRUE(a.BookmarkValid(mark));
  ASSERT_TRUE(a.GotoBookmark(mark));
  EXPECT_EQ(a.FieldByName("N").AsInteger(), 30);
  ASSERT_TRUE(a.Next());  // in ABREV order: 1A 1B 2B 2Z BA
  EXPECT_EQ(a.FieldByName("ABREV").AsString(), "BA");
  ASSERT_TRUE(a.GotoBookmark(mark));
  // Deleting through b removes the row that a's bookmark points to.
  ASSERT_TRUE(b.Delete());  // b stands on the same row
  EXPECT_FALSE(a.BookmarkValid(mark));
  EXPECT_FALSE(a.GotoBookmark(mark));
  EXPECT_EQ(a.FieldByName("ABREV").AsString(), "2Z");  // what a showed stays readable
  ASSERT_TRUE(a.Next());                               // and a goes on from where the row was
  EXPECT_EQ(a.FieldByName("ABREV").AsString(), "BA");
  EXPECT_EQ(a.RecordCount(), 4);
  EXPECT_EQ(b.FieldByName("N").AsInteger(), 100);  // b went to the row after in its own order
  // A reopened database reads the deletion back.
  a.Close();
  b.Close();
  Database again("Quimar", dir.Path());
  Table c(&again, "Grup");
  ASSERT_TRUE(c.Open());
  // The deletion was written to the file, so a fresh database counts 4 rows.
  EXPECT_EQ(c.RecordCount(), 4);
}

// Whatever moves the cursor runs BeforeScroll on the row it leaves, where
// a write still lands on that row; a move to the same row runs nothing.
TEST_F(Groups, EveryMoveFirstLetsTheRowItLeavesBeWrittenTo) {
  Table t(&db, "Grup", "ABREV");  // 1A 1B 2A 2B BA
  ASSERT_TRUE(t.Open());
  std::string left;
  bool watching = false;
  // Records each row left and writes "x" into its GRUPO. The watching flag keeps the Locate that
  // sets up each case from being recorded.
  t.BeforeScroll = [&](Table& row) {
    if (!watching) return;
    left += row.FieldByName("ABREV").AsString() + " ";
    if (row.Edit()) {
      row.FieldByName("GRUPO").SetAsString("x");
      row.Post();
    }
  };
  struct Move {
    const char* from;
    std::function<bool(Table&)> go;
  };
  // Each move starts on its row and must run BeforeScroll once, on that row. An Insert that is
  // then cancelled still counts as leaving it.
  const Move moves[] = {
      {"1B", [](Table& x) { return x.Next(); }},
      {"1B", [](Table& x) { return x.Prior(); }},
      {"2A", [](Table& x) { return x.First(); }},
      {"2A", [](Table& x) { return x.Last(); }},
      {"2A", [](Table& x) { return x.Locate("ABREV", "BA"); }},
      {"2A", [](Table& x) { return x.FindKey({"BA"}); }},
      {"2A", [](Table& x) { return x.FindNearest({"B"}); }},
      {"2B", [](Table& x) { return x.Insert() && (x.Cancel(), true); }},
      {"2B", [](Table& x) { return x.Delete(); }},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.from);
    watching = false;
    ASSERT_TRUE(t.Locate("ABREV", m.from));
    watching = true;
    left.clear();
    ASSERT_TRUE(m.go(t));
    EXPECT_EQ(left, std::string(m.from) + " ");
    // A separate cursor checks that the write made in BeforeScroll landed on the row that was
    // left.
    Table check(&db, "Grup");
    ASSERT_TRUE(check.Open());
    // (A deleted row is written to before it goes, and then is gone.)
    if (check.Locate("ABREV", m.from)) {
      EXPECT_EQ(check.FieldByName("GRUPO").AsString(), "x");
    }
  }
  ASSERT_TRUE(t.Locate("ABREV", "1A"));
  left.clear();
  // Going to the bookmark of the row the cursor is on is no move, so BeforeScroll does not run.
  ASSERT_TRUE(t.GotoBookmark(t.GetBookmark()));
  EXPECT_EQ(left, "");
}

TEST_F(Groups, EventsGiveDefaultsAndCanRefuseSilently) {
  Table t(&db, "Grup", "N");
  ASSERT_TRUE(t.Open());
  int scrolls = 0;
  t.AfterScroll = [&](Table&) { ++scrolls; };
  t.OnNewRecord = [](Table& row) {
    // Defaults are built from the count: with 5 rows, N is 60 and ABREV "60".
    row.FieldByName("N").SetAsInteger((row.RecordCount() + 1) * 10);
    row.FieldByName("ABREV").SetAsString(row.FieldByName("N").AsString());
  };
  ASSERT_TRUE(t.Insert());
  EXPECT_EQ(t.FieldByName("ABREV").AsString(), "60");
  ASSERT_TRUE(t.Post());
  EXPECT_EQ(t.RecordCount(), 6);

  // A new-row handler that moves to the first row drops the new row.
  t.OnNewRecord = [](Table& row) { row.First(); };
  // The handler moved the cursor, so Insert reports failure, and the table is back in Browse on
  // the first row in N order (N = 9).
  EXPECT_FALSE(t.Insert());
  EXPECT_EQ(t.State(), TableState::Browse);
  EXPECT_EQ(t.FieldByName("N").AsInteger(), 9);
  EXPECT_EQ(t.RecordCount(), 6);
  t.OnNewRecord = nullptr;

  t.BeforeDelete = [](Table& row) {
    // Abort in BeforeDelete makes Delete return false and sets Aborted, with no error text and no
    // row removed.
    if (row.FieldByName("ABREV").AsString() == "2B") row.Abort();
  };
  ASSERT_TRUE(t.FindKey({"9"}));
  EXPECT_FALSE(t.Delete());
  EXPECT_TRUE(t.Aborted());
  EXPECT_TRUE(t.LastError().empty());
  EXPECT_EQ(t.RecordCount(), 6);
  EXPECT_EQ(t.FieldByName("ABREV").AsString(), "2B");

  t.BeforePost = [](Table& row) {
    if (row.FieldByName("ABREV").AsString().empty()) row.Abort();
  };
  ASSERT_TRUE(t.Edit());
  t.FieldByName("ABREV").SetAsString("");
  EXPECT_FALSE(t.Post());
  EXPECT_EQ(t.State(), TableState::Edit);  // still editing: the user may correct it
  t.Cancel();
  // Cancel brings back the value the row had before Edit.
  EXPECT_EQ(t.FieldByName("ABREV").AsString(), "2B");
  EXPECT_GT(scrolls, 0);

  // Fields refuse writes outside editing, and values that do not fit.
  EXPECT_FALSE(t.FieldByName("ABREV").SetAsString("X"));
  ASSERT_TRUE(t.Edit());
  // The number is too large for the Int16 field N, and "doce" is not a number.
  EXPECT_FALSE(t.FieldByName("N").SetAsInteger(12345678));
  EXPECT_FALSE(t.FieldByName("N").SetAsString("doce"));
  // An unknown field name gives a field that refuses writes and reports itself as invalid.
  EXPECT_FALSE(t.FieldByName("MISSING").SetAsString("x"));
  EXPECT_FALSE(t.FieldByName("MISSING").IsValid());
  // Text longer than the field's 4 characters is accepted but cut to "LONG".
  EXPECT_TRUE(t.FieldByName("ABREV").SetAsString("LONGER THAN FOUR"));
  EXPECT_EQ(t.FieldByName("ABREV").AsString(), "LONG");
  t.Cancel();
}

TEST_F(Groups, IntegersIntoCharacterFieldsAndNumbersReadAsFloat) {
  ASSERT_TRUE(db.CreateTable("NomAsg", {CharField("COLORFONDO", 10), Int16Field("POND"), FloatField("HORA")}));
  Table t(&db, "nomasg");
  ASSERT_TRUE(t.Open());
  ASSERT_TRUE(t.Append());
  // An integer written into a character field is stored as its decimal text.
  t.FieldByName("COLORFONDO").SetAsInteger(16777215);
  // 2.6 is rounded to 3 in the integer field, and a comma is read as the decimal point in "3,5".
  t.FieldByName("POND").SetAsFloat(2.6);
  t.FieldByName("HORA").SetAsString("3,5");
  ASSERT_TRUE(t.Post());
  EXPECT_EQ(t.FieldByName("COLORFONDO").AsString(), "16777215");
  EXPECT_EQ(t.FieldByName("COLORFONDO").AsInteger(), 16777215);
  EXPECT_EQ(t.FieldByName("POND").AsInteger(), 3);
  EXPECT_DOUBLE_EQ(t.FieldByName("HORA").AsFloat(), 3.5);
  // A float field reads back as text with four decimals, and index 3 lies past the three fields,
  // so it is invalid.
  EXPECT_EQ(t.FieldAt(2).AsString(), "3.5000");
  EXPECT_FALSE(t.FieldAt(3).IsValid());
}

TEST_F(Groups, TableFilesAreDeletedRenamedAndEmptied) {
  Table open(&db, "Grup");
  ASSERT_TRUE(open.Open());
  // A table still open cannot be deleted, and the error text says it is in use.
  EXPECT_FALSE(db.DeleteTable("GRUP"));  // in use
  EXPECT_NE(db.LastError().find("en uso"), std::string::npos);
  ASSERT_TRUE(open.EmptyTable());
  EXPECT_EQ(open.RecordCount(), 0);
  EXPECT_TRUE(open.Eof());
  open.Close();
  // An emptied table leaves only the header: 32 bytes, one 32-byte descriptor for each of the 6
  // fields, the header terminator byte and the end-of-file byte.
  EXPECT_EQ(test::ReadBytes(dir / "Grup.dbf").size(), 32u + 6 * 32 + 1 + 1);

  // An index file beside the table is renamed along with it.
  dir.Write("grup.mdx", "old index");
  ASSERT_TRUE(db.RenameTable("grup", "GrupTemp")) << db.LastError();
  EXPECT_TRUE(db.TableExists("gruptemp"));
  EXPECT_TRUE(std::filesystem::exists(dir / "GrupTemp.mdx"));
  EXPECT_FALSE(db.TableExists("Grup"));
  Table renamed(&db, "GRUPTEMP", "TNCG");  // the remembered indexes go with the name
  ASSERT_TRUE(renamed.Open()) << renamed.LastError();
  renamed.Close();
  ASSERT_TRUE(db.DeleteTable("gruptemp"));
  EXPECT_FALSE(std::filesystem::exists(dir / "GrupTemp.dbf"));
  EXPECT_FALSE(std::filesystem::exists(dir / "GrupTemp.mdx"));
  EXPECT_TRUE(db.DeleteTable("gruptemp"));  // nothing left to delete is no failure
  EXPECT_FALSE(db.RenameTable("none", "other"));
  // Each table is refused: a 300-character field, two field names that differ only in case, and an
  // index on the unknown field B.
  EXPECT_FALSE(db.CreateTable("Bad", {CharField("A", 300)}));
  EXPECT_FALSE(db.CreateTable("Bad", {CharField("A", 4), CharField("a", 4)}));
  EXPECT_FALSE(db.CreateTable("Bad", {CharField("A", 4)}, {{"X", "B"}}));
}

TEST_F(Groups, AFailedWriteIsReportedAndChangesNothing) {
  Table t(&db, "Grup", "ABREV");
  ASSERT_TRUE(t.Open());
  std::filesystem::remove(dir / "Grup.dbf");  // the file goes from under the open table
  ASSERT_TRUE(t.Append());
  t.FieldByName("ABREV").SetAsString("9Z");
  EXPECT_FALSE(t.Post());
  // Posting fails because the file cannot be reopened for writing, and the error says so.
  EXPECT_NE(t.LastError().find("no se puede abrir"), std::string::npos);
  EXPECT_EQ(t.State(), TableState::Insert);  // the row is still there to retry or cancel
  t.Cancel();
  // Cancelling the refused new row leaves the count at 5.
  EXPECT_EQ(t.RecordCount(), 5);
  ASSERT_TRUE(t.First());
  ASSERT_TRUE(t.Edit());
  t.FieldByName("ABREV").SetAsString("00");
  EXPECT_FALSE(t.Post());
  t.Cancel();
  // After the refused edit, Cancel shows the row's stored value again.
  EXPECT_EQ(t.FieldByName("ABREV").AsString(), "1A");
  // Delete and EmptyTable fail as well, and all five rows stay.
  EXPECT_FALSE(t.Delete());
  EXPECT_EQ(t.RecordCount(), 5);
  EXPECT_FALSE(t.EmptyTable());
  EXPECT_EQ(t.RecordCount(), 5);
}

}  // namespace
}  // namespace vestrado::dbf
