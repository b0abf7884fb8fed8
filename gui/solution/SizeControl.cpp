/*
 * A selection frame for laying out a window at run time. It sits over one target control, inside
 * that control's parent, and lets the mouse or the arrow keys move or resize the target; on mouse
 * release the edges snap to a grid whose dots are drawn beneath every control of the owner window.
 * An application-wide event filter turns a press on another control of the owner window into a new
 * target and starts dragging it at once. Tab and Shift+Tab step through the window's visible
 * controls, and Escape climbs to the parent. The host can refuse a target through OnTargetChanging
 * and hears of new targets, moves and resizes through callbacks, while a target's targetAlign
 * property limits it to its free edge.
 */
#include "gui/solution/SizeControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <stdexcept>

namespace vestrado {
namespace {

// A point within 5 pixels of an edge counts as on that edge, and a corner counts as on two.
constexpr int BorderWidth = 5;

// Every visible control of a window in its order, parents before children.
void Collect(QWidget* parent, std::vector<QWidget*>& out) {
  // Depth-first, so a parent comes just before its children: this is the order that Tab follows.
  // Windows, hidden controls, frames and the dots are skipped together with their children.
  for (QObject* child : parent->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w == nullptr || w->isWindow() || !w->isVisible() || qobject_cast<TSizeControl*>(w) != nullptr) continue;
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;  // the grid's dots
    out.push_back(w);
    Collect(w, out);
  }
}

// The grid's dots on the owner window, under every control of it.
class GridDots : public QWidget {
 public:
  // Spans the whole owner beneath its siblings and lets presses pass through to the controls; the
  // event filter keeps it at the owner's size.
  GridDots(QWidget* owner, const TSizeControl& frame) : QWidget(owner), frame_(frame) {
    setObjectName(QStringLiteral("SizeControlGrid"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    owner->installEventFilter(this);
    setGeometry(owner->rect());
    lower();
    show();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Returning false lets the owner handle its own resize as usual.
    if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    const int g = frame_.GridSize();
    // No dots when the grid size is 0 or the frame is disabled. With g = 8 on a 100 x 50 owner,
    // dots fall at x 0..96 and y 0..48 in steps of 8.
    if (g <= 0 || !frame_.isEnabled()) return;
    QPainter painter(this);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    for (int x = 0; x <= width() / g; ++x) {
      for (int y = 0; y <= height() / g; ++y) painter.drawPoint(x * g, y * g);
    }
  }

 private:
  const TSizeControl& frame_;
};

// Reads the control's targetAlign property. Any other text, a missing property or a null control
// gives None.
TSizeControl::Align AlignOf(const QWidget* control) {
  const QString text = control != nullptr ? control->property("targetAlign").toString() : QString();
  if (text == QLatin1String("top")) return TSizeControl::Align::Top;
  if (text == QLatin1String("bottom")) return TSizeControl::Align::Bottom;
  if (text == QLatin1String("left")) return TSizeControl::Align::Left;
  if (text == QLatin1String("right")) return TSizeControl::Align::Right;
  if (text == QLatin1String("client")) return TSizeControl::Align::Client;
  return TSizeControl::Align::None;
}

}  // namespace

// Throws unless the owner is a window. The frame starts 28 pixels square and hidden until a target
// is set, and it filters the whole application's events so that presses on other controls can
// choose a target.
TSizeControl::TSizeControl(QWidget* ownerForm) : QWidget(ownerForm), owner_(ownerForm) {
  if (ownerForm == nullptr || !ownerForm->isWindow()) {
    throw std::invalid_argument("TSizeControl.create - Owner must be a TCustomFrom");
  }
  dots_ = new GridDots(ownerForm, *this);
  setGeometry(0, 0, 28, 28);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  hide();
  qApp->installEventFilter(this);
}

TSizeControl::~TSizeControl() { qApp->removeEventFilter(this); }

// Sizes from 0 to 50 are accepted, and other values are ignored; both the frame and the dots
// repaint.
void TSizeControl::SetGridSize(int size) {
  if (size < 0 || size > 50 || size == gridSize_) return;
  gridSize_ = size;
  update();
  dots_->update();
}

TSizeControl::Align TSizeControl::TargetAlign() const { return AlignOf(target_); }

// The frame itself and other frames are never accepted. Otherwise OnTargetChanging decides, and
// without it any control is accepted.
bool TSizeControl::Accepts(QWidget* control) const {
  if (control == nullptr || control == this || qobject_cast<TSizeControl*>(control) != nullptr) return false;
  return !OnTargetChanging || OnTargetChanging(control);
}

// A refused control leaves the target unchanged, but null always clears it, and a control with no
// parent widget also clears it. The frame moves into the target's parent so both geometries share
// coordinates. It is shown and takes focus only while enabled; with no target, focus goes back to
// the owner. OnTargetChanged hears the result, null included.
void TSizeControl::SetTarget(QWidget* control) {
  if (control == target_) return;
  if (control != nullptr && !Accepts(control)) return;
  hide();
  target_ = control != nullptr && control->parentWidget() != nullptr ? control : nullptr;
  if (target_ != nullptr) {
    setParent(target_->parentWidget());
    FitToTarget();
    if (isEnabled()) {
      op_ = MouseOp::None;
      raise();
      show();
      setFocus();
    }
  } else {
    owner_->setFocus();
  }
  if (OnTargetChanged) OnTargetChanged(target_);
}

// Covers the target exactly and stays above it, so presses reach the frame first.
void TSizeControl::FitToTarget() {
  if (target_ == nullptr) return;
  setGeometry(target_->geometry());
  raise();
  update();
}

// Rounds to the nearest multiple of the grid size, with halves going up; the double modulo keeps
// the remainder non-negative. With g = 8: 11 becomes 8, 12 and 13 become 16, and -3 becomes 0.
int TSizeControl::Snap(int edge) const {
  if (gridSize_ <= 1 || !SnapToGrid) return edge;
  const int g = gridSize_;
  const int r = ((edge % g) + g) % g;
  return r < g / 2 ? edge - r : edge + (g - r);
}

void TSizeControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QPen pen(Color, 4);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const Align align = TargetAlign();
  if (align != Align::None) {
    // Only the edge that can be resized is drawn.
    if (Actions == ControlActions::MoveOnly) painter.setPen(QPen(palette().color(QPalette::Dark), 4));
    if (align == Align::Top) painter.drawLine(1, height() - 1, width(), height() - 1);
    if (align == Align::Bottom) painter.drawLine(1, 1, width(), 1);
    if (align == Align::Left) painter.drawLine(width() - 1, 1, width() - 1, height());
    if (align == Align::Right) painter.drawLine(1, 1, 1, height());
    return;
  }
  // A SizeOnly frame draws its right and bottom edges in Color and its left and top edges dark,
  // the edges that AllowedBorder refuses.
  if (Actions != ControlActions::SizeOnly) {
    painter.drawRect(QRect(1, 1, width() - 2, height() - 2));
    return;
  }
  painter.drawLine(1, height() - 1, width(), height() - 1);
  painter.drawLine(width() - 1, 1, width() - 1, height());
  painter.setPen(QPen(palette().color(QPalette::Dark), 4));
  painter.drawLine(1, 1, 1, height());
  painter.drawLine(1, 1, width(), 1);
}

// The result is a bit set of edges, so a corner combines two of them.
int TSizeControl::BorderAt(const QPoint& p) const {
  int border = None;
  if (p.x() < BorderWidth) border |= Left;
  if (p.x() > width() - BorderWidth) border |= Right;
  if (p.y() < BorderWidth) border |= Top;
  if (p.y() > height() - BorderWidth) border |= Bottom;
  return border;
}

// Only the 4-pixel band along the edges can resize. MoveOnly never resizes, and SizeOnly refuses
// any border touching the left or top. An aligned target takes only its free edge on its own, so a
// corner such as Left|Top on a right-aligned target gives None; Client never resizes.
int TSizeControl::AllowedBorder(const QPoint& p) const {
  if (!rect().adjusted(4, 4, -4, -4).contains(p) && Actions != ControlActions::MoveOnly) {
    const int b = BorderAt(p);
    if (Actions == ControlActions::SizeOnly && (b & (Left | Top)) != 0) return None;
    switch (TargetAlign()) {
      case Align::None: return b;
      case Align::Right: return b == Left ? b : None;
      case Align::Left: return b == Right ? b : None;
      case Align::Bottom: return b == Top ? b : None;
      case Align::Top: return b == Bottom ? b : None;
      case Align::Client: return None;
    }
  }
  return None;
}

// An allowed border starts a resize; any other press starts a move, which is refused for aligned
// targets and SizeOnly frames. The press point and the target's geometry are kept for
// mouseMoveEvent to measure from, and the mouse is grabbed so moves outside the frame still
// arrive.
bool TSizeControl::StartOperation(const QPoint& global) {
  op_ = MouseOp::None;
  if (target_ == nullptr) return false;
  border_ = AllowedBorder(mapFromGlobal(global));
  if (border_ == None) {
    // Aligned targets and frames that only resize are not moved.
    if (TargetAlign() != Align::None || Actions == ControlActions::SizeOnly) return false;
    op_ = MouseOp::Moving;
  } else {
    op_ = MouseOp::Resizing;
  }
  pressGlobal_ = global;
  startRect_ = target_->geometry();
  grabMouse();
  return true;
}

void TSizeControl::mousePressEvent(QMouseEvent* event) {
  op_ = MouseOp::None;
  if (target_ == nullptr || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)) return;
  // The frame lies exactly over the target, so p serves as a point of the target too.
  const QPoint p = event->position().toPoint();
  const QPoint global = event->globalPosition().toPoint();
  // A press inside the target on one of its own controls selects that control.
  const QRect inner = rect().adjusted(4, 4, -4, -4);
  if (AllowTab && inner.contains(p)) {
    if (QWidget* child = target_->childAt(p); child != nullptr && Accepts(child)) {
      SetTarget(child);
      StartOperation(global);
      return;
    }
  }
  StartOperation(global);
}

