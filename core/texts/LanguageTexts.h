#pragma once
// Texts that the program reloads from the language file at every activation
// of the main window and after a change of language: the captions of the
// message boxes, the day names and the print titles.

#include <array>
#include <string>
#include <string_view>

#include "core/base/UserInterface.h"

namespace vestrado {

// Size of the day names and print titles, terminator included.
constexpr std::size_t DayNameSize = 21;
// Size of the message-box captions, terminator included.
constexpr std::size_t CaptionSize = 50;

// A table of keys of section "Otros" with their Spanish defaults, for texts
// looked up from a list rather than at one call site. Write such entries
// with LangEntry so that the check of the shipped language file sees them.
struct LangKey {
  std::string_view key;
  std::string_view spanishDefault;
};
constexpr LangKey LangEntry(std::string_view key, std::string_view spanishDefault) {
  return LangKey{key, spanishDefault};
}

// LangText cut to a destination of the given size (terminator included).
std::string LangTextCut(const UserInterface& ui, const LangKey& entry, std::size_t size);

// Sets the three captions of the user interface ("SAtencion",
// "SAdvertencia", "SInformacion"), each cut to 49 characters.
void LoadCaptionTexts(UserInterface& ui);

// The seven day names, Monday first ("SLunes" to "SDomingo"), 20 characters at most.
std::array<std::string, 7> LoadDayNames(const UserInterface& ui);

// The four print titles: timetable, teacher, group and room ("SHorario",
// "SProfe", "SGrupo", "SAula"), 20 characters at most.
std::array<std::string, 4> LoadPrintTitles(const UserInterface& ui);

}  // namespace vestrado
