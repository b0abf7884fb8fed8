#pragma once
// A run-time move and resize frame: it attaches itself to one control of
// its owner window (its target), outlines it and lets the user move and
// resize the target with the mouse or the arrow keys inside the target's
// container, keeping a minimum size and snapping mouse results to a grid.
// The owner chooses and refuses targets through two callbacks; a press on
// a control of the owner window, Tab, Shift+Tab and Esc choose targets, and
// a press on a new target's border or inner area moves or resizes it at
// once. A target aligned to an edge of its container (its property
// "targetAlign": "top", "bottom", "left", "right" or "client") is not moved
// and resizes only at its free edge; one aligned to the client area not at
// all. With a grid size the owner window shows the grid's dots.

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace vestrado {

class TSizeControl : public QWidget {
  Q_OBJECT
 public:
  enum class ControlActions { SizeMove, SizeOnly, MoveOnly };
  enum class MouseOp { None, Resizing, Moving };
  enum class Align { None, Top, Bottom, Left, Right, Client };

  explicit TSizeControl(QWidget* ownerForm);
  ~TSizeControl() override;

  ControlActions Actions = ControlActions::SizeMove;
  bool AllowTab = true;
  QColor Color = QColor(0xFF, 0x66, 0x33);  // 0x3366FF as the platform stores colours
  int MinWidth = 5;
  int MinHeight = 5;
  bool SnapToGrid = false;
  int GridSize() const { return gridSize_; }
  void SetGridSize(int size);  // values outside 0..50 are ignored

  // A control is about to become the target: false refuses it.
  std::function<bool(QWidget*)> OnTargetChanging;
  std::function<void(QWidget*)> OnTargetChanged;
  std::function<void(const QRect&)> OnMoved;
  std::function<void(const QRect&)> OnResized;

  QWidget* Target() const { return target_; }
  // The target's alignment (none without a target).
  Align TargetAlign() const;
  MouseOp Operation() const { return op_; }
  // Makes the control the target (none: the frame hides); refused controls,
  // the frame itself and controls without a parent are not taken.
  void SetTarget(QWidget* control);
  // Fits the frame around the target again after its size changed.
  void FitToTarget();
  // Snaps an edge coordinate of the owner window to the grid.
  int Snap(int edge) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  enum Border { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8 };
  bool Accepts(QWidget* control) const;
  int BorderAt(const QPoint& point) const;
  // The border a press at a point of the frame would drag, as the actions
  // and the alignment allow.
  int AllowedBorder(const QPoint& point) const;
  // Starts a mouse operation at a point of the screen; false when the
  // point neither moves nor resizes the target.
  bool StartOperation(const QPoint& global);
  void AlignedKey(int key, QRect& rect) const;
  QWidget* Traverse(QWidget* from, bool forward) const;
  void ApplyRect(QRect rect, bool moving);

  QWidget* owner_;
  QPointer<QWidget> target_;
  int gridSize_ = 8;
  MouseOp op_ = MouseOp::None;
  int border_ = None;
  QPoint pressGlobal_;
  QRect startRect_;
  std::pair<quint64, QPoint> lastPress_{};
  QWidget* dots_ = nullptr;
};

}  // namespace vestrado
