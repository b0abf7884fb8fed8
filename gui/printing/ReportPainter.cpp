/*
 * Paints reports with Qt. A ReportDocument is laid out in report pixels at 96 to the inch, fonts
 * are kept with pixel sizes at that resolution, and texts are measured on a 1x1 image set to 96
 * dots per inch, so the widths the builders measure match what is painted. Devices of other
 * resolutions get a painter scaled by resolution / 96, so a 300-dpi PDF is drawn at 3.125.
 * RenderReport steps a paged device through the pages, WriteReportPdf writes through a temporary
 * file, and RenderReportPage draws one page on an image that includes the margins.
 */
#include "gui/printing/ReportPainter.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <filesystem>

#include "gui/common/Text.h"

namespace vestrado {
namespace {

constexpr double ReportDpi = 96.0;

// Reads 0x00BBGGRR with red in the low byte: 0x0000FF gives pure red and 0xFF0000 gives pure blue.
QColor Colour(std::int32_t value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// Any style not listed gives no brush, so the rectangle shows only its outline.
Qt::BrushStyle BrushOf(int style) {
  switch (style) {
    case SolidBrush: return Qt::SolidPattern;
    case HorizontalBrush: return Qt::HorPattern;
    case VerticalBrush: return Qt::VerPattern;
    case FDiagonalBrush: return Qt::BDiagPattern;
    case BDiagonalBrush: return Qt::FDiagPattern;
    case CrossBrush: return Qt::CrossPattern;
    case DiagCrossBrush: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
  }
}

// Visible pens are always black and 1 pixel wide, either solid or dotted.
QPen PenOf(PenStyle style) {
  if (style == PenStyle::None) return QPen(Qt::NoPen);
  QPen pen(Qt::black, 1);
  if (style == PenStyle::Dotted) pen.setStyle(Qt::DotLine);
  return pen;
}

// A device of 96 dots to the inch, so that fonts measure in report pixels.
const QImage& MeasureDevice() {
  static const QImage image = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    // 96 / 0.0254 is about 3779.5, which rounds to 3780 dots per metre.
    const int dotsPerMetre = static_cast<int>(std::lround(ReportDpi / 0.0254));
    i.setDotsPerMeterX(dotsPerMetre);
    i.setDotsPerMeterY(dotsPerMetre);
    return i;
  }();
  return image;
}

QRectF RectOf(const ReportRect& r) { return QRectF(r.left, r.top, r.width, r.height); }

void PaintItem(QPainter& painter, const ReportItem& item, const ReportFonts& fonts) {
  const QRectF rect = RectOf(item.rect);
  switch (item.kind) {
    case ReportItem::Kind::Rectangle: {
      painter.setPen(PenOf(item.pen));
      painter.setBrush(QBrush(Colour(item.brushColour), BrushOf(item.brushStyle)));
      painter.drawRect(rect);
      break;
    }
    case ReportItem::Kind::Line: {
      painter.setPen(PenOf(item.pen));
      // A line runs across the rect's width, one pixel below its top; the rect's height is not
      // used.
      painter.drawLine(QPointF(rect.left(), rect.top() + 1), QPointF(rect.right(), rect.top() + 1));
      break;
    }
    case ReportItem::Kind::Text: {
      // The background is filled even when the label has no text.
      if (item.opaque) painter.fillRect(rect, Colour(item.background));
      if (item.text.empty()) break;
      // The font index is clamped, so an out-of-range index uses the first or the last font.
      const QFont& font = fonts.fonts[static_cast<std::size_t>(std::clamp(item.font, 0, ReportFontCount - 1))];
      painter.save();
      painter.setFont(font);
      painter.setPen(Colour(item.colour));
      // A text drawn larger or smaller than its font: the painter is scaled
      // about the label's corner, so the letters keep their exact proportion
      // (a font's size in pixels is a whole number).
      const double scale = item.textScale > 0 ? item.textScale : 1;
      painter.translate(rect.topLeft());
      painter.scale(scale, scale);
      // Labels are cut at their width; a line never loses its lower part.
      const double height = std::max(rect.height() / scale, QFontMetricsF(font, &MeasureDevice()).height());
      const QRectF clip(0, 0, rect.width() / scale, height);
      painter.setClipRect(clip);
      const int flags = Qt::AlignLeft | Qt::AlignTop | (item.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
      painter.drawText(clip, flags, FromAnsi(item.text));
      painter.restore();
      break;
    }
  }
}

}  // namespace

// The fonts are filled and then passed through Set, so each stores a pixel size: Arial 8 pt
// becomes 8 × 96 / 72 ≈ 10.67, rounded to 11 pixels.
ReportFonts::ReportFonts() {
  // Without the stand-in every measured width would shift.
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSize(8);
  for (QFont& f : fonts) f = arial;
  for (int i = 0; i < ReportFontCount; ++i) Set(i, arial);
}

// A font given in pixels is first turned back into points, and the result is at least 1 pixel: 10
// pt gives 13.33, rounded to 13 pixels. Indices out of range are ignored.
void ReportFonts::Set(int index, const QFont& font) {
  if (index < 0 || index >= ReportFontCount) return;
  QFont sized(font);
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / ReportDpi;
  sized.setPixelSize(std::max(1, static_cast<int>(std::lround(points * ReportDpi / 72.0))));
  fonts[static_cast<std::size_t>(index)] = sized;
}

ReportFontFaces FontFaces(const ReportFonts& fonts) {
  ReportFontFaces faces;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    const QFont& font = fonts.fonts[i];
    faces[i].family = ToAnsi(font.family());
    // Set leaves a pixel size on every font; the point-based size is only a fallback and may be
    // fractional.
    faces[i].pixelSize = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * ReportDpi / 72.0;
    faces[i].bold = font.bold();
    faces[i].italic = font.italic();
    faces[i].underline = font.underline();
  }
  return faces;
}

// Height and Width clamp the font index the same way painting does, so measured and painted text
// use the same font.
double QtTextMeasure::Height(int font) const {
  return QFontMetricsF(fonts_.fonts[static_cast<std::size_t>(std::clamp(font, 0, ReportFontCount - 1))],
                       &MeasureDevice())
      .height();
}

double QtTextMeasure::Width(int font, std::string_view text) const {
  return QFontMetricsF(fonts_.fonts[static_cast<std::size_t>(std::clamp(font, 0, ReportFontCount - 1))],
                       &MeasureDevice())
      .horizontalAdvance(FromAnsi(text));
}

QPageLayout ReportPageLayout(const ReportDocument& document) {
  // Any paper other than A3 becomes A4.
  const QPageSize size(document.paper == PaperSize::A3 ? QPageSize::A3 : QPageSize::A4);
  return QPageLayout(size, document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

void PaintReportPage(QPainter& painter, const ReportDocument& document, int page, const ReportFonts& fonts,
                     double scale) {
  // A page out of range paints nothing.
  if (page < 0 || page >= static_cast<int>(document.pages.size())) return;
  // Saving and restoring keeps each page's scale from stacking on the last when one painter paints
  // page after page.
  painter.save();
  painter.scale(scale, scale);
  for (const ReportItem& item : document.pages[static_cast<std::size_t>(page)].items) PaintItem(painter, item, fonts);
  painter.restore();
}

bool RenderReport(QPagedPaintDevice& device, int resolution, const ReportDocument& document, const ReportFonts& fonts) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const double scale = resolution / ReportDpi;
  for (int i = 0; i < static_cast<int>(document.pages.size()); ++i) {
    // A new page is started before every page but the first; if that fails, the painter is ended
    // and false is returned.
    if (i > 0 && !device.newPage()) {
      painter.end();
      return false;
    }
    PaintReportPage(painter, document, i, fonts, scale);
  }
  return painter.end();
}

bool WriteReportPdf(const ReportDocument& document, const ReportFonts& fonts, const QString& path) {
  // The writer draws into a ".tmp" file beside the target; an old temporary file is removed first.
  const QString temporary = path + QStringLiteral(".tmp");
  QFile::remove(temporary);
  bool written = false;
  {
    QPdfWriter writer(temporary);
    writer.setResolution(300);
    writer.setPageLayout(ReportPageLayout(document));
    writer.setTitle(FromAnsi(document.title));
    writer.setCreator(QStringLiteral("Vestrado"));
    written = RenderReport(writer, writer.resolution(), document, fonts);
  }
  // A missing or empty temporary file counts as a failure, even when the painter reported success.
  if (!written || !QFile::exists(temporary) || QFile(temporary).size() == 0) {
    QFile::remove(temporary);
    return false;
  }
  // Renamed over the target in one step: an old file stays until then.
  std::error_code error;
  std::filesystem::rename(std::filesystem::path(QFile::encodeName(temporary).toStdString()),
                          std::filesystem::path(QFile::encodeName(path).toStdString()), error);
  // If the rename fails, the temporary file is removed and the target is left as it was.
  if (error) {
    QFile::remove(temporary);
    return false;
  }
  return true;
}

QImage RenderReportPage(const ReportDocument& document, const ReportFonts& fonts, int page, int dotsPerInch) {
  const double scale = dotsPerInch / ReportDpi;
  const QPageLayout layout = ReportPageLayout(document);
  // The image covers the full paper, margins included: A4 portrait at 96 dpi is 8.27 × 11.69
  // inches, truncated to 793 × 1122 pixels.
  const QSizeF full = layout.fullRect(QPageLayout::Inch).size();
  QImage image(static_cast<int>(full.width() * dotsPerInch), static_cast<int>(full.height() * dotsPerInch),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  QPainter painter(&image);
  // The 10 mm margin in device pixels is about 37.8 at 96 dpi, so page content starts inside the
  // margin just as it does on paper.
  const double margin = 10 / 25.4 * dotsPerInch;
  painter.translate(margin, margin);
  PaintReportPage(painter, document, page, fonts, scale);
  return image;
}

}  // namespace vestrado
