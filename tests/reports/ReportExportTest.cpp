// The text, CSV and HTML exports of a report, and a failed write.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/reports/ReportExport.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

ReportDocument Sample() {
  ReportDocument document;
  document.title = "Horarios <1>";
  document.rows = {{"", "LUNES 1"}, {"ANA", "MAT 1A;1B"}, {"BEA \"B\"", "a\nb"}};
  return document;
}

TEST(ReportExportTest, FormatsKeepTheTableOfTheReport) {
  const ReportDocument document = Sample();
  EXPECT_EQ(ReportAsText(document),
            "         LUNES 1\r\n"
            "ANA      MAT 1A;1B\r\n"
            "BEA \"B\"  a b\r\n");
  EXPECT_EQ(ReportAsCsv(document),
            ";LUNES 1\r\n"
            "ANA;\"MAT 1A;1B\"\r\n"
            "\"BEA \"\"B\"\"\";\"a\nb\"\r\n");
  const std::string html = ReportAsHtml(document);
  EXPECT_NE(html.find("<title>Horarios &lt;1&gt;</title>"), std::string::npos);
  EXPECT_NE(html.find("<tr><td>BEA &quot;B&quot;</td><td>a<br>b</td></tr>"), std::string::npos);
  EXPECT_NE(html.find("charset=\"windows-1252\""), std::string::npos);
}

TEST(ReportExportTest, WritesAtomicallyAndReportsAFailure) {
  test::TempFolder folder;
  test::FakeUserInterface ui;
  const std::filesystem::path path = folder.Path() / "horarios.csv";
  ASSERT_TRUE(WriteReportExport(Sample(), ExportFormat::Csv, path, ui));
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), ReportAsCsv(Sample()));
  EXPECT_TRUE(ui.messages.empty());

  const std::filesystem::path missing = folder.Path() / "no" / "horarios.txt";
  EXPECT_FALSE(WriteReportExport(Sample(), ExportFormat::Text, missing, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("horarios.txt"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace vestrado
