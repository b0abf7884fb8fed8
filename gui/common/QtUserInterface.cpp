/*
 * Carries UserInterface's messages, status text, busy cursor and event pumping over to Qt. Message
 * builds a modal QMessageBox from the caption and the button set, with Windows-1252 text, and maps
 * the button pressed back to an Answer. busyDepth_ counts nested SetBusy calls so that Message can
 * show an arrow over the wait cursor. panels_ holds the two status labels that SetStatusText
 * writes. BoxBesideWindow places a box next to a modal window without covering it.
 */
#include "gui/common/QtUserInterface.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <QLabel>
#include <QMessageBox>

#include "gui/common/Text.h"

namespace vestrado {

void QtUserInterface::SetStatusBar(QStatusBar* bar) {
  // Each call adds two new labels. Their stretches of 1 and 2 give panel 0 one third of the spare
  // width and panel 1 two thirds.
  statusBar_ = bar;
  if (bar == nullptr) return;
  auto* first = new QLabel(bar);
  auto* second = new QLabel(bar);
  first->setObjectName(QStringLiteral("StatusPanel0"));
  second->setObjectName(QStringLiteral("StatusPanel1"));
  bar->addWidget(first, 1);
  bar->addWidget(second, 2);
  panels_[0] = first;
  panels_[1] = second;
}

Answer QtUserInterface::Message(const std::string& text, Caption caption, Buttons buttons) {
  // A question asked while a modal window runs (the generation window) is
  // that window's: F1 explains it, and the box does not hide its figures.
  QWidget* modal = QApplication::activeModalWidget();
  QMessageBox box(modal != nullptr ? modal : parent_.data());
  box.setWindowTitle(FromAnsi(CaptionText(caption)));
  box.setText(FromAnsi(text));
  // A text registered in helpOfText_ gives the box that help context.
  if (const auto help = helpOfText_.find(text); help != helpOfText_.end()) box.setProperty("helpContext", help->second);
  switch (caption) {
    case Caption::Attention: box.setIcon(QMessageBox::Warning); break;
    case Caption::Warning: box.setIcon(QMessageBox::Question); break;
    case Caption::Information: box.setIcon(QMessageBox::Information); break;
  }
  switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
  }
  if (modal != nullptr) {
    box.adjustSize();
    const QRect screen = modal->screen()->availableGeometry();
    // The frame size is used, grown to at least the widget size, so that the box fits whether or
    // not its frame is known yet.
    box.move(BoxBesideWindow(screen, modal->frameGeometry(), box.frameGeometry().size().expandedTo(box.size())));
  }
  // While busy, the wait cursor is on top. An arrow is pushed above it for the box and popped
  // afterwards, leaving the stack as it was.
  if (busyDepth_ > 0) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int result = box.exec();
  if (busyDepth_ > 0) QApplication::restoreOverrideCursor();
  switch (result) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: break;
  }
  if (result == QMessageBox::Ok) return Answer::Ok;
  // Any other result gives Cancel for a set that has Cancel, No for Yes/No, and Ok otherwise.
  if (buttons == Buttons::YesNoCancel || buttons == Buttons::OkCancel) return Answer::Cancel;  // closed with Escape
  if (buttons == Buttons::YesNo) return Answer::No;
  return Answer::Ok;
}

void QtUserInterface::SetStatusText(int panel, const std::string& text) {
  // Only panels 0 and 1 exist. Any other number is ignored, and so is a panel whose label is gone
  // or was never set.
  if (panel < 0 || panel > 1) return;
  if (auto* label = qobject_cast<QLabel*>(panels_[panel].data())) {
    label->setText(FromAnsi(text));
    // Repaints at once instead of waiting for the event loop, so the text shows during work that
    // does not return to it.
    label->repaint();
  }
}

void QtUserInterface::SetBusy(bool busy) {
  if (busy) {
    ++busyDepth_;
    // Each busy call pushes one wait cursor. A call to end busy when none is pending is ignored,
    // so the cursor stack never loses a cursor it did not push.
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busyDepth_ > 0) {
    --busyDepth_;
    QApplication::restoreOverrideCursor();
  }
}

void QtUserInterface::PumpMessages() { QApplication::processEvents(); }

void QtUserInterface::Beep() { QApplication::beep(); }

// Tries the right side, then the left, below and above, and takes the first with room for the box,
// centred along the other axis and kept on screen. For example, with a screen 1920 wide, a window
// ending at x 1299 and a box 400 wide, the 620 pixels on the right fit, so the box goes at x 1300.
// With no room on any side it overlaps the window's bottom-right corner, kept within the screen's
// top left. The max keeps each clamp's upper bound at or above its lower one when the box is
// larger than the screen.
QPoint BoxBesideWindow(const QRect& screen, const QRect& window, const QSize& box) {
  const int top = std::clamp(window.top() + (window.height() - box.height()) / 2, screen.top(),
                             std::max(screen.top(), screen.bottom() - box.height() + 1));
  const int left = std::clamp(window.left() + (window.width() - box.width()) / 2, screen.left(),
                              std::max(screen.left(), screen.right() - box.width() + 1));
  if (screen.right() - window.right() >= box.width()) return {window.right() + 1, top};
  if (window.left() - screen.left() >= box.width()) return {window.left() - box.width(), top};
  if (screen.bottom() - window.bottom() >= box.height()) return {left, window.bottom() + 1};
  if (window.top() - screen.top() >= box.height()) return {left, window.top() - box.height()};
  return {std::max(screen.left(), window.right() - box.width() + 1),
          std::max(screen.top(), window.bottom() - box.height() + 1)};
}

}  // namespace vestrado