void TSizeControl::mouseMoveEvent(QMouseEvent* event) {
  if (op_ == MouseOp::None || target_ == nullptr) {
    if (target_ != nullptr) {
      const int b = AllowedBorder(event->position().toPoint());
      const bool diag = (b & (Left | Top)) == (Left | Top) || (b & (Right | Bottom)) == (Right | Bottom);
      // With no drag under way, the cursor shows what a press would do: SizeAll inside, one
      // diagonal for the Left|Top and Right|Bottom corners, the other diagonal for the two
      // remaining corners, otherwise horizontal or vertical.
      setCursor(b == None ? Qt::SizeAllCursor
                : diag ? Qt::SizeFDiagCursor
                : (b & (Left | Right)) && (b & (Top | Bottom)) ? Qt::SizeBDiagCursor
                : (b & (Left | Right)) ? Qt::SizeHorCursor
                                       : Qt::SizeVerCursor);
    }
    return;
  }
  // Only the frame follows the mouse; the target keeps its geometry until the button is released.
  const QPoint delta = event->globalPosition().toPoint() - pressGlobal_;
  QRect r = startRect_;
  if (op_ == MouseOp::Moving) {
    r.translate(delta);
  } else {
    // An edge stops where the rectangle would become narrower than MinWidth or lower than
    // MinHeight. With left 10, right 59 and MinWidth 20, the left edge goes no further than 40.
    if (border_ & Left) r.setLeft(std::min(r.left() + delta.x(), r.right() + 1 - MinWidth));
    if (border_ & Right) r.setRight(std::max(r.right() + delta.x(), r.left() + MinWidth - 1));
    if (border_ & Top) r.setTop(std::min(r.top() + delta.y(), r.bottom() + 1 - MinHeight));
    if (border_ & Bottom) r.setBottom(std::max(r.bottom() + delta.y(), r.top() + MinHeight - 1));
  }
  // The target stays inside its container: a move keeps its size, a
  // resize stops its edges at the container's.
  QWidget* container = target_->parentWidget();
  if (op_ == MouseOp::Moving) {
    // std::max(0, ...) keeps the clamp range valid when the target is larger than its container,
    // pinning it at 0.
    r.moveLeft(std::clamp(r.left(), 0, std::max(0, container->width() - r.width())));
    r.moveTop(std::clamp(r.top(), 0, std::max(0, container->height() - r.height())));
  } else {
    if (border_ & Left) r.setLeft(std::max(r.left(), 0));
    if (border_ & Top) r.setTop(std::max(r.top(), 0));
    if (border_ & Right) r.setRight(std::min(r.right(), container->width() - 1));
    if (border_ & Bottom) r.setBottom(std::min(r.bottom(), container->height() - 1));
  }
  setGeometry(r);
}

