// The exports of a report: text, CSV, HTML, RTF and Excel from its table,
// WMF from its pages; each file read back by an independent reader.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/base/AtomicFile.h"
#include "core/base/CodePage.h"
#include "core/reports/ReportExport.h"
#include "core/reports/WmfExport.h"
#include "core/reports/XlsxExport.h"
#include "tests/reports/ReportsFixture.h"
#include "tests/support/ExternalReader.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

using test::RunReader;
using test::ShellQuoted;
using test::SystemPython;

// The title needs HTML escaping, the first row starts with an empty cell, and the last row holds a
// quote and a line break, so each format's quoting rules are exercised.
ReportDocument Sample() {
  ReportDocument document;
  document.title = "Horarios <1>";
  document.centre = "IES Sur";
  document.rows = {{"", "LUNES 1"}, {"ANA", "MAT 1A,1B"}, {"BEA \"B\"", "a\nb"}};
  return document;
}

// A list with Spanish letters, numbers, codes and the characters that need quoting.
ReportDocument Listing() {
  ReportDocument document;
  document.title = "Lista de asignaturas";
  // Cells cover a decimal, leading zeros that must stay text, a comma and quotes that CSV must
  // quote, an empty cell, a one-cell row shorter than the others, a line break and a negative
  // number.
  document.rows = {{"N\xBA", "Asig.", "Horas", "Con"},
                   {"1", "Matem\xE1ticas", "3.5", "007"},
                   {"2", "Lengua, \"A\"", "12", ""},
                   {"Conexi\xF3n n\xBA: 7"},
                   {"3", "Ingl\xE9s\nB\xE1sico", "-2", "0"}};
  return document;
}

// A failed read records a test failure but returns an empty string, so the caller's comparison
// fails too rather than the test stopping here.
std::string ReadFile(const std::filesystem::path& path) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
  return bytes;
}

class ReportExportTest : public ::testing::Test {
 protected:
  // Writes into the fixture's temporary folder, Windows-1252 by default, expecting success; the
  // path comes back even when the write failed, so later checks still run.
  std::filesystem::path Write(const ReportDocument& document, ExportFormat format, const char* name,
                              TextEncoding encoding = TextEncoding::Windows1252) {
    const std::filesystem::path path = folder.Path() / name;
    EXPECT_TRUE(WriteReportExport(document, format, encoding, path, ui)) << name;
    return path;
  }
  // Each test gets its own folder, and the fake interface collects every message shown in
  // ui.messages.
  test::TempFolder folder;
  test::FakeUserInterface ui;
};

// Each format starts with the school's name and the title, then the table.
TEST_F(ReportExportTest, FormatsKeepTheTableOfTheReport) {
  const ReportDocument document = Sample();
  // Text pads each column to its widest cell plus two blanks: column one's widest cell is BEA "B"
  // at 7 characters, hence 9 blanks before LUNES 1; a line break inside a cell becomes a blank.
  EXPECT_EQ(ReportAsText(document),
            "IES Sur\r\n"
            "Horarios <1>\r\n"
            "\r\n"
            "         LUNES 1\r\n"
            "ANA      MAT 1A,1B\r\n"
            "BEA \"B\"  a b\r\n");
  // Fields are separated by "," and quoted when they hold one, a quote or a line break.
  EXPECT_EQ(ReportAsCsv(document),
            "IES Sur\r\n"
            "Horarios <1>\r\n"
            "\r\n"
            ",LUNES 1\r\n"
            "ANA,\"MAT 1A,1B\"\r\n"
            "\"BEA \"\"B\"\"\",\"a\nb\"\r\n");
  // HTML escapes angle brackets and quotes, turns a cell's line break into <br>, and declares the
  // encoding it was written in.
  const std::string html = ReportAsHtml(document);
  EXPECT_NE(html.find("<title>Horarios &lt;1&gt;</title>"), std::string::npos);
  EXPECT_NE(html.find("<body>\r\n<h1>IES Sur</h1>\r\n<h2>Horarios &lt;1&gt;</h2>\r\n<table>"), std::string::npos);
  EXPECT_NE(html.find("<tr><td>BEA &quot;B&quot;</td><td>a<br>b</td></tr>"), std::string::npos);
  EXPECT_NE(html.find("charset=\"windows-1252\""), std::string::npos);

  // A group's one-cell heading spans the table and widens no column.
  ReportDocument grouped;
  // The one-cell heading is longer than any cell of column one, yet that column stays 1 + 2 = 3
  // wide for the row below it.
  grouped.rows = {{"ANA  Ana Mart\xEDnez Ortega"}, {"1", "MAT"}};
  EXPECT_EQ(ReportAsText(grouped), "ANA  Ana Mart\xEDnez Ortega\r\n1  MAT\r\n");
}

