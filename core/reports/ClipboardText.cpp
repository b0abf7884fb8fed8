/*
 * Builds the clipboard text of a timetable view as TAB-separated lines. ClipboardTimetableText
 * filters the kind's entities with PassesClipboardSelection, then writes either a block with days
 * as columns (OneTimetable) or rows with every day's hours side by side (TimetableRows). Both size
 * the rows of each half-hour with RowCounts and fill every field through CellField, which asks
 * ClipboardCellLine for a session row or falls back to a free text's line.
 */
#include "core/reports/ClipboardText.h"

#include <algorithm>
#include <cstdlib>

#include "core/base/FixedText.h"
#include "core/base/IniFile.h"
#include "core/base/SafeFormat.h"
#include "core/timetable/CellContents.h"
#include "core/timetable/CellSessions.h"
#include "core/model/FreeTextAtCell.h"
#include "core/model/Placement.h"
#include "core/reports/PrintedCell.h"

namespace vestrado {
namespace {

constexpr char Tab = '\t';
constexpr char LineFeed = '\n';

bool Is(std::string_view code, std::string_view name) { return SameTextNoCase(code, name); }

// The fixed width of an element in the clipboard; 0 for an unknown code.
int ElementWidth(std::string_view code, bool joinGroups) {
  struct Width {
    const char* code;
    int width;
  };
  static constexpr Width widths[] = {{"Pref", 1}, {"Hora", 5}, {"Dura", 3}, {"As4", 4},  {"As8", 8},  {"As40", 40},
                                     {"Pr4", 4},  {"Pr40", 40}, {"Dep", 40}, {"Gr", 4},   {"Tur", 1},  {"Niv", 5},
                                     {"Cur", 3},  {"Au4", 4},   {"Au40", 40}, {"Edif", 2}, {"Con", 3}, {"NAI", 3}};
  // "Gru" is handled apart from the table: it is 10 wide when a teacher's groups are joined on one
  // line, and 2 otherwise.
  if (Is(code, "Gru")) return joinGroups ? 10 : 2;
  for (const Width& w : widths) {
    if (Is(code, w.code)) return w.width;
  }
  return 0;
}

std::string Fitted(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

// Replaces the TAB that ends the text by a line feed.
void CloseLine(std::string& text) {
  // An empty text, or one ending in anything other than a TAB, is left unchanged and so gets no
  // line feed.
  if (!text.empty() && text.back() == Tab) text.back() = LineFeed;
}

const SlotEntry* SlotOf(const TimetableTexts& texts, int slot) {
  return slot >= 0 && slot < SlotEntryCount ? &texts.Slots[static_cast<std::size_t>(slot)] : nullptr;
}

std::string Code(const Model& model, EntityKind kind, int entity) {
  const Entity* e = model.EntityAt(kind, entity);
  return e != nullptr ? std::string(FieldText(e->ABREV)) : std::string();
}

// One field of a row: a session row, a free text's line or a lone TAB.
void CellField(const TimetableGrid& grid, int day, int slot, int row, int entity, std::string& out) {
  const Model& model = grid.model;
  const CellSessions sessions = DaySessions(model, grid.Kind(), entity, day);
  // On success ClipboardCellLine ends its text with the TAB itself; otherwise only a TAB is added,
  // so the day's column stays aligned.
  const int session = sessions.At(slot);
  if (session >= 0) {
    if (ClipboardCellLine(grid, session, out, Tab, ' ', row, slot, day, entity) != 1) out += Tab;
    return;
  }
  const int free = FreeTextAtCell(model, day, slot, grid.Kind(), entity);
  const FreeText* text = free >= 0 ? model.FreeTextAt(free) : nullptr;
  // Only a free text's first five lines exist; rows past them give an empty field.
  if (text != nullptr && row < 5) out += FieldText(text->lines[row]);
  out += Tab;
}

// The first and second half-hour rows of an hour: the layout's lines, or
// as many as the timetable's largest connection places options at once.
void RowCounts(const TimetableGrid& grid, int& upper, int& lower) {
  const Model& model = grid.model;
  const CellLayout& layout = grid.layout;
  const int rows = std::max(1, static_cast<int>(layout.LinesPerCell));
  const bool joinGroups = grid.Kind() == EntityKind::Teacher && layout.GroupsOnOneLine != 0;
  // Joined groups need a single row. Otherwise the most lessons the entity has at once sets a
  // minimum, so that every simultaneous session gets its own row.
  const int options = joinGroups ? 1 : MostLessonsAtOnce(model, grid.Kind(), grid.shownEntity);
  if (model.HalfHourMode != 0) {
    // One line per cell copies only the first half-hours.
    upper = std::max((rows + 1) / 2, options);
    // Example: 3 lines per cell with 2 lessons at once give upper max(2, 2) = 2 and lower max(1,
    // 2) = 2; with 1 line, lower is 0 whatever the options.
    lower = rows / 2 > 0 ? std::max(rows / 2, options) : 0;
  } else {
    upper = std::max(rows, options);
    lower = 0;
  }
}

std::string HourSlotLabel(const TimetableTexts& texts, int hour) {
  const SlotEntry* entry = SlotOf(texts, 2 * hour);
  return entry != nullptr ? std::string(FieldText(entry->Label)) : std::string();
}

void OneTimetable(const TimetableGrid& grid, const ClipboardOptions& options, std::string& out) {
  const Model& model = grid.model;
  const int days = model.Days;
  // Mark and code lines get one TAB per day, and CloseLine turns the last of these into the line
  // feed.
  const std::string tabs(static_cast<std::size_t>(days), Tab);
  if (options.Marks) {
    out += "QINICIO" + tabs;
    CloseLine(out);
  }
  if (options.Ident) {
    out += Code(model, grid.Kind(), grid.shownEntity) + tabs;
    CloseLine(out);
  }
  if (options.DayHeadings) {
    out += Tab;
    for (int d = 0; d < days; ++d) out += grid.texts.DayNames[static_cast<std::size_t>(d)] + Tab;
    CloseLine(out);
  }
  int upper = 0;
  int lower = 0;
  RowCounts(grid, upper, lower);
  for (int h = grid.FirstHour(); h < grid.FirstHour() + grid.ShownHours(); ++h) {
    for (int half = 0; half < 2; ++half) {
      const int rows = half == 0 ? upper : lower;
      for (int r = 0; r < rows; ++r) {
        if (options.HourHeadings) {
          // The label goes on the first row of each half-hour block, so both halves of an hour
          // repeat it; the other rows get only the TAB.
          if (r == 0) out += HourSlotLabel(grid.texts, h);
          out += Tab;
        }
        for (int d = 0; d < days; ++d) CellField(grid, d, 2 * h + half, r, grid.shownEntity, out);
        CloseLine(out);
      }
    }
  }
  if (options.Marks) {
    out += "QFIN" + tabs;
    CloseLine(out);
  }
}

void TimetableRows(const TimetableGrid& grid, std::string& out) {
  const Model& model = grid.model;
  const Entity* e = model.EntityAt(grid.Kind(), grid.shownEntity);
  // Teachers begin their rows with the name and other kinds with the code; only the first row
  // carries it, and every row opens with a TAB.
  out += grid.Kind() == EntityKind::Teacher ? FieldText(e->name) : FieldText(e->ABREV);
  int upper = 0;
  int lower = 0;
  RowCounts(grid, upper, lower);
  for (int half = 0; half < 2; ++half) {
    const int rows = half == 0 ? upper : lower;
    for (int r = 0; r < rows; ++r) {
      out += Tab;
      for (int d = 0; d < model.Days; ++d) {
        for (int h = grid.FirstHour(); h < grid.FirstHour() + grid.ShownHours(); ++h) {
          CellField(grid, d, 2 * h + half, r, grid.shownEntity, out);
        }
      }
      // Every day's shown hours run across one line. The last field keeps its TAB, and a line feed
      // is added after it.
      out += LineFeed;
    }
  }
}

}  // namespace

bool PassesClipboardSelection(const ClipboardOptions& options, int ordinal, std::string_view code,
                              std::string_view currentCode) {
  // A range bound below 1 turns the range test off. Example: From 3 and To 5 keep ordinals 3 to 5,
  // while From 0 keeps every ordinal.
  const bool inRange = options.From < 1 || options.To < 1 || (options.From <= ordinal && ordinal <= options.To);
  const bool listed =
      options.CodeList.empty() || options.CodeList.find(JoinTexts({",", code, ","})) != std::string::npos;
  const bool current = !options.CurrentOnly || code == currentCode;
  return inRange && listed && current;
}

int ClipboardCellLine(const TimetableGrid& grid, int session, std::string& out, char end, char separator, int row,
                      int slot, int day, int entity) {
  const Model& model = grid.model;
  const CellLayout& layout = grid.layout;
  const bool joinGroups = grid.Kind() == EntityKind::Teacher && layout.GroupsOnOneLine != 0;
  if (joinGroups && row != 0) return -2;
  std::vector<int> ring;
  if (!CollectRing(model, session, ring)) return -1;
  // week counts half-hours across the whole week, as session start slots do. Example: with 12
  // half-hours a day, day 2 and slot 3 give 27.
  const int week = day * model.SlotsPerDay() + slot;
  int member = -1;
  int found = 0;
  for (int m : ring) {
    const Session* s = model.SessionAt(m);
    if (s == nullptr || s->assignment < 0 || s->startSlot != week) continue;
    if (EffectiveEntity(model, m, grid.Kind()) != entity) continue;
    // Only placed members that start at this cell and fall to this entity count, and the row-th of
    // them (from 0) is the one written.
    if (found++ == row) {
      member = m;
      break;
    }
  }
  if (member < 0) return -1;
  const TimetableCell cell{day, slot / 2, entity};
  const Entity* shown = model.EntityAt(grid.Kind(), entity);
  std::string text;
  for (int e = 0; e < CellElementCount; ++e) {
    const std::string_view code = FieldText(layout.ElementCodes[e]);
    if (code.size() < 2) continue;
    const int width = ElementWidth(code, joinGroups);
    std::string value;
    bool drawn = false;
    if (Is(code, "Pref") || Is(code, "Hora") || Is(code, "Dura")) {
      const SlotEntry* entry = SlotOf(grid.texts, slot);
      if (row != 0) continue;
      if (Is(code, "Pref")) {
        const bool known = shown != nullptr && shown->HasGrids() && week >= 0 &&
                           week < static_cast<int>(shown->grid.size());
        // The preference letter is the shown entity's grid character at this week slot, or '.'
        // when no grid covers it.
        value = std::string(1, known ? shown->grid[static_cast<std::size_t>(week)] : '.');
      } else if (entry == nullptr) {
        continue;
      } else if (Is(code, "Hora")) {
        value = FieldText(entry->StartTime);
      } else {
        // The duration goes through atoi and back, so leading blanks and any non-digit tail drop
        // out; a text with no number gives "0".
        value = std::to_string(std::atoi(std::string(FieldText(entry->Duration)).c_str()));
      }
      drawn = true;
    } else {
      value = ElementText(grid, cell, code, member, row, slot % 2 == 0, drawn);
    }
    // Elements that drew nothing, or whose code has no known width, leave neither a field nor a
    // separator.
    if (!drawn || width == 0) continue;
    text += Fitted(std::move(value), width);
    text += separator;
  }
  if (!text.empty()) text.pop_back();  // the separator after the last element
  out += WithHalfPastSpan(std::move(text), grid, cell, slot);
  out += end;
  return 1;
}

std::string ClipboardTimetableText(const Model& model, const TimetableTexts& texts, const CellLayout& layout, int view,
                                   int shownEntity, const ClipboardOptions& options) {
  std::string out;
  const EntityKind kind = ViewEntityKind(view);
  const std::string key = Code(model, kind, shownEntity);
  const bool one = IsOneTimetableView(view);
  const TimetableGrid probe{model, texts, view, layout, shownEntity};
  if (!one) {
    if (options.DayHeadings) {
      out += Tab;
      for (int d = 0; d < model.Days; ++d) {
        // Each day name is followed by as many TABs as there are shown hours, so it heads the
        // first of its hour columns.
        out += texts.DayNames[static_cast<std::size_t>(d)] + std::string(static_cast<std::size_t>(probe.ShownHours()), Tab);
      }
      CloseLine(out);
    }
    if (options.HourHeadings) {
      out += Tab;
      for (int d = 0; d < model.Days; ++d) {
        for (int h = probe.FirstHour(); h < probe.FirstHour() + probe.ShownHours(); ++h) out += HourSlotLabel(texts, h) + Tab;
      }
      CloseLine(out);
    }
  }
  for (int i = 0; i < model.EntityCountOf(kind); ++i) {
    if (!PassesClipboardSelection(options, i + 1, Code(model, kind, i), key)) continue;
    const TimetableGrid grid{model, texts, view, layout, i};
    if (one) {
      OneTimetable(grid, options, out);
    } else {
      TimetableRows(grid, out);
    }
  }
  if (one) {
    out += std::string(static_cast<std::size_t>(model.Days), Tab);
    CloseLine(out);
  }
  return out;
}

}  // namespace vestrado
