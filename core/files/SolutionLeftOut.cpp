#include "core/files/SolutionLeftOut.h"

#include <string_view>

#include "core/base/FixedText.h"

namespace vestrado {
namespace {

bool Gone(const char (&code)[CodeSize], std::int32_t resolved) {
  const std::string_view text = FieldText(code);
  return !text.empty() && text != "*" && resolved >= NoneIndex;
}

}  // namespace

void UnplaceRing(std::vector<Session>& sessions, int first) {
  const auto count = static_cast<int>(sessions.size());
  int j = first;
  for (int steps = 0; steps <= count && j >= 0 && j < count; ++steps) {
    sessions[static_cast<std::size_t>(j)].startSlot = -1;
    j = sessions[static_cast<std::size_t>(j)].next;
    if (j == first) break;
  }
}

bool NamesAGoneEntity(const SessionFileRecord& r, const Session& s) {
  return Gone(r.group, s.group) || Gone(r.group2, s.group2) || Gone(r.teacher, s.teacher) ||
         Gone(r.teacher2, s.teacher2) || Gone(r.chosenTeacher, s.chosenTeacher) || Gone(r.room, s.room) ||
         Gone(r.room2, s.room2) || Gone(r.chosenRoom, s.chosenRoom);
}

std::string SessionCodes(const SessionFileRecord& r) {
  std::string text(FieldText(r.subject));
  for (const std::string_view code :
       {FieldText(r.group), FieldText(r.teacher) == "*" ? FieldText(r.chosenTeacher) : FieldText(r.teacher),
        FieldText(r.room) == "*" ? FieldText(r.chosenRoom) : FieldText(r.room)}) {
    if (!code.empty()) text += " " + std::string(code);
  }
  return text;
}

std::string GoneSessionsText(const UserInterface& ui, const std::vector<std::string>& sessions) {
  std::string text = ui.LangText("SSesionesSinEntidad",
                                 "Las sesiones cuyo grupo, profesor o aula ya no existe dejan el horario:");
  // A long list is cut: the message box must still fit on the screen.
  constexpr std::size_t shown = 20;
  for (std::size_t i = 0; i < sessions.size() && i < shown; ++i) text += "\n" + sessions[i];
  if (sessions.size() > shown) text += "\n(+" + std::to_string(sessions.size() - shown) + ")";
  return text;
}

}  // namespace vestrado
