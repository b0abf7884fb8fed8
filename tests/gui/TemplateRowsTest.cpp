// "Insertar línea" in the template window puts the new row right after the
// current one with a number of its own: the rows after it move on by one,
// and the template's tables hold every other row as they were.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dbf/Database.h"
#include "core/dbf/Table.h"
#include "gui/dataentry/AnadirTableModel.h"
#include "gui/dataentry/Planti.h"
#include "tests/gui/DataWindowFixture.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

// Every row of a template table as its file holds it, in the file's order:
// every field's text.
using TableRows = std::vector<std::vector<std::string>>;

TableRows ReadTable(const fs::path& folder, const std::string& table) {
  dbf::Database files("check", folder);
  dbf::Table t(&files, table);
  TableRows rows;
  if (!t.Open()) return rows;
  for (bool more = t.First(); more && !t.Eof(); more = t.Next()) {
    std::vector<std::string> row;
    for (int f = 0; f < t.FieldCount(); ++f) row.push_back(t.FieldAt(f).AsString());
    rows.push_back(row);
  }
  return rows;
}

int FieldIndex(const fs::path& folder, const std::string& table, const char* field) {
  dbf::Database files("check", folder);
  dbf::Table t(&files, table);
  if (!t.Open()) return -1;
  for (int f = 0; f < t.FieldCount(); ++f) {
    if (t.FieldAt(f).Name() == field) return f;
  }
  return -1;
}

class TemplateRowsTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    fs::copy(fs::path(VESTRADO_SOURCE_DIR) / "resources" / "plantillas", folder / "plantillas",
             fs::copy_options::recursive);
    const std::string dataPath = (folder / "Ejemplo.DAT").string();
    fs::copy_file(fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples" / "Ejemplo.DAT", dataPath);
    OpenDataWindow(dataPath);
  }
  fs::path Template() const { return folder / "plantillas" / "general"; }
};

// A click on a cell, as the user clicks it.
void Click(QAbstractItemView& view, const QModelIndex& at) {
  view.scrollTo(at);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(at).center());
}

// F2 on the grid's current cell, the text typed, Return.
void TypeIntoCell(AnadirGrid& grid, const QString& text) {
  QTest::keyClick(&grid, Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(grid.focusWidget());
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
}

TEST_F(TemplateRowsTest, InsertarLineaGivesTheNewRowTheNextNumberAndMovesTheRowsAfterItOn) {
  struct Case {
    const char* table;
    const char* grid;
    int tab;
    const char* field;  // the column typed into the new row
    const char* typed;
  };
  const Case cases[] = {
      {"NomAsgpl", "DBGridNomAsgPl", 0, "ABREV", "ZZ9"},
      {"AsigCurPl", "DBGridAsigCurPl", 1, "NHORAS", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const int n = FieldIndex(Template(), c.table, "N");
    const int typedField = FieldIndex(Template(), c.table, c.field);
    const int level = FieldIndex(Template(), c.table, "NIVCUR");
    ASSERT_GE(n, 0);
    ASSERT_GE(typedField, 0);
    TableRows before, after;
    int clickedNumber = 0;
    form->SetModalRunner([&](QDialog& dialog) {
      auto* manager = dynamic_cast<TMarcoPlanti*>(&dialog);
      EXPECT_NE(manager, nullptr);
      if (manager == nullptr) return 2;
      manager->show();
      EXPECT_TRUE(QTest::qWaitForWindowActive(manager));
      manager->PageControl()->setCurrentIndex(c.tab);
      auto* grid = manager->findChild<AnadirGrid*>(QString::fromLatin1(c.grid));
      EXPECT_NE(grid, nullptr);
      if (grid == nullptr) return 2;
      before = ReadTable(Template(), c.table);
      AnadirTableModel& cells = *grid->Model();
      const int middle = cells.rowCount() / 2;
      EXPECT_GE(middle, 1) << "a row before and after the one clicked";
      clickedNumber = cells.Text(middle, "N").toInt();
      grid->setFocus();
      Click(*grid, cells.index(middle, 1));
      QTest::keyClick(grid, Qt::Key_Insert);
      int column = 0;
      while (column < cells.columnCount() && cells.Columns()[static_cast<std::size_t>(column)].field != c.field) {
        ++column;
      }
      Click(*grid, cells.index(cells.rowCount() - 1, column));
      TypeIntoCell(*grid, QString::fromLatin1(c.typed));
      return 2;
    });
    form->Action(QStringLiteral("MConfigurarPlantillas"))->trigger();
    after = ReadTable(Template(), c.table);
    ASSERT_GT(clickedNumber, 0);
    ASSERT_EQ(after.size(), before.size() + 1);
    // The new row is the file's last: the number after the clicked one and
    // what was typed, in the level shown for the courses.
    const std::vector<std::string>& added = after.back();
    EXPECT_EQ(added[static_cast<std::size_t>(n)], std::to_string(clickedNumber + 1));
    EXPECT_EQ(added[static_cast<std::size_t>(typedField)], c.typed);
    // Every other row as it was, those of the same list numbered after the
    // clicked row one number on.
    TableRows expected = before;
    for (std::vector<std::string>& row : expected) {
      const bool sameList = level < 0 || row[static_cast<std::size_t>(level)] == added[static_cast<std::size_t>(level)];
      std::string& number = row[static_cast<std::size_t>(n)];
      if (sameList && std::stoi(number) > clickedNumber) number = std::to_string(std::stoi(number) + 1);
    }
    expected.push_back(added);
    EXPECT_EQ(after, expected);
  }
}

}  // namespace
}  // namespace vestrado::test
