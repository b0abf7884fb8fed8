// The example school's solution in the real main window with the shipped
// language file. The room question of a manual move: a session dragged onto
// an hour at which its room is busy opens the room dialog, and the dialog
// says which room is busy and which are free (or that none is), whatever the
// translation pass did to the dialog's static captions. A cell whose
// connection has more options than the cell has lines lists them all in its
// tip.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <algorithm>

#include "core/base/FixedText.h"
#include "core/model/Placement.h"
#include "core/editing/PlacementReport.h"
#include "gui/solution/BasicSolutionHost.h"
#include "gui/solution/EditingDialogs.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/TimetableGridView.h"
#include "tests/gui/ExampleSolutionFixture.h"
#include "tests/support/ConnectedCell.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

struct RoomDialogSeen {
  bool shown = false;
  QString busy, free;
  bool okVisible = false;
};

class ExampleSolutionWindowTest : public ExampleSolutionTest {
 protected:
  // The example opened; the room dialog's texts are kept and it is
  // answered Cancelar, the report No poner.
  TMarcoSoluc& OpenExample() {
    return ExampleSolutionTest::OpenExample([this](QDialog& dialog) {
      if (dialog.objectName() == QStringLiteral("FormSelecAula")) {
        seen.shown = true;
        seen.busy = dialog.findChild<QLabel*>(QStringLiteral("labAulaActual"))->text();
        seen.free = dialog.findChild<QLabel*>(QStringLiteral("labAulasDisp"))->text();
        seen.okVisible = !dialog.findChild<QWidget*>(QStringLiteral("BOK"))->isHidden();
      }
      return 2;  // Cancelar, No poner
    });
  }

  // Drags the teacher's session of that subject and group from the day and
  // hour (from 0) where the example has it to another; the room dialog is
  // answered Cancelar, so the session stays.
  void DragSession(const char* teacher, const char* subject, const char* group, int day, int hour, int toDay,
                   int toHour) {
    TMarcoSoluc& frame = OpenExample();
    const int session = FindSession(teacher, subject, group, day);
    ASSERT_GE(session, 0);
    const int from = RingStartSlot(model, session);
    ASSERT_EQ(from, WeekSlot(model, day, hour));
    Drag(frame, TeacherIndex(teacher), from, WeekSlot(model, toDay, toHour));
    EXPECT_EQ(RingStartSlot(model, session), from);
  }

  RoomDialogSeen seen;
};

TEST_F(ExampleSolutionWindowTest, ABusyRoomIsNamedWithTheFreeRoomsOfItsPattern) {
  DragSession("P033", "BIO", "B2D", 0, 3, 3, 2);  // Lunes 4 to Jueves 3
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.busy, QString::fromUtf8("El aula LB02 está ocupada."));
  for (const char* room : {"LB01", "LB03", "LB04"}) EXPECT_TRUE(seen.free.contains(QLatin1String(room))) << room;
  EXPECT_FALSE(seen.free.contains(QLatin1String("LB02")));
  EXPECT_TRUE(seen.okVisible);
}

TEST_F(ExampleSolutionWindowTest, NoFreeRoomIsSaidAndOnlyCancelRemains) {
  DragSession("P036", "FYQ", "3E", 3, 3, 3, 5);  // Jueves 4 to Jueves 6
  ASSERT_TRUE(seen.shown);
  EXPECT_TRUE(seen.busy.startsWith(QStringLiteral("El aula "))) << seen.busy.toStdString();
  EXPECT_TRUE(seen.busy.endsWith(QString::fromUtf8(" está ocupada."))) << seen.busy.toStdString();
  EXPECT_TRUE(seen.free.startsWith(QStringLiteral("A esa hora, no hay aula disponible para la asignatura FYQ")))
      << seen.free.toStdString();
  EXPECT_FALSE(seen.okVisible);
}

