/*
 * Keeps the model's editing state in step with what the user picks: a session or a free-text
 * record becomes current, its codes are turned into description texts, and panel 1 of the status
 * bar is rebuilt from them. FillDescription resolves each code through EntityCode, so pool
 * sessions show their chosen teacher or room, and SetCurrentSession adds the reassigned codes in
 * parentheses. A free-text record counts as unused while its slot is -1, which ClearFreeText sets
 * and AllocateFreeText looks for. CheckSessionDescription goes the other way, from typed codes
 * back to indices, and stops with a message at the first fault.
 */
#include "core/model/EditingState.h"

#include <cstdio>
#include <cstring>

#include "core/base/FixedText.h"
#include "core/base/UserInterface.h"
#include "core/model/Hours.h"
#include "core/model/Lookups.h"
#include "core/model/Model.h"
#include "core/model/Placement.h"

namespace vestrado {
namespace {

// An index that IsEntityIndex rejects, or that is not below the kind's count, gives an empty code
// instead of reading past the entity table.
std::string EntityCode(const Model& model, EntityKind kind, int index) {
  const Entity* e = IsEntityIndex(index) && index < model.EntityCountOf(kind) ? model.EntityAt(kind, index) : nullptr;
  return e != nullptr ? std::string(FieldText(e->ABREV)) : std::string();
}

// The second code of a session in parentheses, appended after the main code in the status text;
// empty when EntityCode finds no code, so no bare "()" appears.
std::string Reassigned(const Model& model, EntityKind kind, int index) {
  const std::string code = EntityCode(model, kind, index);
  return code.empty() ? std::string() : "(" + code + ")";
}

// Every text is rewritten, so nothing from an earlier session survives. For a pool teacher or an
// open room (AnyIndex) the chosen one is shown, teacherPattern becomes "*" and roomPattern the
// assignment's room pattern. A subject index out of range leaves the subject empty.
void FillDescription(const Model& model, const UserInterface& ui, const Session& s, SessionDescription& d) {
  d.subject.clear();
  if (s.subject >= 0 && s.subject < model.SubjectNameCount) {
    d.subject = FieldText(model.SubjectNames[static_cast<std::size_t>(s.subject)].ABREV);
  }
  d.teacher = EntityCode(model, EntityKind::Teacher, s.teacher);
  if (s.teacher == AnyIndex) d.teacher = EntityCode(model, EntityKind::Teacher, s.chosenTeacher);
  d.group = EntityCode(model, EntityKind::Group, s.group);
  d.room = EntityCode(model, EntityKind::Room, s.room);
  if (s.room == AnyIndex) d.room = EntityCode(model, EntityKind::Room, s.chosenRoom);
  d.hours = BlockHoursText(model, s);
  // Type 0 means no type and gives an empty text rather than a NUL character.
  d.type = s.type != 0 ? std::string(1, static_cast<char>(s.type)) : std::string();
  d.positionSlot = s.startSlot >= 0 ? s.startSlot : -1;
  d.positionText = PositionText(model, ui, d.positionSlot);
  d.teacherPattern.assign(s.teacher == AnyIndex ? 1 : 0, '*');
  d.roomPattern.clear();
  if (s.room == AnyIndex) {
    if (const Assignment* a = model.AssignmentAt(s.assignment)) d.roomPattern = FieldText(a->AULA);
  }
}

}  // namespace

void ClearFreeText(FreeText& text) {
  // Slot -1, not 0, is what marks the record unused for AllocateFreeText and FreeTextPending.
  std::memset(&text, 0, sizeof text);
  text.slot = -1;
}

std::string PositionText(const Model& model, const UserInterface& ui, int slot) {
  if (slot < 0) return ui.LangText("SSinColocar", "Sin colocar");
  // A model with no slots per day divides by 1, so the text never divides by zero. Example: 20
  // slots per day and slot 45 give day 3, and 5 + 2 = 7 is passed to ReadableHourText.
  const int perDay = model.SlotsPerDay() > 0 ? model.SlotsPerDay() : 1;
  const std::string hour = ReadableHourText((slot % perDay) + 2);
  return ui.LangText("SDia", "D\xED" "a") + ": " + std::to_string(slot / perDay + 1) + ", " +
         ui.LangText("SHora", "Hora") + ": " + hour;
}

std::string BlockHoursText(const Model& model, const Session& session) {
  // Example: 3 parts with a unit of 1 give 3 half-hours, shown as "1" followed by the half sign.
  const int halfHours = session.count * SessionUnit(model);
  std::string text = std::to_string(halfHours / 2);
  if (halfHours % 2 != 0) text += '\xBD';
  return text;
}

void SetCurrentSession(Model& model, UserInterface& ui, int s) {
  EditingState& editing = model.Editing;
  SessionDescription& d = editing.Description;
  // s is checked against LastSession before SessionAt; an out-of-range s still becomes the current
  // session below, with an empty description.
  const Session* session = s >= 0 && s <= model.LastSession ? model.SessionAt(s) : nullptr;
  std::string groupTwo, teacherTwo, roomTwo;
  // A filler cell (negative assignment) is handled like no session.
  if (session != nullptr && session->assignment >= 0) {
    FillDescription(model, ui, *session, d);
    groupTwo = Reassigned(model, EntityKind::Group, session->group2);
    teacherTwo = Reassigned(model, EntityKind::Teacher, session->teacher2);
    roomTwo = Reassigned(model, EntityKind::Room, session->room2);
  } else {
    d.subject.clear();
    d.group.clear();
    d.teacher.clear();
    d.room.clear();
    d.hours.clear();
    d.type.clear();
    d.positionText.clear();
    d.positionSlot = -1;
  }
  // Both are set in every case, so the edited-session modes see the same index as the frames.
  model.CurrentSession = s;
  editing.EditedSession = s;
  // A current session and a pending free text exclude each other: picking a session drops the
  // text.
  ClearFreeText(editing.PendingFreeText);
  // An empty subject, which a subject index out of range also gives, empties the panel.
  if (d.subject.empty()) {
    ui.SetStatusText(1, "");
    return;
  }
  ui.SetStatusText(1, ui.LangText("SAsig", "Asig") + ": " + d.subject + "  " + ui.LangText("SGrup", "Grup") + ": " +
                          d.group + groupTwo + "  " + ui.LangText("SProf", "Prof") + ": " + d.teacher + teacherTwo +
                          "  " + ui.LangText("SAula", "Aula") + ": " + d.room + roomTwo + "  " +
                          ui.LangText("SSes", "Ses") + ": " + d.hours + "  " + ui.LangText("STipo", "Tipo") + ": " +
                          d.type + " " + d.positionText);
}

void SetPendingFreeText(Model& model, UserInterface& ui, int i) {
  EditingState& editing = model.Editing;
  SessionDescription& d = editing.Description;
  // Only a found record changes the current session; a negative i keeps it and the pending copy,
  // and the panel then shows that pending text with an empty position.
  const FreeText* text = i >= 0 ? model.FreeTextAt(i) : nullptr;
  if (text != nullptr) {
    model.CurrentSession = -1;
    // A copy, so changing the pending text leaves record i as it is.
    editing.PendingFreeText = *text;
    d.positionSlot = text->slot;
    d.positionText = PositionText(model, ui, text->slot);
  } else {
    d.positionSlot = -1;
    d.positionText.clear();
  }
  const FreeText& pending = editing.PendingFreeText;
  ui.SetStatusText(1, ui.LangText("SGrup", "Grup") + ": " + std::string(FieldText(pending.group)) + "  " +
                          ui.LangText("SProf", "Prof") + ": " + std::string(FieldText(pending.teacher)) + "  " +
                          ui.LangText("SAula", "Aula") + ": " + std::string(FieldText(pending.room)) + "  " +
                          ui.LangText("STexto", "Texto") + ": " + std::string(FieldText(pending.lines[0])) + "  (" +
                          d.positionText + ")");
}

int AllocateFreeText(Model& model) {
  // Stops at the first index FreeTextAt does not give, even below FreeTextCapacity. The returned
  // record keeps slot -1, so it still counts as unused until the caller gives it a slot.
  for (int i = 0; i < model.FreeTextCapacity; ++i) {
    FreeText* text = model.FreeTextAt(i);
    if (text == nullptr) break;
    if (text->slot != -1) continue;
    ClearFreeText(*text);
    return i;
  }
  return -1;
}

bool CheckSessionDescription(const Model& model, UserInterface& ui, const SessionDescription& d, int& subject,
                             int& group, int& teacher, int& room) {
  auto fault = [&ui](const std::string& text) {
    ui.Message(text, Caption::Attention, Buttons::Ok);
    return false;
  };
  // All four are reset first, so after a fault the ones not yet reached stay NoneIndex; an empty
  // group, teacher or room code also stays NoneIndex.
  subject = group = teacher = room = NoneIndex;
  if (d.subject.empty()) return fault(ui.LangText("SEscriAsig", "Se debe escribir un nombre de asignatura."));
  subject = FindSubjectName(model, d.subject, -1);
  if (subject < 0) return fault(ui.LangText("SAsigDesc", "Asignatura desconocida."));
  if (!d.group.empty()) {
    group = FindEntity(model, EntityKind::Group, d.group, -1);
    if (group == NoMatch) return fault("Grupo desconocido.");
  }
  if (!d.teacher.empty()) {
    teacher = FindEntity(model, EntityKind::Teacher, d.teacher, -1);
    if (teacher == NoMatch) return fault(ui.LangText("SProfDesc", "Profesor desconocido."));
  }
  if (!d.room.empty()) {
    room = FindEntity(model, EntityKind::Room, d.room, -1);
    if (room == NoMatch) return fault(ui.LangText("SAulaDesc", "Aula desconocida."));
  }
  return true;
}

}  // namespace vestrado
