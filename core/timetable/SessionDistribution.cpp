/*
 * Builds the session editor's distribution picture and the data window's connection picture. When
 * the shown session's assignment has a flexible connection, or failing that an ordinary one, the
 * picture is that connection's grid under a thin marker header row; otherwise it is a single row
 * with one cell per unit of the assignment's hours. The builders read only the connection grid
 * cells. RefreshConnectionCells copies each session's current assignment, parts, offset and start
 * into those cells, so a picture built after it shows the present state.
 */
#include "core/timetable/SessionDistribution.h"

#include <algorithm>

#include "core/base/FixedText.h"
#include "core/model/Hours.h"

namespace vestrado {
namespace {

constexpr std::int32_t White = 0xFFFFFF;
constexpr std::int32_t Grey = 0x808080;
constexpr std::int32_t Black = 0x000000;

// A connection number lies in 0..999 and is not NoneIndex.
bool IsConnection(int number) { return number >= 0 && number < 1000 && number != NoneIndex; }

// Returns white when there is no key or the subject lies outside the subject names.
std::int32_t SubjectColour(const Model& model, int assignment) {
  const AssignmentKey* key = assignment >= 0 ? model.AssignmentKeyAt(assignment) : nullptr;
  if (key == nullptr || key->subject < 0 || key->subject >= model.SubjectNameCount) return White;
  return model.SubjectNames[static_cast<std::size_t>(key->subject)].COLORFONDO;
}

// The connection whose grid pictures the assignment: its flexible one, else
// its ordinary one.
int PicturedConnection(const Assignment& a) {
  if (IsConnection(a.NCONFLEX)) return a.NCONFLEX;
  if (IsConnection(a.NCON)) return a.NCON;
  return NoneIndex;
}

void FillAssignment(const Model& model, const Session& shown, SessionDistribution& out) {
  const Assignment* a = model.AssignmentAt(shown.assignment);
  const int unit = model.HalfHourMode != 0 ? 1 : 2;
  // Columns are the assignment's half-hours divided by the unit, clamped at zero; for example 6
  // half-hours in hour mode gives 3 columns.
  out.columns = std::max(0, HalfHoursOf(FieldText(a->NHORAS, sizeof a->NHORAS)) / unit);
  out.rows = 1;
  out.cells.assign(static_cast<std::size_t>(out.columns), DistributionCell{});
  const std::int32_t colour = SubjectColour(model, shown.assignment);
  int column = 0;
  // The assignment's sessions fill columns in session-index order until the columns run out; a
  // cell is wider when its session is not the last part of its lesson.
  for (int i = 0; i <= model.LastSession && column < out.columns; ++i) {
    const Session* s = model.SessionAt(i);
    if (s == nullptr || s->assignment != shown.assignment) continue;
    DistributionCell& cell = out.cells[static_cast<std::size_t>(column++)];
    cell.colour = colour;
    cell.wider = s->part < s->count - 1;
  }
  // Columns with no session left for them still get the subject colour.
  for (std::size_t c = static_cast<std::size_t>(column); c < out.cells.size(); ++c) out.cells[c].colour = colour;
}

void FillConnection(const Model& model, int number, SessionDistribution& out) {
  const Connection* connection = model.ConnectionAt(number);
  out.connection = number;
  out.firstRowHeight = 3;
  int last = -1;
  if (connection != nullptr && connection->HasGrid()) {
    for (int r = 0; r < connection->rows; ++r) {
      for (int c = 0; c < connection->columns; ++c) {
        const ConnectionCell* cell = model.ConnectionCellAt(number, r, c);
        // The width is the last column that holds an assignment in any grid row, plus one, with a
        // minimum of one.
        if (cell != nullptr && cell->assignment >= 0) last = std::max(last, c);
      }
    }
  }
  out.columns = last + 1 > 0 ? last + 1 : 1;
  out.rows = (connection != nullptr ? connection->rows : 0) + 1;
  out.cells.assign(static_cast<std::size_t>(out.rows) * static_cast<std::size_t>(out.columns), DistributionCell{});
  // The row just past the grid's last row is read as the marker row for the header.
  const int extraRow = connection != nullptr ? connection->rows : 0;
  auto headerNumber = [&](int c) {
    const ConnectionCell* cell = model.ConnectionCellAt(number, extraRow, c);
    // The marker row keeps the block marker in its length byte; 255 is none.
    return cell != nullptr && cell->length != 255 ? static_cast<int>(cell->length) : -1;
  };
  for (int c = 0; c < out.columns; ++c) {
    DistributionCell& head = out.cells[static_cast<std::size_t>(c)];
    const int n = headerNumber(c);
    // With no marker the header is grey; odd block markers are white and even ones black, so
    // neighbouring blocks alternate. A header cell joins the next when that column carries the
    // same marker.
    head.colour = n == -1 ? Grey : (n % 2 != 0 ? White : Black);
    head.wider = c + 1 < out.columns && n != -1 && headerNumber(c + 1) == n;
    for (int r = 1; r < out.rows; ++r) {
      DistributionCell& cell = out.cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(out.columns) +
                                         static_cast<std::size_t>(c)];
      // Grid row r-1 is drawn as picture row r, below the header; empty grid cells keep the
      // default white.
      const ConnectionCell* at = model.ConnectionCellAt(number, r - 1, c);
      if (at == nullptr || at->assignment < 0) continue;
      cell.colour = SubjectColour(model, at->assignment);
      cell.wider = at->part < at->count - 1;
    }
  }
}

}  // namespace

void RefreshConnectionCells(Model& model, int shownSession) {
  const Session* shown = shownSession >= 0 && shownSession <= model.LastSession ? model.SessionAt(shownSession) : nullptr;
  // Only the flexible connection is refreshed; a session without one changes nothing.
  if (shown == nullptr || !IsConnection(shown->NCONFLEX)) return;
  const int number = shown->NCONFLEX;
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session* s = model.SessionAt(i);
    if (s == nullptr || s->NCONFLEX != number) continue;
    // Each session of that connection writes into the cell at its own grid row and column;
    // positions with no cell are skipped.
    ConnectionCell* cell = model.ConnectionCellAt(number, s->gridRow, s->gridColumn);
    if (cell == nullptr) continue;
    cell->assignment = s->assignment;
    cell->length = s->length;
    cell->part = s->part;
    cell->count = s->count;
    cell->offset = s->offset;
    cell->splitId = s->splitId;
    cell->startSlot = s->startSlot;
    cell->session = i;
  }
}

SessionDistribution BuildConnectionDistribution(const Model& model, int number) {
  SessionDistribution out;
  // A number outside the connection range gives an empty picture with zero columns and rows.
  if (IsConnection(number)) FillConnection(model, number, out);
  return out;
}

SessionDistribution BuildSessionDistribution(const Model& model, int shownSession) {
  SessionDistribution out;
  const Session* shown = shownSession >= 0 && shownSession <= model.LastSession ? model.SessionAt(shownSession) : nullptr;
  if (shown == nullptr || model.AssignmentAt(shown->assignment) == nullptr) return out;
  const int number = PicturedConnection(*model.AssignmentAt(shown->assignment));
  if (number == NoneIndex) {
    FillAssignment(model, *shown, out);
  } else {
    FillConnection(model, number, out);
  }
  return out;
}

}  // namespace vestrado
