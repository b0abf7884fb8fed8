/*
 * Adapts a solution frame to the EditingHost interface. The room question and the placement report
 * run as modal dialogs of the frame, translated through the frame's host first. Day names and the
 * advanced-generation flag come straight from that host.
 */
#include "gui/solution/FrameEditingHost.h"

#include <QLineEdit>

#include "core/editing/ChangeUnderWay.h"
#include "gui/common/SolutionFrameHost.h"
#include "gui/common/Text.h"
#include "gui/solution/EditingDialogs.h"
#include "gui/solution/SolutionFrame.h"

namespace vestrado {

FrameEditingHost::FrameEditingHost(TMarcoSoluc& frame) : EditingHost(frame.Host().Ui()), frame_(frame) {}

RoomAnswer FrameEditingHost::ChooseRoom(const RoomQuestion& question) {
  TFormSelecAula dialog(question, &frame_);
  frame_.Host().TranslateForm(dialog);
  // Only a modal result of 1 counts as a chosen room; the edit's text is returned either way.
  const int result = frame_.RunModal(dialog);
  return {result == 1, ToAnsi(dialog.EditAula->text())};
}

int FrameEditingHost::ShowReport(const Model& model, const PlacementReport& report) {
  TFormInforme dialog(model, report, frame_.Host(), &frame_);
  // The callback captures the model by reference, and it lives in this local dialog, so it can
  // only run while ShowReport is executing.
  dialog.SaveState = [this, &model] {
    Model before = TimetableBeforeChange(*this, model);
    frame_.Host().SaveStateOf(before);
  };
  frame_.Host().TranslateForm(dialog);
  dialog.FormActivate();
  return frame_.RunModal(dialog);
}

std::string FrameEditingHost::DayName(int day) {
  const TimetableTexts texts = frame_.Host().Texts();
  // A day below zero or past the end of DayNames gives an empty name.
  return day >= 0 && day < static_cast<int>(texts.DayNames.size()) ? texts.DayNames[static_cast<std::size_t>(day)]
                                                                      : std::string();
}

bool FrameEditingHost::AdvancedGeneration() { return frame_.Host().AdvancedGeneration(); }

}  // namespace vestrado
