/*
 * Builds a solution frame's timetable texts from the slot entries and day names of its settings,
 * counts regeneration requests and refreshes each non-empty frame it lists.
 */
#include "gui/solution/BasicSolutionHost.h"

#include "core/model/Model.h"
#include "gui/solution/SolutionFrame.h"

namespace vestrado {

TimetableTexts BasicSolutionHost::Texts() {
  TimetableTexts result;
  result.Slots = settings.SlotEntries;
  result.DayNames = settings.DayNames;
  return result;
}

// Counts the request only; returning false reports that nothing was rebuilt.
bool BasicSolutionHost::Regenerate() {
  ++regenerations;
  return false;
}

void BasicSolutionHost::RefreshSolutionFrames() {
  for (const auto& frame : frames) {
    if (frame) frame->Refresh();
  }
}

}  // namespace vestrado
