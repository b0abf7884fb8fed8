// The report preview as the user meets it from the print command: the page
// is the one chosen in the paper dialog, with no orientation or page set-up
// of the preview's own; its save formats write files that independent
// readers open; no autosave runs meanwhile. And what the print command does
// around a list: the preference editor steps aside, the assignments filter
// of the data window neither limits the structure list nor is lost.
#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QApplication>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QTimer>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>

#include "core/dbf/Table.h"
#include "core/reports/WmfExport.h"
#include "core/tables/DataModule.h"
#include "gui/dataentry/AssignmentFilter.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/dataentry/PrefEditor.h"
#include "gui/printing/RadioGroup.h"
#include "gui/printing/ReportPainter.h"
#include "gui/printing/TFormConfImp.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/support/ExternalReader.h"

namespace vestrado::test {
namespace {

class ReportPreviewTest : public AppShellTest {
 protected:
  TMainForm& OpenSchool() {
    const std::string data = WriteSchool("COLEGIO.DAT");
    TMainForm& window = StartForm();
    dialogs.answers = {QString::fromStdString(data)};
    window.Action("MAbrirDatos0")->trigger();
    window.show();
    window.SetModalRunner([this](QDialog& dialog) {
      if (auto* paper = dynamic_cast<TFormConfImp*>(&dialog)) paper->RGOrienta->SetItemIndex(landscape ? 1 : 0);
      return 1;
    });
    return window;
  }
  bool landscape = false;
};

// Runs `inside` once the preview is the active modal window, then closes it
// with its own close button.
void WhilePreviewShows(std::function<void(QDialog&)> inside) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, inside] {
    auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (preview == nullptr || preview->objectName() != QStringLiteral("FormVistaPrevia")) return;
    poll->stop();
    poll->deleteLater();
    inside(*preview);
    preview->findChild<QAction*>(QStringLiteral("BCerrar"))->trigger();
  });
  poll->start(10);
}

TEST_F(ReportPreviewTest, ThePreviewKeepsThePaperDialogsPageAndSavesInEveryFormat) {
  landscape = true;
  TMainForm& window = OpenSchool();
  ASSERT_NE(window.MarcoDatos(), nullptr);
  window.MarcoDatos()->ShowTab(DataTab::Teachers);
  const std::filesystem::path csv = folder / "profesores.csv";
  const std::filesystem::path xlsx = folder / "profesores.xlsx";
  const std::filesystem::path wmf = folder / "profesores.wmf";
  dialogs.answers = {Q(csv), Q(xlsx), Q(wmf)};
  QStringList names;
  QStringList captions;
  bool busy = false;
  int pages = 0;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  WhilePreviewShows([&](QDialog& preview) {
    busy = window.Work().Busy();
    for (QAction* action : preview.findChildren<QAction*>()) {
      names << action->objectName();
      captions << action->text();
    }
    auto* view = preview.findChild<QPrintPreviewWidget*>(QStringLiteral("VistaPaginas"));
    ASSERT_NE(view, nullptr);
    view->updatePreview();
    pages = view->pageCount();
    orientation = view->orientation();
    for (const char* save : {"ExportarCsvUtf8", "ExportarExcel", "ExportarWmf"}) {
      preview.findChild<QAction*>(QString::fromLatin1(save))->trigger();
    }
  });
  ui.answers = {Answer::No};  // the plain teacher list
  window.FilePrint();

  // The page chosen in the paper dialog, and nothing in the preview to change it.
  EXPECT_EQ(orientation, QPageLayout::Landscape);
  EXPECT_EQ(pages, 1);
  for (const QString& caption : captions) {
    for (const char* forbidden : {"Portrait", "Landscape", "Page setup", "Vertical", "Horizontal", "Configurar"}) {
      EXPECT_FALSE(caption.contains(QString::fromLatin1(forbidden), Qt::CaseInsensitive)) << caption.toStdString();
    }
  }
  for (const char* save : {"ExportarPdf", "ExportarTexto", "ExportarTextoUtf8", "ExportarCsv", "ExportarCsvUtf8",
                           "ExportarHtml", "ExportarHtmlUtf8", "ExportarExcel", "ExportarRtf", "ExportarWmf",
                           "BImprimir"}) {
    EXPECT_TRUE(names.contains(QString::fromLatin1(save))) << save;
  }
  EXPECT_TRUE(captions.contains(QStringLiteral("Salvar como Excel")));
  EXPECT_TRUE(busy);
  EXPECT_FALSE(window.Work().Busy());
  ASSERT_EQ(dialogs.shown.size(), 4u);  // the data file, then the three saves
  EXPECT_EQ(dialogs.shown[2].request.defaultSuffix, QStringLiteral("xlsx"));
  EXPECT_EQ(dialogs.shown[2].request.fileName, QStringLiteral("Lista de profesores.xlsx"));

  std::string out;
  ASSERT_TRUE(RunReader(std::string(SystemPython) +
                            " -c \"import csv,sys\n"
                            "rows = list(csv.reader(open(sys.argv[1], encoding='utf-8')))\n"
                            "print(rows[:2], sorted(r[1] for r in rows[2:])[:3])\" " +
                            ShellQuoted(csv),
                        out));
  // The title first, then the table.
  EXPECT_EQ(out, "[['Lista de profesores'], []] ['ANA', 'LUIS', 'Nombre']\n");
  ASSERT_TRUE(RunReader(std::string(SystemPython) +
                            " -c \"import openpyxl,sys\n"
                            "rows = list(openpyxl.load_workbook(sys.argv[1]).active.iter_rows(values_only=True))\n"
                            "print(rows[0][0], [r[1] for r in rows[2:]])\" " +
                            ShellQuoted(xlsx),
                        out));
  EXPECT_EQ(out, "Lista de profesores ['Nombre', 'ANA', 'LUIS', 'PEP']\n");
  ASSERT_TRUE(RunReader("wmf2svg " + ShellQuoted(wmf) + " 2>/dev/null", out));
  EXPECT_NE(out.find(">LUIS<"), std::string::npos) << out;
  EXPECT_NE(out.find(">Lista de profesores<"), std::string::npos) << out;
}

