// A half-hour school made from the example, printed from the solution
// window: the grid and the single timetables go through the print command
// to the preview, and their PDF and Excel files, saved as the preview saves
// them, are read back by independent readers.
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <fstream>

#include "core/reports/ReportDocument.h"
#include "gui/printing/ReportExports.h"
#include "gui/printing/ReportPainter.h"
#include "gui/printing/TFormSelecImprimir.h"
#include "gui/shell/MainForm.h"
#include "gui/solution/SolutionFrame.h"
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

}  // namespace
}  // namespace vestrado::test
