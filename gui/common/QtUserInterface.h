#pragma once
// The user-interface seam of the core on Qt widgets.

#include <QPointer>
#include <QStatusBar>
#include <QWidget>
#include <map>
#include <string>

#include "core/base/UserInterface.h"

namespace vestrado {

class QtUserInterface : public UserInterface {
 public:
  explicit QtUserInterface(QWidget* parent = nullptr) : parent_(parent) {}

  void SetParent(QWidget* parent) { parent_ = parent; }
  // The status bar whose panels receive the status texts; panel 0 is the
  // bar's message area, panel 1 a permanent label added here.
  void SetStatusBar(QStatusBar* bar);
  // The help context that F1 opens on the message box with this text (the
  // other boxes take the help of the window they are asked over).
  void SetHelpContextOfText(const std::string& text, int context) { helpOfText_[text] = context; }

  Answer Message(const std::string& text, Caption caption, Buttons buttons) override;
  void SetStatusText(int panel, const std::string& text) override;
  void SetBusy(bool busy) override;
  void PumpMessages() override;
  void Beep() override;

 private:
  QPointer<QWidget> parent_;
  QPointer<QStatusBar> statusBar_;
  QPointer<QWidget> panels_[2];
  int busyDepth_ = 0;
  std::map<std::string, int> helpOfText_;
};

// Where a message box asked over a modal window stands: beside the window
// where the screen has room (right, left, below, above), so that the
// window's figures stay in sight; else over the window's lower right corner.
QPoint BoxBesideWindow(const QRect& screen, const QRect& window, const QSize& box);

}  // namespace vestrado
