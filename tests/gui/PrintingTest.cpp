// The timetable print and copy commands from the main window: the
// selection dialogs answered by script, the reports they build, a report
// rendered to PDF and to an image, and the clipboard text.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <functional>

#include "core/base/FixedText.h"
#include "core/reports/TimetableReports.h"
#include "gui/printing/RadioGroup.h"
#include "gui/printing/ReportPainter.h"
#include "gui/printing/TFormConfImp.h"
#include "gui/printing/TFormSelecClip.h"
#include "gui/printing/TFormSelecImprimir.h"
#include "gui/shell/MainForm.h"
#include "gui/solution/SolutionFrame.h"
#include "tests/gui/ShellFixture.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

// The pages of a PDF file.
int PdfPages(const QString& path) {
  // Counts the "/Type /Page" objects in the file; the [^s] keeps the "/Pages" tree node out of the
  // count. Latin-1 maps each byte to one character, so binary data cannot break the search. A file
  // that cannot be opened gives -1.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QString text = QString::fromLatin1(file.readAll());
  return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// Builds the main form on a given solution page. Previews are caught as data rather than shown, so
// each test can read the document and fonts that a print command built.
class PrintingTest : public ShellTest {
 protected:
  void Open(int page) {
    form = std::make_unique<TMainForm>(model, ui, services);
    ASSERT_TRUE(BuildViewSchool(model, school));
    form->show();
    frame = form->NewSolutionFrame();
    ASSERT_NE(frame, nullptr);
    frame->PageControl->setCurrentIndex(page);
    // Each preview appends its document and overwrites the fonts, so previews.size() tells how
    // many reports were produced.
    form->SetPreviewRunner([this](const ReportDocument& document, const ReportFonts& fonts) {
      previews.push_back(document);
      fontsShown = fonts;
    });
  }
  // Answers the print selection: fill it in, then OK (or cancel).
  void AnswerSelection(std::function<void(TFormSelecImprimir&)> fill, bool ok = true) {
    // Any other dialog fails the dynamic_cast with std::bad_cast. Every caption is recorded before
    // the fill runs, and the dialog's own result is returned so that a cancel is passed on as a
    // cancel.
    form->SetModalRunner([fill, ok, this](QDialog& dialog) {
      auto& selection = dynamic_cast<TFormSelecImprimir&>(dialog);
      captions.push_back(dialog.windowTitle());
      fill(selection);
      dialog.findChild<QPushButton*>(ok ? QStringLiteral("BOK") : QStringLiteral("BCancelar"))->click();
      return dialog.result();
    });
  }
  CellLayout& LayoutOf(int view) {
    // Returns a reference into the services' view settings, so flags set before printing and
    // checked after it are the ones the print command uses.
    return services.ViewSettings().CellLayouts[static_cast<std::size_t>(ViewCellLayout(view))];
  }

  ViewSchool school;
  std::unique_ptr<TMainForm> form;
  TMarcoSoluc* frame = nullptr;
  std::vector<ReportDocument> previews;
  ReportFonts fontsShown;
  QStringList captions;
};

TEST_F(PrintingTest, GridViewPrintsTheChosenRowsAndGivesTheColourFlagBack) {
  Open(3);  // all teachers
  CellLayout& layout = LayoutOf(AllTeachersView);
  layout.Colour = 1;
  AnswerSelection([](TFormSelecImprimir& d) {
    // The grid has no current-only, comments, list or one-per-sheet choice.
    EXPECT_TRUE(d.CBHorActual->isHidden());
    EXPECT_TRUE(d.CBUnoSolo->isHidden());
    EXPECT_FALSE(d.EdDepart->isHidden());
    EXPECT_TRUE(d.CBColor->isChecked());
    // The draft choice is stored in the layout, and a From and To of 2 keep only the second row's
    // teacher. Orientation item 1 asks for landscape.
    d.CBBorrador->setChecked(true);
    d.EdDesde->setText(QStringLiteral("2"));
    d.EdHasta->setText(QStringLiteral("2"));
    d.RGOrienta->SetItemIndex(1);
  });
  form->Action(QStringLiteral("MImprimir"))->trigger();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(captions.value(0), QString::fromUtf8("Selección de horarios de profesores"));
  const ReportDocument& document = previews[0];
  EXPECT_TRUE(document.landscape);
  ASSERT_EQ(document.rows.size(), 2u);
  // The document holds two rows, and the second is for BEA.
  EXPECT_EQ(document.rows[1][0], "BEA");
  // The draft was stored with colour off; after the preview the colour flag is back.
  EXPECT_EQ(layout.Draft, 1);
  EXPECT_EQ(layout.Colour, 1);
}

TEST_F(PrintingTest, CancelledSelectionPrintsNothingAndChangesNoFlag) {
  Open(0);  // one teacher
  CellLayout& layout = LayoutOf(OneTeacherView);
  const std::uint8_t lines = layout.DrawLines;
  // The lines box is toggled and then the dialog is cancelled, so DrawLines must keep its value.
  AnswerSelection([](TFormSelecImprimir& d) { d.CBLineas->setChecked(!d.CBLineas->isChecked()); }, false);
  form->FilePrint();
  EXPECT_TRUE(previews.empty());
  EXPECT_EQ(layout.DrawLines, lines);
  // A page that is no timetable prints nothing and asks nothing.
  captions.clear();
  // Page 9 shows no timetable, so printing there opens no dialog at all.
  frame->PageControl->setCurrentIndex(9);
  form->FilePrint();
  EXPECT_TRUE(captions.isEmpty());
  EXPECT_TRUE(previews.empty());
}

TEST_F(PrintingTest, SingleViewPrintsTheShownTimetableToPdf) {
  Open(1);  // one group: the first group, 1A
  CellLayout& layout = LayoutOf(OneGroupView);
  layout.Colour = 1;
  layout.Draft = 0;
  AnswerSelection([](TFormSelecImprimir& d) {
    EXPECT_TRUE(d.EdDepart->isHidden());
    d.CBHorActual->setChecked(true);
    d.CBColor->setChecked(true);
    d.CBListaProf->setChecked(true);
  });
  form->FilePrint();
  ASSERT_EQ(previews.size(), 1u);
  const ReportDocument& document = previews[0];
  ASSERT_FALSE(document.rows.empty());
  EXPECT_EQ(document.rows[0][0], "1A");
  EXPECT_EQ(document.pages.size(), 1u);

  // The single timetable fits one page, and the PDF written from it must count one page too.
  const QString pdf = QString::fromStdString((folder.Path() / "horario.pdf").string());
  ASSERT_TRUE(WriteReportPdf(document, fontsShown, pdf));
  EXPECT_EQ(PdfPages(pdf), 1);

  // Rendered at 60 dots to the inch, MAT's cell shows in its subject's yellow.
  const QImage image = RenderReportPage(document, fontsShown, 0, 60);
  // Pixels are scanned until the first pure yellow one is found.
  bool yellow = false;
  for (int y = 0; y < image.height() && !yellow; ++y) {
    for (int x = 0; x < image.width() && !yellow; ++x) yellow = image.pixelColor(x, y) == QColor(255, 255, 0);
  }
  EXPECT_TRUE(yellow);
  // Only when this variable is set is a 96 dpi image of the page saved into the named folder.
  if (const char* keep = std::getenv("VESTRADO_KEEP_REPORT_IMAGES")) {
    RenderReportPage(document, fontsShown, 0, 96).save(QString::fromLocal8Bit(keep) + QStringLiteral("/single.png"));
  }
}

TEST_F(PrintingTest, GridReportPdfHasAPagePerSlice) {
  Open(4);  // all groups
  AnswerSelection([](TFormSelecImprimir&) {});
  form->FilePrint();
  ASSERT_EQ(previews.size(), 1u);
  const ReportDocument& document = previews[0];
  ASSERT_GT(document.pages.size(), 1u);
  const QString pdf = QString::fromStdString((folder.Path() / "grupos.pdf").string());
  ASSERT_TRUE(WriteReportPdf(document, fontsShown, pdf));
  EXPECT_EQ(PdfPages(pdf), static_cast<int>(document.pages.size()));
  // A failed write leaves no file and reports failure.
  EXPECT_FALSE(WriteReportPdf(document, fontsShown, QString::fromStdString((folder.Path() / "no" / "x.pdf").string())));
  if (const char* keep = std::getenv("VESTRADO_KEEP_REPORT_IMAGES")) {
    RenderReportPage(document, fontsShown, 0, 96).save(QString::fromLocal8Bit(keep) + QStringLiteral("/grid.png"));
  }
}

TEST_F(PrintingTest, CopyPutsTheTimetablesOnTheClipboard) {
  Open(0);  // one teacher, ANA
  CellLayout& layout = LayoutOf(OneTeacherView);
  // Every element code is blanked first, then only two are set. With one line per cell and hours 2
  // to 2, the clipboard holds a single timetable line between the start and end markers.
  for (auto& code : layout.ElementCodes) SetField(code, ".");
  SetField(layout.ElementCodes[0], "As4");
  SetField(layout.ElementCodes[1], "Gr");
  layout.LinesPerCell = 1;
  layout.FirstHour = 2;
  layout.LastHour = 2;
  QApplication::clipboard()->setText(QStringLiteral("before"));
  form->SetModalRunner([this](QDialog& dialog) {
    // The runner returns 1 for acceptance; the later runner returns 2 to cancel.
    EXPECT_TRUE(form->Work().Busy());  // no autosave during the copy
    auto& clip = dynamic_cast<TFormSelecClip&>(dialog);
    EXPECT_TRUE(clip.CBMarcas->isChecked());
    clip.CBHorActual->setChecked(true);
    return 1;
  });
  form->SpeedButtonCopiaClipClick();
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("QINICIO\t\t\t\t\nMAT  1A  \t\t\t\t\nQFIN\t\t\t\t\n\t\t\t\t\n"));
  // Cancel leaves the clipboard as it was.
  QApplication::clipboard()->setText(QStringLiteral("before"));
  form->SetModalRunner([](QDialog&) { return 2; });
  form->SpeedButtonCopiaClipClick();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(PrintingTest, DialogsSwitchTheirPartsAsTheirViewsAsk) {
  TFormSelecClip rows(AllRoomsView, nullptr);
  EXPECT_TRUE(rows.CBMarcas->isHidden());
  EXPECT_TRUE(rows.CBIdent->isHidden());
  EXPECT_TRUE(rows.EdDepart->isHidden());
  EXPECT_FALSE(rows.Options().Marks);
  TFormSelecClip one(OneTeacherView, nullptr);
  EXPECT_FALSE(one.EdDepart->isHidden());
  one.CBMarcas->setChecked(false);
  for (QCheckBox* box : {one.CBIdent, one.CBDias, one.CBHoras}) box->setChecked(true);
  // Checking the marks box clears the other three boxes, while unchecking it changes nothing else.
  one.CBMarcas->click();  // checked again: the other three go off
  EXPECT_FALSE(one.CBIdent->isChecked() || one.CBDias->isChecked() || one.CBHoras->isChecked());
  one.CBDias->setChecked(true);
  one.CBMarcas->click();  // unchecked: nothing else changes
  EXPECT_TRUE(one.CBDias->isChecked());
  one.EdDesde->setText(QStringLiteral("3x"));
  one.EdHasta->setText(QStringLiteral(" 5"));
  // "3x" does not parse as a number and gives 0, while " 5" gives 5.
  EXPECT_EQ(one.Options().From, 0);
  EXPECT_EQ(one.Options().To, 5);

  // The paper dialog starts on the first paper size and the first orientation, and it has no
  // cancel button.
  TFormConfImp paper(nullptr);
  EXPECT_EQ(paper.RGPapel->ItemIndex(), 0);
  EXPECT_EQ(paper.RGOrienta->ItemIndex(), 0);
  EXPECT_EQ(paper.findChild<QPushButton*>(QStringLiteral("BCancelar")), nullptr);
}

}  // namespace
}  // namespace vestrado::test
