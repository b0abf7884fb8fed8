/*
 * Holds the three caption texts and turns language-file entries into display text, falling back to
 * built-in Spanish defaults.
 */
#include "core/base/UserInterface.h"

#include "core/base/SafeFormat.h"

namespace vestrado {

UserInterface::UserInterface()
    : captions_{"Atenci\xF3n", "Advertencia", "Informaci\xF3n"} {}

void UserInterface::ShowOutOfMemory(const std::string& place) {
  Message("MEMORIA INSUFICIENTE " + place, Caption::Attention, Buttons::Ok);
}

std::string UserInterface::LangText(std::string_view key, std::string_view spanishDefault) const {
  std::string value;
  if (texts_ == nullptr || !texts_->Find("Otros", key, value) || value.empty()) {
    value = std::string(spanishDefault);
  }
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash followed by 'n' becomes a blank and a line feed, so the six characters A\nB turn
    // into "A", blank, line feed, "B".
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      out += " \n";
      ++i;
    } else {
      out.push_back(value[i]);
    }
  }
  if (out.size() > MessageCapacity - 1) out.resize(MessageCapacity - 1);
  return out;
}

const std::string& UserInterface::CaptionText(Caption caption) const {
  // Indexed by the enum's order: Attention, Warning, Information.
  return captions_[static_cast<int>(caption)];
}

void UserInterface::SetCaptionText(Caption caption, const std::string& text) {
  captions_[static_cast<int>(caption)] = text;
}

}  // namespace vestrado
