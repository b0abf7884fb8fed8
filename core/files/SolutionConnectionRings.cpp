#include "core/files/SolutionConnectionRings.h"

#include <map>
#include <optional>
#include <utility>

#include "core/base/SafeFormat.h"
#include "core/files/SolutionHeader.h"
#include "core/model/AssignmentKeys.h"

namespace vestrado {
namespace {

// A class keeps its grid column in one byte: wider grids are not compared.
constexpr int StoredColumns = 256;

bool InRange(std::int32_t number) { return number >= 0 && number < Model::ConnectionLimit; }

// The connection whose grid a class was stacked from, or -1: a filler, a
// class of its own, one the user split up, and one of both kinds (a
// flexible member tied to an ordinary connection is stacked from either).
int GridOf(const Session& s) {
  if (s.assignment < 0 || s.splitUp != 0) return -1;
  const bool ordinary = InRange(s.NCON);
  const bool flexible = InRange(s.NCONFLEX);
  if (ordinary == flexible) return -1;
  return ordinary ? s.NCON : s.NCONFLEX;
}

// The data's grids, laid out in the units of the week the solution was made
// for, or nothing when the data's connections have no grids to give.
std::optional<Model> DataGrids(const Model& data, const std::vector<Session>& sessions, const SolutionWeek& week) {
  std::optional<Model> grids(data);
  if (week.Recorded()) {
    grids->Days = week.days;
    grids->HoursPerDay = week.hoursPerDay;
    grids->HalfHourMode = week.halfHours ? 1 : 0;
  } else {
    for (const Session& s : sessions) {
      if (s.length == 1) grids->HalfHourMode = 1;
    }
  }
  grids->AssignmentKeysStale = true;
  SilentUserInterface quiet;
  if (!AsignaClav(*grids, quiet)) grids.reset();
  return grids;
}

// Per column of a grid: the first column of its block (the columns placed
// as one ring), and the first column of the run of columns that every
// arrangement keeps in one ring; -1 outside every block. A flexible
// connection may be rearranged into a ring for each column, except where a
// class runs on into the next column.
struct GridLayout {
  std::vector<int> block;
  std::vector<int> firm;
};

GridLayout LayOut(const Model& grids, int connection) {
  const Connection& c = *grids.ConnectionAt(connection);
  const auto cell = [&](int row, int column) -> const ConnectionCell& {
    return *grids.ConnectionCellAt(connection, row, column);
  };
  const auto anyRow = [&](int column, auto test) {
    for (int r = 0; r < c.rows; ++r) {
      if (cell(r, column).assignment >= 0 && test(cell(r, column))) return true;
    }
    return false;
  };
  GridLayout layout{std::vector<int>(static_cast<std::size_t>(c.columns), -1),
                    std::vector<int>(static_cast<std::size_t>(c.columns), -1)};
  int column = 0;
  while (column < c.columns) {
    if (!anyRow(column, [](const ConnectionCell&) { return true; })) {
      ++column;
      continue;
    }
    const std::uint8_t marker = cell(c.rows, column).length;
    int end = column + 1;
    while (end < c.columns && cell(c.rows, end).length == marker) ++end;
    for (int x = column; x < end; ++x) {
      const auto at = static_cast<std::size_t>(x);
      layout.block[at] = column;
      const bool runsOn = c.flexible == 0 || anyRow(x, [](const ConnectionCell& k) { return k.part >= 1; });
      layout.firm[at] = x > column && runsOn ? layout.firm[at - 1] : x;
    }
    column = end;
  }
  return layout;
}

// Where a class stands in its connection's grid, when the grid still holds
// it there as the file does.
struct Place {
  int connection = -1;
  int block = -1;
  int firm = -1;
  int column = 0;
  int row = 0;
};

class Grids {
 public:
  explicit Grids(Model grids) : grids_(std::move(grids)) {}

