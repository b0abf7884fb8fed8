#pragma once
// A report laid out in pages: rectangles, lines and texts placed in report
// pixels (96 to the inch) from the top left corner of the printable area,
// painted in their order. Beside the pages it keeps its content as a table
// (rows of cell texts), which the text, CSV and HTML exports write.
// Texts are Windows-1252.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vestrado {

// The fonts a report item can name; the painter maps them to real fonts.
// Cell-layout reports use the layout's font of the other texts and its ten
// element fonts; every report has the small font of its fixed header label.
enum ReportFont : int {
  OtherTextsFont = 0,
  FirstElementFont = 1,  // element e uses FirstElementFont + e
  HeaderLabelFont = 11,  // 8-point Arial
  DataGridFont = 12,
  ReportFontCount = 13,
};

// The program's name in every page header.
inline constexpr const char* ReportProductLabel = "Vestrado";

enum class PenStyle { None, Solid, Dotted };

// Brush styles with the values of the subjects' ESTILOFOND.
enum BrushStyle : int {
  SolidBrush = 0,
  ClearBrush = 1,
  HorizontalBrush = 2,
  VerticalBrush = 3,
  FDiagonalBrush = 4,
  BDiagonalBrush = 5,
  CrossBrush = 6,
  DiagCrossBrush = 7,
};

struct ReportRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double Bottom() const { return top + height; }
};

struct ReportItem {
  enum class Kind { Text, Rectangle, Line };
  Kind kind = Kind::Text;
  ReportRect rect;
  // Texts.
  std::string text;
  int font = OtherTextsFont;
  std::int32_t colour = 0;         // 0x00BBGGRR
  bool opaque = false;             // the background is filled
  std::int32_t background = 0xFFFFFF;
  bool wrap = false;               // a memo: words wrap inside the rectangle
  double textScale = 1;            // the font drawn this many times its size (a timetable filling its sheet)
  // Rectangles and lines.
  PenStyle pen = PenStyle::Solid;
  int brushStyle = ClearBrush;
  std::int32_t brushColour = 0xFFFFFF;
};

struct ReportPage {
  std::vector<ReportItem> items;
};

enum class PaperSize { A4, A3 };

// One timetable's rows in the exports: the row it starts at (its name row,
// which the exports set apart as its heading) up to the next one's.
struct ExportSection {
  std::size_t firstRow = 0;
};

// The colours of a cell in the exports, as on paper: its subject's fill and
// letters where colours print.
struct ExportColours {
  std::int32_t background = -1;  // 0x00BBGGRR; -1 none
  std::int32_t letters = 0;
};

struct ReportDocument {
  std::string title;
  PaperSize paper = PaperSize::A4;
  bool landscape = false;
  std::vector<ReportPage> pages;
  // The content as a table, for the exports.
  std::vector<std::vector<std::string>> rows;
  // The school's name; the exports start with it and the title.
  std::string centre;
  // The timetables of the rows, each set apart in the exports; empty: the
  // rows are one table.
  std::vector<ExportSection> sections;
  // The colours of the rows' cells (row by row, cell by cell; shorter where
  // nothing is coloured).
  std::vector<std::vector<ExportColours>> colours;
  // What the pages leave out (columns past the page's edge), printed on
  // them and shown in the preview's status; empty when nothing is.
  std::string notice;

  ExportColours ColoursAt(std::size_t row, std::size_t cell) const;
  // Whether a timetable's name row starts at the row.
  bool StartsSection(std::size_t row) const;

  // The printable area of the page in report pixels (margins of 10 mm).
  double PageWidth() const;
  double PageHeight() const;
};

// Conveniences for the builders.
ReportItem TextItem(const ReportRect& rect, std::string text, int font = OtherTextsFont, std::int32_t colour = 0);
ReportItem RectItem(const ReportRect& rect, PenStyle pen, std::int32_t brushColour, int brushStyle);
ReportItem LineItem(double left, double top, double width, PenStyle pen);

// How the builders measure text; the GUI measures with real fonts, tests
// with fixed widths.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual double Height(int font) const = 0;
  virtual double Width(int font, std::string_view text) const = 0;
};

// A page of bands: the builders lay out a page header band and detail bands
// one under the other, in one or more page columns, and start a new page
// when a band does not fit or one is asked for.
class BandLayout {
 public:
  BandLayout(ReportDocument& document, int columns);
  // The page header of every new page is drawn by this, at the given top.
  using HeaderPainter = void (*)(void* context, ReportPage& page, int pageNumber);
  void SetHeader(double height, HeaderPainter painter, void* context);
  // The left and top at which a detail band of that height goes; a new page
  // (or column) is started when it does not fit or when newPage is set.
  ReportRect PlaceBand(double height, bool newPage = false);
  // Starts a new page (with its header) at once, even before any band.
  void NewPage() { StartPage(); }
  ReportPage& Page() { return document_.pages.back(); }
  double ColumnWidth() const;
  int PageCount() const { return static_cast<int>(document_.pages.size()); }

 private:
  void StartPage();
  ReportDocument& document_;
  int columns_;
  int column_ = 0;
  double headerHeight_ = 0;
  HeaderPainter header_ = nullptr;
  void* context_ = nullptr;
  double y_ = 0;
};

}  // namespace vestrado
