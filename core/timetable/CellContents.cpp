/*
 * Works out what one cell of a teacher, group or room timetable shows, without drawing it.
 * BuildCellContent reads the entity's sessions for the day and splits the hour into one or two
 * half-hours, shading each. A half that merely continues the placement above it is marked as such.
 * Any other half is filled either with a sub-row of element boxes for each session of the ring
 * that starts there, or with free text. CellContentText flattens the result into plain lines.
 */
#include "core/timetable/CellContents.h"

#include <algorithm>

#include "core/base/FixedText.h"
#include "core/timetable/CellSessions.h"
#include "core/model/FreeTextAtCell.h"
#include "core/model/Placement.h"
#include "core/model/RingMatch.h"

namespace vestrado {

CellSessions DaySessions(const Model& model, EntityKind kind, int entity, int day) {
  CellSessions result;
  if (entity < 0 || entity >= model.EntityCountOf(kind) || day < 0 || day >= model.Days) return result;
  const Entity* e = model.EntityAt(kind, entity);
  if (e == nullptr) return result;
  // At most 2*HoursPerDayLimit slots are copied, however many the model has per day. A slot past
  // the entity's occupancy list reads -1, meaning empty. With 16 slots a day, day 2 and j 3 read
  // occupancy[35].
  const int perDay = std::min(model.SlotsPerDay(), 2 * HoursPerDayLimit);
  result.count = perDay;
  for (int j = 0; j < perDay; ++j) {
    const auto slot = static_cast<std::size_t>(day * model.SlotsPerDay() + j);
    result.sessions[static_cast<std::size_t>(j)] = slot < e->occupancy.size() ? e->occupancy[slot] : -1;
  }
  return result;
}

namespace {

int EffectiveOf(const Session& s, EntityKind kind) {
  const int entity = EffectiveEntity(s, kind);
  return IsEntityIndex(entity) ? entity : -1;
}

int ConnectionOf(const Model& model, int session) {
  const Session* s = model.SessionAt(session);
  const Assignment* a = s != nullptr ? model.AssignmentAt(s->assignment) : nullptr;
  return a != nullptr ? a->NCON : NoneIndex;
}

void Shade(const TimetableGrid& grid, HalfHourContent& half) {
  half.background = cellcolours::White;
  half.foreground = cellcolours::Black;
  const Session* s = half.session >= 0 ? grid.model.SessionAt(half.session) : nullptr;
  if (s == nullptr) return;
  // Later tests override earlier ones: occupied, then fixed, then marked with white text. A
  // session with the selected session's assignment, or sharing its connection, overrides all of
  // these with a black background and white text. The selected session itself always matches
  // through its own assignment.
  half.background = cellcolours::Occupied;
  if ((s->flags & SessionFixed) != 0) half.background = cellcolours::Fixed;
  if ((s->flags & SessionMarked) != 0) {
    half.background = cellcolours::Marked;
    half.foreground = cellcolours::White;
  }
  const int selected = grid.layout.SelectedSession;
  const Session* chosen = selected >= 0 ? grid.model.SessionAt(selected) : nullptr;
  if (chosen != nullptr) {
    // Two unconnected sessions would both give NoneIndex, so the connection test requires a real
    // connection; otherwise every unconnected session would pair with the selection.
    const int connection = ConnectionOf(grid.model, half.session);
    if (chosen->assignment == s->assignment ||
        (connection != NoneIndex && connection == ConnectionOf(grid.model, selected))) {
      half.background = cellcolours::Black;
      half.foreground = cellcolours::White;
    }
  }
}

// One sub-row for a session (or -1): 1 drawn, -1 not the cell's entity, -2 stop.
int SessionSubRow(const TimetableGrid& grid, const TimetableCell& cell, int subRow, int session, bool firstHalf,
                  SubRowContent& row) {
  const CellLayout& layout = grid.layout;
  // A teacher grid with groups on one line draws only the first sub-row; -2 tells the caller to
  // stop.
  if (grid.Kind() == EntityKind::Teacher && layout.GroupsOnOneLine != 0 && subRow != 0) return -2;
  row.session = session;
  if (session < 0) {
    // Only the condition code shows on a cell without a session.
    for (int e = 0; e < CellElementCount; ++e) {
      bool drawn = false;
      std::string text = ElementText(grid, cell, FieldText(layout.ElementCodes[e]), -1, 0, firstHalf, drawn);
      if (drawn) row.boxes.push_back({e, std::move(text), cellcolours::White, cellcolours::Black});
    }
    return -2;
  }
  const Session* s = grid.model.SessionAt(session);
  // A ring member may belong to another entity of this grid's kind. It is then left out with -1,
  // and the caller goes on to the next member.
  if (s == nullptr || EffectiveOf(*s, grid.Kind()) != cell.entity) return -1;
  const SubjectName* subject = s->subject >= 0 && s->subject < grid.model.SubjectNameCount
                                   ? &grid.model.SubjectNames[static_cast<std::size_t>(s->subject)]
                                   : nullptr;
  const bool colour = layout.Colour != 0;
  if (colour) {
    if (s->NCONFLEX != NoneIndex) {
      const Connection* c = grid.model.ConnectionAt(s->NCONFLEX);
      if (c != nullptr) row.flexibleColour = c->COLORFONDO;
    }
    if (s->NCON != NoneIndex) {
      const Connection* c = grid.model.ConnectionAt(s->NCON);
      if (c != nullptr) row.connectionColour = c->COLORFONDO;
    }
  }
  for (int e = 0; e < CellElementCount; ++e) {
    const std::string_view code = FieldText(layout.ElementCodes[e]);
    // Codes shorter than two characters are skipped here, though the empty-cell branch above
    // passes every code to ElementText.
    if (code.size() < 2) continue;
    bool drawn = false;
    std::string text = ElementText(grid, cell, code, session, subRow, firstHalf, drawn);
    if (!drawn) continue;
    ElementBox box{e, std::move(text), cellcolours::White, cellcolours::Black};
    // In colour mode every box of the row takes the subject's colours; without a known subject it
    // stays black on white.
    if (colour && subject != nullptr) {
      box.background = subject->COLORFONDO;
      box.foreground = subject->COLORFUENT;
    }
    row.boxes.push_back(std::move(box));
  }
  return 1;
}

int PermutationNumber(const Model& model, int session) {
  if (session < 0) return 0;
  // Entry 0 is never read. The number is the first entry whose session is this one or shares its
  // ring, and 0 means unmarked.
  for (int j = 1; j < Model::PermutationEntries; ++j) {
    const int marked = model.PermutationList[static_cast<std::size_t>(j)].session;
    if (marked >= 0 && (marked == session || SameRing(model, marked, session))) return j;
  }
  return 0;
}

// More sessions than any ring of a school holds in one cell.
constexpr int MaxSessionsListed = 64;

// The sessions (or the free text) of one half-hour.
void FillHalf(const TimetableGrid& grid, const TimetableCell& cell, int freeText, int subRows, bool firstHalf,
              HalfHourContent& half) {
  const Model& model = grid.model;
  // Free text shows only when the half has no session. With neither, the ring stays empty and the
  // single empty row below is added.
  if (half.session >= 0 || freeText < 0) {
    std::vector<int> ring;
    if (half.session >= 0) CollectRing(model, half.session, ring);
    for (int member : ring) {
      if (static_cast<int>(half.subRows.size()) >= subRows) break;
      const Session* s = model.SessionAt(member);
      // Only members that have an assignment and start in this very slot are listed, so a session
      // running on from an earlier slot is not repeated.
      if (s->assignment < 0 || s->startSlot != half.slot) continue;
      SubRowContent row;
      const int result = SessionSubRow(grid, cell, static_cast<int>(half.subRows.size()), member, firstHalf, row);
      if (result == -2) break;
      if (result == 1) half.subRows.push_back(std::move(row));
    }
    if (half.subRows.empty()) {
      SubRowContent row;
      SessionSubRow(grid, cell, 0, -1, firstHalf, row);
      half.subRows.push_back(std::move(row));
    }
  } else {
    const FreeText* text = model.FreeTextAt(freeText);
    for (int i = 0; text != nullptr && i < subRows && i < 5; ++i) {
      half.freeTextLines.emplace_back(FieldText(text->lines[i]));
    }
  }
  half.permutation = half.session >= 0 ? PermutationNumber(model, half.session) : 0;
}

}  // namespace

CellContent BuildCellContent(const TimetableGrid& grid, const TimetableCell& cell, bool everySession) {
  CellContent content;
  const Model& model = grid.model;
  if (grid.EntityCount() <= 0 || cell.entity < 0 || cell.entity >= grid.EntityCount()) return content;
  if (cell.day < 0 || cell.day >= model.Days || cell.hour < 0 || cell.hour >= model.HoursPerDay) return content;
  content.painted = true;
  const CellLayout& layout = grid.layout;
  const CellSessions day = DaySessions(model, grid.Kind(), cell.entity, cell.day);
  // Slots are half-hours, two per hour. With 20 slots a day, hour 3 of day 1 is slot 6 of the day
  // and absolute slot 26, and its second half is slot 27.
  const int slot = 2 * cell.hour;
  const int dayStart = cell.day * model.SlotsPerDay();
  const bool halfMode = model.HalfHourMode != 0;
  const int freeFirst = FreeTextAtCell(model, cell.day, slot, grid.Kind(), cell.entity);
  const int freeSecond = halfMode ? FreeTextAtCell(model, cell.day, slot + 1, grid.Kind(), cell.entity) : -1;
  const int lines = std::max(1, static_cast<int>(layout.LinesPerCell));
  content.halfHours = halfMode;
  content.upperSubRows = lines;
  content.lowerSubRows = halfMode ? lines : 0;

  HalfHourContent& first = content.first;
  first.slot = dayStart + slot;
  first.session = day.At(slot);
  Shade(grid, first);
  const int previousSlot = halfMode ? slot - 1 : slot - 2;
  // The first half continues the placement above only under all of these: a one-timetable view, no
  // repetition, a session present, the second hour or later, and no free text. A continuing half
  // is never filled, so its sub-rows stay empty.
  first.continues = IsOneTimetableView(grid.view) && layout.RepeatInEveryCell == 0 && first.session >= 0 &&
                    slot >= 2 && freeFirst < 0 &&
                    SameEntityPlacement(model, first.session, day.At(slot - 1), first.slot, dayStart + previousSlot,
                                  grid.Kind(), cell.entity);
  // Sessions past the cell's lines are listed only when every one is asked for.
  const int sessionRows = everySession ? std::max(lines, MaxSessionsListed) : lines;
  if (!first.continues) FillHalf(grid, cell, freeFirst, sessionRows, true, first);

  if (halfMode) {
    HalfHourContent& second = content.second;
    second.slot = dayStart + slot + 1;
    second.session = day.At(slot + 1);
    Shade(grid, second);
    second.continues = layout.RepeatInEveryCell == 0 && second.session >= 0 && freeSecond < 0 &&
                       SameEntityPlacement(model, second.session, first.session, second.slot, first.slot, grid.Kind(),
                                     cell.entity);
    if (!second.continues) FillHalf(grid, cell, freeSecond, sessionRows, false, second);
  }

  if (layout.DrawLines != 0) {
    // A break value b matches the hour ending at slot 2*b: b 3 matches hour 2, because slot 4 plus
    // 2 is 6. Values below 1 never match.
    for (int b : model.Breaks) content.breakLine = content.breakLine || (b >= 1 && slot + 2 == 2 * b);
  }
  // In a one-timetable view the selected entity is not compared. focusHalf is -1 outside half-hour
  // mode and otherwise 0 or 1, following the selected half.
  const bool sameCell = layout.SelectedDay == cell.day && layout.SelectedSlot == slot &&
                        (IsOneTimetableView(grid.view) || layout.SelectedEntity == cell.entity);
  if (sameCell) {
    content.focused = true;
    content.focusHalf = halfMode ? (layout.SelectedHalf != 0 ? 1 : 0) : -1;
  }
  return content;
}

std::string CellContentText(const CellContent& content) {
  std::string text;
  // Empty lines are dropped and the rest are joined by newlines, the first half before the second.
  // Within a sub-row, the non-empty box texts are joined by spaces, so a continuing half adds
  // nothing.
  const auto addLine = [&text](const std::string& line) {
    if (line.empty()) return;
    if (!text.empty()) text += "\n";
    text += line;
  };
  for (const HalfHourContent* half : {&content.first, &content.second}) {
    for (const SubRowContent& row : half->subRows) {
      std::string line;
      for (const ElementBox& box : row.boxes) {
        if (box.text.empty()) continue;
        if (!line.empty()) line += " ";
        line += box.text;
      }
      addLine(line);
    }
    for (const std::string& line : half->freeTextLines) addLine(line);
  }
  return text;
}

}  // namespace vestrado
