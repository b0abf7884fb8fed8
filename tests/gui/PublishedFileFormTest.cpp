// The form of what a school prints and publishes, read back from the files
// the real preview saves: list headings whole inside their columns on paper;
// a spreadsheet that prints each timetable on a page of its own, set up as
// the preview was; every file starting with the school's name and the title
// of what it holds, the HTML with a heading, a page and the subjects'
// colours for each timetable; and a landscape sheet giving the week larger
// type than a portrait one.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QMdiArea>
#include <algorithm>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "core/base/CodePage.h"
#include "core/base/FixedText.h"
#include "core/reports/PrintedCell.h"
#include "core/reports/SessionListReport.h"
#include "core/reports/StructureReport.h"
#include "core/tables/DataModule.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/printing/RadioGroup.h"
#include "gui/printing/TFormSelecImprimir.h"
#include "tests/gui/NextModal.h"
#include "tests/gui/PublishedExampleFixture.h"
#include "tests/support/ExternalReader.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

// What the print selection is answered with.
struct Choice {
  bool onePerSheet = false;
  bool landscape = false;
  bool a3 = false;
  bool colour = false;
  bool subjectList = false;
};

class PublishedFileFormTest : public PublishedExampleTest {
 protected:
  // Runs the print command and, in the real preview, saves the report with
  // each of the actions to its path.
  void PrintAndSave(const std::vector<std::pair<const char*, fs::path>>& saves) {
    dialogs.answers.clear();
    for (const auto& save : saves) dialogs.answers.push_back(Q(save.second));
    OnNextModal<QDialog>(
        [&saves](QDialog& preview) {
          for (const auto& save : saves) preview.findChild<QAction*>(QString::fromLatin1(save.first))->trigger();
          preview.findChild<QAction*>(QStringLiteral("BCerrar"))->trigger();
        },
        "FormVistaPrevia");
    form->Action(QStringLiteral("MImprimir"))->trigger();
    for (const auto& save : saves) ASSERT_TRUE(fs::exists(save.second)) << save.second;
  }

  // The timetables of the frame's page printed as chosen.
  void PrintTimetables(TMarcoSoluc& frame, int page, const Choice& choice,
                       const std::vector<std::pair<const char*, fs::path>>& saves) {
    form->SetModalRunner([choice](QDialog& dialog) {
      auto* selection = qobject_cast<TFormSelecImprimir*>(&dialog);
      if (selection == nullptr) return 2;
      selection->CBUnoSolo->setChecked(choice.onePerSheet);
      selection->CBColor->setChecked(choice.colour);
      selection->CBListaProf->setChecked(choice.subjectList);
      selection->RGOrienta->SetItemIndex(choice.landscape ? 1 : 0);
      selection->RGPapel->SetItemIndex(choice.a3 ? 1 : 0);
      selection->findChild<QPushButton*>(QStringLiteral("BOK"))->click();
      return selection->result();
    });
    frame.PageControl->setCurrentIndex(page);
    PrintAndSave(saves);
  }

  // What the reader of the printed form prints.
  std::string Read(const std::string& arguments) {
    const fs::path script = fs::path(VESTRADO_SOURCE_DIR) / "tests/scripts/printed_form.py";
    std::string out;
    EXPECT_TRUE(RunReader(std::string(SystemPython) + " " + ShellQuoted(script) + " " + arguments, out)) << arguments;
    return out;
  }

  // The list's PDF read back: every word of every column's heading stands
  // whole inside its column.
  void ExpectHeadingsWhole(const fs::path& pdf, const std::vector<ListColumn>& columns) {
    const fs::path expected = folder.Path() / "columnas.txt";
    {
      std::ofstream out(expected, std::ios::binary);
      for (const ListColumn& column : columns) {
        std::string words = column.title;
        std::replace(words.begin(), words.end(), '~', ' ');
        out << column.left << "\t" << column.left + column.width << "\t" << Cp1252ToUtf8(words) << "\n";
      }
    }
    EXPECT_EQ(Read("headings " + ShellQuoted(pdf) + " " + ShellQuoted(expected)),
              std::to_string(columns.size()) + " 0\n");
  }

  std::string GroupCodes() const {
    std::string codes;
    for (int g = 0; g < model.GroupCount; ++g) codes += " " + std::string(FieldText(model.EntityAt(EntityKind::Group, g)->ABREV));
    return codes;
  }
};

