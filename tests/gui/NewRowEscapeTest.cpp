// A row added to a list of the example school's data window ("+" beside
// the teachers, groups and rooms, the Insert key in the subject names and
// the assignments) and left untouched goes again with Escape, wherever the
// focus stands: the list, or the record editor that "+" moves it to. The
// file saved afterwards is the file saved before, byte for byte.
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <iterator>
#include <string>

#include "tests/support/TempFolder.h"
#include "tests/gui/DataWindowFixture.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

struct NewRowCase {
  const char* page;
  const char* list;
  const char* plus;  // the navigator's insert button; none: the Insert key in the list
};

class NewRowEscapeTest : public DataWindowTest, public ::testing::WithParamInterface<NewRowCase> {};

TEST_P(NewRowEscapeTest, EscapeTakesAnUntouchedNewRowAway) {
  const NewRowCase& c = GetParam();
  const fs::path dataPath = folder / "Ejemplo.DAT";
  fs::copy_file(fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples" / "Ejemplo.DAT", dataPath);
  OpenDataWindow(dataPath.string());
  // The file as saved from the page, which commits its list in the list's order.
  Page(c.page);
  form->Action(QStringLiteral("MSalvarDatos"))->trigger();
  const std::string saved = ReadBytes(dataPath);

  DataGrid& list = Grid(c.list);
  const int rows = list.Model()->rowCount();
  const QModelIndex second = list.Model()->index(1, 1);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(second).center());
  if (c.plus != nullptr) {
    QTest::mouseClick(Find(c.plus), Qt::LeftButton);
  } else {
    QTest::keyClick(&list, Qt::Key_Insert);
  }
  ASSERT_EQ(list.Model()->rowCount(), rows + 1) << "a row was added";
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, Qt::Key_Escape);
  EXPECT_EQ(list.Model()->rowCount(), rows) << "Escape took it away";
  // Another row clicked, then saved.
  const QModelIndex first = list.Model()->index(0, 1);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(first).center());
  form->Action(QStringLiteral("MSalvarDatos"))->trigger();
  EXPECT_TRUE(ReadBytes(dataPath) == saved) << "the file saved is not the one saved before";
}

INSTANTIATE_TEST_SUITE_P(EveryListWithNewRows, NewRowEscapeTest,
                         ::testing::Values(NewRowCase{"TabProfes", "DBGridProf", "wwDBNavigator1Insert"},
                                           NewRowCase{"TabGrupos", "DBGridGrup", "wwNavButton7"},
                                           NewRowCase{"TabAulas", "DBGridAula", "wwNavButton21"},
                                           NewRowCase{"TabNomAsg", "DBGridNomAsg", nullptr},
                                           NewRowCase{"TabAsig", "DBGridAsig", nullptr},
                                           NewRowCase{"TabProfes", "DBGridAsigProf", nullptr}),
                         [](const ::testing::TestParamInfo<NewRowCase>& row) { return std::string(row.param.list); });

}  // namespace
}  // namespace vestrado::test
