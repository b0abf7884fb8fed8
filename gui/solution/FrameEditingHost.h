#pragma once
// The editing host of a solution frame: the room choice and the placement
// report as the frame's dialogs, the day names of the main window.

#include "core/editing/EditingHost.h"

namespace vestrado {

class TMarcoSoluc;

class FrameEditingHost : public EditingHost {
 public:
  explicit FrameEditingHost(TMarcoSoluc& frame);

  RoomAnswer ChooseRoom(const RoomQuestion& question) override;
  int ShowReport(const Model& model, const PlacementReport& report) override;
  std::string DayName(int day) override;
  bool AdvancedGeneration() override;

 private:
  TMarcoSoluc& frame_;
};

}  // namespace vestrado
