// A half-hour school made from the example, printed from the solution
// window: the grid, the single timetables and the session list go through
// the print command to the preview, and their PDF, Excel and CSV files,
// saved as the preview saves them, are read back by independent readers.
#include <QAction>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <fstream>

#include "core/model/Placement.h"
#include "core/model/SessionLists.h"
#include "core/reports/ReportDocument.h"
#include "gui/common/DbfTableModel.h"
#include "gui/printing/ReportExports.h"
#include "gui/printing/ReportPainter.h"
#include "gui/printing/TFormSelecImprimir.h"
#include "gui/shell/MainForm.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/SolutionReports.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/gui/NextModal.h"
#include "tests/gui/ShellFixture.h"
#include "tests/support/ExternalReader.h"
#include "tests/support/HalfHourExample.h"

namespace vestrado::test {
namespace {

class HalfHourPrintingTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The window first: it allocates the model it is given.
    form = std::make_unique<TMainForm>(model, ui, services);
    ASSERT_TRUE(MakeHalfHourExample(model));
    form->show();
    frame = form->NewSolutionFrame();
    ASSERT_NE(frame, nullptr);
    form->SetPreviewRunner([this](const ReportDocument& document, const ReportFonts& fonts) {
      previews.push_back(document);
      fontsShown = fonts;
    });
    // The print selection answered OK as it stands.
    form->SetModalRunner([](QDialog& dialog) {
      dialog.findChild<QPushButton*>(QStringLiteral("BOK"))->click();
      return dialog.result();
    });
  }

  std::unique_ptr<TMainForm> form;
  TMarcoSoluc* frame = nullptr;
  std::vector<ReportDocument> previews;
  ReportFonts fontsShown;
};

TEST_F(HalfHourPrintingTest, GridAndSingleTimetablesPreviewAndSaveAsPdfAndExcel) {
  const std::filesystem::path script = folder.Path() / "xlsx.py";
  std::ofstream(script) << "import openpyxl, sys\n"
                           "rows = list(openpyxl.load_workbook(sys.argv[1]).active.iter_rows(values_only=True))\n"
                           "print(any('MAT' in str(v) for r in rows for v in r if v is not None))\n";
  for (int page : {4, 1}) {  // all the groups, one group
    previews.clear();
    frame->PageControl->setCurrentIndex(page);
    form->Action(QStringLiteral("MImprimir"))->trigger();
    ASSERT_EQ(previews.size(), 1u) << page;
    const ReportDocument& document = previews[0];
    ASSERT_FALSE(document.pages.empty()) << page;

    const QString pdf = QString::fromStdString((folder.Path() / "horario.pdf").string());
    ASSERT_TRUE(SaveReport(document, fontsShown, ReportSaveFormat::Pdf, pdf, ui)) << page;
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString bytes = QString::fromLatin1(file.readAll());
    EXPECT_EQ(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))),
              static_cast<int>(document.pages.size()))
        << page;

    const std::filesystem::path xlsx = folder.Path() / "horario.xlsx";
    ASSERT_TRUE(SaveReport(document, fontsShown, ReportSaveFormat::Excel, QString::fromStdString(xlsx.string()), ui));
    std::string out;
    ASSERT_TRUE(RunReader(std::string(SystemPython) + " " + ShellQuoted(script) + " " + ShellQuoted(xlsx), out));
    EXPECT_EQ(out, "True\n") << page;
  }
}

// The placed sessions' list of a half-hour school, printed from its page of
// the solution window through the real preview, whose PDF, Excel and CSV
// saves are read back: a session starting at a half hour shows ".5", one
// starting on the hour shows the bare hour, and no figure carries ".0".
class HalfHourListPrintingTest : public AppShellTest {};

