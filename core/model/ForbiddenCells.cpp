/*
 * Decides whether a placed session sits on a cell that its effective group, teacher or room
 * forbids, or that its assignment's own conditions forbid, and builds the message listing such
 * sessions. Each entity check copies the entity's week grid into a blank grid, writes the entity's
 * condition codes over it, and then tests the session's cells. The assignment check writes only
 * the assignment's codes into a blank grid. The message reads each session's start slot and codes.
 */
#include "core/model/ForbiddenCells.h"

#include <cstddef>

#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/model/AvailabilityGrids.h"
#include "core/model/ChecksBeforeGenerating.h"
#include "core/model/Hours.h"
#include "core/model/Placement.h"
#include "core/model/RegenerationSnapshot.h"
#include "core/model/RegenerationSteps.h"

namespace vestrado {

namespace {

// Codes compare as signed characters: bytes above 127 are neither.
bool Forbidden(char code) { return static_cast<signed char>(code) >= 'x'; }

// The entity's grid with its own condition codes written in.
bool EntityForbids(const Model& model, EntityKind kind, int index, const std::vector<int>& cells) {
  // An index outside the kind's count gives no entity, and a missing entity forbids nothing.
  const Entity* e = IsEntityIndex(index) && index < model.EntityCountOf(kind) ? model.EntityAt(kind, index) : nullptr;
  if (e == nullptr) return false;
  GridBuffer grid = BlankGrid();
  const std::size_t week = static_cast<std::size_t>(model.SlotCount());
  // Only the week's slots are copied, bounded by both buffers, so cells past a shorter entity grid
  // stay blank.
  for (std::size_t c = 0; c < week && c < e->grid.size() && c < grid.size(); ++c) grid[c] = e->grid[c];
  CodesIntoGrid(model, grid, FieldText(e->PREF), ProhibitionMode);
  for (int cell : cells) {
    if (Forbidden(grid[static_cast<std::size_t>(cell)])) return true;
  }
  return false;
}

}  // namespace

bool StandsOnForbiddenCell(const Model& model, const Session& s) {
  // Sessions without an assignment or not placed are never reported.
  if (s.assignment < 0 || !s.Placed()) return false;
  const std::vector<int> cells = SessionCells(model, s);
  if (cells.empty()) return false;
  // Group, teacher and room are tried in that order, and the first one that forbids settles the
  // answer.
  if (EntityForbids(model, EntityKind::Group, EffectiveGroup(s), cells) ||
      EntityForbids(model, EntityKind::Teacher, EffectiveTeacher(s), cells) ||
      EntityForbids(model, EntityKind::Room, EffectiveRoom(s), cells)) {
    return true;
  }
  const Assignment* a = model.AssignmentAt(s.assignment);
  if (a == nullptr) return false;
  // A blank grid is used here, so only the assignment's own codes count, not any entity grid.
  GridBuffer own = BlankGrid();
  ApplyCodes(model, own, FieldText(a->PREF), ProhibitionMode);
  for (int cell : cells) {
    if (Forbidden(own[static_cast<std::size_t>(cell)])) return true;
  }
  return false;
}

std::string ForbiddenCellsText(const Model& model, const UserInterface& ui, const std::vector<int>& sessions) {
  std::string text = ui.LangText("SQuedanEnProhibida",
                                 "Con los cambios en los datos, estas sesiones est\xE1n en una celda prohibida:");
  const std::array<std::string, 7> days = CheckDayNames(ui);
  constexpr std::size_t Shown = 20;
  for (std::size_t k = 0; k < sessions.size() && k < Shown; ++k) {
    const Session& s = *model.SessionAt(sessions[k]);
    const int perDay = model.SlotsPerDay();
    // The start slot splits into a day and a half-hour within it. For example, with 12 slots per
    // day, slot 27 gives day 2, half-hour 3.
    const int day = perDay > 0 ? s.startSlot / perDay : 0;
    const int half = perDay > 0 ? s.startSlot % perDay : 0;
    std::string line = "\n";
    line += SubjectCodeOf(model, s.subject);
    for (const auto& [kind, index] : {std::pair{EntityKind::Group, EffectiveGroup(s)},
                                      std::pair{EntityKind::Teacher, EffectiveTeacher(s)},
                                      std::pair{EntityKind::Room, EffectiveRoom(s)}}) {
      const std::string code = EntityCodeOf(model, kind, index);
      // An empty code adds nothing, so a session without a room shows only subject, group and
      // teacher.
      if (!code.empty()) line += JoinTexts({" ", code});
    }
    // A day past the seven names is shown as its number counted from 1.
    const std::string dayName = day >= 0 && day < 7 ? days[static_cast<std::size_t>(day)] : std::to_string(day + 1);
    static const char kHour[] = "hora %s";
    // The shown hour is the half-hour index plus two, read as half-hours. Half-hour 3 gives 5,
    // which reads as "2,5".
    const std::string hour = SafeFormat(ui.LangText("SHoraN", kHour), kHour, {ReadableHourText(half + 2)});
    line += JoinTexts({", ", dayName, " ", hour});
    text += line;
  }
  // With 25 sessions, twenty lines are listed, followed by a count of 5.
  if (sessions.size() > Shown) {
    static const char kMore[] = "... y %d m\xE1s";
    text += "\n";
    text += SafeFormat(ui.LangText("SYMas", kMore), kMore, {static_cast<long long>(sessions.size() - Shown)});
  }
  text += "\n\n";
  text += ui.LangText("SMoverProhibidas",
                      "Generar > Mover > Sesiones que no cumplen las condiciones las lleva a otra celda.");
  return text;
}

}  // namespace vestrado
