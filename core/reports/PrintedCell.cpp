/*
 * Builds the printed contents of a timetable cell one half-hour at a time. FillPrintedHalf looks
 * up the half-hour's occupant, then either copies a free text's lines or walks the occupant's ring
 * of sessions, and FillSubRow turns each session that starts there for the cell's entity into a
 * sub-row of element labels. PrintedSubRowCount sizes the sub-rows from the layout's lines and
 * from MostLessonsAtOnce. For the exports, ExportedHourOf joins both halves' texts, adds
 * HalfPastSpan's span when a lesson starts or ends at half past, and takes its colours from the
 * first coloured sub-row.
 */
#include "core/reports/PrintedCell.h"

#include <algorithm>
#include <cstdlib>

#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"
#include "core/timetable/CellContents.h"
#include "core/timetable/CellSessions.h"
#include "core/model/FreeTextAtCell.h"
#include "core/model/Placement.h"
#include "core/model/RingMatch.h"

namespace vestrado {
namespace {

// A slot outside the table gives 0, and so does a duration text that atoi cannot read.
int SlotMinutes(const TimetableTexts& texts, int slot) {
  if (slot < 0 || slot >= SlotEntryCount) return 0;
  return std::atoi(std::string(FieldText(texts.Slots[static_cast<std::size_t>(slot)].Duration)).c_str());
}

// One session (or -1) into sub-row j: 1 written, -1 not the cell's entity, -2 stop.
int FillSubRow(const TimetableGrid& grid, const TimetableCell& cell, bool firstHalf, int j, int session,
               PrintedReport report, bool colour, PrintedSubRow& row) {
  const CellLayout& layout = grid.layout;
  const Model& model = grid.model;
  // For a teacher whose groups share one line, only sub-row 0 is written; a later session stops
  // the fill.
  if (grid.Kind() == EntityKind::Teacher && layout.GroupsOnOneLine != 0 && j > 0) return -2;
  // With no session the row is marked filled and keeps only the element texts that were drawn; the
  // -2 ends any further filling.
  if (session < 0) {
    row.filled = true;
    for (int e = 0; e < CellElementCount; ++e) {
      bool drawn = false;
      std::string text = ElementText(grid, cell, FieldText(layout.ElementCodes[e]), -1, j, firstHalf, drawn);
      if (drawn) row.labels.push_back({e, std::move(text), 0});
    }
    return -2;
  }
  // A session of another entity returns -1, so the caller reuses the same sub-row for the next
  // session.
  if (EffectiveEntity(model, session, grid.Kind()) != cell.entity) return -1;
  const Session* s = model.SessionAt(session);
  // A subject index outside the model leaves the row with no subject colours.
  const SubjectName* subject =
      s->subject >= 0 && s->subject < model.SubjectNameCount ? &model.SubjectNames[static_cast<std::size_t>(s->subject)]
                                                               : nullptr;
  row.filled = true;
  std::int32_t letters = 0;
  // With colour off or no subject, the row keeps its white solid default brush and black letters.
  if (colour && subject != nullptr) {
    row.brushColour = subject->COLORFONDO;
    row.brushStyle = subject->ESTILOFOND;
    letters = subject->COLORFUENT;
  }
  for (int e = 0; e < CellElementCount; ++e) {
    const std::string_view code = FieldText(layout.ElementCodes[e]);
    // Element codes shorter than two characters are treated as unused elements.
    if (code.size() < 2) continue;
    bool drawn = false;
    std::string text = ElementText(grid, cell, code, session, j, firstHalf, drawn);
    const bool duration = code == "Dura" || code == "dura" || code == "DURA";
    if (duration && report == PrintedReport::Grid && drawn) {
      // The grid report gives the cell's own minutes, not the lesson's.
      const int slot = 2 * cell.hour;
      int minutes = SlotMinutes(grid.texts, slot);
      if (model.HalfHourMode != 0) minutes += SlotMinutes(grid.texts, slot + 1);
      text = JoinTexts({"[", std::to_string(minutes), "m]"});
    }
    // A label is kept when the element was drawn, or when it produced text without being drawn.
    if (drawn || !text.empty()) row.labels.push_back({e, std::move(text), letters});
  }
  return 1;
}

// Whether half-hour `slot` of the day holds the lesson of the half-hour
// before it (no free text between).
bool ContinuesLesson(const Model& model, const CellSessions& day, const TimetableCell& cell, EntityKind kind,
                     int slot) {
  // Slot 0 cannot continue anything, and both half-hours must be occupied.
  if (slot <= 0 || day.At(slot) < 0 || day.At(slot - 1) < 0) return false;
  if (FreeTextAtCell(model, cell.day, slot, kind, cell.entity) >= 0) return false;
  // The week index is the day's first slot plus the slot; the half-hour before is week - 1.
  const int week = cell.day * model.SlotsPerDay() + slot;
  return SameEntityPlacement(model, day.At(slot), day.At(slot - 1), week, week - 1, kind, cell.entity);
}

}  // namespace

int EffectiveEntity(const Model& model, int session, EntityKind kind) {
  const Session* s = model.SessionAt(session);
  if (s == nullptr) return -1;
  const int entity = EffectiveEntity(*s, kind);
  // Indexes that IsEntityIndex rejects are reported as -1.
  return IsEntityIndex(entity) ? entity : -1;
}

int MostLessonsAtOnce(const Model& model, EntityKind kind, int entity) {
  int most = 0;
  std::vector<int> ring;
  for (int day = 0; day < model.Days; ++day) {
    const CellSessions sessions = DaySessions(model, kind, entity, day);
    for (int slot = 0; slot < sessions.count; ++slot) {
      const int session = sessions.At(slot);
      // A session that fills consecutive slots is counted only at its first slot; a session whose
      // ring cannot be collected is skipped.
      if (session < 0 || (slot > 0 && sessions.At(slot - 1) == session)) continue;
      if (!CollectRing(model, session, ring)) continue;
      const int week = day * model.SlotsPerDay() + slot;
      int here = 0;
      for (int member : ring) {
        const Session* s = model.SessionAt(member);
        // Only ring members that are placed, start in this very half-hour and belong to the entity
        // are counted.
        if (s != nullptr && s->assignment >= 0 && s->startSlot == week && EffectiveEntity(model, member, kind) == entity) {
          ++here;
        }
      }
      most = std::max(most, here);
    }
  }
  return most;
}

int PrintedSubRowCount(const Model& model, const CellLayout& layout, EntityKind kind, int entity) {
  // There is at least one sub-row, even when LinesPerCell is 0.
  int rows = std::max(1, static_cast<int>(layout.LinesPerCell));
  if (kind == EntityKind::Teacher && layout.GroupsOnOneLine != 0) return rows;
  for (int i = 0; i < model.EntityCountOf(kind); ++i) {
    // With entity -1 the count is the largest over every entity of the kind.
    if (entity < 0 || i == entity) rows = std::max(rows, MostLessonsAtOnce(model, kind, i));
  }
  return rows;
}

PrintedHalf FillPrintedHalf(const TimetableGrid& grid, const TimetableCell& cell, bool firstHalf, int subRowCount,
                            PrintedReport report, bool colour) {
  const Model& model = grid.model;
  PrintedHalf half;
  // The vector always has subRowCount entries (none when it is negative), so indexing by sub-row
  // stays within the half's count.
  half.subRows.resize(static_cast<std::size_t>(std::max(0, subRowCount)));
  if (subRowCount <= 0) return half;
  const int slot = 2 * cell.hour + (firstHalf ? 0 : 1);
  const CellSessions day = DaySessions(model, grid.Kind(), cell.entity, cell.day);
  const int week = cell.day * model.SlotsPerDay() + slot;
  half.session = day.At(slot);
  half.freeText = FreeTextAtCell(model, cell.day, slot, grid.Kind(), cell.entity);
  // A free text prints only when no session occupies the half-hour.
  if (half.session < 0 && half.freeText >= 0) {
    const FreeText* text = model.FreeTextAt(half.freeText);
    if (report == PrintedReport::Grid && firstHalf) half.subRows[0].filled = true;
    // At most five lines are copied, and fewer when the half has fewer sub-rows.
    for (int q = 0; text != nullptr && q < subRowCount && q < 5; ++q) {
      half.subRows[static_cast<std::size_t>(q)].freeText = std::string(FieldText(text->lines[q]));
    }
    return half;
  }
  int used = 0;
  if (half.session >= 0) {
    std::vector<int> ring;
    CollectRing(model, half.session, ring);
    for (int member : ring) {
      if (used >= subRowCount) break;
      const Session* s = model.SessionAt(member);
      // A lesson that began in an earlier half-hour adds no sub-row here.
      if (s == nullptr || s->assignment < 0 || s->startSlot != week) continue;
      PrintedSubRow row;
      const int result = FillSubRow(grid, cell, firstHalf, used, member, report, colour, row);
      // A -2 ends the fill. A -1 leaves used unchanged, so the next member takes the same sub-row.
      if (result == -2) break;
      if (result == 1) half.subRows[static_cast<std::size_t>(used++)] = std::move(row);
    }
  }
  // A free first half shows the cell's "Pref" code; a free second half shows nothing.
  if (used == 0 && firstHalf) FillSubRow(grid, cell, firstHalf, 0, -1, report, colour, half.subRows[0]);
  return half;
}

std::string PrintedHalfText(const PrintedHalf& half) {
  std::string text;
  for (const PrintedSubRow& row : half.subRows) {
    std::string line;
    for (const PrintedLabel& label : row.labels) {
      if (label.text.empty()) continue;
      if (!line.empty()) line += " ";
      line += label.text;
    }
    // A sub-row without label text falls back to its free-text line, and a fully empty sub-row is
    // dropped. For example, rows "MAT 1A" and "FIS 1B" give "MAT 1A / FIS 1B".
    if (line.empty()) line = row.freeText;
    if (line.empty()) continue;
    if (!text.empty()) text += " / ";
    text += line;
  }
  return text;
}

std::string HalfPastSpan(const TimetableGrid& grid, const TimetableCell& cell, int slot) {
  const Model& model = grid.model;
  // Without half-hour mode, every lesson starts and ends on the hour.
  if (model.HalfHourMode == 0) return {};
  const CellSessions day = DaySessions(model, grid.Kind(), cell.entity, cell.day);
  if (day.At(slot) < 0) return {};
  int first = slot;
  while (ContinuesLesson(model, day, cell, grid.Kind(), first)) --first;
  int end = slot + 1;
  while (end < day.count && ContinuesLesson(model, day, cell, grid.Kind(), end)) ++end;
  // Even bounds mean the lesson starts and ends on whole hours. For example, a lesson in slots 3
  // and 4 gives first 3 and end 5, so the span uses the labels of slots 3 and 5.
  if (first % 2 == 0 && end % 2 == 0) return {};
  const auto label = [&grid](int s) {
    // A slot beyond the slot table gives an empty label.
    return s < SlotEntryCount ? std::string(FieldText(grid.texts.Slots[static_cast<std::size_t>(s)].Label)) : "";
  };
  return JoinTexts({"(", label(first), "-", label(end), ")"});
}

std::string WithHalfPastSpan(std::string text, const TimetableGrid& grid, const TimetableCell& cell, int slot) {
  const std::string span = HalfPastSpan(grid, cell, slot);
  // The span is added only to a non-empty text.
  if (!text.empty() && !span.empty()) text += " " + span;
  return text;
}

ExportedHour ExportedHourOf(const TimetableGrid& grid, const TimetableCell& cell, int subRows, PrintedReport report,
                            bool colour) {
  ExportedHour hour;
  const bool halves = grid.model.HalfHourMode != 0;
  for (int half = 0; half < (halves ? 2 : 1); ++half) {
    const PrintedHalf printed = FillPrintedHalf(grid, cell, half == 0, subRows, report, colour);
    const std::string text = WithHalfPastSpan(PrintedHalfText(printed), grid, cell, 2 * cell.hour + half);
    if (text.empty()) continue;
    // A second half with the same text, such as one lesson over both halves, is written once.
    if (text == hour.text) continue;
    hour.text += (hour.text.empty() ? "" : " / ") + text;
    for (const PrintedSubRow& row : printed.subRows) {
      // Colours are taken once, from the first filled sub-row that has labels; a white solid row
      // counts as uncoloured.
      if (hour.colours.background >= 0 || !row.filled || row.labels.empty()) continue;
      if (row.brushColour == 0xFFFFFF && row.brushStyle == SolidBrush) continue;
      hour.colours = {row.brushColour, row.labels.front().colour};
    }
  }
  return hour;
}

}  // namespace vestrado