// A list wider than A4 portrait keeps the page's cut, and the preview's
// status says how many columns the page holds and which paper holds all.
TEST_F(ReportPreviewTest, ThePreviewsStatusSaysWhichColumnsThePageLeavesOut) {
  TMainForm& window = OpenSchool();
  ASSERT_NE(window.MarcoDatos(), nullptr);
  window.MarcoDatos()->ShowTab(DataTab::Rooms);
  QString notice;
  bool statusShown = false;
  WhilePreviewShows([&](QDialog& preview) {
    auto* status = preview.findChild<QWidget*>(QStringLiteral("EstadoVistaPrevia"));
    ASSERT_NE(status, nullptr);
    statusShown = status->isVisible();
    notice = preview.findChild<QLabel*>(QStringLiteral("LabAviso"))->text();
  });
  ui.answers = {Answer::No};  // the list of rooms without their assignments
  window.FilePrint();
  EXPECT_TRUE(statusShown);
  EXPECT_EQ(notice, QString::fromUtf8("Se imprimen 5 de 6 columnas: las dem\u00E1s no caben en la p\u00E1gina. "
                                      "En A4 apaisado o A3 caben todas."));

  // On A4 landscape the same list has no notice and no status line.
  landscape = true;
  WhilePreviewShows([&](QDialog& preview) {
    statusShown = preview.findChild<QWidget*>(QStringLiteral("EstadoVistaPrevia"))->isVisible();
  });
  ui.answers = {Answer::No};
  window.FilePrint();
  EXPECT_FALSE(statusShown);
}

