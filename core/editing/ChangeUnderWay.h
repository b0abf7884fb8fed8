#pragma once
// A manual change takes rings off and places them before its placement
// report asks the user; a state saved from the report must still be the
// timetable as it stood before the change. Each step of the change that
// alters the timetable before the report registers how to undo itself on a
// copy, for as long as the step's scope lasts.

#include <functional>

#include "core/editing/EditingHost.h"
#include "core/model/Model.h"

namespace vestrado {

class ChangeUnderWay {
 public:
  ChangeUnderWay(EditingHost& host, std::function<void(Model&)> undo);
  ~ChangeUnderWay();
  ChangeUnderWay(const ChangeUnderWay&) = delete;
  ChangeUnderWay& operator=(const ChangeUnderWay&) = delete;

 private:
  EditingHost& host_;
};

// A copy of the model with every registered step undone, the innermost first.
Model TimetableBeforeChange(const EditingHost& host, const Model& model);

}  // namespace vestrado
