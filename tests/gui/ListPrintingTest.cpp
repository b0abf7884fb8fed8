// The print command over the data window and the solution window's list
// and statistics pages: which list report it previews, after the paper
// dialog, and a list page rendered to an image.
#include <QAction>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableWidget>
#include <cstdlib>

#include "core/tables/DataModule.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/printing/ListPrinting.h"
#include "gui/printing/ReportPainter.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/SolutionReports.h"
#include "tests/gui/AppShellFixture.h"

namespace vestrado::test {
namespace {

class ListPrintingTest : public AppShellTest {
 protected:
  TMainForm& OpenSchool() {
    const std::string data = WriteSchool("COLEGIO.DAT");
    TMainForm& window = StartForm();
    dialogs.answers = {Q(data)};
    window.Action("MAbrirDatos0")->trigger();
    window.SetPreviewRunner([this](const ReportDocument& document, const ReportFonts& fonts) {
      previews.push_back(document);
      shownFonts = fonts;
    });
    window.SetModalRunner([this](QDialog&) {
      ++paperDialogs;
      return paperAnswer;
    });
    return window;
  }
  std::vector<ReportDocument> previews;
  ReportFonts shownFonts;
  int paperDialogs = 0;
  int paperAnswer = 1;
};

TEST_F(ListPrintingTest, DataWindowPrintsTheListOfItsTabOrItsErrors) {
  TMainForm& window = OpenSchool();
  TMarcoDatos* frame = window.MarcoDatos();
  ASSERT_NE(frame, nullptr);
  struct Case {
    DataTab tab;
    Answer answer;
    const char* title;
  };
  const Case cases[] = {
      {DataTab::Teachers, Answer::No, "Lista de profesores"},
      {DataTab::Teachers, Answer::Yes, "Lista de profesores"},
      {DataTab::Groups, Answer::No, "Lista de grupos"},
      {DataTab::SubjectNames, Answer::Yes, "Lista de nombres de asignaturas"},
      {DataTab::Assignments, Answer::Yes, "Lista de asignaturas"},
  };
  for (const Case& c : cases) {
    frame->ShowTab(c.tab);
    previews.clear();
    ui.answers = {c.answer};
    window.FilePrint();
    ASSERT_EQ(previews.size(), 1u) << c.title;
    EXPECT_EQ(previews[0].title, c.title);
    ASSERT_FALSE(previews[0].rows.empty());
    // The structure report groups by teacher: its first row is a heading,
    // the plain list's first row its column titles.
    if (c.tab == DataTab::Teachers) {
      EXPECT_EQ(previews[0].rows[0].size() == 1, c.answer == Answer::Yes);
    }
  }
  // Closing the paper dialog prints nothing.
  paperAnswer = 2;
  previews.clear();
  frame->ShowTab(DataTab::Assignments);
  window.FilePrint();
  EXPECT_TRUE(previews.empty());
  paperAnswer = 1;

  // With the errors grid focused, whatever the tab, the errors print (none
  // here: an empty list previews nothing, but no other list either).
  services.Data()->TablaErrores.Open();
  ASSERT_TRUE(services.Data()->TablaErrores.Append());
  services.Data()->TablaErrores.FieldByName("TEXTO").SetAsString("Falta un aula");
  ASSERT_TRUE(services.Data()->TablaErrores.Post());
  frame->Grid(QStringLiteral("gridErrores"))->setFocus();
  previews.clear();
  window.FilePrint();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(previews[0].title, "Errores");
}

TEST_F(ListPrintingTest, StringGridKeepsScreenWidthsAndStopsAtTheLastNamedRow) {
  QTableWidget grid(5, 3);
  auto set = [&grid](int r, int c, const char* text) { grid.setItem(r, c, new QTableWidgetItem(QString::fromLatin1(text))); };
  set(0, 0, "N");
  set(0, 1, "Prof");
  set(1, 0, "1");
  set(2, 1, "sin primera");
  set(3, 0, "3");
  set(4, 1, "tras la ultima");
  grid.horizontalHeader()->setMinimumSectionSize(0);
  grid.setColumnWidth(0, 2);
  grid.setColumnWidth(1, 60);
  const ListReportContent content = StringGridContent(grid);
  ASSERT_EQ(content.columns.size(), 3u);
  EXPECT_EQ(content.columns[0].width, 3);
  EXPECT_EQ(content.columns[1].left, 8);
  EXPECT_EQ(content.columns[1].title, "Prof");
  ASSERT_EQ(content.rows.size(), 3u);
  EXPECT_EQ(content.rows[1][0], "");
  EXPECT_EQ(content.rows[1][1], "sin primera");
}

TEST_F(ListPrintingTest, TeacherListPageRendersToAnImage) {
  TMainForm& window = OpenSchool();
  ASSERT_NE(window.MarcoDatos(), nullptr);
  window.MarcoDatos()->ShowTab(DataTab::Teachers);
  ui.answers = {Answer::No};
  window.FilePrint();
  ASSERT_EQ(previews.size(), 1u);
  const ReportDocument& document = previews[0];
  ASSERT_EQ(document.pages.size(), 1u);
  QImage image(static_cast<int>(document.PageWidth()), static_cast<int>(document.PageHeight()), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PaintReportPage(painter, document, 0, shownFonts, 1.0);
  }
  // Ink in the header band and in the first detail row, none far below the rows.
  auto inked = [&image](int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(inked(0, 75));
  EXPECT_TRUE(inked(75, 95));
  EXPECT_FALSE(inked(600, image.height()));
  if (const char* keep = std::getenv("VESTRADO_KEEP_PNG")) image.save(QString::fromLocal8Bit(keep));
}

}  // namespace
}  // namespace vestrado::test
