#pragma once
// A scripted user interface for tests: records every message and status
// text and answers questions from a queue (Yes when the queue is empty).

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/base/UserInterface.h"

namespace vestrado::test {

struct ShownMessage {
  std::string text;
  Caption caption;
  Buttons buttons;
};

class FakeUserInterface : public UserInterface {
 public:
  std::deque<Answer> answers;
  std::vector<ShownMessage> messages;
  std::vector<std::string> statusTexts[2];
  int busyDepth = 0;
  int maxBusyDepth = 0;
  int pumps = 0;
  int beeps = 0;
  // Called with every message as it is shown, before it is answered: what
  // the windows show at that moment can be read there.
  std::function<void(const ShownMessage&)> onMessage;

  Answer Message(const std::string& text, Caption caption, Buttons buttons) override;
  void SetStatusText(int panel, const std::string& text) override;
  void SetBusy(bool busy) override;
  void PumpMessages() override { ++pumps; }
  void Beep() override { ++beeps; }

  // True when a message containing the text was shown.
  bool Showed(const std::string& text) const;
};

}  // namespace vestrado::test
