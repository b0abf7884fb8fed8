#include "core/files/SolutionChecks.h"

#include <map>
#include <tuple>

#include "core/base/SafeFormat.h"
#include "core/files/SolutionHeader.h"

namespace vestrado {
namespace {

std::string Numbered(const UserInterface& ui, const char* key, const char* fallback,
                     std::initializer_list<FormatArg> args) {
  return SafeFormat(ui.LangText(key, fallback), fallback, args);
}

bool IsConnection(std::int32_t number) { return number >= 0 && number < Model::ConnectionLimit; }

// A class of its own (no connection) stands in a ring of as many members
// as its parts.
bool OwnClass(const Session& s) { return s.assignment >= 0 && !IsConnection(s.NCON) && !IsConnection(s.NCONFLEX); }

// A ring of a connection holds its grid column by column, each column from
// its first row down: a session below the first row follows, in its ring,
// the session just above it. One whose `next` was swapped with its
// neighbour's would otherwise stand alone as a ring of its own, its
// connection read as two classes that no longer go together.
std::string GridRowFault(const UserInterface& ui, const std::vector<Session>& sessions, long long first,
                         long long m) {
  const Session& s = sessions[static_cast<std::size_t>(m)];
  if (s.gridRow == 0) return {};
  const Session* above = m > first ? &sessions[static_cast<std::size_t>(m - 1)] : nullptr;
  if (above != nullptr && above->gridColumn == s.gridColumn && above->gridRow + 1 == s.gridRow) return {};
  return Numbered(ui, "SSesionFilaAnillo",
                  "La sesi\xF3n n.\xBA %d est\xE1 en la fila %d de su conexi\xF3n, pero en su anillo no "
                  "la precede la de la fila %d.",
                  {m + 1, static_cast<long long>(s.gridRow) + 1, static_cast<long long>(s.gridRow)});
}

std::string RingFault(const UserInterface& ui, const std::vector<Session>& sessions, char version) {
  const auto count = static_cast<long long>(sessions.size());
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    const long long next = sessions[i].next;
    if (next < 0 || next >= count) {
      return Numbered(ui, "SSesionEnlaceFuera",
                      "La sesi\xF3n n.\xBA %d sigue en la sesi\xF3n n.\xBA %d, que no est\xE1 en el archivo.",
                      {static_cast<long long>(i) + 1, next + 1});
    }
  }
  for (long long first = 0; first < count;) {
    const long long last = sessions[static_cast<std::size_t>(first)].next;
    if (last < first) {
      return Numbered(ui, "SAnilloAbierto", "El anillo de la sesi\xF3n n.\xBA %d no se cierra.", {first + 1});
    }
    for (long long m = first + 1; m <= last; ++m) {
      const long long next = sessions[static_cast<std::size_t>(m)].next;
      if (next != m - 1) {
        return Numbered(ui, "SSesionFueraAnillo",
                        "La sesi\xF3n n.\xBA %d sigue en la sesi\xF3n n.\xBA %d, fuera de su anillo.",
                        {m + 1, next + 1});
      }
    }
    // Files before "E" keep no parts nor grid places of their own.
    for (long long m = first; m <= last && !VersionBefore(version, 'E'); ++m) {
      const Session& s = sessions[static_cast<std::size_t>(m)];
      const long long size = last - first + 1;
      if (OwnClass(s) && (s.count != size || s.part < 0 || s.part >= size)) {
        return Numbered(ui, "SSesionParteAnillo",
                        "La sesi\xF3n n.\xBA %d es la parte %d de %d, pero en su anillo hay %d.",
                        {m + 1, static_cast<long long>(s.part) + 1, static_cast<long long>(s.count), size});
      }
      const std::string fault = GridRowFault(ui, sessions, first, m);
      if (!fault.empty()) return fault;
    }
    first = last + 1;
  }
  return {};
}

// Each class of a connection stands in a cell of its own in the grid it was
// stacked from: one moved onto another's cell would be taken for it. A
// class of both kinds of connection may come from either grid.
std::string CellFault(const UserInterface& ui, const std::vector<Session>& sessions, char version) {
  if (VersionBefore(version, 'E')) return {};
  std::map<std::tuple<int, int, int>, std::size_t> cells;
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    const Session& s = sessions[i];
    if (s.assignment < 0 || IsConnection(s.NCON) == IsConnection(s.NCONFLEX)) continue;
    const int grid = IsConnection(s.NCON) ? s.NCON : s.NCONFLEX;
    const auto [held, fresh] = cells.emplace(std::tuple(grid, s.gridRow, s.gridColumn), i);
    if (!fresh) {
      return Numbered(ui, "SSesionesMismaCasilla",
                      "Las sesiones n.\xBA %d y n.\xBA %d est\xE1n en la misma casilla de su conexi\xF3n.",
                      {static_cast<long long>(held->second) + 1, static_cast<long long>(i) + 1});
    }
  }
  return {};
}

// Why a session's start or length cannot be a class of any week, or "".
std::string PlaceFault(const UserInterface& ui, const std::vector<Session>& sessions) {
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    const Session& s = sessions[i];
    const auto number = static_cast<long long>(i) + 1;
    if (s.startSlot < -1 || s.startSlot >= MaxSlots) {
      return Numbered(ui, "SSesionInicioFuera",
                      "La sesi\xF3n n.\xBA %d empieza en la media hora %d, que no est\xE1 en ninguna semana.",
                      {number, static_cast<long long>(s.startSlot)});
    }
    if (s.length > 2 * HoursPerDayLimit) {
      return Numbered(ui, "SSesionDemasiadoLarga",
                      "La sesi\xF3n n.\xBA %d dura %d medias horas, m\xE1s que el d\xED" "a m\xE1s largo.",
                      {number, static_cast<long long>(s.length)});
    }
  }
  return {};
}

// A placed class has a length. Fillers of a connection grid (no
// assignment, no subject) and cleared sessions never placed have none.
std::string LengthFault(const UserInterface& ui, const std::vector<Session>& sessions) {
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    const Session& s = sessions[i];
    if (s.length == 0 && s.startSlot >= 0 && (s.assignment >= 0 || s.subject != NoneIndex)) {
      return Numbered(ui, "SSesionSinDuracion", "La sesi\xF3n n.\xBA %d est\xE1 colocada y tiene duraci\xF3n 0.",
                      {static_cast<long long>(i) + 1});
    }
  }
  return {};
}

}  // namespace

std::string SessionsFault(const UserInterface& ui, const std::vector<Session>& sessions, char version) {
  std::string fault = RingFault(ui, sessions, version);
  if (fault.empty()) fault = CellFault(ui, sessions, version);
  if (fault.empty()) fault = PlaceFault(ui, sessions);
  if (fault.empty()) fault = LengthFault(ui, sessions);
  return fault;
}

}  // namespace vestrado
