/*
 * Decides which sessions of a solution read lose their place and reports them. The Names
 * predicates compare each code in a record with what the session resolved it to. UnplaceRing
 * clears the start slot of every member reached through next from a given session. LeftOutText
 * turns the collected rings into one localized message, with one reason per ring.
 */
#include "core/files/SolutionLeftOut.h"

#include <string_view>

#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"

namespace vestrado {
namespace {

// A field is gone only when the record named something other than "*" but resolution gave
// NoneIndex or above; an empty or "*" code is never gone.
bool Gone(const char (&code)[CodeSize], std::int32_t resolved) {
  const std::string_view text = FieldText(code);
  return !text.empty() && text != "*" && resolved >= NoneIndex;
}

std::string ReasonText(const UserInterface& ui, LeftOutReason reason) {
  switch (reason) {
    case LeftOutReason::GoneEntity:
      return ui.LangText("SQuitadaSinEntidad", "su grupo, profesor o aula ya no existe.");
    case LeftOutReason::GoneSubject:
      return ui.LangText("SQuitadaSinAsignatura", "su asignatura ya no existe.");
    case LeftOutReason::PastEndOfDay:
      return ui.LangText("SQuitadaFinDia", "pasa del final de su d\xED" "a o de la semana.");
    case LeftOutReason::NotInWeek:
      return ui.LangText("SQuitadaSemana", "su d\xED" "a o su hora ya no est\xE1n en la semana.");
    case LeftOutReason::NoHalfHours:
      return ui.LangText("SQuitadaMediasHoras",
                         "es de una conexi\xF3n o est\xE1 disgregada, y no tiene sitio en medias horas.");
  }
  return {};
}

}  // namespace

int UnplaceRing(std::vector<Session>& sessions, int first) {
  const auto count = static_cast<int>(sessions.size());
  int taken = 0;
  int j = first;
  // steps caps the walk at count + 1 members, so a next chain that loops without coming back to
  // first still ends; a next outside 0..count-1 also ends it.
  for (int steps = 0; steps <= count && j >= 0 && j < count; ++steps) {
    Session& s = sessions[static_cast<std::size_t>(j)];
    // Counted before the start slot is cleared: a member counts only if Placed() held and it has
    // an assignment, so members with a negative assignment add nothing.
    if (s.Placed() && s.assignment >= 0) ++taken;
    s.startSlot = -1;
    j = s.next;
    if (j == first) break;
  }
  return taken;
}

bool NamesAGoneEntity(const SessionFileRecord& r, const Session& s) {
  return Gone(r.group, s.group) || Gone(r.group2, s.group2) || Gone(r.teacher, s.teacher) ||
         Gone(r.teacher2, s.teacher2) || Gone(r.chosenTeacher, s.chosenTeacher) || Gone(r.room, s.room) ||
         Gone(r.room2, s.room2) || Gone(r.chosenRoom, s.chosenRoom);
}

bool NamesAGoneSubject(const SessionFileRecord& r, const Session& s) { return Gone(r.subject, s.subject); }

std::string SessionCodes(const SessionFileRecord& r) {
  std::string text(FieldText(r.subject));
  // Teacher and room show the chosen code when the record holds "*", so the user sees the one that
  // was picked; empty codes are dropped, so a record with only a subject gives just that code.
  for (const std::string_view code :
       {FieldText(r.group), FieldText(r.teacher) == "*" ? FieldText(r.chosenTeacher) : FieldText(r.teacher),
        FieldText(r.room) == "*" ? FieldText(r.chosenRoom) : FieldText(r.room)}) {
    if (!code.empty()) text += " " + std::string(code);
  }
  return text;
}

std::string LeftOutText(const UserInterface& ui, const std::vector<LeftOutRing>& rings) {
  if (rings.empty()) return {};
  std::string text =
      ui.LangText("SSesionesQuitadas", "Se han dejado sin colocar estas sesiones de la soluci\xF3n:");
  // A long list is cut: the message box must still fit on the screen.
  constexpr std::size_t shown = 20;
  static constexpr char several[] = "(%d sesiones)";
  for (std::size_t i = 0; i < rings.size() && i < shown; ++i) {
    const LeftOutRing& ring = rings[i];
    text += "\n" + ring.codes;
    if (ring.classes > 1) {
      // Only rings of more than one class get a count, e.g. 3 classes add " (3 sesiones)" before
      // the reason.
      text += " " + SafeFormat(ui.LangText("SNSesiones", several), several, {static_cast<long long>(ring.classes)});
    }
    text += ": " + ReasonText(ui, ring.reason);
  }
  // With 25 rings, 20 lines are listed and "(+5)" closes the text.
  if (rings.size() > shown) text += "\n(+" + std::to_string(rings.size() - shown) + ")";
  return text;
}

}  // namespace vestrado