TEST_F(HalfHourListPrintingTest, ThePlacedListPreviewsAndSavesWithItsHalfHours) {
  TMainForm& window = StartForm();
  ASSERT_TRUE(MakeHalfHourExample(model));
  // The run places whole hours only: some sessions are moved half an hour
  // earlier, as a manual move would.
  ASSERT_GT(MoveHalfAnHourEarlier(model, 12), 0);
  window.show();
  TMarcoSoluc* frame = window.NewSolutionFrame();
  ASSERT_NE(frame, nullptr);
  frame->PageControl->setCurrentWidget(frame->Page("TabColocadas"));
  ASSERT_EQ(frame->ActiveList, SessionListWord(SessionList::Placed));

  // What the list on screen holds: its rows, and how many of its sessions
  // start at a half hour (an odd half-hour slot of their day).
  DbfTableModel& shown = *frame->Reports().listModels[static_cast<std::size_t>(SessionList::Placed)];
  const int rows = shown.rowCount();
  ASSERT_GT(rows, 100);
  int halfStarts = 0;
  for (int r = 0; r < rows; ++r) {
    const Session* session = model.SessionAt(std::stoi(shown.CellText(r, "POSICION")));
    ASSERT_NE(session, nullptr);
    halfStarts += session->startSlot % model.SlotsPerDay() % 2;
  }
  ASSERT_GT(halfStarts, 0);
  ASSERT_LT(halfStarts, rows);

  window.SetModalRunner([](QDialog&) { return 1; });  // the paper dialog as it stands: A4 portrait
  const std::filesystem::path pdf = folder.Path() / "lista.pdf";
  const std::filesystem::path xlsx = folder.Path() / "lista.xlsx";
  const std::filesystem::path csv = folder.Path() / "lista.csv";
  dialogs.answers = {QString::fromStdString(pdf.string()), QString::fromStdString(xlsx.string()),
                     QString::fromStdString(csv.string())};
  int pages = 0;
  OnNextModal<QDialog>(
      [&](QDialog& preview) {
        auto* view = preview.findChild<QPrintPreviewWidget*>(QStringLiteral("VistaPaginas"));
        ASSERT_NE(view, nullptr);
        view->updatePreview();
        pages = view->pageCount();
        for (const char* save : {"ExportarPdf", "ExportarExcel", "ExportarCsvUtf8"}) {
          preview.findChild<QAction*>(QString::fromLatin1(save))->trigger();
        }
        preview.findChild<QAction*>(QStringLiteral("BCerrar"))->trigger();
      },
      "FormVistaPrevia");
  window.Action(QStringLiteral("MImprimir"))->trigger();
  ASSERT_GT(pages, 1);

  QFile file(QString::fromStdString(pdf.string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), pages);

  // Every cell as the reader gives it: the day-and-hour cells counted by
  // kind (half hours with the decimal comma people read), and any figure
  // with a needless ".0" or a decimal point.
  const std::filesystem::path script = folder.Path() / "horas.py";
  std::ofstream(script)
      << "import csv, re, sys, openpyxl\n"
         "path = sys.argv[1]\n"
         "if path.endswith('.xlsx'):\n"
         "    rows = openpyxl.load_workbook(path).active.iter_rows(values_only=True)\n"
         "else:\n"
         "    rows = csv.reader(open(path, encoding='utf-8'))\n"
         "cells = [str(v).strip() for r in rows for v in r if v is not None]\n"
         "half = sum(1 for c in cells if re.fullmatch(r'\\S+ \\(\\d+,5\\)', c))\n"
         "whole = sum(1 for c in cells if re.fullmatch(r'\\S+ \\(\\d+\\)', c))\n"
         "print(half, whole, [c for c in cells if re.search(r'\\d\\.\\d', c)][:3])\n";
  const std::string expected =
      std::to_string(halfStarts) + " " + std::to_string(rows - halfStarts) + " []\n";
  for (const std::filesystem::path& saved : {xlsx, csv}) {
    std::string out;
    ASSERT_TRUE(RunReader(std::string(SystemPython) + " " + ShellQuoted(script) + " " + ShellQuoted(saved), out));
    EXPECT_EQ(out, expected) << saved;
  }
}

}  // namespace
}  // namespace vestrado::test
