// The room choice of a placement: a session whose room is still to be chosen
// needs a chosen room that is free over its stretch; otherwise the user is
// asked for one among the rooms of the assignment's pattern that are free.
#include <string>

#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"
#include "core/editing/PlacementCheckParts.h"
#include "core/generation/SessionGeometry.h"
#include "core/model/Lookups.h"
#include "core/model/Placement.h"
#include "core/model/TextTools.h"

namespace vestrado::placement {
namespace {

bool FreeOver(const Model& model, int room, int start, int stretch) {
  for (int p = start; p < start + stretch && p < model.SlotCount(); ++p) {
    if (Occupant(model, EntityKind::Room, room, p) >= 0) return false;
  }
  return true;
}

std::string RoomCode(const Model& model, int room) {
  const Entity* e = IsEntityIndex(room) ? model.EntityAt(EntityKind::Room, room) : nullptr;
  return e != nullptr ? std::string(FieldText(e->ABREV)) : std::string();
}

}  // namespace

bool ChooseRoom(Model& model, EditingHost& host, int session, int start, int stretch) {
  const Session& s = *model.SessionAt(session);
  if (IsEntityIndex(s.chosenRoom) && FreeOver(model, s.chosenRoom, start, stretch)) return true;
  UserInterface& ui = host.Ui();
  const int teacher = s.teacher == AnyIndex && IsEntityIndex(s.chosenTeacher) ? s.chosenTeacher : s.teacher;
  const Assignment* assignment = model.AssignmentAt(s.assignment);
  const std::string subject = assignment != nullptr ? std::string(FieldText(assignment->ASIG)) : std::string();
  const std::string pattern = assignment != nullptr ? std::string(FieldText(assignment->AULA)) : std::string();

  RoomQuestion question;
  question.currentRoom = RoomCode(model, s.chosenRoom);
  if (!question.currentRoom.empty()) {
    question.situation = SafeFormat(ui.LangText("SAulaXOcup", "El aula %s est\xE1 ocupada."),
                                    "El aula %s est\xE1 ocupada.", {question.currentRoom});
  } else {
    question.situation = SafeFormat(ui.LangText("SAsigXSinAula", "La asignatura %s no tiene aula:\n"),
                                    "La asignatura %s no tiene aula:\n", {subject});
  }
  question.rooms = SafeFormat(ui.LangText("SPuedeIntentar", "Puede intentar poner %s en una de las siguientes:\n"),
                              "Puede intentar poner %s en una de las siguientes:\n", {subject});
  for (int r = 0; r < model.RoomCount; ++r) {
    const std::string code = RoomCode(model, r);
    if (!WildMatch(pattern, code, false) || !FreeOver(model, r, start, stretch)) continue;
    question.rooms += (question.roomsListed ? ", " : "") + code;
    question.roomsListed = true;
  }
  if (!question.roomsListed) {
    question.rooms =
        SafeFormat(ui.LangText("SAEsaHora", "A esa hora, no hay aula disponible para la asignatura %s"),
                   "A esa hora, no hay aula disponible para la asignatura %s", {subject});
  }

  const RoomAnswer answer = host.ChooseRoom(question);
  std::string text = answer.ok ? answer.room : question.currentRoom;
  TrimTrailingBlanks(text);
  if (!text.empty() && WildMatch(pattern, text, false)) {
    const int room = FindEntity(model, EntityKind::Room, text, -1);
    if (room >= 0) {
      ForEachRingMember(model, session, [&](int m) {
        Session& member = *model.SessionAt(m);
        if (member.assignment >= 0 && (member.teacher == teacher || member.chosenTeacher == teacher)) {
          member.chosenRoom = room;
        }
        return true;
      });
    }
  }
  // Only a chosen room that is free over the stretch lets the session be
  // placed: an unusable answer must not put it into an occupied room or
  // into none.
  const Session& now = *model.SessionAt(session);
  return answer.ok && IsEntityIndex(now.chosenRoom) && FreeOver(model, now.chosenRoom, start, stretch);
}

}  // namespace vestrado::placement