  std::optional<Place> PlaceOf(const Session& s) {
    const int connection = GridOf(s);
    const Connection* c = grids_.ConnectionAt(connection);
    if (c == nullptr || !c->HasGrid() || c->columns > StoredColumns || s.gridRow >= c->rows ||
        s.gridColumn >= c->columns) {
      return std::nullopt;
    }
    const ConnectionCell& cell = *grids_.ConnectionCellAt(connection, s.gridRow, s.gridColumn);
    if (cell.assignment != s.assignment || cell.part != s.part || cell.count != s.count || cell.offset != s.offset ||
        cell.length != s.length) {
      return std::nullopt;
    }
    auto layout = layouts_.find(connection);
    if (layout == layouts_.end()) layout = layouts_.emplace(connection, LayOut(grids_, connection)).first;
    const auto at = static_cast<std::size_t>(s.gridColumn);
    if (layout->second.block[at] < 0) return std::nullopt;
    return Place{connection, layout->second.block[at], layout->second.firm[at], s.gridColumn, s.gridRow};
  }

 private:
  Model grids_;
  std::map<int, GridLayout> layouts_;
};

std::string TwoSessions(const UserInterface& ui, const char* key, const char* fallback, std::size_t a, std::size_t b) {
  return SafeFormat(ui.LangText(key, fallback), fallback,
                    {static_cast<long long>(a) + 1, static_cast<long long>(b) + 1});
}

}  // namespace

std::string ConnectionRingFault(const Model& data, const UserInterface& ui, const std::vector<Session>& sessions,
                                char version, const SolutionWeek& week) {
  // Files before "E" keep no grid places.
  if (VersionBefore(version, 'E')) return {};
  bool connected = false;
  for (const Session& s : sessions) connected = connected || GridOf(s) >= 0;
  if (!connected) return {};
  std::optional<Model> built = DataGrids(data, sessions, week);
  if (!built) return {};
  Grids grids(std::move(*built));

  const std::size_t count = sessions.size();
  // No two classes share a cell: the file was checked for that before.
  std::vector<std::optional<Place>> places(count);
  for (std::size_t i = 0; i < count; ++i) places[i] = grids.PlaceOf(sessions[i]);
  // The rings were found whole and on consecutive sessions before.
  std::vector<std::size_t> ringOf(count);
  for (std::size_t first = 0; first < count;) {
    const auto last = static_cast<std::size_t>(sessions[first].next);
    if (last < first || last >= count) return {};
    for (std::size_t m = first; m <= last; ++m) ringOf[m] = first;
    first = last + 1;
  }

  std::map<std::pair<int, int>, std::size_t> firmFirst;
  std::vector<std::optional<std::size_t>> lastInRing(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (!places[i]) continue;
    const Place& place = *places[i];
    const auto [first, fresh] = firmFirst.emplace(std::pair(place.connection, place.firm), i);
    if (!fresh && ringOf[first->second] != ringOf[i]) {
      return TwoSessions(ui, "SSesionesAnilloPartido",
                         "Las sesiones n.\xBA %d y n.\xBA %d van juntas en su conexi\xF3n, pero est\xE1n en "
                         "anillos distintos.",
                         first->second, i);
    }
    std::optional<std::size_t>& before = lastInRing[ringOf[i]];
    if (before) {
      const Place& earlier = *places[*before];
      if (earlier.connection != place.connection || earlier.block != place.block) {
        return TwoSessions(ui, "SSesionesAnilloUnido",
                           "Las sesiones n.\xBA %d y n.\xBA %d no van juntas en su conexi\xF3n, pero est\xE1n en "
                           "el mismo anillo.",
                           *before, i);
      }
      if (std::pair(earlier.column, earlier.row) > std::pair(place.column, place.row)) {
        return TwoSessions(ui, "SSesionesAnilloOrden",
                           "En su conexi\xF3n la sesi\xF3n n.\xBA %d va antes que la n.\xBA %d, pero su anillo "
                           "las tiene al rev\xE9s.",
                           i, *before);
      }
    }
    before = i;
  }
  return {};
}

}  // namespace vestrado