// The preview takes the screen, and every button of its bar is in sight:
// none is left behind the bar's extension arrow. From a 1024-pixel screen
// on, Imprimir, Salvar como and Cerrar show their texts beside their icons
// (ctest runs this test once more on a 1024 x 768 screen, which
// VESTRADO_TEST_SCREEN names).
TEST_F(ReportPreviewTest, ThePreviewShowsEveryButtonOfItsBar) {
  TMainForm& window = OpenSchool();
  ASSERT_NE(window.MarcoDatos(), nullptr);
  window.MarcoDatos()->ShowTab(DataTab::Teachers);
  QStringList hidden;
  QStringList untexted;
  QString screenSize;
  int buttons = 0;
  bool wholeScreen = false;
  WhilePreviewShows([&](QDialog& preview) {
    const QRect screen = preview.screen()->availableGeometry();
    screenSize = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    // The window system may take a moment to give the window its size.
    wholeScreen = QTest::qWaitFor(
        [&] { return preview.width() >= screen.width() && preview.height() >= screen.height(); }, 2000);
    auto* bar = preview.findChild<QToolBar*>(QStringLiteral("BarraVistaPrevia"));
    ASSERT_NE(bar, nullptr);
    for (QAction* action : bar->actions()) {
      if (action->isSeparator()) continue;
      ++buttons;
      QWidget* button = bar->widgetForAction(action);
      if (button == nullptr || !button->isVisible() || !bar->rect().contains(button->geometry())) {
        hidden << (action->objectName().isEmpty() && button != nullptr ? button->objectName() : action->objectName());
      }
    }
    for (const char* name : {"BImprimir", "BGuardar", "BCerrar"}) {
      auto* button = bar->findChild<QToolButton*>(QString::fromLatin1(name));
      if (button == nullptr) {
        auto* action = preview.findChild<QAction*>(QString::fromLatin1(name));
        button = action != nullptr ? qobject_cast<QToolButton*>(bar->widgetForAction(action)) : nullptr;
      }
      if (button == nullptr || button->toolButtonStyle() != Qt::ToolButtonTextBesideIcon || button->text().isEmpty()) {
        untexted << QString::fromLatin1(name);
      }
    }
  });
  ui.answers = {Answer::No};
  window.FilePrint();
  if (const char* wanted = std::getenv("VESTRADO_TEST_SCREEN")) {
    EXPECT_EQ(screenSize.toStdString(), wanted);
  }
  EXPECT_GE(buttons, 11);
  EXPECT_TRUE(hidden.isEmpty()) << screenSize.toStdString() << ": " << hidden.join(QLatin1Char(' ')).toStdString();
  if (screenSize.section(QLatin1Char('x'), 0, 0).toInt() >= 1024) {
    EXPECT_TRUE(untexted.isEmpty()) << screenSize.toStdString() << ": " << untexted.join(QLatin1Char(' ')).toStdString();
  }
  EXPECT_TRUE(wholeScreen);
}

TEST_F(ReportPreviewTest, ThePreferenceEditorStepsAsideDuringAListPreview) {
  TMainForm& window = OpenSchool();
  TMarcoDatos* frame = window.MarcoDatos();
  ASSERT_NE(frame, nullptr);
  frame->ShowTab(DataTab::Teachers);
  ASSERT_NE(frame->FormPref(), nullptr);
  ASSERT_TRUE(frame->FormPref()->isVisible());
  std::vector<bool> shownDuring;
  window.SetPreviewRunner([&](const ReportDocument&, const ReportFonts&) {
    shownDuring.push_back(frame->FormPref()->isVisible());
  });
  for (Answer answer : {Answer::No, Answer::Yes}) {
    ui.answers = {answer};
    window.FilePrint();
  }
  EXPECT_EQ(shownDuring, (std::vector<bool>{false, false}));
  EXPECT_TRUE(frame->FormPref()->isVisible());
}

TEST_F(ReportPreviewTest, TheStructureListShowsEveryAssignmentAndTheFilterStays) {
  TMainForm& window = OpenSchool();
  TMarcoDatos* frame = window.MarcoDatos();
  ASSERT_NE(frame, nullptr);
  std::vector<ReportDocument> previews;
  window.SetPreviewRunner([&](const ReportDocument& document, const ReportFonts&) { previews.push_back(document); });
  // A filter that hides ANA's only assignment from the data window.
  AssignmentFilter filter;
  filter.criteria = {{"PROF", "LUIS"}};
  frame->ApplyAssignmentFilter(filter);
  dbf::Table& assignments = services.Data()->TablaAsig;
  ASSERT_TRUE(assignments.Filtered());
  ASSERT_EQ(assignments.RecordCount(), 0);

  frame->ShowTab(DataTab::Teachers);
  ui.answers = {Answer::Yes};
  window.FilePrint();
  ASSERT_EQ(previews.size(), 1u);
  int anaRows = 0;
  for (const std::vector<std::string>& row : previews[0].rows) anaRows += row.size() > 3 && row[3] == "ANA" ? 1 : 0;
  EXPECT_EQ(anaRows, 1);
  EXPECT_TRUE(assignments.Filtered());
  EXPECT_EQ(assignments.RecordCount(), 0);
}

TEST(ReportFontsTest, ArialHasArialsWidthsEvenWhereItIsMissing) {
  const ReportFonts fonts;
  const QFontInfo shown(fonts.fonts[HeaderLabelFont]);
  EXPECT_TRUE(shown.family() == QStringLiteral("Arial") || shown.family() == QStringLiteral("Liberation Sans"))
      << shown.family().toStdString();
}

}  // namespace
}  // namespace vestrado::test
