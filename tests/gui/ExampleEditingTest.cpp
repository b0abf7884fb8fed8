// Manual editing of the example school's solution in the real main window:
// a state saved from the placement report of a drag is the timetable as it
// stood before the drag; closing asks to save only what changed, naming the
// solution's file; the status bar follows the current session through an
// exchange; a timetable opened afresh shows no session selected.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>

#include "core/files/SolutionFile.h"
#include "core/reports/ReportDocument.h"
#include "gui/printing/ReportPainter.h"
#include "gui/solution/EditingDialogs.h"
#include "tests/gui/ExampleSolutionFixture.h"
#include "tests/support/SolutionInvariants.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

class ExampleEditingTest : public ExampleSolutionTest {
 protected:
  // The report answers with the buttons named, pressed in order, then Escape;
  // every other dialog with Cancelar.
  TMarcoSoluc& OpenWithReport(std::vector<const char*> buttons) {
    return OpenExample([this, buttons](QDialog& dialog) {
      if (dialog.objectName() == QStringLiteral("FormIntercambiar") && exchange) return exchange(dialog);
      if (dialog.objectName() != QStringLiteral("FormInforme")) {
        others.push_back(dialog.objectName().toStdString());
        return 2;
      }
      ++reports;
      dialog.show();
      for (const char* name : buttons) dialog.findChild<QPushButton*>(QString::fromLatin1(name))->click();
      if (dialog.isVisible()) QTest::keyClick(&dialog, Qt::Key_Escape);
      return dialog.result();
    });
  }
  // Closing the main window: the questions it asks, each answered No.
  std::vector<std::string> CloseQuestions() {
    ui.messages.clear();
    ui.answers = {Answer::No, Answer::No};
    EXPECT_TRUE(form->close());
    std::vector<std::string> asked;
    for (const ShownMessage& m : ui.messages) asked.push_back(m.text);
    return asked;
  }
  // P001's LEN 3F, which the example has on Lunes 4.
  int Len3F() {
    const int session = FindSession("P001", "LEN", "3F", 0);
    EXPECT_GE(session, 0);
    EXPECT_EQ(RingStartSlot(model, session), WeekSlot(model, 0, 3));
    return session;
  }
  // Intercambiar on P001's row: the cells (day, hour from 1) exchanged for
  // P001 alone, OK pressed.
  void Exchange(TMarcoSoluc& frame, int day1, int hour1, int day2, int hour2) {
    exchange = [=](QDialog& dialog) {
      auto& d = dynamic_cast<TFormIntercambiar&>(dialog);
      d.EdDia1->setValue(day1);
      d.EdHora1->setValue(hour1);
      d.EdDia2->setValue(day2);
      d.EdHora2->setValue(hour2);
      d.show();
      d.findChild<QPushButton*>(QStringLiteral("BOKdh"))->click();
      return d.result();
    };
    QTest::mouseClick(frame.ActiveGrid->viewport(), Qt::LeftButton, {},
                      Cell(frame, TeacherIndex("P001"), WeekSlot(model, day1 - 1, hour1 - 1)));
    form->Action(QStringLiteral("SpeedButtonIntercambiar"))->trigger();
  }
  // The share of black pixels in the cell of the all-teachers grid.
  double BlackShare(TMarcoSoluc& frame, int teacher, int slot) {
    const QPoint centre = Cell(frame, teacher, slot);
    const QImage image = frame.ActiveGrid->viewport()->grab().toImage();
    int black = 0, all = 0;
    for (int dx = -8; dx <= 8; ++dx) {
      for (int dy = -4; dy <= 4; ++dy) {
        ++all;
        black += image.pixelColor(centre + QPoint(dx, dy)).lightness() < 40 ? 1 : 0;
      }
    }
    return static_cast<double>(black) / all;
  }

  int reports = 0;
  std::vector<std::string> others;
  std::function<int(QDialog&)> exchange;
};

// P001's LEN 3F from Lunes 4 to Martes 2, where LEN 1A stands: the report
// asks to displace it; its state is the solution as it was, the dragged
// session at its place, and Escape leaves the solution so.
TEST_F(ExampleEditingTest, AStateSavedFromTheReportOfADragIsTheTimetableBeforeIt) {
  TMarcoSoluc& frame = OpenWithReport({"BSalvarEstado"});
  const fs::path before = folder / "ANTES.R01";
  ASSERT_TRUE(WriteSolutionFile(model, ui, before.string()));
  const int session = FindSession("P001", "LEN", "3F", 0);
  ASSERT_GE(session, 0);
  const int from = RingStartSlot(model, session);
  ASSERT_EQ(from, WeekSlot(model, 0, 3));
  Drag(frame, TeacherIndex("P001"), from, WeekSlot(model, 1, 1));
  ASSERT_EQ(reports, 1);
  EXPECT_TRUE(others.empty()) << others.front();
  EXPECT_EQ(RingStartSlot(model, session), from);
  ASSERT_TRUE(fs::exists(folder / "EJEMPLO.S01"));
  EXPECT_EQ(ReadBytes(folder / "EJEMPLO.S01"), ReadBytes(before));
}

