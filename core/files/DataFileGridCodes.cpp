/*
 * After a read, sets every grid cell of the groups, teachers and rooms that holds no availability
 * code to free, and builds the message for the user. Each grid's distinct unknown bytes are
 * collected and listed; at most ten grids are named and the rest are only counted.
 */
#include "core/files/DataFileGridCodes.h"

#include <set>

#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"
#include "core/model/ConditionCodes.h"

namespace vestrado {
namespace {

// No message grows past this many grids; the rest are counted.
constexpr int ListedGrids = 10;

// Printable ASCII is shown quoted and any other byte in hex: 0x07 gives "0x07", 0xE9 gives "0xE9".
std::string ShownByte(unsigned char c) {
  if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
  static constexpr char digits[] = "0123456789ABCDEF";
  return std::string("0x") + digits[c >> 4] + digits[c & 0xF];
}

std::string KindText(const UserInterface& ui, EntityKind kind, const std::string& code) {
  static constexpr char group[] = "Grupo %s";
  static constexpr char teacher[] = "Profesor %s";
  static constexpr char room[] = "Aula %s";
  switch (kind) {
    case EntityKind::Group:
      return SafeFormat(ui.LangText("SCuadroGrupo", group), group, {code});
    case EntityKind::Teacher:
      return SafeFormat(ui.LangText("SCuadroProfesor", teacher), teacher, {code});
    case EntityKind::Room:
      // The room case leaves the switch so that every path reaches the return below.
      break;
  }
  return SafeFormat(ui.LangText("SCuadroAula", room), room, {code});
}

}  // namespace

std::string TakeUnknownGridCodesAsFree(Model& model, const UserInterface& ui) {
  std::string list;
  int grids = 0;
  const std::size_t cells = static_cast<std::size_t>(model.SlotCount());
  for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
    for (int i = 0; i < model.EntityCountOf(kind); ++i) {
      Entity* e = model.EntityAt(kind, i);
      if (e == nullptr) continue;
      // The set drops repeats and keeps the bytes in ascending order for the message.
      std::set<unsigned char> bytes;
      long long taken = 0;
      // The loop is bounded by both the model's slot count and the grid's size.
      for (std::size_t c = 0; c < cells && c < e->grid.size(); ++c) {
        char& cell = e->grid[c];
        if (IsAvailabilityCode(cell)) continue;
        bytes.insert(static_cast<unsigned char>(cell));
        cell = '.';
        ++taken;
      }
      if (taken == 0) continue;
      // Grids past the tenth are still counted and their cells already cleared; only their lines
      // are left out.
      if (++grids > ListedGrids) continue;
      std::string shown;
      for (unsigned char b : bytes) shown += (shown.empty() ? "" : ", ") + ShownByte(b);
      const std::string grid = KindText(ui, kind, std::string(FieldText(e->ABREV)));
      static constexpr char oneCell[] = "%s: 1 casilla (%s)";
      static constexpr char cellsText[] = "%s: %d casillas (%s)";
      // One cell takes the singular text; more cells take the text with the count.
      list += "\n" + (taken == 1 ? SafeFormat(ui.LangText("SCasillaLibre", oneCell), oneCell, {grid, shown})
                                  : SafeFormat(ui.LangText("SCasillasLibres", cellsText), cellsText,
                                               {grid, taken, shown}));
    }
  }
  if (grids == 0) return {};
  std::string text = ui.LangText("SCodigosDesconocidos",
                                 "Estas casillas de los cuadros horarios ten\xED" "an caracteres desconocidos y se han "
                                 "le\xED" "do como libres ('.'):") +
                     list;
  // Example: 13 grids give 10 lines and a last line counting 3 more.
  if (grids > ListedGrids) {
    static constexpr char more[] = "... y %d cuadros m\xE1s.";
    text += "\n" + SafeFormat(ui.LangText("SCuadrosMas", more), more, {static_cast<long long>(grids - ListedGrids)});
  }
  return text;
}

}  // namespace vestrado
