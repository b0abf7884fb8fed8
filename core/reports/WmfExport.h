#pragma once
// The pages of a report as plain (not enhanced) Windows metafiles, one file
// per page: rectangles with their pens and brushes, lines, and texts with
// their fonts and colours, in the placeable form that drawing programs
// read. Units are twips (1440 to the inch), 15 to a report pixel.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/reports/ReportDocument.h"

namespace vestrado {

// The real font behind each of a report's font indices.
struct ReportFontFace {
  std::string family = "Arial";  // Windows-1252
  double pixelSize = 11;         // the em height in report pixels
  bool bold = false;
  bool italic = false;
  bool underline = false;
};
using ReportFontFaces = std::array<ReportFontFace, ReportFontCount>;

// One page's metafile bytes; the measure wraps the memos' words.
std::string ReportPageAsWmf(const ReportDocument& document, int page, const ReportFontFaces& faces,
                            const TextMeasure& measure);

// The files of a report of `pages` pages saved as `chosen`: the first page
// under the chosen name, page n (from 2) with "_n" before the extension.
std::vector<std::filesystem::path> WmfPagePaths(const std::filesystem::path& chosen, int pages);

// Writes every page, each atomically; false, after the message
// "SErrorExportar" naming the file, at the first page that could not be
// written.
bool WriteReportWmf(const ReportDocument& document, const ReportFontFaces& faces, const TextMeasure& measure,
                    const std::filesystem::path& chosen, UserInterface& ui);

}  // namespace vestrado
