/*
 * Turns each page of a report into its own metafile. The page's rectangles, lines and texts become
 * drawing records in order through WmfRecords, with report pixels scaled to twips by U. Before its
 * lines are written, each text gets its background, font and colour, and memos are wrapped to
 * their width with the caller's measure. WriteReportWmf names one file per page through
 * WmfPagePaths and writes the pages one at a time.
 */
#include "core/reports/WmfExport.h"

#include <algorithm>
#include <cmath>

#include "core/base/AtomicFile.h"
#include "core/reports/ReportExport.h"
#include "core/reports/WmfRecords.h"

namespace vestrado {
namespace {

constexpr double UnitsPerPixel = 15;  // twips: 1440 to the inch, 96 report pixels

// Coord rounds the result and holds it within ±32767, so 100 pixels give 1500 twips and anything
// past about 2184 pixels lands on the limit.
std::int16_t U(double pixels) { return WmfRecords::Coord(pixels * UnitsPerPixel); }

// Any pen other than solid or dotted, None included, maps to style 5, which draws nothing.
std::uint16_t PenStyleOf(PenStyle pen) {
  switch (pen) {
    case PenStyle::Solid: return 0;
    case PenStyle::Dotted: return 2;
    default: return 5;
  }
}

// Solid becomes style 0, the six hatches style 2 with hatch numbers 0 to 5 in case order, and any
// other value style 1, which fills nothing.
void UseBrushOf(WmfRecords& wmf, int style, std::uint32_t colour) {
  switch (style) {
    case SolidBrush: wmf.UseBrush(0, colour, 0); break;
    case HorizontalBrush: wmf.UseBrush(2, colour, 0); break;
    case VerticalBrush: wmf.UseBrush(2, colour, 1); break;
    case FDiagonalBrush: wmf.UseBrush(2, colour, 2); break;
    case BDiagonalBrush: wmf.UseBrush(2, colour, 3); break;
    case CrossBrush: wmf.UseBrush(2, colour, 4); break;
    case DiagCrossBrush: wmf.UseBrush(2, colour, 5); break;
    default: wmf.UseBrush(1, colour, 0); break;
  }
}

// The lines of a text: a memo's words wrapped to its width; a label on one line.
std::vector<std::string> TextLines(const ReportItem& item, const TextMeasure& measure) {
  std::string text = item.text;
  if (!item.wrap) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return {text};
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each pass takes one paragraph up to the next newline. The `<=` keeps the empty paragraph after
  // a trailing newline, so "a\n" gives "a" and "", and an empty text gives one empty line.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
      const std::size_t blank = std::min(paragraph.find(' ', at), paragraph.size());
      const std::string word = paragraph.substr(at, blank - at);
      const std::string joined = line.empty() ? word : line + " " + word;
      // A word moves down only when the line already holds words, so a word wider than the item
      // stands alone on its line, unsplit.
      if (!line.empty() && measure.Width(item.font, joined) > item.rect.width) {
        lines.push_back(line);
        line = word;
      } else {
        line = joined;
      }
      at = blank + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

void DrawText(WmfRecords& wmf, const ReportItem& item, const ReportFontFaces& faces, const TextMeasure& measure) {
  const ReportRect& r = item.rect;
  if (item.opaque) {
    // Style 5 draws no outline, so only the background brush paints.
    wmf.UsePen(5, 0);
    wmf.UseBrush(0, static_cast<std::uint32_t>(item.background), 0);
    // A rectangle without outline leaves its last row and column unpainted.
    wmf.Rectangle(U(r.left), U(r.top), static_cast<std::int16_t>(U(r.left + r.width) + 1),
                  static_cast<std::int16_t>(U(r.top + r.height) + 1));
  }
  if (item.text.empty()) return;
  // A font index out of range falls back to the first or last face.
  const ReportFontFace& face = faces[static_cast<std::size_t>(std::clamp(item.font, 0, ReportFontCount - 1))];
  wmf.UseFont(face.family, U(face.pixelSize * item.textScale), face.bold, face.italic, face.underline);
  wmf.SetTextColour(static_cast<std::uint32_t>(item.colour));
  const double lineHeight = measure.Height(item.font) * item.textScale;
  // As on paper: cut at the label's width, a line never loses its lower part.
  const double bottom = r.top + std::max(r.height, lineHeight);
  const std::vector<std::string> lines = TextLines(item, measure);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double top = r.top + static_cast<double>(i) * lineHeight;
    if (i > 0 && top >= bottom) break;
    wmf.Text(U(r.left), U(top), lines[i], U(r.left), U(r.top), U(r.left + r.width), U(bottom));
  }
}

}  // namespace

std::string ReportPageAsWmf(const ReportDocument& document, int page, const ReportFontFaces& faces,
                            const TextMeasure& measure) {
  const std::int16_t width = U(document.PageWidth());
  const std::int16_t height = U(document.PageHeight());
  WmfRecords wmf;
  // The window covers the page in twips under anisotropic mapping, so a player can stretch the
  // picture to its frame.
  wmf.SetMapModeAnisotropic();
  wmf.SetWindow(width, height);
  wmf.SetTransparentText();
  // A page number outside the document gives set-up records with nothing drawn.
  if (page >= 0 && page < static_cast<int>(document.pages.size())) {
    for (const ReportItem& item : document.pages[static_cast<std::size_t>(page)].items) {
      const ReportRect& r = item.rect;
      switch (item.kind) {
        case ReportItem::Kind::Rectangle:
          wmf.UsePen(PenStyleOf(item.pen), 0);
          UseBrushOf(wmf, item.brushStyle, static_cast<std::uint32_t>(item.brushColour));
          wmf.Rectangle(U(r.left), U(r.top), U(r.left + r.width), U(r.top + r.height));
          break;
        case ReportItem::Kind::Line:
          // A line is drawn horizontally one report pixel below its top, across its width,
          // whatever its height.
          if (item.pen == PenStyle::None) break;
          wmf.UsePen(PenStyleOf(item.pen), 0);
          wmf.Line(U(r.left), U(r.top + 1), U(r.left + r.width), U(r.top + 1));
          break;
        case ReportItem::Kind::Text: DrawText(wmf, item, faces, measure); break;
      }
    }
  }
  return wmf.Finish(width, height, static_cast<std::uint16_t>(96 * UnitsPerPixel));
}

// For week.wmf and 3 pages the files are week.wmf, week_2.wmf and week_3.wmf, in the same folder.
std::vector<std::filesystem::path> WmfPagePaths(const std::filesystem::path& chosen, int pages) {
  std::vector<std::filesystem::path> paths;
  for (int n = 1; n <= pages; ++n) {
    if (n == 1) {
      paths.push_back(chosen);
      continue;
    }
    std::filesystem::path path = chosen;
    path.replace_filename(chosen.stem().string() + "_" + std::to_string(n) + chosen.extension().string());
    paths.push_back(path);
  }
  return paths;
}

bool WriteReportWmf(const ReportDocument& document, const ReportFontFaces& faces, const TextMeasure& measure,
                    const std::filesystem::path& chosen, UserInterface& ui) {
  // A document without pages still gets one blank file.
  const int pages = std::max(1, static_cast<int>(document.pages.size()));
  const std::vector<std::filesystem::path> paths = WmfPagePaths(chosen, pages);
  for (int p = 0; p < pages; ++p) {
    const std::string bytes = ReportPageAsWmf(document, p, faces, measure);
    int error = 0;
    // Pages already written stay on disk when a later one fails.
    if (!WriteFileAtomically(paths[static_cast<std::size_t>(p)], bytes.data(), bytes.size(), &error)) {
      ReportExportFailure(paths[static_cast<std::size_t>(p)], ui, error);
      return false;
    }
  }
  return true;
}

}  // namespace vestrado
