/*
 * Registers an undo step on the host for as long as a scope lasts, removing the newest step when
 * the scope ends, so scopes must end in reverse order; TimetableBeforeChange replays every
 * registered step, innermost first, on a copy of the model.
 */
#include "core/editing/ChangeUnderWay.h"

#include <utility>

namespace vestrado {

ChangeUnderWay::ChangeUnderWay(EditingHost& host, std::function<void(Model&)> undo) : host_(host) {
  host_.ChangeSteps().push_back(std::move(undo));
}

ChangeUnderWay::~ChangeUnderWay() { host_.ChangeSteps().pop_back(); }

Model TimetableBeforeChange(const EditingHost& host, const Model& model) {
  Model before = model;
  const auto& steps = host.ChangeSteps();
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) (*it)(before);
  return before;
}

}  // namespace vestrado