// Sesiones colocadas on A4 portrait, and the teachers' list with their
// assignments: no heading is cut ("Sesione", "Conexió") or runs into the
// next one ("Alum" into "NºH", "Con Flex" into "Niv Con").
TEST_F(PublishedFileFormTest, ListHeadingsStandWholeInsideTheirColumnsOnPaper) {
  TMarcoSoluc* frame = OpenExample();
  ASSERT_NE(frame, nullptr);
  form->SetModalRunner([](QDialog&) { return 1; });  // the paper dialog as it stands: A4 portrait
  frame->PageControl->setCurrentWidget(frame->Page("TabColocadas"));
  const fs::path placed = folder.Path() / "colocadas.pdf";
  PrintAndSave({{"ExportarPdf", placed}});
  ListReportContent content;
  ASSERT_TRUE(SessionListContent(*services.Data(), "colocadas", ui, content));
  ExpectHeadingsWhole(placed, content.columns);

  TMarcoDatos* data = form->MarcoDatos();
  ASSERT_NE(data, nullptr);
  form->MdiArea()->setActiveSubWindow(data);
  data->ShowTab(DataTab::Teachers);
  ui.answers = {Answer::Yes};  // with their assignments
  const fs::path teachers = folder.Path() / "profesores.pdf";
  PrintAndSave({{"ExportarPdf", teachers}});
  std::vector<ListGroup> groups;
  StructureContent(ListTable::Teachers, *services.Data(), ui, content, groups);
  ExpectHeadingsWhole(teachers, content.columns);
}

// All groups' timetables saved as Excel print, from a spreadsheet, one
// timetable on each page, on the paper and in the orientation of the
// preview, their name rows across the week instead of widening a day.
TEST_F(PublishedFileFormTest, TheSpreadsheetPrintsEachTimetableOnAPageOfItsOwnAsThePreviewWasSetUp) {
  TMarcoSoluc* frame = OpenExample();
  ASSERT_NE(frame, nullptr);
  std::string pages;
  for (int g = 0; g < model.GroupCount; ++g) {
    pages += "page 1 " + std::string(FieldText(model.EntityAt(EntityKind::Group, g)->ABREV)) + "\n";
  }
  struct Case {
    Choice choice;
    const char* setUp;
  };
  const Case cases[] = {{{}, "paper 9 portrait"}, {{false, true, true}, "paper 8 landscape"}};
  for (const Case& c : cases) {
    const fs::path xlsx = folder.Path() / (std::string(c.setUp) + ".xlsx");
    PrintTimetables(*frame, 1, c.choice, {{"ExportarExcel", xlsx}});  // Grupo
    const std::string out = Read("pages " + ShellQuoted(xlsx) + GroupCodes());
    EXPECT_EQ(out.rfind(std::string(c.setUp) + " scale ", 0), 0u) << out;
    EXPECT_NE(out.find("\nwidened \n" + pages), std::string::npos) << c.setUp << ":\n" << out;
  }
}

