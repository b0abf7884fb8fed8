/*
 * Builds a half-hour timetable from the shipped example, then shifts some of its placed sessions
 * earlier. MoveHalfAnHourEarlier needs a model with placed rings, such as the one
 * MakeHalfHourExample leaves.
 */
#include "tests/support/HalfHourExample.h"

#include <string>
#include <vector>

#include "core/files/DataFile.h"
#include "core/model/GeneralParameters.h"
#include "core/model/Placement.h"
#include "tests/support/QuietGeneration.h"

namespace vestrado::test {

bool MakeHalfHourExample(Model& model) {
  SilentUserInterface ui{Answer::No};  // no warnings phase, no save at the end
  if (!model.Allocated() && !AllocateModel(model)) return false;
  model.DataPath = std::string(VESTRADO_SOURCE_DIR) + "/resources/examples/Ejemplo.DAT";
  if (!ReadDataFile(model, ui, model.DataPath)) return false;
  GeneralParameters values = CurrentParameters(model);
  values.HalfHourMode = true;
  SilentUserInterface agree{Answer::Ok};  // the change of week is confirmed
  if (ApplyGeneralParameters(model, agree, values, [] { return true; }) == ParametersOutcome::Refused) return false;
  // A call that is not refused may still leave the mode off, and that counts as a failure.
  if (model.HalfHourMode == 0) return false;
  GenerateQuietly(model, ui);
  int placed = 0;
  for (int i = 0; i <= model.LastSession; ++i) placed += model.SessionAt(i)->Placed() ? 1 : 0;
  // The solution counts as existing when at least one session was placed.
  model.SolutionExists = placed > 0;
  return model.SolutionExists;
}

int MoveHalfAnHourEarlier(Model& model, int wanted) {
  int moved = 0;
  std::vector<int> ring;
  for (int i = 0; i <= model.LastSession && moved < wanted; ++i) {
    const int start = RingStartSlot(model, i);
    // Only ring heads that are placed, not at a day's first slot and with at most two sessions are
    // moved: with 8 slots a day, start 9 moves to 8 and start 16 is skipped.
    if (model.SessionAt(i)->part != 0 || start < 0 || start % model.SlotsPerDay() == 0 || !CollectRing(model, i, ring) ||
        ring.size() > 2) {
      continue;
    }
    RemoveRing(model, i);
    if (PlaceRing(model, i, start - 1)) {
      ++moved;
    } else if (!PlaceRing(model, i, start)) {
      return -1;
    }
  }
  return moved;
}

}  // namespace vestrado::test
