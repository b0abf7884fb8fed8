/*
 * Computes a page's printable size from its paper and orientation, reads export colours and
 * sections with bounds checks, builds report items, and lays out bands. BandLayout keeps the
 * current column and y position on the document's last page. PlaceBand starts the first page
 * itself and draws that page's header, so SetHeader has to come before the first PlaceBand or
 * NewPage.
 */
#include "core/reports/ReportDocument.h"

#include <algorithm>

namespace vestrado {
namespace {

constexpr double PixelsPerMm = 96.0 / 25.4;
constexpr double MarginMm = 10;

// The result is truncated to whole pixels though it is returned as a double; for example, 190 mm
// is 718.1, which becomes 718.
double Millimetres(double mm) { return static_cast<int>(mm * PixelsPerMm); }

}  // namespace

double ReportDocument::PageWidth() const {
  const double shortSide = paper == PaperSize::A3 ? 297 : 210;
  const double longSide = paper == PaperSize::A3 ? 420 : 297;
  // Width is the page side less both margins: A4 portrait is 190 mm (718 px) and A4 landscape is
  // 277 mm (1046 px).
  return Millimetres((landscape ? longSide : shortSide) - 2 * MarginMm);
}

double ReportDocument::PageHeight() const {
  const double shortSide = paper == PaperSize::A3 ? 297 : 210;
  const double longSide = paper == PaperSize::A3 ? 420 : 297;
  return Millimetres((landscape ? shortSide : longSide) - 2 * MarginMm);
}

ExportColours ReportDocument::ColoursAt(std::size_t row, std::size_t cell) const {
  // A missing row or cell gives the default colours, a background of -1 meaning none.
  if (row >= colours.size() || cell >= colours[row].size()) return {};
  return colours[row][cell];
}

bool ReportDocument::StartsSection(std::size_t row) const {
  return std::any_of(sections.begin(), sections.end(), [row](const ExportSection& s) { return s.firstRow == row; });
}

ReportItem TextItem(const ReportRect& rect, std::string text, int font, std::int32_t colour) {
  ReportItem item;
  item.kind = ReportItem::Kind::Text;
  item.rect = rect;
  item.text = std::move(text);
  item.font = font;
  item.colour = colour;
  return item;
}

ReportItem RectItem(const ReportRect& rect, PenStyle pen, std::int32_t brushColour, int brushStyle) {
  ReportItem item;
  item.kind = ReportItem::Kind::Rectangle;
  item.rect = rect;
  item.pen = pen;
  item.brushColour = brushColour;
  item.brushStyle = brushStyle;
  return item;
}

ReportItem LineItem(double left, double top, double width, PenStyle pen) {
  ReportItem item;
  item.kind = ReportItem::Kind::Line;
  // A line is kept as a rectangle 2 px tall.
  item.rect = {left, top, width, 2};
  item.pen = pen;
  return item;
}

// The column count is at least 1, so ColumnWidth never divides by zero.
BandLayout::BandLayout(ReportDocument& document, int columns) : document_(document), columns_(std::max(1, columns)) {}

void BandLayout::SetHeader(double height, HeaderPainter painter, void* context) {
  headerHeight_ = height;
  header_ = painter;
  context_ = context;
}

double BandLayout::ColumnWidth() const { return document_.PageWidth() / columns_; }

void BandLayout::StartPage() {
  document_.pages.emplace_back();
  column_ = 0;
  // Bands start below the header band.
  y_ = headerHeight_;
  // The page number is the page count after the new page is added, so the first page is 1.
  if (header_ != nullptr) header_(context_, document_.pages.back(), PageCount());
}

ReportRect BandLayout::PlaceBand(double height, bool newPage) {
  if (document_.pages.empty()) {
    StartPage();
  } else if (newPage) {
    StartPage();
  } else if (y_ + height > document_.PageHeight() && y_ > headerHeight_) {
    // Bands flow down a column, then into the next column, then onto a new page.
    if (column_ + 1 < columns_) {
      ++column_;
      y_ = headerHeight_;
    } else {
      StartPage();
    }
  }
  // The band's left edge is the column index times the column width.
  const ReportRect band{column_ * ColumnWidth(), y_, ColumnWidth(), height};
  y_ += height;
  return band;
}

}  // namespace vestrado
