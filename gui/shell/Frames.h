#pragma once
// The data frame as far as the main window manages it: an MDI child with
// its activation, which switches the main window's menus and tool bars, and
// its closing. Its content comes with the data-entry windows. The solution
// frames are gui/solution's TMarcoSoluc.

#include <QMdiSubWindow>

#include "gui/solution/SolutionFrame.h"

namespace vestrado {

class TMainForm;

class TMarcoDatos : public QMdiSubWindow {
  Q_OBJECT
 public:
  // mode 0 fills the tables from the model, 1 builds the model from the
  // tables (after an import).
  TMarcoDatos(TMainForm& owner, int mode);

  int Mode() const { return mode_; }
  // Position of the error splitter, in pixels from the top of the frame; at
  // the frame's height the error pane is closed.
  int SplitErrores = 0;
  int FrameHeight() const { return height(); }

  void FormActivate();
  void HideFloatingWindows() {}
  void ApplyDataFont(const QFont& font);

 protected:
  // The user's closing only minimises the data frame.
  void closeEvent(QCloseEvent* event) override;

 private:
  TMainForm& owner_;
  int mode_;
  bool titlesTranslated_ = false;
};

}  // namespace vestrado