// A drag or an exchange that the report declines changes nothing, nor do
// printing and Salvar datos after it: closing asks nothing.
TEST_F(ExampleEditingTest, ADeclinedDragThenPrintingAndSavingTheDataLeaveNothingToSave) {
  TMarcoSoluc& frame = OpenWithReport({});
  const int session = Len3F();
  Drag(frame, TeacherIndex("P001"), WeekSlot(model, 0, 3), WeekSlot(model, 1, 1));
  ASSERT_EQ(reports, 1);
  EXPECT_EQ(RingStartSlot(model, session), WeekSlot(model, 0, 3));
  int previews = 0;
  form->SetPreviewRunner([&previews](const ReportDocument&, const ReportFonts&) { ++previews; });
  form->SetModalRunner([](QDialog& dialog) {
    if (auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("BOK"))) ok->click();
    return dialog.result();
  });
  form->Action(QStringLiteral("MImprimir"))->trigger();
  EXPECT_EQ(previews, 1);
  form->Action(QStringLiteral("MSalvarDatos"))->trigger();
  EXPECT_EQ(CloseQuestions(), std::vector<std::string>{});
}

TEST_F(ExampleEditingTest, ADeclinedExchangeLeavesNothingToSave) {
  TMarcoSoluc& frame = OpenWithReport({});
  const int session = Len3F();
  Exchange(frame, 1, 4, 2, 2);
  ASSERT_EQ(reports, 1);
  EXPECT_EQ(RingStartSlot(model, session), WeekSlot(model, 0, 3));
  EXPECT_TRUE(CheckSolutionInvariants(model));
  EXPECT_EQ(CloseQuestions(), std::vector<std::string>{});
}

// A drag that the report lets through (LEN 1A goes off) and an exchange
// that takes LEN 3F back to Lunes 4: the status bar names where the current
// session now stands, and closing asks for the solution by its file's name.
TEST_F(ExampleEditingTest, TheStatusBarFollowsAnExchangeAndTheQuestionNamesTheFile) {
  TMarcoSoluc& frame = OpenWithReport({"BPoner"});
  const int session = Len3F();
  Drag(frame, TeacherIndex("P001"), WeekSlot(model, 0, 3), WeekSlot(model, 1, 1));
  ASSERT_EQ(RingStartSlot(model, session), WeekSlot(model, 1, 1));
  ASSERT_EQ(model.CurrentSession, session);
  ASSERT_FALSE(ui.statusTexts[1].empty());
  EXPECT_TRUE(ui.statusTexts[1].back().ends_with("a: 2, Hora: 2")) << ui.statusTexts[1].back();
  Exchange(frame, 2, 2, 1, 4);
  ASSERT_EQ(RingStartSlot(model, session), WeekSlot(model, 0, 3));
  EXPECT_TRUE(ui.statusTexts[1].back().ends_with("a: 1, Hora: 4")) << ui.statusTexts[1].back();
  EXPECT_TRUE(CheckSolutionInvariants(model));
  const std::vector<std::string> asked = CloseQuestions();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("(EJEMPLO.R01)"), std::string::npos) << asked[0];
}

// A session selected in one timetable is not selected in the one opened
// next: its assignment's cells are not painted black there.
TEST_F(ExampleEditingTest, ATimetableOpenedAfreshShowsNoSessionSelected) {
  TMarcoSoluc& first = OpenWithReport({});
  const int teacher = TeacherIndex("P001");
  QTest::mouseClick(first.ActiveGrid->viewport(), Qt::LeftButton, {}, Cell(first, teacher, WeekSlot(model, 0, 3)));
  QApplication::processEvents();
  EXPECT_GT(BlackShare(first, teacher, WeekSlot(model, 0, 3)), 0.5) << "the selected session shows black";
  dialogs.answers = {QString::fromStdString((folder / "EJEMPLO.R01").string())};
  form->MAbrirSolClick();
  TMarcoSoluc* again = form->MarcoSoluc();
  ASSERT_NE(again, nullptr);
  again->PageControl->setCurrentIndex(3);
  QApplication::processEvents();
  EXPECT_LT(BlackShare(*again, teacher, WeekSlot(model, 0, 3)), 0.3);
}

}  // namespace
}  // namespace vestrado::test