// Left and top are snapped together with the exclusive right and bottom, in owner coordinates. On
// grid 8 a span of 13..52 becomes 16..55, because 53 snaps to 56; a move can therefore also change
// the size.
void TSizeControl::mouseReleaseEvent(QMouseEvent*) {
  releaseMouse();
  if (op_ == MouseOp::None || target_ == nullptr) {
    op_ = MouseOp::None;
    return;
  }
  const bool moving = op_ == MouseOp::Moving;
  op_ = MouseOp::None;
  // Edges snap to the grid counted from the owner window's origin.
  const QPoint origin = target_->parentWidget()->mapTo(owner_, QPoint(0, 0));
  QRect r = geometry().translated(origin);
  const int left = Snap(r.left()), top = Snap(r.top()), right = Snap(r.right() + 1), bottom = Snap(r.bottom() + 1);
  r = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).translated(-origin);
  ApplyRect(r, moving);
}

// Sets the target's geometry and lays the frame over it again. OnMoved or OnResized then hears the
// frame's geometry, which equals the target's in the parent's coordinates.
void TSizeControl::ApplyRect(QRect rect, bool moving) {
  if (target_ == nullptr) return;
  target_->setGeometry(rect);
  FitToTarget();
  if (moving && OnMoved) OnMoved(geometry());
  if (!moving && OnResized) OnResized(geometry());
}

