// The lists of the data window of the example school at their default
// sizes: every column stands whole in sight, so the right-aligned figures
// of a last column are read without a click; and a list read again (as the
// way back to its page does) stays scrolled where the user had it.
#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <filesystem>
#include <string>

#include "gui/common/Text.h"
#include "tests/gui/DataWindowFixture.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

class DataListWidthsTest : public DataWindowTest {
 protected:
  // The example opened from the menu, its data window as the program places it.
  TMarcoDatos& OpenExample() {
    fs::copy_file(fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples" / "Ejemplo.DAT", folder / "Ejemplo.DAT");
    TMainForm& window = StartForm();
    dialogs.answers = {QString::fromStdString((folder / "Ejemplo.DAT").string())};
    window.resize(1200, 800);
    window.show();
    window.Action(QStringLiteral("MAbrirDatos0"))->trigger();
    EXPECT_NE(window.MarcoDatos(), nullptr);
    return *window.MarcoDatos();
  }
  // The cells of a column on the rows in sight lie whole in the viewport
  // and show the figures or texts the table holds.
  void ExpectColumnShown(DataGrid& grid, int column) {
    const QRect viewport = grid.viewport()->rect();
    int shown = 0;
    for (int r = 0; r < grid.Model()->rowCount(); ++r) {
      const QModelIndex at = grid.Model()->index(r, column);
      const QRect cell = grid.visualRect(at);
      if (cell.top() < 0 || cell.bottom() > viewport.bottom()) continue;  // a row scrolled off
      SCOPED_TRACE(grid.objectName().toStdString() + " row " + std::to_string(r));
      EXPECT_TRUE(viewport.contains(cell)) << "cell " << cell.left() << ".." << cell.right() << " in 0.."
                                           << viewport.right();
      EXPECT_EQ(at.data(Qt::DisplayRole).toString(), FromAnsi(grid.Model()->CellText(r, grid.Model()->FieldName(column))));
      ++shown;
    }
    EXPECT_GT(shown, 0) << grid.objectName().toStdString();
  }
};

TEST_F(DataListWidthsTest, EveryListShowsItsLastColumnWholeAtTheDefaultSizes) {
  OpenExample();
  const std::pair<const char*, const char*> lists[] = {{"TabNomAsg", "DBGridNomAsg"}, {"TabProfes", "DBGridProf"},
                                                       {"TabAulas", "DBGridAula"},   {"TabGrupos", "DBGridGrup"},
                                                       {"TabAsig", "DBGridAsig"},     {"TabConex", "DBGridConexList"}};
  for (const auto& [page, list] : lists) {
    Page(page);
    QApplication::processEvents();
    DataGrid& grid = Grid(list);
    ASSERT_TRUE(grid.isVisible()) << list;
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 0) << list;
    ExpectColumnShown(grid, grid.Model()->columnCount() - 1);
  }
  // The weights of the subjects are figures from 1 to 5.
  DataGrid& names = Grid("DBGridNomAsg");
  const int pond = names.Model()->ColumnOf("POND");
  ASSERT_EQ(pond, names.Model()->columnCount() - 1);
  EXPECT_EQ(names.Model()->index(0, pond).data().toString().size(), 1);
}

TEST_F(DataListWidthsTest, AListReadAgainKeepsItsScrollAndCurrentCell) {
  OpenExample();
  Page("TabProfes");
  QApplication::processEvents();
  // The user narrows the list by its splitter, stands on a teacher's code
  // and scrolls the list to its right end.
  QSplitter& split = *form->MarcoDatos()->Splitter(QStringLiteral("SplitProfes"));
  split.setSizes({300, split.width() - 300});
  QApplication::processEvents();
  DataGrid& teachers = Grid("DBGridProf");
  const QModelIndex cell = teachers.Model()->index(2, teachers.Model()->ColumnOf("ABREV"));
  QTest::mouseClick(teachers.viewport(), Qt::LeftButton, {}, teachers.visualRect(cell).center());
  ASSERT_EQ(teachers.currentIndex(), cell);
  QScrollBar& across = *teachers.horizontalScrollBar();
  across.setValue(across.maximum());
  const int scrolled = across.value();
  ASSERT_GT(scrolled, 0);
  // Another page and back: the list is read again.
  Page("TabAulas");
  Page("TabProfes");
  QApplication::processEvents();
  EXPECT_EQ(across.value(), scrolled);
  EXPECT_EQ(teachers.currentIndex().row(), 2);
  EXPECT_EQ(teachers.Model()->FieldName(teachers.currentIndex().column()), "ABREV");
}

}  // namespace
}  // namespace vestrado::test