TEST_F(ReportExportTest, TextCsvAndHtmlAlsoComeInUtf8) {
  const ReportDocument document = Listing();
  EXPECT_NE(ReportAsText(document).find("Matem\xE1ticas"), std::string::npos);
  EXPECT_NE(ReportAsText(document, TextEncoding::Utf8).find("Matem\xC3\xA1ticas"), std::string::npos);
  // The UTF-8 CSV is exactly the Windows-1252 one converted, so the encoding changes nothing else.
  EXPECT_EQ(ReportAsCsv(document, TextEncoding::Utf8), Cp1252ToUtf8(ReportAsCsv(document)));
  const std::string html = ReportAsHtml(document, TextEncoding::Utf8);
  EXPECT_NE(html.find("charset=\"utf-8\""), std::string::npos);
  EXPECT_NE(html.find("Ingl\xC3\xA9s<br>B\xC3\xA1sico"), std::string::npos);
}

TEST_F(ReportExportTest, PythonsCsvReaderGetsTheRows) {
  // Each encoding is read back by Python's csv module in the matching codec; the script joins
  // fields with | and shows line breaks as ~ so every row is one output line.
  for (TextEncoding encoding : {TextEncoding::Windows1252, TextEncoding::Utf8}) {
    const std::filesystem::path path = Write(Listing(), ExportFormat::Csv, "lista.csv", encoding);
    const char* codec = encoding == TextEncoding::Utf8 ? "utf-8" : "cp1252";
    std::string out;
    ASSERT_TRUE(RunReader(std::string(SystemPython) +
                              " -c \"import csv,sys\n"
                              "for row in csv.reader(open(sys.argv[1], newline='', encoding=sys.argv[2])):\n"
                              "  print('|'.join(row).replace(chr(10), '~'))\" " +
                              ShellQuoted(path) + " " + codec,
                          out));
    // No centre is set, so the output starts with the title and a blank line; the quoted comma,
    // quotes and line break each come back inside one field, and the short row as a single field.
    EXPECT_EQ(out,
              "Lista de asignaturas\n"
              "\n"
              "N\xC2\xBA|Asig.|Horas|Con\n"
              "1|Matem\xC3\xA1ticas|3.5|007\n"
              "2|Lengua, \"A\"|12|\n"
              "Conexi\xC3\xB3n n\xC2\xBA: 7\n"
              "3|Ingl\xC3\xA9s~B\xC3\xA1sico|-2|0\n")
        << codec;
  }
}