// The placement report is written after the room question: it names the
// room typed there, and when no room is chosen it says so.
TEST_F(ExampleSolutionWindowTest, ThePlacementReportNamesTheRoomChosenInTheRoomDialog) {
  TMarcoSoluc& frame = OpenExample();
  const int session = FindSession("P033", "BIO", "B2D", 0);
  ASSERT_GE(session, 0);
  const int from = RingStartSlot(model, session);
  const int to = WeekSlot(model, 0, 0);  // Lunes 1
  // Cancelar first: an OK leaves its room chosen even when the move is not made.
  for (const bool typeRoom : {false, true}) {
    QStringList lines;
    bool asked = false;
    frame.ModalRunner = [&](QDialog& dialog) {
      if (dialog.objectName() == QStringLiteral("FormSelecAula")) {
        asked = true;
        if (!typeRoom) return 2;
        dialog.findChild<QLineEdit*>(QStringLiteral("EditAula"))->setText(QStringLiteral("LB01"));
        return 1;
      }
      if (dialog.objectName() == QStringLiteral("FormInforme")) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("ListBox"));
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
      }
      return static_cast<int>(ReportNoPoner);
    };
    Drag(frame, TeacherIndex("P033"), from, to);
    ASSERT_TRUE(asked) << typeRoom;
    ASSERT_FALSE(lines.isEmpty()) << typeRoom;
    const QString first = lines[0].simplified();
    EXPECT_TRUE(first.startsWith(QStringLiteral("Para poner BIO B2D P033 LB0"))) << first.toStdString();
    if (typeRoom) {
      EXPECT_TRUE(first.startsWith(QStringLiteral("Para poner BIO B2D P033 LB01 "))) << first.toStdString();
    } else {
      EXPECT_TRUE(lines.contains(QString::fromUtf8("No hay un aula libre para la sesión a esa hora.")))
          << lines.join(QLatin1Char('|')).toStdString();
      EXPECT_FALSE(lines.contains(QString::fromUtf8("Parte de la sesión no cabe.")));
    }
    EXPECT_EQ(RingStartSlot(model, session), from);  // No poner
  }
}

TEST_F(ExampleSolutionWindowTest, ACellsTipListsEveryOptionOfItsConnection) {
  TMarcoSoluc& frame = OpenExample();
  frame.PageControl->setCurrentIndex(4);  // all the groups
  QApplication::processEvents();
  const ConnectedCell connected = FindConnectedCell(model, 3);
  ASSERT_GE(connected.group, 0);
  const int perDay = model.SlotsPerDay();
  const int column = (connected.slot / perDay) * model.HoursPerDay + (connected.slot % perDay) / 2 + 1;
  const QModelIndex index = frame.ActiveGrid->model()->index(connected.group + 1, column);
  const QString shown = index.data(Qt::DisplayRole).toString();
  const QString tip = index.data(Qt::ToolTipRole).toString();
  EXPECT_LT(shown.count(QLatin1Char('\n')) + 1, connected.options) << shown.toStdString();
  EXPECT_EQ(tip.count(QLatin1Char('\n')) + 1, connected.options) << tip.toStdString();
  EXPECT_TRUE(tip.startsWith(shown));
}

// The placement report's box is as wide as its longest line (a line may
// hold 99 letters), and never narrower than it was.
TEST(PlacementReportBoxTest, TheBoxHoldsItsLongestLine) {
  Model model;
  FakeUserInterface ui;
  BasicSolutionHost host(model, ui);
  for (const std::string& longest : {std::string("Es necesario desplazar: "),
                                     std::string(PlacementReport::LineLength, 'M')}) {
    PlacementReport report;
    report.AddLine("Es necesario desplazar: ");
    report.AddLine(longest);
    TFormInforme dialog(model, report, host, nullptr);
    dialog.show();
    QApplication::processEvents();
    const int widest = dialog.ListBox->fontMetrics().horizontalAdvance(QString::fromStdString(longest));
    EXPECT_LE(widest, dialog.ListBox->viewport()->width()) << longest.size();
    EXPECT_GE(dialog.ListBox->width(), 342);
  }
}

}  // namespace
}  // namespace vestrado::test
