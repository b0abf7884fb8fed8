#include "gui/solution/SizeControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <stdexcept>

namespace vestrado {
namespace {

constexpr int BorderWidth = 5;

// Every visible control of a window in its order, parents before children.
void Collect(QWidget* parent, std::vector<QWidget*>& out) {
  for (QObject* child : parent->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w == nullptr || w->isWindow() || !w->isVisible() || qobject_cast<TSizeControl*>(w) != nullptr) continue;
    out.push_back(w);
    Collect(w, out);
  }
}

}  // namespace

TSizeControl::TSizeControl(QWidget* ownerForm) : QWidget(ownerForm), owner_(ownerForm) {
  if (ownerForm == nullptr || !ownerForm->isWindow()) {
    throw std::invalid_argument("TSizeControl.create - Owner must be a TCustomFrom");
  }
  setGeometry(0, 0, 28, 28);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  hide();
  qApp->installEventFilter(this);
}

TSizeControl::~TSizeControl() { qApp->removeEventFilter(this); }

void TSizeControl::SetGridSize(int size) {
  if (size < 0 || size > 50 || size == gridSize_) return;
  gridSize_ = size;
  update();
}

bool TSizeControl::Accepts(QWidget* control) const {
  if (control == nullptr || control == this || qobject_cast<TSizeControl*>(control) != nullptr) return false;
  return !OnTargetChanging || OnTargetChanging(control);
}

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

void TSizeControl::FitToTarget() {
  if (target_ == nullptr) return;
  setGeometry(target_->geometry());
  raise();
  update();
}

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

int TSizeControl::BorderAt(const QPoint& p) const {
  int border = None;
  if (p.x() < BorderWidth) border |= Left;
  if (p.x() > width() - BorderWidth) border |= Right;
  if (p.y() < BorderWidth) border |= Top;
  if (p.y() > height() - BorderWidth) border |= Bottom;
  return border;
}

void TSizeControl::mousePressEvent(QMouseEvent* event) {
  op_ = MouseOp::None;
  if (target_ == nullptr || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)) return;
  const QPoint p = event->position().toPoint();
  // A press inside the target on one of its own controls selects that control.
  const QRect inner = rect().adjusted(4, 4, -4, -4);
  if (AllowTab && inner.contains(p)) {
    if (QWidget* child = target_->childAt(p); child != nullptr && Accepts(child)) {
      const QPoint global = event->globalPosition().toPoint();
      SetTarget(child);
      pressGlobal_ = global;
      startRect_ = child->geometry();
      border_ = BorderAt(mapFromGlobal(global));
      op_ = border_ == None ? MouseOp::Moving : MouseOp::Resizing;
      grabMouse();
      return;
    }
  }
  border_ = BorderAt(p);
  if (border_ == None && Actions == ControlActions::SizeOnly) return;
  if (border_ != None && Actions == ControlActions::MoveOnly) border_ = None;
  op_ = border_ == None ? MouseOp::Moving : MouseOp::Resizing;
  pressGlobal_ = event->globalPosition().toPoint();
  startRect_ = target_->geometry();
  grabMouse();
}

void TSizeControl::mouseMoveEvent(QMouseEvent* event) {
  if (op_ == MouseOp::None || target_ == nullptr) {
    if (target_ != nullptr) {
      const int b = BorderAt(event->position().toPoint());
      const bool diag = (b & (Left | Top)) == (Left | Top) || (b & (Right | Bottom)) == (Right | Bottom);
      setCursor(b == None ? Qt::SizeAllCursor
                : diag ? Qt::SizeFDiagCursor
                : (b & (Left | Right)) && (b & (Top | Bottom)) ? Qt::SizeBDiagCursor
                : (b & (Left | Right)) ? Qt::SizeHorCursor
                                       : Qt::SizeVerCursor);
    }
    return;
  }
  const QPoint delta = event->globalPosition().toPoint() - pressGlobal_;
  QRect r = startRect_;
  if (op_ == MouseOp::Moving) {
    r.translate(delta);
  } else {
    if (border_ & Left) r.setLeft(std::min(r.left() + delta.x(), r.right() + 1 - MinWidth));
    if (border_ & Right) r.setRight(std::max(r.right() + delta.x(), r.left() + MinWidth - 1));
    if (border_ & Top) r.setTop(std::min(r.top() + delta.y(), r.bottom() + 1 - MinHeight));
    if (border_ & Bottom) r.setBottom(std::max(r.bottom() + delta.y(), r.top() + MinHeight - 1));
  }
  // The target stays inside its container.
  if (QWidget* container = target_->parentWidget(); op_ == MouseOp::Moving) {
    r.moveLeft(std::clamp(r.left(), 0, std::max(0, container->width() - r.width())));
    r.moveTop(std::clamp(r.top(), 0, std::max(0, container->height() - r.height())));
  }
  setGeometry(r);
}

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

void TSizeControl::ApplyRect(QRect rect, bool moving) {
  if (target_ == nullptr) return;
  target_->setGeometry(rect);
  FitToTarget();
  if (moving && OnMoved) OnMoved(geometry());
  if (!moving && OnResized) OnResized(geometry());
}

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
  if (op_ != MouseOp::None) return;
  const int key = event->key();
  if (AllowTab && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
    const bool forward = key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
    if (QWidget* next = Traverse(target_, forward)) SetTarget(next);
    return;
  }
  if (AllowTab && key == Qt::Key_Escape) {
    QWidget* container = target_ != nullptr ? target_->parentWidget() : nullptr;
    if (container != nullptr && Accepts(container)) SetTarget(container == owner_ ? nullptr : container);
    return;
  }
  if (target_ == nullptr) return;
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  const bool resize = Actions == ControlActions::SizeOnly || (shift && Actions != ControlActions::MoveOnly);
  QRect r = target_->geometry();
  const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
  const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
  if (dx == 0 && dy == 0) return;
  if (resize) {
    r.setWidth(std::max(MinWidth, r.width() + dx));
    r.setHeight(std::max(MinHeight, r.height() + dy));
  } else {
    r.translate(dx, dy);
  }
  target_->setGeometry(r);
  FitToTarget();
}

void TSizeControl::keyReleaseEvent(QKeyEvent* event) {
  const int key = event->key();
  if (target_ == nullptr || (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)) return;
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  const bool resize = Actions == ControlActions::SizeOnly || (shift && Actions != ControlActions::MoveOnly);
  if (resize && OnResized) OnResized(geometry());
  if (!resize && OnMoved) OnMoved(geometry());
}

bool TSizeControl::eventFilter(QObject* watched, QEvent* event) {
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
  if (candidate == target_ || !Accepts(candidate)) {
    if (target_ != nullptr) setFocus();
    return false;
  }
  SetTarget(candidate);
  return false;
}

}  // namespace vestrado
