#pragma once
// The data frame and the solution frames as far as the main window manages
// them: MDI children with their slot, their activation, which switches the
// main window's menus and tool bars, and their closing. Their content comes
// with the data-entry and solution-view windows.

#include <QMdiSubWindow>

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

class TMarcoSoluc : public QMdiSubWindow {
  Q_OBJECT
 public:
  explicit TMarcoSoluc(TMainForm& owner);

  int Tag = -1;  // the slot, 0 to 9

  void FormActivate();
  void Refresh() { update(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TMainForm& owner_;
};

}  // namespace vestrado
