#pragma once
// A solution-frame host without a main window: it keeps its own settings
// and fonts and tells the frames it knows to refresh. Windows that list
// their captions and tests of the frame use it.

#include <QPointer>
#include <vector>

#include "gui/common/SolutionFrameHost.h"

namespace vestrado {

class BasicSolutionHost : public SolutionFrameHost {
 public:
  BasicSolutionHost(Model& model, UserInterface& ui) : model_(model), ui_(ui) {}

  Configuration settings;
  TimetableTexts texts{};
  QFont font;
  std::vector<QPointer<TMarcoSoluc>> frames;  // refreshed by RefreshSolutionFrames
  int activations = 0;
  int regenerations = 0;
  bool timetableTools = false;

  Model& TheModel() override { return model_; }
  UserInterface& Ui() override { return ui_; }
  CellLayout& Layout(CellView view) override { return settings.CellLayouts[static_cast<std::size_t>(view)]; }
  QFont LayoutFont(CellView, int) override { return font; }
  QFont DataFont() override { return font; }
  TimetableTexts Texts() override;
  WindowBounds SavedFrameBounds() override { return settings.SolutionFrameBounds; }
  int SavedFrameState() override { return settings.SolutionFrameState; }
  QSize ClientSize() override { return {1000, 700}; }
  QSize DesktopSize() override { return {1280, 1024}; }
  void TranslateForm(QWidget&) override {}
  bool Regenerate() override;
  void FrameActivated(TMarcoSoluc&) override { ++activations; }
  bool FrameClosing(TMarcoSoluc&) override { return true; }
  void HideDataToolWindows() override {}
  void ShowPageTools(bool timetablePage, bool, bool) override { timetableTools = timetablePage; }
  void RefreshSolutionFrames() override;

 private:
  Model& model_;
  UserInterface& ui_;
};

}  // namespace vestrado