// Walks the Collect order in a circle, skipping from and every refused control. When from is not
// in the list, forward starts at the first control and backward at the last; the result is null
// when no other control is accepted.
QWidget* TSizeControl::Traverse(QWidget* from, bool forward) const {
  std::vector<QWidget*> all;
  Collect(owner_, all);
  if (all.empty()) return nullptr;
  auto it = std::find(all.begin(), all.end(), from);
  std::size_t at = it == all.end() ? (forward ? all.size() - 1 : 0) : static_cast<std::size_t>(it - all.begin());
  for (std::size_t step = 0; step < all.size(); ++step) {
    at = forward ? (at + 1) % all.size() : (at + all.size() - 1) % all.size();
    if (all[at] != from && Accepts(all[at])) return all[at];
  }
  return nullptr;
}

void TSizeControl::keyPressEvent(QKeyEvent* event) {
  // Keys are ignored while a mouse drag is under way.
  if (op_ != MouseOp::None) return;
  const int key = event->key();
  if (AllowTab && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
    // Shift+Tab arrives as Backtab, and Tab with Shift held also goes backward.
    const bool forward = key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
    if (QWidget* next = Traverse(target_, forward)) SetTarget(next);
    return;
  }
  if (AllowTab && key == Qt::Key_Escape) {
    QWidget* container = target_ != nullptr ? target_->parentWidget() : nullptr;
    // Escape climbs to the target's parent, and reaching the owner window clears the target.
    if (container != nullptr && Accepts(container)) SetTarget(container == owner_ ? nullptr : container);
    return;
  }
  if (target_ == nullptr) return;
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  // Shift turns the arrows into resizing unless the frame only moves, and a SizeOnly frame always
  // resizes. An unaligned resize keeps the top-left corner and never goes below the minimums.
  const bool resize = Actions == ControlActions::SizeOnly || (shift && Actions != ControlActions::MoveOnly);
  QRect r = target_->geometry();
  const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
  const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
  if (dx == 0 && dy == 0) return;
  if (TargetAlign() != Align::None) {
    // An aligned target only resizes, at its free edge.
    if (!resize) return;
    AlignedKey(key, r);
  } else if (resize) {
    r.setWidth(std::max(MinWidth, r.width() + dx));
    r.setHeight(std::max(MinHeight, r.height() + dy));
  } else {
    r.translate(dx, dy);
  }
  target_->setGeometry(r);
  FitToTarget();
}

