// "Generar > Poner > Sesión actual (de lista de no colocadas)" through the
// main window: it runs the generator on the session of the current row of
// the frame's list of unplaced sessions; and the session editor opened from
// that list has no free-text page, there being no cell.
#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "core/model/Placement.h"
#include "core/tables/DataModule.h"
#include "gui/shell/MainForm.h"
#include "gui/solution/SessionDialogs.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/TimetableGridView.h"
#include "tests/gui/EngineServices.h"
#include "tests/gui/ShellFixture.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

// The scripted engine with a data module for the session lists.
class ListEngineServices : public EngineServices {
 public:
  explicit ListEngineServices(const std::filesystem::path& folder) : data(folder) {}
  DataModule* Data() const override { return const_cast<DataModule*>(&data); }
  DataModule data;
};

TEST_F(ShellTest, SesionActualRunsTheGeneratorOnTheRowOfTheUnplacedList) {
  ListEngineServices withList(folder.Path());
  ASSERT_TRUE(withList.data.PrepareWorkingTables(ui));
  TMainForm form(model, ui, withList);
  QAction* command = form.Action(QStringLiteral("MPonerActual"));
  ASSERT_TRUE(command != nullptr && form.IsRouted(QStringLiteral("MPonerActual")));
  ViewSchool school;
  ASSERT_TRUE(BuildViewSchool(model, school));
  form.resize(1200, 800);
  form.show();
  TMarcoSoluc* frame = form.NewSolutionFrame();
  frame->PageControl->setCurrentIndex(3);
  TimetableGridView* grid = frame->ActiveGrid;
  grid->setCurrentIndex(grid->model()->index(school.ana + 1, 0 * model.HoursPerDay + 1 + 1));
  form.Action(QStringLiteral("SpeedButtonQuitar"))->trigger();
  const int mat = RingHeads(model, school.matA)[0];
  ASSERT_EQ(RingStartSlot(model, mat), -1);
  model.CurrentSession = -1;

  frame->PageControl->setCurrentWidget(frame->Page("TabSinColocar"));
  QTableView* list = frame->Reports().listGrids[static_cast<std::size_t>(SessionList::Unplaced)];
  ASSERT_GE(list->model()->rowCount(), 1);
  list->setCurrentIndex(list->model()->index(0, 1));

  // Edit on the list's row: the editor shows the session, without a free-text page.
  bool freeTextPage = true;
  int shown = -2;
  frame->ModalRunner = [&](QDialog& dialog) {
    auto* editor = qobject_cast<TFormEditarSesion1*>(&dialog);
    if (editor == nullptr) return 2;
    editor->show();
    QApplication::processEvents();
    freeTextPage = editor->Pages->isTabEnabled(editor->Pages->indexOf(editor->TabTextoLibre));
    shown = editor->ShownSession;
    editor->BCerrar->click();
    return editor->result();
  };
  form.Action(QStringLiteral("SpeedButtonEditar"))->trigger();
  EXPECT_FALSE(freeTextPage);
  EXPECT_EQ(shown, mat);

  QTimer driver;
  PressGenerarWhenShown(driver);
  command->trigger();
  EXPECT_EQ(withList.engine.calls, 1);
  EXPECT_EQ(withList.engine.lastMode, GeneratorMode::PlaceEdited);
  EXPECT_EQ(model.CurrentSession, mat);
}

}  // namespace
}  // namespace vestrado::test