TEST_F(ReportExportTest, OpenpyxlReadsOneSheetWithNumbersAsNumbers) {
  const std::filesystem::path path = Write(Listing(), ExportFormat::Excel, "lista.xlsx");
  // The write leaves no lista.xlsx.part behind it.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "lista.xlsx.part"));
  std::string out;
  ASSERT_TRUE(RunReader(std::string(SystemPython) +
                            " -c \"import openpyxl,sys\n"
                            "book = openpyxl.load_workbook(sys.argv[1])\n"
                            "print(book.sheetnames)\n"
                            "for row in book.active.iter_rows(values_only=True):\n"
                            "  print([v.replace(chr(10), '~') if isinstance(v, str) else v for v in row])\" " +
                            ShellQuoted(path),
                        out));
  // The sheet takes the title as its name and its first cell, then a blank row; rows are padded to
  // four cells with None, numeric texts become numbers, 007 stays a string and an empty cell is
  // None.
  EXPECT_EQ(out,
            "['Lista de asignaturas']\n"
            "['Lista de asignaturas', None, None, None]\n"
            "[None, None, None, None]\n"
            "['N\xC2\xBA', 'Asig.', 'Horas', 'Con']\n"
            "[1, 'Matem\xC3\xA1ticas', 3.5, '007']\n"
            "[2, 'Lengua, \"A\"', 12, None]\n"
            "['Conexi\xC3\xB3n n\xC2\xBA: 7', None, None, None]\n"
            "[3, 'Ingl\xC3\xA9s~B\xC3\xA1sico', -2, 0]\n");

  // Figures padded with blanks, as the teachers' information and the hour
  // labels are, are numbers a user can sum.
  ReportDocument padded;
  padded.title = "Info. prof";
  // Once trimmed, " 1" and "18.0 " come back as the ints 1 and 18, and "2,5 " with its decimal
  // comma as the float 2.5, while " 007" and "P01 " stay strings with their blanks.
  padded.rows = {{" 1", "18.0 ", " 007", "P01 ", "2,5 "}};
  const std::filesystem::path numbers = Write(padded, ExportFormat::Excel, "info.xlsx");
  ASSERT_TRUE(RunReader(std::string(SystemPython) +
                            " -c \"import openpyxl,sys\n"
                            "row = list(openpyxl.load_workbook(sys.argv[1]).active.iter_rows(values_only=True))[-1]\n"
                            "print([(type(v).__name__, v) for v in row])\" " +
                            ShellQuoted(numbers),
                        out));
  EXPECT_EQ(out, "[('int', 1), ('int', 18), ('str', ' 007'), ('str', 'P01 '), ('float', 2.5)]\n");
}

TEST_F(ReportExportTest, NumbersAreThoseWithoutLeadingZerosOnceTrimmed) {
  // Blanks and tabs around the text are ignored; an optional minus, then 0 or digits not starting
  // with 0, then optionally one point or comma followed by digits.
  for (const char* number : {"0", "7", "12", "-2", "3.5", "0.25", " 1", "18.0 ", "  -2.5\t", "2,5", "-0,5 "}) {
    EXPECT_TRUE(IsNumberText(number)) << number;
  }
  // Rejected: nothing to read, a lone or doubled sign, leading zeros, a separator without digits
  // on either side, two separators, letters, inner blanks and exponents.
  for (const char* text : {"", "  ", "-", "007", " 007", "1.", ".5", "1,", ",5", "1,5,0", "1A", "1 2", "1e3", "--1"}) {
    EXPECT_FALSE(IsNumberText(text)) << text;
  }
}

TEST_F(ReportExportTest, UnrtfShowsTheTextsOfTheTable) {
  const ReportDocument document = Listing();
  const std::string rtf = ReportAsRtf(document);
  // The RTF declares code page 1252, writes non-ASCII bytes as \' hex escapes and a cell's line
  // break as \line.
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
  EXPECT_NE(rtf.find("Matem\\'e1ticas"), std::string::npos);
  EXPECT_NE(rtf.find("Ingl\\'e9s\\line B\\'e1sico"), std::string::npos);
  ReportDocument braces;
  braces.rows = {{"a{b}c\\d"}};
  // Braces and backslashes in a cell are escaped with a backslash, and each cell ends with \cell.
  EXPECT_NE(ReportAsRtf(braces).find("a\\{b\\}c\\\\d\\cell"), std::string::npos);

  const std::filesystem::path path = Write(document, ExportFormat::Rtf, "lista.rtf");
  std::string out;
  ASSERT_TRUE(RunReader("unrtf --text --nopict " + ShellQuoted(path) + " 2>/dev/null", out));
  for (const char* text : {"Lista de asignaturas", "Asig.", "Lengua, \"A\"", "3.5", "007"}) {
    EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
  }
  // unrtf may emit the accented word in either encoding, so both forms are accepted.
  EXPECT_TRUE(out.find("Matem\xC3\xA1ticas") != std::string::npos || out.find("Matem\xE1ticas") != std::string::npos)
      << out;
}