// Each alignment answers only the arrows along its free edge. Top and Left change their height or
// width from the bottom or right, so Up shrinks a top-aligned target; Bottom and Right move their
// top or left edge, so Up grows a bottom-aligned target by one. No minimum applies here.
void TSizeControl::AlignedKey(int key, QRect& r) const {
  switch (TargetAlign()) {
    case Align::Top:
      if (key == Qt::Key_Up || key == Qt::Key_Down) r.setHeight(r.height() + (key == Qt::Key_Up ? -1 : 1));
      break;
    case Align::Bottom:
      if (key == Qt::Key_Up || key == Qt::Key_Down) r.setTop(r.top() + (key == Qt::Key_Up ? -1 : 1));
      break;
    case Align::Left:
      if (key == Qt::Key_Left || key == Qt::Key_Right) r.setWidth(r.width() + (key == Qt::Key_Left ? -1 : 1));
      break;
    case Align::Right:
      if (key == Qt::Key_Left || key == Qt::Key_Right) r.setLeft(r.left() + (key == Qt::Key_Left ? -1 : 1));
      break;
    default: break;
  }
}

// The callbacks come when an arrow key is released; the key press itself calls none. The same
// rules as on the press decide between a move and a resize, and a Client target or an aligned
// target that was not being resized reports nothing.
void TSizeControl::keyReleaseEvent(QKeyEvent* event) {
  const int key = event->key();
  if (target_ == nullptr || (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)) return;
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  const bool resize = Actions == ControlActions::SizeOnly || (shift && Actions != ControlActions::MoveOnly);
  const Align align = TargetAlign();
  if (align == Align::Client || (align != Align::None && !resize)) return;
  if (resize && OnResized) OnResized(geometry());
  if (!resize && OnMoved) OnMoved(geometry());
}

bool TSizeControl::eventFilter(QObject* watched, QEvent* event) {
  // Sees presses anywhere in the application. Only left or right presses on controls of the owner
  // window, outside the frame, can change the target, and only while tabbing is allowed and the
  // frame is enabled.
  if (event->type() != QEvent::MouseButtonPress || !AllowTab || !isEnabled()) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget == this || widget->window() != owner_ || isAncestorOf(widget)) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton) return false;
  // A press that a control ignores goes on to its parents: it chooses once.
  const auto press = std::make_pair(mouse->timestamp(), mouse->globalPosition().toPoint());
  if (press == lastPress_) return false;
  lastPress_ = press;
  // The deepest visible control under the press.
  QWidget* candidate = widget;
  // A press on the current target or on a refused control only gives focus back to the frame and
  // lets the press through.
  if (candidate == target_ || !Accepts(candidate)) {
    if (target_ != nullptr) setFocus();
    return false;
  }
  SetTarget(candidate);
  // The same press moves or resizes the new target at once.
  if (target_ == candidate && isVisible() && StartOperation(mouse->globalPosition().toPoint())) return true;
  return false;
}

}  // namespace vestrado

#include "moc_SizeControl.cpp"
