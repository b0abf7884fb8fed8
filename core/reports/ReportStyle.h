#pragma once
// The look that the print flags of a cell layout give a timetable report:
// the outline pen, the header backgrounds and whether colours print.

#include <algorithm>
#include <cstdint>

#include "core/files/ConfigRecords.h"
#include "core/reports/ReportDocument.h"

namespace vestrado {

struct ReportStyle {
  ReportStyle(const CellLayout& layout, std::int32_t otherTextsColour)
      : colour(layout.Colour != 0 && layout.Draft == 0),
        pen(layout.DrawLines == 0 ? PenStyle::None : layout.Draft != 0 ? PenStyle::Dotted : PenStyle::Solid),
        headerBackground(layout.Draft != 0 ? 0xFFFFFF : 0xC0C0C0),
        text(colour ? otherTextsColour : 0) {}

  // Headers and name labels: opaque on silver, white in a draft.
  void Header(ReportItem& item) const {
    item.opaque = true;
    item.background = headerBackground;
  }
  // The letters of a session: its subject's colour only when colours print.
  std::int32_t Letters(std::int32_t subjectColour) const { return colour ? subjectColour : 0; }

  bool colour;
  PenStyle pen;
  std::int32_t headerBackground;
  std::int32_t text;
};

// Letters on a hatched fill would have its lines through them: they stand
// on a plain white band as wide as they are.
inline void ReadableOnFill(ReportItem& label, int brushStyle, double textWidth) {
  if (brushStyle == SolidBrush || brushStyle == ClearBrush || label.text.empty()) return;
  label.opaque = true;
  label.background = 0xFFFFFF;
  label.rect.width = std::min(label.rect.width, textWidth + 2);
}

// The index of the kind's title among the print titles (1 teacher, 2 group, 3 room).
inline int KindTitle(EntityKind kind) {
  switch (kind) {
    case EntityKind::Group: return 2;
    case EntityKind::Room: return 3;
    default: return 1;
  }
}

}  // namespace vestrado
