// The errors pane of the example school's data window has a place of its
// own: findings listed by a commit, emptied by the next, or a save, leave
// every control of the page where the user saw it.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <map>
#include <string>

#include "tests/gui/DataWindowFixture.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

class ErrorPanePlaceTest : public DataWindowTest {
 protected:
  // Where each control of the groups' page stands in the main window.
  std::map<std::string, QRect> Places() {
    QApplication::processEvents();
    std::map<std::string, QRect> places;
    for (const char* name : {"DBGridGrup", "DBGridAsigGrup", "wwDBEditNivel", "wwDBEditGrupo", "BNumGrup",
                             "wwNavButton7", "BAnadirGrupo"}) {
      QWidget* w = Find<QWidget>(name);
      places[name] = QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size());
    }
    return places;
  }
  // The level of the current group typed over in its editor, then saved:
  // the save's commit checks the groups.
  void RetypeLevel(const QString& level) {
    auto* edit = Find<QLineEdit>("wwDBEditNivel");
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (level.isEmpty()) {
      QTest::keyClick(edit, Qt::Key_Delete);
    } else {
      QTest::keyClicks(edit, level);
    }
    QTest::keyClick(edit, Qt::Key_Tab);
    form->Action(QStringLiteral("MSalvarDatos"))->trigger();
  }
  int ErrorRows() { return Rows("gridErrores").rowCount(); }
};

TEST_F(ErrorPanePlaceTest, FindingsListedOrNotMoveNoControlOfThePage) {
  const fs::path dataPath = folder / "Ejemplo.DAT";
  fs::copy_file(fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples" / "Ejemplo.DAT", dataPath);
  OpenDataWindow(dataPath.string());
  Page("TabGrupos");
  ASSERT_FALSE(model.ErrorsPresent);
  const std::map<std::string, QRect> places = Places();
  EXPECT_TRUE(Grid("gridErrores").isVisible()) << "the pane is in sight before any finding";

  const QString level = Find<QLineEdit>("wwDBEditNivel")->text();
  ASSERT_FALSE(level.isEmpty());
  RetypeLevel(QString());
  EXPECT_TRUE(model.ErrorsPresent);
  EXPECT_GT(ErrorRows(), 0);
  EXPECT_EQ(Places(), places) << "with findings listed";

  // Leaving the page and coming back empties the list.
  Page("TabAulas");
  Page("TabGrupos");
  EXPECT_EQ(Places(), places) << "with the list emptied";

  RetypeLevel(level);
  EXPECT_FALSE(model.ErrorsPresent);
  EXPECT_EQ(Places(), places) << "mended and saved";
}

}  // namespace
}  // namespace vestrado::test
