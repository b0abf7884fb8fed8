// A half-hour school made from the shipped example as a user makes it (its
// general parameters switched to half hours, then generated): the grid,
// single-timetable and session-list reports are built and exported, and
// independent readers (openpyxl, unrtf, Python's csv) read them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/Configuration.h"
#include "core/reports/ListReport.h"
#include "core/reports/ReportExport.h"
#include "core/reports/SessionListReport.h"
#include "core/reports/TimetableReports.h"
#include "core/tables/DataModule.h"
#include "core/timetable/SessionListTables.h"
#include "tests/reports/ReportsFixture.h"
#include "tests/support/ExternalReader.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/HalfHourExample.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

using test::RunReader;
using test::ShellQuoted;
using test::SystemPython;

class HalfHourExampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::MakeHalfHourExample(model));
    int placed = 0;
    for (int i = 0; i <= model.LastSession; ++i) placed += model.SessionAt(i)->Placed() ? 1 : 0;
    ASSERT_GT(placed, 100);
    texts.Slots = settings.SlotEntries;
    texts.DayNames = settings.DayNames;
  }

  TimetableReportInput Input(int view) {
    CellLayout& layout = settings.CellLayouts[static_cast<std::size_t>(ViewCellLayout(view))];
    return TimetableReportInput{model, fake, texts, layout, view, selection, {"HORARIO", "PROFESOR", "GRUPO", "AULA"},
                                "IES Ejemplo", 0, measure};
  }

  // Writes the document in a format and returns what the reader printed.
  std::string ReadBack(const ReportDocument& document, ExportFormat format, const char* name,
                       const std::string& reader) {
    const std::filesystem::path path = folder.Path() / name;
    EXPECT_TRUE(WriteReportExport(document, format, TextEncoding::Utf8, path, fake)) << name;
    std::string out;
    EXPECT_TRUE(RunReader(reader + " " + ShellQuoted(path), out)) << name;
    return out;
  }

  // The rows, cells with text, and whether a text occurs, as openpyxl reads the workbook.
  std::string ExcelSummary(const ReportDocument& document, const std::string& needle) {
    const std::filesystem::path script = folder.Path() / "xlsx.py";
    std::ofstream(script) << "import openpyxl, sys\n"
                             "rows = list(openpyxl.load_workbook(sys.argv[1]).active.iter_rows(values_only=True))\n"
                             "texts = [str(v) for r in rows for v in r if v is not None]\n"
                             "print(len(rows), len(texts) > 0, any('"
                          << needle << "' in t for t in texts))\n";
    return ReadBack(document, ExportFormat::Excel, "informe.xlsx", std::string(SystemPython) + " " + ShellQuoted(script));
  }

  // The rows a spreadsheet holds: the school's name and the title, a blank
  // row, then the table up to its last row with a text.
  static std::size_t RowsToLastText(const ReportDocument& document) {
    std::size_t rows = 0;
    for (std::size_t r = 0; r < document.rows.size(); ++r) {
      for (const std::string& cell : document.rows[r]) rows = cell.empty() ? rows : r + 1;
    }
    return ReportHeadingLines(document).size() + 1 + rows;
  }

  Model model;
  test::TempFolder folder;
  test::FakeUserInterface fake;
  Configuration settings;
  TimetableTexts texts;
  PrintSelection selection;
  test::FixedMeasure measure;
};

TEST_F(HalfHourExampleTest, GridAndSingleTimetablesExportAndReadBack) {
  for (int view : {AllGroupsView, AllTeachersView, OneGroupView, OneTeacherView}) {
    TimetableReportInput input = Input(view);
    const ReportDocument document =
        view >= AllGroupsView ? BuildTimetableGridReport(input) : BuildSingleTimetableReport(input);
    ASSERT_FALSE(document.pages.empty()) << view;
    ASSERT_GT(document.rows.size(), 1u) << view;
    // A placed subject of the example shows in the exports.
    EXPECT_EQ(ExcelSummary(document, "MAT"), std::to_string(RowsToLastText(document)) + " True True\n") << view;
    const std::string rtf = ReadBack(document, ExportFormat::Rtf, "informe.rtf", "unrtf --text --nopict 2>/dev/null");
    EXPECT_NE(rtf.find("MAT"), std::string::npos) << view;
    const std::string csv =
        ReadBack(document, ExportFormat::Csv, "informe.csv",
                 std::string(SystemPython) + " -c \"import csv,sys\nprint(len(list(csv.reader(open(sys.argv[1], "
                                             "encoding='utf-8')))))\"");
    EXPECT_EQ(csv, std::to_string(ReportHeadingLines(document).size() + 1 + document.rows.size()) + "\n") << view;
  }
}

TEST_F(HalfHourExampleTest, TheSessionListShowsHalfHoursAndExports) {
  DataModule data{folder.Path()};
  ASSERT_TRUE(data.PrepareWorkingTables(fake));
  dbf::Table& table = SessionListTable(data, SessionList::Placed);
  ASSERT_TRUE(FillSessionList(table, model, SessionList::Placed, {}, settings.DayNames));
  ListReportContent content;
  ASSERT_TRUE(SessionListContent(data, SessionListWord(SessionList::Placed), fake, content));
  ASSERT_GT(content.rows.size(), 100u);
  // Whole hours have no decimals.
  bool whole = false;
  const std::size_t dayColumn = content.columns.size() - 1;
  for (const auto& row : content.rows) {
    whole = whole || (row[dayColumn].find('(') != std::string::npos && row[dayColumn].find('.') == std::string::npos);
    EXPECT_EQ(row[dayColumn].find(".0)"), std::string::npos) << row[dayColumn];
  }
  EXPECT_TRUE(whole);
  ReportDocument document;
  document.landscape = true;
  BuildListReport(document, content, measure, fake);
  ASSERT_FALSE(document.pages.empty());
  EXPECT_EQ(ExcelSummary(document, "MAT"), std::to_string(RowsToLastText(document)) + " True True\n");
  const std::string rtf = ReadBack(document, ExportFormat::Rtf, "lista.rtf", "unrtf --text --nopict 2>/dev/null");
  EXPECT_NE(rtf.find(content.rows[0][1]), std::string::npos);
}

}  // namespace
}  // namespace vestrado
