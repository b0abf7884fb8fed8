// A school with more hours a day opened after one with fewer: every view of
// its timetable shows its whole day, and a class in the last hours is there.
#include <QAction>
#include <QApplication>
#include <filesystem>
#include <string>

#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "core/model/GeneralParameters.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/TimetableGridView.h"
#include "tests/gui/AppShellFixture.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

class WiderSchoolWindowTest : public AppShellTest {
 protected:
  // The example with eight hours a day, without a configuration of its
  // own, and its timetable with one class moved to the seventh hour;
  // returns that class's teacher and slot.
  std::pair<int, int> WriteEightHourSchool() {
    Model school;
    EXPECT_TRUE(AllocateModel(school));
    FakeUserInterface quiet;
    school.DataPath = (folder / "EJEMPLO.DAT").string();
    EXPECT_TRUE(ReadDataFile(school, quiet, school.DataPath));
    GeneralParameters values = CurrentParameters(school);
    values.HoursPerDay = 8;
    quiet.answers = {Answer::Ok};
    EXPECT_EQ(ApplyGeneralParameters(school, quiet, values, {}), ParametersOutcome::ShapeChanged);
    EXPECT_TRUE(ReadSolutionFile(school, quiet, (folder / "EJEMPLO.R01").string()));
    // A class of its own on Tuesday, moved to the seventh hour, free for everyone.
    for (int i = 0; i <= school.LastSession; ++i) {
      Session& s = *school.SessionAt(i);
      if (s.assignment < 0 || !s.Placed() || s.count != 1 || s.NCON != NoneIndex || s.NCONFLEX != NoneIndex ||
          s.startSlot / 16 != 1 || !IsEntityIndex(s.teacher)) {
        continue;
      }
      s.startSlot = 16 + 12;
      EXPECT_TRUE(WriteDataFile(school, quiet, (folder / "OCHO.DAT").string()));
      EXPECT_TRUE(WriteSolutionFile(school, quiet, (folder / "OCHO.R01").string()));
      return {s.teacher, s.startSlot};
    }
    ADD_FAILURE() << "no class to move";
    return {-1, -1};
  }

  void Open(TMainForm& window, const char* data, const char* solution) {
    dialogs.answers = {QString::fromStdString((folder / data).string()),
                       QString::fromStdString((folder / solution).string())};
    window.Action(QStringLiteral("MAbrirDatos"))->trigger();
    window.Action(QStringLiteral("MAbrirSol"))->trigger();
    QApplication::processEvents();
  }
};

TEST_F(WiderSchoolWindowTest, EveryViewShowsTheWholeDayOfTheSchoolOpened) {
  const fs::path resources = fs::path(VESTRADO_SOURCE_DIR) / "resources";
  fs::copy_file(resources / "Castellano.IDI", folder / "Castellano.IDI");
  fs::copy_file(resources / "examples/Ejemplo.DAT", folder / "EJEMPLO.DAT");
  fs::copy_file(resources / "examples/Ejemplo.R01", folder / "EJEMPLO.R01");
  const auto [teacher, slot] = WriteEightHourSchool();
  ASSERT_GE(teacher, 0);

  TMainForm& window = StartForm();
  window.resize(1400, 900);
  window.show();
  Open(window, "EJEMPLO.DAT", "EJEMPLO.R01");
  ASSERT_EQ(model.HoursPerDay, 6);
  Open(window, "OCHO.DAT", "OCHO.R01");
  ASSERT_EQ(model.HoursPerDay, 8);
  ASSERT_TRUE(model.SolutionExists);
  TMarcoSoluc* frame = window.findChild<TMarcoSoluc*>();
  ASSERT_NE(frame, nullptr);
  // The views of one teacher, group or room (an hour a row) and of them all
  // (an hour a column): five days of eight hours.
  for (int page = 0; page < 6; ++page) {
    SCOPED_TRACE(page);
    frame->PageControl->setCurrentIndex(page);
    QApplication::processEvents();
    ASSERT_NE(frame->ActiveGrid, nullptr);
    const QAbstractItemModel* grid = frame->ActiveGrid->model();
    if (page < 3) {
      EXPECT_EQ(grid->rowCount(), 8 + 1);
      EXPECT_EQ(grid->columnCount(), 5 + 1);
    } else {
      EXPECT_EQ(grid->columnCount(), 5 * 8 + 1);
    }
  }
  // The class of the seventh hour shows in its teacher's row of all the teachers.
  frame->PageControl->setCurrentIndex(3);
  QApplication::processEvents();
  const QAbstractItemModel* grid = frame->ActiveGrid->model();
  const QModelIndex cell = grid->index(teacher + 1, (slot / 16) * 8 + (slot % 16) / 2 + 1);
  EXPECT_FALSE(grid->data(cell, Qt::DisplayRole).toString().isEmpty());
}

}  // namespace
}  // namespace vestrado::test