// The RTF opens on the paper and orientation chosen for the report, with
// its margins, and a table too wide for it (the teachers' grid of a week)
// is narrowed to fit between the margins; a narrow table keeps its widths.
TEST_F(ReportExportTest, RtfCarriesThePaperAndATableThatFitsIt) {
  struct Case {
    PaperSize paper;
    bool landscape;
    int columns;
    const char* expected;  // width height landscape, in twips
  };
  // The page's words read by a small parser of RTF's control words.
  const std::filesystem::path script = folder.Path() / "rtfpage.py";
  // The temporary ofstream closes at the end of this statement, so the script is complete before
  // Python runs it; the last two printed values test that the widest cell edge fits the text width
  // and fills more than 90% of it.
  std::ofstream(script) << R"(import re, sys
rtf = open(sys.argv[1], encoding='latin-1').read()
num = lambda word: int(re.search(r'\\' + word + r'(-?\d+)', rtf).group(1))
text = num('paperw') - num('margl') - num('margr')
edges = [int(e) for e in re.findall(r'\\cellx(\d+)', rtf)]
print(num('paperw'), num('paperh'), bool(re.search(r'\\landscape\b', rtf)), num('margl'),
      max(edges) <= text, max(edges) > text * 0.9)
)";
  const std::string reader = std::string(SystemPython) + " " + ShellQuoted(script) + " ";
  // A4 is 11906 by 16838 twips, swapped in landscape, and A3 landscape is 23811 wide; 60 columns
  // overflow and are narrowed to fit, while 2 columns keep their widths and stay under 90% of the
  // text width.
  for (const Case& c : {Case{PaperSize::A4, true, 60, "16838 11906 True 567 True True\n"},
                        Case{PaperSize::A4, false, 60, "11906 16838 False 567 True True\n"},
                        Case{PaperSize::A3, true, 60, "23811 16838 True 567 True True\n"},
                        Case{PaperSize::A4, false, 2, "11906 16838 False 567 True False\n"}}) {
    ReportDocument document;
    document.title = "Horarios de profesores";
    document.paper = c.paper;
    document.landscape = c.landscape;
    // Three rows of c.columns identical cells, so only the column count sets the table's width.
    document.rows.assign(3, std::vector<std::string>(static_cast<std::size_t>(c.columns), "MAT 1A LB02"));
    const std::filesystem::path path = Write(document, ExportFormat::Rtf, "rejilla.rtf");
    std::string out;
    ASSERT_TRUE(RunReader(reader + ShellQuoted(path), out));
    EXPECT_EQ(out, c.expected) << c.columns;
    ASSERT_TRUE(RunReader("unrtf --text --nopict " + ShellQuoted(path) + " 2>/dev/null", out));
    EXPECT_NE(out.find("MAT 1A LB02"), std::string::npos);
  }
}

// A page of each kind of item: a filled rectangle, a line, labels and a memo.
ReportDocument Drawing() {
  ReportDocument document;
  document.title = "Horario";
  ReportPage first;
  // The test expects wmf2svg to fill this first rectangle yellow.
  first.items.push_back(RectItem({10, 40, 100, 30}, PenStyle::Solid, 0x00FFFF, SolidBrush));
  first.items.push_back(RectItem({110, 40, 100, 30}, PenStyle::Dotted, 0xFFCC99, CrossBrush));
  first.items.push_back(LineItem(10, 80, 200, PenStyle::Solid));
  ReportItem label = TextItem({12, 42, 90, 14}, "MAT 1A", FirstElementFont, 0x000080);
  first.items.push_back(label);
  ReportItem header = TextItem({0, 18, 200, 14}, "HORARIO - PROFESOR");
  header.opaque = true;
  header.background = 0xC0C0C0;
  first.items.push_back(header);
  // At eight pixels a letter in a 90-wide memo, "uno dos" is 56 wide but adding "tres" makes 96,
  // so the text breaks before tres; "tres cuatro" is 88 and fits.
  ReportItem memo = TextItem({0, 100, 90, 60}, "uno dos tres cuatro");
  memo.wrap = true;
  first.items.push_back(memo);
  ReportPage second;
  second.items.push_back(TextItem({0, 0, 100, 14}, "P.: 2", HeaderLabelFont));
  document.pages = {first, second};
  return document;
}

