/*
 * Converts between a stored free-text record and the editor's entry, and writes an entry into a
 * timetable cell. StoreFreeText takes the given record or allocates one, refuses the entry when a
 * code names no entity or an entity whose occupancy already holds a session at that cell, and then
 * rewrites the record, or clears it when no code is given. SolutionModified is set whenever a
 * record is rewritten or cleared.
 */
#include "core/editing/FreeTextEditing.h"

#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/model/EditingState.h"
#include "core/model/Lookups.h"

namespace vestrado {
namespace {

// One code to check, with the language keys and fallback texts of its two faults.
struct CodeCheck {
  EntityKind kind;
  const std::string* code;
  const char* unknownKey;
  const char* unknownText;
  const char* busyKey;
  const char* busyText;
};

// The first fault of the codes, or an empty text.
std::string CodeFault(const Model& model, const UserInterface& ui, int slot, const FreeTextEntry& entry) {
  const CodeCheck checks[] = {
      {EntityKind::Teacher, &entry.teacher, "SProfDesc", "Profesor desconocido.", "SProfOcup",
       "El profesor tiene la celda ocupada por una sesi\xF3n normal"},
      {EntityKind::Group, &entry.group, "SGrupDesc", "Grupo desconocido", "SGrupOcup",
       "El grupo tiene la celda ocupada por una sesi\xF3n normal"},
      {EntityKind::Room, &entry.room, "SAulaDesc", "Aula desconocida.", "SAulaOcup",
       "El aula tiene la celda ocupada por una sesi\xF3n normal"},
  };
  // Checked in the order teacher, group, room; empty codes are skipped and the first fault wins.
  for (const CodeCheck& check : checks) {
    if (check.code->empty()) continue;
    const int index = FindEntity(model, check.kind, *check.code, -1);
    const Entity* entity = index >= 0 ? model.EntityAt(check.kind, index) : nullptr;
    if (entity == nullptr) return ui.LangText(check.unknownKey, check.unknownText);
    const auto at = static_cast<std::size_t>(slot);
    // A negative slot, a slot past the occupancy array, or a negative entry counts as free.
    if (slot >= 0 && at < entity->occupancy.size() && entity->occupancy[at] >= 0) {
      return ui.LangText(check.busyKey, check.busyText);
    }
  }
  return {};
}

}  // namespace

FreeTextEntry FreeTextEntryOf(const Model& model, int record) {
  FreeTextEntry entry;
  const FreeText* text = record >= 0 ? model.FreeTextAt(record) : nullptr;
  // A record that is missing or unused (negative slot) gives an empty entry.
  if (text == nullptr || text->slot < 0) return entry;
  for (std::size_t i = 0; i < entry.lines.size(); ++i) entry.lines[i] = std::string(FieldText(text->lines[i]));
  entry.teacher = std::string(FieldText(text->teacher));
  entry.group = std::string(FieldText(text->group));
  entry.room = std::string(FieldText(text->room));
  return entry;
}

void ShowFreeTextLimit(const Model& model, UserInterface& ui) {
  constexpr const char* limit = "Se ha alcanzado el l\xEDmite de textos libres disponible (%d)";
  ui.Message(SafeFormat(ui.LangText("SLimTextLib", limit), limit, {static_cast<long long>(model.FreeTextCapacity)}),
             Caption::Attention, Buttons::Ok);
}

int StoreFreeText(Model& model, UserInterface& ui, int record, int day, int halfHour, const FreeTextEntry& entry) {
  if (record < 0) record = AllocateFreeText(model);
  // A failed allocation and a record number with no record both show the limit message.
  FreeText* text = record >= 0 ? model.FreeTextAt(record) : nullptr;
  if (text == nullptr) {
    ShowFreeTextLimit(model, ui);
    return -1;
  }
  // Example: day 2, half-hour 3, 20 slots per day gives slot 43.
  const int slot = day * model.SlotsPerDay() + halfHour;
  const std::string fault = CodeFault(model, ui, slot, entry);
  if (!fault.empty()) {
    ui.Message(fault, Caption::Attention, Buttons::Ok);
    return -1;
  }
  const bool named = !entry.teacher.empty() || !entry.group.empty() || !entry.room.empty();
  // A new text that names no timetable is no change.
  if (!named && text->slot < 0) return record;
  // The record is cleared first, so an existing text given no codes ends up deleted and still
  // counts as a change.
  ClearFreeText(*text);
  // Without any code the text shows on no timetable: it is deleted.
  if (named) {
    text->slot = static_cast<std::int16_t>(slot);
    for (std::size_t i = 0; i < entry.lines.size(); ++i) SetField(text->lines[i], entry.lines[i]);
    SetField(text->teacher, entry.teacher);
    SetField(text->group, entry.group);
    SetField(text->room, entry.room);
  }
  model.SolutionModified = true;
  return record;
}

}  // namespace vestrado
