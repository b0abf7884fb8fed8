#include "core/tables/InputMasks.h"

namespace vestrado {
namespace {

constexpr char Half = '\xBD';

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Every character one of the allowed ones, at most limit of them.
bool Made(std::string_view text, std::size_t limit, std::string_view others) {
  if (text.size() > limit) return false;
  for (char c : text) {
    if (!Digit(c) && others.find(c) == std::string_view::npos) return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

}  // namespace

bool FitsAssignmentMask(std::string_view field, std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return true;
  if (field == "NALUM" || field == "NCON") return Made(text, 3, "");
  if (field == "NHORAS") return Made(text, 3, std::string_view(&Half, 1));
  if (field == "SESI") return Made(text, 14, "\xBD.");
  if (field == "SESICON") return Made(text, 14, "\xBD.()");
  if (field == "NIVELCON") return Made(text, 1, "");
  return true;
}

}  // namespace vestrado