TEST_F(ReportExportTest, Wmf2svgDrawsEveryPagesTextsAndLines) {
  const ReportDocument document = Drawing();
  ReportFontFaces faces;
  faces[FirstElementFont].bold = true;
  test::FixedMeasure measure;  // eight pixels a letter: the memo wraps into two-word lines
  const std::filesystem::path chosen = folder.Path() / "horario.wmf";
  ASSERT_TRUE(WriteReportWmf(document, faces, measure, chosen, ui));
  // One WMF file is written per page; the second page's file takes the chosen name with _2 before
  // the extension.
  const std::vector<std::filesystem::path> paths = WmfPagePaths(chosen, 2);
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[1].filename(), "horario_2.wmf");
  // The placeable header's key opens every file.
  EXPECT_EQ(ReadFile(paths[0]).substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));

  // Each page is converted to SVG on its own, and a failed conversion stops the test.
  std::vector<std::string> svgs;
  for (const std::filesystem::path& path : paths) {
    std::string svg;
    ASSERT_TRUE(RunReader("wmf2svg " + ShellQuoted(path) + " 2>/dev/null", svg)) << path;
    svgs.push_back(svg);
  }
  const std::string& page = svgs[0];
  for (const char* text : {">MAT 1A<", ">HORARIO - PROFESOR<", ">uno dos<", ">tres cuatro<"}) {
    EXPECT_NE(page.find(text), std::string::npos) << text << "\n" << page;
  }
  EXPECT_NE(page.find("<line"), std::string::npos) << page;
  EXPECT_NE(page.find("fill:yellow"), std::string::npos) << page;  // MAT's fill
  EXPECT_NE(svgs[1].find(">P.: 2<"), std::string::npos) << svgs[1];
  // Items of the first page do not appear in the second page's file.
  EXPECT_EQ(svgs[1].find("MAT 1A"), std::string::npos);
}

TEST_F(ReportExportTest, WritesAtomicallyAndReportsAFailure) {
  // A successful export writes exactly what ReportAsCsv returns and shows no message.
  const std::filesystem::path path = Write(Sample(), ExportFormat::Csv, "horarios.csv");
  EXPECT_EQ(ReadFile(path), ReportAsCsv(Sample()));
  EXPECT_TRUE(ui.messages.empty());

  struct Case {
    const char* name;
    ExportFormat format;
  };
  // Text, Excel and RTF exports into a folder that does not exist each fail with one message and
  // create no file.
  for (const Case& c : {Case{"horarios.txt", ExportFormat::Text}, Case{"horarios.xlsx", ExportFormat::Excel},
                        Case{"horarios.rtf", ExportFormat::Rtf}}) {
    ui.messages.clear();
    const std::filesystem::path missing = folder.Path() / "no" / c.name;
    EXPECT_FALSE(WriteReportExport(Sample(), c.format, TextEncoding::Utf8, missing, ui));
    // The file, the folder it was to go to and why, as every export says it.
    ASSERT_EQ(ui.messages.size(), 1u) << c.name;
    EXPECT_EQ(ui.messages[0].text, std::string("No se pudo escribir el archivo ") + c.name + "\n" +
                                       (folder.Path() / "no").string() +
                                       "\nMotivo: no existe el archivo o la carpeta.");
    EXPECT_FALSE(std::filesystem::exists(missing));
  }
  ui.messages.clear();
  test::FixedMeasure measure;
  // The WMF export gives the same message for its chosen file name.
  EXPECT_FALSE(WriteReportWmf(Drawing(), ReportFontFaces{}, measure, folder.Path() / "no" / "h.wmf", ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "No se pudo escribir el archivo h.wmf\n" + (folder.Path() / "no").string() +
                                     "\nMotivo: no existe el archivo o la carpeta.");

  // A write that fails half way leaves the old file as it was, and says why.
  ui.messages.clear();
  // Writes fail after a count of 10 until the hook is reset to -1, which is done right after the
  // export so that later checks and tests write normally.
  testing_hooks::FailWritesAfter(10);
  EXPECT_FALSE(WriteReportExport(Listing(), ExportFormat::Csv, TextEncoding::Utf8, path, ui));
  testing_hooks::FailWritesAfter(-1);
  // The earlier Sample CSV is still there byte for byte, so the failed write left the existing
  // file untouched.
  EXPECT_EQ(ReadFile(path), ReportAsCsv(Sample()));
  ASSERT_EQ(ui.messages.size(), 1u);
  // Only the start of the message is fixed, since the reason depends on how the write failed.
  EXPECT_EQ(ui.messages[0].text.rfind("No se pudo escribir el archivo horarios.csv\n" + folder.Path().string() +
                                          "\nMotivo: ",
                                      0),
            0u)
      << ui.messages[0].text;
}

}  // namespace
}  // namespace vestrado
