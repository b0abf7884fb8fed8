/*
 * Declares a host whose every override reaches the TMainForm it refers to; nothing is cached
 * between calls.
 */
#pragma once
// The main window as the host of a solution frame: each frame owns one of
// these, which passes its requests to the main window and its services.

#include "gui/common/SolutionFrameHost.h"

namespace vestrado {

class TMainForm;

class MainFormSolutionHost : public SolutionFrameHost {
 public:
  // Only a reference is held, so the main window must outlive the host and the frame that owns it.
  explicit MainFormSolutionHost(TMainForm& form) : form_(form) {}

  Model& TheModel() override;
  UserInterface& Ui() override;
  CellLayout& Layout(CellView view) override;
  QFont LayoutFont(CellView view, int index) override;
  QFont DataFont() override;
  TimetableTexts Texts() override;
  WindowBounds SavedFrameBounds() override;
  int SavedFrameState() override;
  QSize ClientSize() override;
  QSize DesktopSize() override;
  void TranslateForm(QWidget& form) override;
  bool Regenerate() override;
  void FrameActivated(TMarcoSoluc& frame) override;
  bool FrameClosing(TMarcoSoluc& frame) override;
  void HideDataToolWindows() override;
  void ShowPageTools(bool timetablePage, bool editVisible, bool printEnabled) override;
  void RefreshSolutionFrames() override;
  bool RunGenerator(const char* modeWord) override;
  void SaveStateOf(Model& timetable) override;
  // Always true here, so frames may offer the move preview through PreviewChanges.
  bool CanPreviewChanges() override { return true; }
  int PreviewChanges(QWidget& owner) override;
  DataModule* Data() override;
  bool AdvancedGeneration() override;
  void AssignmentsChanged() override;
  std::function<int(int, int)> CellConditionCheck() override;
  std::string& ListSortKey() override;
  void SetLayoutFont(CellView view, int index, const QFont& font) override;
  // Opens the session editor with no cell chosen, for sessions picked from a list.
  void EditSession(TMarcoSoluc& frame, int session) override;

 private:
  TMainForm& form_;
};

}  // namespace vestrado
