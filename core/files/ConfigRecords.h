#pragma once
// The records that the configuration files store byte for byte: the layout
// of a timetable cell of each of the six views, the fonts, and the texts of
// the half-hour slots of the day.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/model/Model.h"

namespace vestrado {

constexpr std::size_t CellLayoutRecordSize = 392;
constexpr std::size_t FontRecordSize = 112;
constexpr std::size_t SlotEntryRecordSize = 47;

constexpr int CellElementCount = 10;
constexpr int CellLayoutCount = 6;
constexpr int SlotEntryCount = 40;

// The six timetable views, in the order of the configuration.
enum class CellView { Group, AllGroups, Teacher, AllTeachers, Room, AllRooms };

// The entities that a view shows.
EntityKind CellViewKind(CellView view);
// True for the views of all groups, all teachers or all rooms.
bool IsAllEntitiesView(CellView view);

struct ElementRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  bool operator==(const ElementRect&) const = default;
};

// The layout of one cell of a timetable view. The run-time references of
// the stored record (entity array, font objects) are not kept here: the
// entities follow from the view, the fonts are the configuration's.
struct CellLayout {
  std::int32_t LinesPerCell = 2;
  std::int32_t LineHeight = 24;
  std::int32_t CellWidth = 92;
  // Element codes such as "As4", "Pr4", "Gr"; "." or "" for none.
  char ElementCodes[CellElementCount][5] = {};
  ElementRect ElementRects[CellElementCount] = {};
  std::int32_t FirstHour = 1;
  std::int32_t LastHour = 6;
  std::uint8_t DrawLines = 1;          // "Dibujar líneas"
  std::uint8_t Draft = 0;              // "Borrador"
  std::uint8_t Colour = 1;             // "Ver en color"
  std::uint8_t TeacherList = 0;        // "Añadir lista de profesores"
  std::uint8_t Comments = 0;           // "Añadir comentarios"
  std::uint8_t OnePerPage = 0;         // "Un solo horario en cada hoja"
  std::uint8_t GroupsOnOneLine = 0;    // "Acumular grupos en una sola línea"
  std::uint8_t RepeatInEveryCell = 0;  // "Escribir en todas las celdas (en sesiones múltiples)"
  // Run time: 1 when the second half-hour of the selected hour was clicked.
  std::int32_t SelectedHalf = 0;
  // Not used by the program; kept as read.
  std::array<std::uint8_t, 80> Reserved{};
  // Run time: the selected cell.
  std::int32_t SelectedEntity = 0;
  std::int32_t SelectedDay = 0;
  std::int32_t SelectedSlot = 0;  // first half-hour of the selected hour within the day
  std::int32_t SelectedSession = -1;
};

struct FontRecord {
  std::int32_t Colour = 0;  // Windows colour value 0x00BBGGRR
  char Name[100] = "Arial";
  std::int32_t Size = 8;  // points
};

struct SlotEntry {
  char ShortLabel[4] = {};
  char Label[21] = {};
  std::uint8_t StartLength = 5;
  char StartTime[10] = {};
  std::uint8_t DurationLength = 2;
  char Duration[10] = {};
};

// The defaults that every view shares; the last hour shown is hoursPerDay.
void DefaultCellLayout(CellLayout& layout, int hoursPerDay);
// The codes, rectangles and widths that differ between the views, applied
// after DefaultCellLayout.
void ApplyViewDefaults(CellLayout& layout, CellView view);

// The texts of half-hour slot i (0..39): labels 1, 1½, 2 ..., start times
// 01:00, 01:30 ..., durations 60 and 30.
SlotEntry DefaultSlotEntry(int slot);

// Codecs. Run-time references and padding are written as zero; text fields
// read are forced to end inside themselves; values that no layout can hold
// (line counts, hours, selections, font sizes, text lengths) are put back to
// their defaults when read.
void EncodeCellLayout(const CellLayout& layout, unsigned char* out);
void DecodeCellLayout(const unsigned char* in, CellView view, CellLayout& layout);
void EncodeFontRecord(const FontRecord& font, unsigned char* out);
void DecodeFontRecord(const unsigned char* in, FontRecord& font);
void EncodeSlotEntry(const SlotEntry& entry, unsigned char* out);
void DecodeSlotEntry(const unsigned char* in, SlotEntry& entry);

}  // namespace vestrado