// Every file the preview saves starts with the school's name and the title
// of what it holds; the HTML gives each timetable its heading and its page,
// and its lessons their subjects' colours, as on paper.
TEST_F(PublishedFileFormTest, EveryFileStartsWithTheCentresNameAndItsTitle) {
  TMarcoSoluc* frame = OpenExample();
  ASSERT_NE(frame, nullptr);
  SetCentreName("IES Ejemplo");
  std::string colours;
  for (int s = 0; s < model.SubjectNameCount; ++s) {
    SubjectName& subject = model.SubjectNames[static_cast<std::size_t>(s)];
    subject.ESTILOFOND = SolidBrush;
    subject.COLORFONDO = 0x203040 + 0x010305 * s;  // 0x00BBGGRR
    std::ostringstream rgb;
    rgb << "#" << std::hex << std::setfill('0') << std::setw(2) << (subject.COLORFONDO & 0xFF) << std::setw(2)
        << ((subject.COLORFONDO >> 8) & 0xFF) << std::setw(2) << ((subject.COLORFONDO >> 16) & 0xFF);
    colours += " " + std::string(FieldText(subject.ABREV)) + "=" + rgb.str();
  }
  struct Saved {
    const char* action;
    const char* reader;
    const char* name;
  };
  const Saved saves[] = {{"ExportarTexto", "text-1252", "horario.txt"},
                         {"ExportarTextoUtf8", "text-utf8", "horario-utf8.txt"},
                         {"ExportarCsv", "csv-1252", "horario.csv"},
                         {"ExportarCsvUtf8", "csv-utf8", "horario-utf8.csv"},
                         {"ExportarHtml", "html-1252", "horario.html"},
                         {"ExportarHtmlUtf8", "html-utf8", "horario-utf8.html"},
                         {"ExportarExcel", "xlsx", "horario.xlsx"},
                         {"ExportarRtf", "rtf", "horario.rtf"}};
  for (const auto& [page, title] : {std::pair{1, "Horario - Grupo"}, std::pair{4, "Horario x Grupo"}}) {
    std::vector<std::pair<const char*, fs::path>> files;
    for (const Saved& save : saves) files.push_back({save.action, folder.Path() / save.name});
    Choice choice;
    choice.colour = true;
    PrintTimetables(*frame, page, choice, files);
    for (const Saved& save : saves) {
      EXPECT_EQ(Read(std::string("opening ") + save.reader + " " + ShellQuoted(folder.Path() / save.name)),
                std::string("IES Ejemplo\n") + title + "\n")
          << page << " " << save.name;
    }
    // The HTML: a heading and a page for each group's timetable (one table
    // of all groups in the grid), and every lesson in its subject's colour.
    std::string expected;
    if (page == 1) {
      for (int g = 0; g < model.GroupCount; ++g) {
        const Entity& group = *model.EntityAt(EntityKind::Group, g);
        expected += std::string(FieldText(group.ABREV)) + "  " + std::string(FieldText(group.TURNO(), Entity::TurnoSize)) +
                    " - " + std::string(FieldText(group.NIVEL(), Entity::NivelSize)) + " - " +
                    std::string(FieldText(group.CURSO(), Entity::CursoSize)) + " - " +
                    std::string(FieldText(group.GRUPO(), Entity::GrupoSize)) + "\n";
      }
    }
    const std::string out = Read("html " + ShellQuoted(folder.Path() / "horario.html") + colours);
    ASSERT_EQ(out.substr(0, expected.size()), expected) << out;
    std::istringstream figures(out.substr(expected.size()));
    int breaks = -1, coded = 0, wrong = -1;
    figures >> breaks >> coded >> wrong;
    EXPECT_EQ(breaks, page == 1 ? model.GroupCount - 1 : 0) << page;
    EXPECT_GT(coded, 50) << page;
    EXPECT_EQ(wrong, 0) << page;
  }
}

// One timetable on each sheet, with its subject list: the orientation that
// gives the week more room gives it larger type. A week of two lines a cell
// is wider than tall, and a landscape sheet has more room for it; one whose
// cells hold three options of a connection is taller, and a portrait sheet
// has more.
TEST_F(PublishedFileFormTest, TheOrientationThatGivesTheWeekMoreRoomGivesItLargerType) {
  TMarcoSoluc* frame = OpenExample();
  ASSERT_NE(frame, nullptr);
  std::string codes;
  for (int s = 0; s < model.SubjectNameCount; ++s) codes += " " + std::string(FieldText(model.SubjectNames[static_cast<std::size_t>(s)].ABREV));
  std::vector<double> sizes[2];
  for (int landscape = 0; landscape < 2; ++landscape) {
    Choice choice;
    choice.onePerSheet = true;
    choice.subjectList = true;
    choice.landscape = landscape == 1;
    const fs::path pdf = folder.Path() / (landscape == 1 ? "apaisado.pdf" : "vertical.pdf");
    PrintTimetables(*frame, 1, choice, {{"ExportarPdf", pdf}});
    std::istringstream lines(Read("type " + ShellQuoted(pdf) + codes));
    for (double size = 0; lines >> size;) sizes[landscape].push_back(size);
  }
  ASSERT_EQ(sizes[0].size(), static_cast<std::size_t>(model.GroupCount));
  ASSERT_EQ(sizes[1].size(), sizes[0].size());
  int wide = 0;
  for (int g = 0; g < model.GroupCount; ++g) {
    const bool tall = MostLessonsAtOnce(model, EntityKind::Group, g) > 2;
    wide += tall ? 0 : 1;
    const double portrait = sizes[0][static_cast<std::size_t>(g)];
    const double landscape = sizes[1][static_cast<std::size_t>(g)];
    EXPECT_GT(tall ? portrait : landscape, (tall ? landscape : portrait) + 0.5)
        << "group " << g << ": landscape " << landscape << " pt, portrait " << portrait << " pt";
  }
  EXPECT_GT(wide, model.GroupCount / 2);
}

}  // namespace
}  // namespace vestrado::test
