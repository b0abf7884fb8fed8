/*
 * Records each call so that tests can inspect what the code under test showed and asked.
 */
#include "tests/support/FakeUserInterface.h"

namespace vestrado::test {

Answer FakeUserInterface::Message(const std::string& text, Caption caption, Buttons buttons) {
  messages.push_back({text, caption, buttons});
  if (onMessage) onMessage(messages.back());
  // Ok-only messages take no answer from the queue, so queued answers go only to real questions.
  if (buttons == Buttons::Ok) return Answer::Ok;
  if (answers.empty()) return Answer::Yes;
  const Answer a = answers.front();
  answers.pop_front();
  return a;
}

void FakeUserInterface::SetStatusText(int panel, const std::string& text) {
  // Other panel numbers are dropped, since only two lists exist.
  if (panel == 0 || panel == 1) statusTexts[panel].push_back(text);
}

void FakeUserInterface::SetBusy(bool busy) {
  // maxBusyDepth keeps the deepest nesting of busy calls reached.
  busyDepth += busy ? 1 : -1;
  if (busyDepth > maxBusyDepth) maxBusyDepth = busyDepth;
}

bool FakeUserInterface::Showed(const std::string& text) const {
  for (const auto& m : messages) {
    if (m.text.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace vestrado::test
