#pragma once
// Paints the pages of a report on any paged device (a printer, a PDF
// writer) or on an image, scaling report pixels (96 to the inch) to the
// device; measures texts for the report builders with the same fonts.

#include <QFont>
#include <QImage>
#include <QString>
#include <array>

#include "core/reports/ReportDocument.h"
#include "core/reports/WmfExport.h"

class QPagedPaintDevice;
class QPainter;
class QPageLayout;

namespace vestrado {

// The real fonts of a report's font indices, sized in report pixels. The
// reports are designed for Arial: where it is missing, Liberation Sans, whose
// letters have Arial's widths, stands in for it.
struct ReportFonts {
  std::array<QFont, ReportFontCount> fonts;
  ReportFonts();
  // Sets a font given in points (as the configuration keeps it).
  void Set(int index, const QFont& font);
};

// The fonts as the metafile export names them.
ReportFontFaces FontFaces(const ReportFonts& fonts);

class QtTextMeasure : public TextMeasure {
 public:
  explicit QtTextMeasure(const ReportFonts& fonts) : fonts_(fonts) {}
  double Height(int font) const override;
  double Width(int font, std::string_view text) const override;

 private:
  const ReportFonts& fonts_;
};

// The page layout of the document: paper, orientation, margins of 10 mm.
QPageLayout ReportPageLayout(const ReportDocument& document);

// Paints page `page` with the painter's origin at the printable area's
// top left; the painter is scaled by `scale` device pixels per report pixel.
void PaintReportPage(QPainter& painter, const ReportDocument& document, int page, const ReportFonts& fonts,
                     double scale);

// Every page on the device (its page layout already set); false when the
// painter could not start or finish.
bool RenderReport(QPagedPaintDevice& device, int resolution, const ReportDocument& document, const ReportFonts& fonts);

// The report as a PDF file, written beside the target and renamed over it;
// false leaves an old file as it was.
bool WriteReportPdf(const ReportDocument& document, const ReportFonts& fonts, const QString& path);

// One page drawn on a white image at the given resolution.
QImage RenderReportPage(const ReportDocument& document, const ReportFonts& fonts, int page, int dotsPerInch);

}  // namespace vestrado
