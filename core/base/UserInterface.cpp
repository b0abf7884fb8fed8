#include "core/base/UserInterface.h"

namespace vestrado {

UserInterface::UserInterface()
    : captions_{"Atenci\xF3n", "Advertencia", "Informaci\xF3n"} {}

void UserInterface::ShowOutOfMemory(const std::string& place) {
  Message("MEMORIA INSUFICIENTE " + place, Caption::Attention, Buttons::Ok);
}

const std::string& UserInterface::CaptionText(Caption caption) const {
  return captions_[static_cast<int>(caption)];
}

void UserInterface::SetCaptionText(Caption caption, const std::string& text) {
  captions_[static_cast<int>(caption)] = text;
}

}  // namespace vestrado
