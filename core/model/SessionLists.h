#pragma once
// The eight session lists of a solution frame: which session blocks each one
// holds and the row that describes a block. A block is listed once, by its
// first part; filler cells of connection grids never are. The rows are
// texts in Windows-1252, cut to the widths of the list tables' fields.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Model.h"

namespace vestrado {

enum class SessionList {
  Unplaced,              // "sincolocar"
  Placed,                // "colocadas"
  Fixed,                 // "fijas"
  Marked,                // "marcadas"
  Reassigned,            // "libres"
  BreakingProhibitions,  // "noprohib"
  BreakingPreferences,   // "nopref"
  BreakingAlternation,   // "noalter"
};

inline constexpr int SessionListCount = 8;

// The word a frame keeps in ActiveList for a list, and back (compared with
// case); nothing for any other word.
const char* SessionListWord(SessionList list);
std::optional<SessionList> SessionListOfWord(std::string_view word);

// What the rules need besides the model: the cell-condition code of a
// session for its ring's start slot (1 none broken; -1, -2, -3, -7
// prohibited; -4, -5, -6 unwanted; -10, -11, -12 distribution), and the
// search option "Generación avanzada" that the alternation reads.
struct SessionListRules {
  std::function<int(int session, int ringStartSlot)> cellCheck;
  bool advancedGeneration = false;
};

// Whether session i (a first part, not a filler) belongs to the list.
// Without a cell check no session breaks prohibitions or preferences.
bool SessionIsListed(const Model& model, SessionList list, int i, const SessionListRules& rules);

// The sessions of the list in index order: first parts of real sessions
// that pass the list's rule.
std::vector<int> ListedSessions(const Model& model, SessionList list, const SessionListRules& rules);

// One row of a list.
struct SessionListRow {
  int NUM = 0;
  int POSICION = 0;
  std::string ASIG, PROF, PROFR, GRUP, GRUPR, AULA, AULAR, SESION, TIPO, CON, CONFLEX, NIVELCON, DIAHORA;
};

// The field names of a row in the order they are written.
extern const std::array<const char*, 15> SessionListFields;

// The row of session i as row number rowIndex + 1; the day names give the
// day of a placed session.
SessionListRow SessionListRowOf(const Model& model, int i, int rowIndex,
                                const std::array<std::string, 7>& dayNames);

// The value of a row's field by name (NUM and POSICION as decimal text);
// empty for an unknown name.
std::string SessionListValue(const SessionListRow& row, std::string_view field);

}  // namespace vestrado
