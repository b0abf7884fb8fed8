// The timetable popup's "Conf. celda" and "Editar" (Ctrl+E), and the cell
// layout changed from the main window's tool button, which is kept in the
// data configuration beside the data file at once.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "core/files/ConfigFile.h"
#include "gui/shell/MainForm.h"
#include "gui/solution/FormConfCelda.h"
#include "gui/solution/SessionDialogs.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/TimetableGridView.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

class CellCommandsTest : public AppShellTest {
 protected:
  TMarcoSoluc* Open() {
    TMainForm& shell = StartForm();
    EXPECT_TRUE(BuildViewSchool(model, school));
    model.DataLoaded = true;
    model.DataPath = (folder.Path() / "ESCUELA.DAT").string();
    shell.resize(1200, 800);
    shell.show();
    TMarcoSoluc* frame = shell.NewSolutionFrame();
    frame->PageControl->setCurrentIndex(0);  // one teacher: ANA
    frame->ModalRunner = [this](QDialog& dialog) {
      shown.push_back(dialog.objectName());
      if (auto* layout = qobject_cast<TFormConfCelda*>(&dialog)) {
        layout->SpinNLin->setValue(lines);
        layout->BOK->click();
      }
      return dialog.result();
    };
    QApplication::processEvents();
    return frame;
  }

  ViewSchool school;
  int lines = 3;
  QStringList shown;
};

TEST_F(CellCommandsTest, ThePopupOffersConfCeldaAndEditarHasCtrlE) {
  TMarcoSoluc* frame = Open();
  QStringList items;
  for (QAction* action : frame->PopupMenuSol->actions()) items << action->objectName();
  EXPECT_EQ(items.indexOf(QStringLiteral("MConfigurarcelda")), items.indexOf(QStringLiteral("MIntercambiar")) + 1);
  QAction* configure = nullptr;
  for (QAction* action : frame->PopupMenuSol->actions()) {
    if (action->objectName() == QLatin1String("MConfigurarcelda")) configure = action;
  }
  ASSERT_NE(configure, nullptr);
  EXPECT_EQ(configure->text(), QStringLiteral("Conf. &celda"));
  configure->trigger();
  EXPECT_EQ(shown, QStringList{QStringLiteral("FormConfCelda")});
  EXPECT_EQ(services.ViewSettings().CellLayouts[static_cast<std::size_t>(CellView::Teacher)].LinesPerCell, 3);

  // Ctrl+E on the grid opens the session editor on the current cell.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  TimetableGridView* grid = frame->ActiveGrid;
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(2, 1));  // day 0, hour 1: MAT
  QTest::keyClick(grid, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(shown.value(1), QStringLiteral("FormEditarSesion1"));
  // Ctrl+C is the popup's "Conf. celda" there, not the data window's copy.
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(shown.value(2), QStringLiteral("FormConfCelda"));
}

TEST_F(CellCommandsTest, ALayoutChangedFromTheToolButtonIsKeptInTheDataConfiguration) {
  Open();
  lines = 4;
  QAction* button = form->Action(QStringLiteral("SpeedButtonConfCelda"));
  ASSERT_TRUE(button != nullptr && button->property("routed").toBool());
  button->trigger();
  Configuration stored;
  ReadDataConfiguration(model.DataPath, stored);
  EXPECT_EQ(stored.CellLayouts[static_cast<std::size_t>(CellView::Teacher)].LinesPerCell, 4);
}

}  // namespace
}  // namespace vestrado::test
