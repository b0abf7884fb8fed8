#pragma once
// The user-interface seam of the core on Qt widgets.

#include <QPointer>
#include <QStatusBar>
#include <QWidget>

#include "core/base/UserInterface.h"

namespace vestrado {

class QtUserInterface : public UserInterface {
 public:
  explicit QtUserInterface(QWidget* parent = nullptr) : parent_(parent) {}

  void SetParent(QWidget* parent) { parent_ = parent; }
  // The status bar whose panels receive the status texts; panel 0 is the
  // bar's message area, panel 1 a permanent label added here.
  void SetStatusBar(QStatusBar* bar);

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
};

}  // namespace vestrado
