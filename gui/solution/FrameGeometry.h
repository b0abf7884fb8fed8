#pragma once
// Where a new solution frame opens: maximised when it was saved so,
// otherwise at its saved rectangle when that still makes sense on this
// desktop, else at a default place inside the main window.

#include <QRect>
#include <QSize>

#include "core/files/Configuration.h"

namespace vestrado {

struct FramePlacement {
  bool maximised = false;
  QRect rect;
};

FramePlacement InitialFramePlacement(const WindowBounds& saved, int savedState, QSize desktop, QSize client);

}  // namespace vestrado
