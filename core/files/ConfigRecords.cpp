/*
 * Encodes and decodes the three fixed-size records embedded in the configuration file (cell
 * layout, font and slot entry) and builds their defaults. Each codec wraps a ByteWriter or
 * ByteReader around exactly one record and handles its fields in stored order, seeking over gaps.
 * Each decoder ends by putting out-of-range values back to defaults. CellViewKind maps the six
 * views to an entity kind, on which both ApplyViewDefaults and the default cell width depend.
 * DefaultCellLayout sets what every view shares, and ApplyViewDefaults must follow it to add what
 * differs per view.
 */
#include "core/files/ConfigRecords.h"

#include <cstdio>

#include "core/base/FixedText.h"
#include "core/base/LittleEndian.h"

namespace vestrado {
namespace {

// CellLayout: lines 0, height 4, width 8, codes 12, padding 62, rectangles
// 64, hours 224 and 228, flags 232, selected half 240, reserved 244, entity
// array reference 324, selection 328 to 343, element font references 344,
// reserved 384, view font reference 388.
constexpr std::size_t kCodes = 12;
constexpr std::size_t kRects = 64;
constexpr std::size_t kHours = 224;
constexpr std::size_t kConfigFlags = 232;
constexpr std::size_t kSelectedHalf = 240;
constexpr std::size_t kReserved = 244;
constexpr std::size_t kSelection = 328;
constexpr std::size_t kViewFontReference = 388;
// Ten 5-byte codes from 12 end at 62, and two padding bytes reach 64; ten 16-byte rectangles then
// reach 224, and so on to the end of the 392-byte record.
static_assert(kCodes + CellElementCount * 5 + 2 == kRects);
static_assert(kRects + CellElementCount * 16 == kHours);
static_assert(kReserved + 80 + 4 == kSelection);
static_assert(kSelection + 16 + CellElementCount * 4 + 4 == kViewFontReference);
static_assert(kViewFontReference + 4 == CellLayoutRecordSize);

// FontRecord: colour 0, name 4, size 104, 4 bytes not interpreted.
static_assert(4 + 100 + 4 + 4 == FontRecordSize);
// SlotEntry: short label 0, label 4, start length 25, start 26, duration length 36, duration 37.
static_assert(4 + 21 + 1 + 10 + 1 + 10 == SlotEntryRecordSize);

template <std::size_t N>
void PutText(ByteWriter& w, const char (&field)[N]) {
  // All N bytes of the array are written, including any bytes after its terminator.
  w.Bytes(field, N);
}
template <std::size_t N>
void GetText(ByteReader& r, char (&field)[N]) {
  // The field is filled from the record and then terminated inside itself, so a stored field with
  // no terminator still gives a bounded string.
  r.Bytes(field, N);
  TerminateField(field);
}

// Both ends are inclusive.
bool Within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

void SetRect(ElementRect& r, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  r = ElementRect{left, top, right, bottom};
}

std::int32_t DefaultCellWidth(CellView view) {
  // Room views place a third element whose rectangle ends at 132, so they get 136; all other views
  // get 92.
  return CellViewKind(view) == EntityKind::Room ? 136 : 92;
}

}  // namespace

EntityKind CellViewKind(CellView view) {
  switch (view) {
    case CellView::Group:
    case CellView::AllGroups: return EntityKind::Group;
    case CellView::Teacher:
    case CellView::AllTeachers: return EntityKind::Teacher;
    // Room and AllRooms land here, and so would any value outside the six views.
    default: return EntityKind::Room;
  }
}

bool IsAllEntitiesView(CellView view) {
  return view == CellView::AllGroups || view == CellView::AllTeachers || view == CellView::AllRooms;
}

void DefaultCellLayout(CellLayout& layout, int hoursPerDay) {
  layout.LinesPerCell = 2;
  layout.LineHeight = 24;
  layout.CellWidth = 92;
  for (int i = 0; i < CellElementCount; ++i) {
    // All ten codes are cleared to "." and all rectangles zeroed first, so only the elements set
    // next appear by default.
    SetField(layout.ElementCodes[i], ".");
    layout.ElementRects[i] = ElementRect{};
  }
  SetField(layout.ElementCodes[0], "As4");
  SetField(layout.ElementCodes[1], "Pr4");
  SetField(layout.ElementCodes[2], "Gr");
  SetRect(layout.ElementRects[0], 4, 4, 44, 20);
  layout.FirstHour = 1;
  layout.LastHour = hoursPerDay;
  layout.DrawLines = 1;
  layout.Draft = 0;
  layout.Colour = 1;
  layout.TeacherList = 0;
  layout.Comments = 0;
  layout.OnePerPage = 0;
  layout.GroupsOnOneLine = 0;
  layout.RepeatInEveryCell = 0;
  layout.SelectedHalf = 0;
  layout.SelectedDay = 0;
  layout.SelectedSlot = 0;
}

void ApplyViewDefaults(CellLayout& layout, CellView view) {
  // Group views drop the third element and place the second at 48, and the all-groups view narrows
  // the first to end at 42. Teacher views drop the second element and place the third at 48. Room
  // views keep all three side by side.
  switch (CellViewKind(view)) {
    case EntityKind::Group:
      SetField(layout.ElementCodes[2], ".");
      SetRect(layout.ElementRects[1], 48, 4, 88, 20);
      if (view == CellView::AllGroups) layout.ElementRects[0].Right = 42;
      break;
    case EntityKind::Teacher:
      SetField(layout.ElementCodes[1], ".");
      SetRect(layout.ElementRects[2], 48, 4, 88, 20);
      break;
    case EntityKind::Room:
      SetRect(layout.ElementRects[1], 48, 4, 88, 20);
      SetRect(layout.ElementRects[2], 92, 4, 132, 20);
      break;
  }
  layout.CellWidth = DefaultCellWidth(view);
}

SlotEntry DefaultSlotEntry(int slot) {
  SlotEntry e;
  // There are two slots per hour: slot 3 gives h = 2 with half set, so start "02:30" and duration
  // "30"; slot 0 gives label "1", start "01:00" and duration "60".
  const int h = slot / 2 + 1;
  const bool half = slot % 2 != 0;
  char text[24];
  // In the half-hour case one extra byte follows the number in both labels.
  std::snprintf(text, sizeof text, half ? "%d\xBD" : "%d", h);
  SetField(e.ShortLabel, text);
  SetField(e.Label, text);
  // The length bytes match the texts: five characters of start time and two of duration.
  e.StartLength = 5;
  std::snprintf(text, sizeof text, half ? "%02d:30" : "%02d:00", h);
  SetField(e.StartTime, text);
  e.DurationLength = 2;
  SetField(e.Duration, half ? "30" : "60");
  return e;
}

void EncodeCellLayout(const CellLayout& c, unsigned char* out) {
  ByteWriter w(out, CellLayoutRecordSize);
  w.I32(c.LinesPerCell);
  w.I32(c.LineHeight);
  w.I32(c.CellWidth);
  for (const auto& code : c.ElementCodes) PutText(w, code);
  // The codes end at 62; the seek skips the two padding bytes.
  w.Seek(kRects);
  for (const auto& r : c.ElementRects) {
    w.I32(r.Left);
    w.I32(r.Top);
    w.I32(r.Right);
    w.I32(r.Bottom);
  }
  w.I32(c.FirstHour);
  w.I32(c.LastHour);
  // Eight one-byte flags fill offsets 232 to 239, followed by SelectedHalf at 240 and the 80
  // reserved bytes up to 324.
  for (std::uint8_t flag : {c.DrawLines, c.Draft, c.Colour, c.TeacherList, c.Comments, c.OnePerPage,
                            c.GroupsOnOneLine, c.RepeatInEveryCell}) {
    w.U8(flag);
  }
  w.I32(c.SelectedHalf);
  w.Bytes(c.Reserved.data(), c.Reserved.size());
  // The seek skips the entity array reference at 324, leaving whatever the destination held there.
  w.Seek(kSelection);
  w.I32(c.SelectedEntity);
  w.I32(c.SelectedDay);
  w.I32(c.SelectedSlot);
  w.I32(c.SelectedSession);
  // The font references and the reserved word stay zero.
}

void DecodeCellLayout(const unsigned char* in, CellView view, CellLayout& c) {
  ByteReader r(in, CellLayoutRecordSize);
  c.LinesPerCell = r.I32();
  c.LineHeight = r.I32();
  c.CellWidth = r.I32();
  for (auto& code : c.ElementCodes) GetText(r, code);
  r.Seek(kRects);
  for (auto& rect : c.ElementRects) {
    rect.Left = r.I32();
    rect.Top = r.I32();
    rect.Right = r.I32();
    rect.Bottom = r.I32();
  }
  c.FirstHour = r.I32();
  c.LastHour = r.I32();
  for (std::uint8_t* flag : {&c.DrawLines, &c.Draft, &c.Colour, &c.TeacherList, &c.Comments,
                             &c.OnePerPage, &c.GroupsOnOneLine, &c.RepeatInEveryCell}) {
    *flag = r.U8();
  }
  c.SelectedHalf = r.I32();
  r.Bytes(c.Reserved.data(), c.Reserved.size());
  r.Seek(kSelection);
  c.SelectedEntity = r.I32();
  c.SelectedDay = r.I32();
  c.SelectedSlot = r.I32();
  c.SelectedSession = r.I32();

  // A damaged record must not lead the painter outside its grids.
  if (!Within(c.LinesPerCell, 1, CellElementCount)) c.LinesPerCell = 2;
  if (!Within(c.LineHeight, 1, 1000)) c.LineHeight = 24;
  // The default width depends on the view, and this is the only use of the view parameter.
  if (!Within(c.CellWidth, 1, 10000)) c.CellWidth = DefaultCellWidth(view);
  if (!Within(c.FirstHour, 1, 20)) c.FirstHour = 1;
  // LastHour is checked after FirstHour is repaired, so its lower bound is the final FirstHour: a
  // FirstHour of 25 becomes 1, then a LastHour of 0 becomes 20.
  if (!Within(c.LastHour, c.FirstHour, 20)) c.LastHour = 20;
  if (!Within(c.SelectedHalf, 0, 1)) c.SelectedHalf = 0;
  if (!Within(c.SelectedEntity, 0, 399)) c.SelectedEntity = 0;
  if (!Within(c.SelectedDay, 0, 6)) c.SelectedDay = 0;
  if (!Within(c.SelectedSlot, 0, 39)) c.SelectedSlot = 0;
  // -1 is the struct's default session value.
  if (!Within(c.SelectedSession, -1, 11999)) c.SelectedSession = -1;
}

void EncodeFontRecord(const FontRecord& f, unsigned char* out) {
  ByteWriter w(out, FontRecordSize);
  w.I32(f.Colour);
  PutText(w, f.Name);
  w.I32(f.Size);
}

void DecodeFontRecord(const unsigned char* in, FontRecord& f) {
  ByteReader r(in, FontRecordSize);
  f.Colour = r.I32();
  GetText(r, f.Name);
  f.Size = r.I32();
  // A size outside 1 to 1000 points becomes 8; colour and name are taken as stored.
  if (!Within(f.Size, 1, 1000)) f.Size = 8;
}

void EncodeSlotEntry(const SlotEntry& e, unsigned char* out) {
  ByteWriter w(out, SlotEntryRecordSize);
  PutText(w, e.ShortLabel);
  PutText(w, e.Label);
  w.U8(e.StartLength);
  PutText(w, e.StartTime);
  w.U8(e.DurationLength);
  PutText(w, e.Duration);
}

void DecodeSlotEntry(const unsigned char* in, SlotEntry& e) {
  ByteReader r(in, SlotEntryRecordSize);
  GetText(r, e.ShortLabel);
  GetText(r, e.Label);
  e.StartLength = r.U8();
  GetText(r, e.StartTime);
  e.DurationLength = r.U8();
  GetText(r, e.Duration);
  // A length byte tells how much of the field that follows is text.
  if (e.StartLength > sizeof e.StartTime - 1) e.StartLength = sizeof e.StartTime - 1;
  // For example, a stored length of 200 becomes 9 for the 10-byte duration field.
  if (e.DurationLength > sizeof e.Duration - 1) e.DurationLength = sizeof e.Duration - 1;
}

}  // namespace vestrado
