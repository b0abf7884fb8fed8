// The checks of one assignment's connection fields and connected sessions.
#include <algorithm>
#include <functional>
#include <string>

#include "core/base/FixedText.h"
#include "core/model/ConnectionGrids.h"
#include "core/model/Hours.h"
#include "core/model/Lookups.h"
#include "core/tables/Validation.h"
#include "core/tables/ValidationTools.h"

namespace vestrado {

using validation::CharacterSum;
using validation::ElementSum;
using validation::PadWithNul;
using validation::PoolServes;

namespace {

// The table name written in every fault row of these checks.
constexpr std::string_view Asig = "ASIG";
// The column given to every connection fault.
constexpr int ConnectionItem = 8;
constexpr int LevelLimit = 9;  // levels of a flexible connection the grid builder places

// A field holding NoneIndex counts as unset.
bool Set(int value) { return value != NoneIndex; }
// An unset value is never out of range, so an empty field raises no range fault.
bool Outside(int value, int low, int high) { return (value < low || value > high) && Set(value); }
// Widens a number to the long long that the formatter takes.
long long Arg(int value) { return value; }

// Every session of the connected pattern is one of the assignment's own
// sessions (both texts are worked on as copies, matched places marked '*').
bool ConnectedSessionsMatch(std::string connected, std::string sessions) {
  // First pairs each digit and half sign in the connected pattern with the same pair in the
  // sessions, then matches each remaining character with the first unmarked equal one in the
  // sessions. '.', '(' and ')' are always accepted. With sessions "21", the pattern "2(1)" matches
  // and "3" does not. Both loops start at 1 because a half sign needs a digit before it.
  const auto marked = [](char c) { return c == '*'; };
  for (std::size_t b = 1; b < connected.size(); ++b) {
    if (connected[b] != HalfSign) continue;
    for (std::size_t c = 1; c < sessions.size(); ++c) {
      if (sessions[c] == HalfSign && sessions[c - 1] == connected[b - 1]) {
        connected[b - 1] = connected[b] = sessions[c - 1] = sessions[c] = '*';
        break;
      }
    }
  }
  for (char& ch : connected) {
    // A half sign left unpaired by the first pass stays unmarked, so the patterns do not match.
    if (std::string_view(".*()").find(ch) != std::string_view::npos || ch == HalfSign) continue;
    const std::size_t at = sessions.find(ch);
    if (at != std::string::npos) ch = sessions[at] = '*';
  }
  for (char& ch : connected) {
    if (ch == '.' || ch == '(' || ch == ')') ch = '*';
  }
  return std::all_of(connected.begin(), connected.end(), marked);
}

}  // namespace

void Validation::CheckConnectionNumbers(int i) {
  const Assignment& a = *model_.AssignmentAt(i);
  // NCON must lie between 1 and ConnectionLimit-1 when set.
  if (Outside(a.NCON, 1, Model::ConnectionLimit - 1)) {
    Fault(LangEntry("SErrNConIncorr",
                    "N\xBA de conexi\xF3n incorrecto (n\xBA con<1 o n\xBA con>999) en l\xEDnea n\xBA %d"),
          Asig, i, ConnectionItem);
  }
  if (Outside(a.NCONFLEX, 1, Model::ConnectionLimit - 1)) {
    Fault(LangEntry("SErrNConFlexIncorr",
                    "N\xBA de conexi\xF3n flexible incorrecto (n\xBA con<1 o n\xBA con>999) en l\xEDnea n\xBA %d"),
          Asig, i, ConnectionItem);
  }
  // Level 0 is refused like the others: the grid builder places levels 1 to
  // 9 only, so the connected sessions of a level-0 member would vanish.
  if (Outside(a.NIVELCON, 1, LevelLimit)) {
    Fault(LangEntry("SErrNivConIncorr", "Nivel de conexi\xF3n incorrecto (nivel<1 o nivel>5) en l\xEDnea n\xBA %d"),
          Asig, i, ConnectionItem);
  }
  // The level and the flexible number must be set together; each half missing gets its own fault.
  if (Set(a.NIVELCON) && !Set(a.NCONFLEX)) {
    Fault(
        LangEntry("SErrNivSinNconF", "Hay nivel de conexi\xF3n sin n\xBA de conexi\xF3n flexible en l\xEDnea n\xBA %d"),
        Asig, i, ConnectionItem);
  }
  if (Set(a.NCONFLEX) && !Set(a.NIVELCON)) {
    Fault(LangEntry("SErrConFSinNiv", "N\xBA de conexi\xF3n flexible sin nivel en l\xEDnea n\xBA %d"), Asig, i,
          ConnectionItem);
  }
  // A flexible connection's sessions may hold no dots.
  if (Set(a.NCONFLEX) && Set(a.NIVELCON) && FieldText(a.SESICON).find('.') != std::string_view::npos) {
    Fault(LangEntry("SErrNoPtosFlex", "No se puede poner puntos en conexi\xF3n flexible - l\xEDnea n\xBA %d"), Asig, i,
          ConnectionItem);
  }
}

// Runs only for assignments in a flexible connection. The find helper scans up to AssignmentCount
// and stops at a missing record.
void Validation::CheckFlexibleConnection(int i) {
  const Assignment& a = *model_.AssignmentAt(i);
  if (!Set(a.NCONFLEX)) return;
  // The first assignment (this one included unless skipSelf) that pred accepts.
  const auto find = [&](bool skipSelf, const std::function<bool(const Assignment&)>& pred) -> const Assignment* {
    for (int j = 0; j < model_.AssignmentCount; ++j) {
      const Assignment* o = model_.AssignmentAt(j);
      if (o == nullptr) break;
      if ((j != i || !skipSelf) && pred(*o)) return o;
    }
    return nullptr;
  };
  const auto bothSet = [](const Assignment& o) { return Set(o.NCONFLEX) && Set(o.NCON); };
  const LangKey normalAndFlexible =
      LangEntry("SErrNUsaConConF",
                "Conexi\xF3n %d usada como conexi\xF3n normal y como conexi\xF3n flexible en l\xEDnea n\xBA %d");
  const LangKey insideAndOutside =
      LangEntry("SErrNConFlexNoFlex", "Conex. normal %d usada dentro y fuera de conex. flexible %d. L\xEDnea n\xBA %d");
  const long long line = Arg(i) + 1;

  if (const Assignment* o = find(true, [&](const Assignment& x) {
        return bothSet(x) && x.NCONFLEX == a.NCON && x.NCONFLEX == a.NCONFLEX && x.NCON == a.NCON &&
               x.NIVELCON == a.NIVELCON;
      })) {
    // The numbers in the message come from the matching assignment o, not from this one.
    AddErrorRow(
        Text(LangEntry("SErrIgualNivCon",
                       "Igual nivel en la conexi\xF3n %d dentro de conexi\xF3n flexible %d en l\xEDnea n\xBA %d"),
             {Arg(o->NCON), Arg(o->NCONFLEX), line}),
        Asig, i, ConnectionItem);
  }

  // The hours of this level so far against the columns of the connection's
  // grid (the week's units while it has none). Only the session lengths
  // count, as the grid builder counts them.
  double levelHalfHours = 0;
  // Only this row and the ones before it are summed, so the fault lands on the first row that
  // overflows the level. With a UnitLength of 2, 21 half hours is 10.5 and exceeds a grid of 10
  // columns, while 20 does not.
  for (int j = 0; j <= i; ++j) {
    const Assignment& o = *model_.AssignmentAt(j);
    if (o.NCONFLEX == a.NCONFLEX && o.NIVELCON == a.NIVELCON) levelHalfHours += ElementSum(FieldText(o.SESICON), true);
  }
  const Connection* connection = model_.ConnectionAt(a.NCONFLEX);
  const int columns = connection != nullptr && connection->HasGrid() ? connection->columns : WeekUnits(model_);
  if (columns < levelHalfHours / UnitLength(model_)) {
    AddErrorRow(Text(LangEntry("SErrDemasHorasNiv",
                               "Demasiadas horas en el nivel %d de la conexi\xF3n flexible %d en l\xEDnea n\xBA %d"),
                     {Arg(a.NIVELCON), Arg(a.NCONFLEX), line}),
                Asig, i, ConnectionItem);
  }

  // Includes this assignment itself: any row in a flexible connection whose flexible number equals
  // this NCON.
  if (find(false, [&](const Assignment& x) { return bothSet(x) && x.NCONFLEX == a.NCON; })) {
    AddErrorRow(Text(normalAndFlexible, {Arg(a.NCON), line}), Asig, i, ConnectionItem);
  }
  if (Set(a.NCON)) {
    if (find(true, [&](const Assignment& x) { return bothSet(x) && x.NCON == a.NCON && x.NIVELCON == a.NIVELCON; })) {
      AddErrorRow(
          Text(LangEntry("SErr2AsigNivelCon",
                         "Dos asignaturas del mismo nivel conectadas en conexi\xF3n flexible %d en l\xEDnea n\xBA %d"),
               {Arg(a.NCONFLEX), line}),
          Asig, i, ConnectionItem);
    }
    // The session count of this row, which every other row on the same normal connection must
    // share.
    const int sessions = ElementSum(FieldText(a.SESICON));
    if (find(true, [&](const Assignment& x) {
          return bothSet(x) && x.NCON == a.NCON && ElementSum(FieldText(x.SESICON)) != sessions;
        })) {
      Fault(LangEntry(
                "SErrAsigIgualNSes",
                "Dos asig. conectadas en conex. flexible deben tener el mismo n\xBA de sesiones. L\xEDnea n\xBA %d"),
            Asig, i, ConnectionItem);
    }
    // This row and the next one report with the same message: the normal connection is also used
    // under another flexible number, or outside any flexible connection.
    if (find(false, [&](const Assignment& x) { return Set(x.NCON) && x.NCON == a.NCON && x.NCONFLEX != a.NCONFLEX; })) {
      AddErrorRow(Text(insideAndOutside, {Arg(a.NCON), Arg(a.NCONFLEX), line}), Asig, i, ConnectionItem);
    }
    if (find(false, [&](const Assignment& x) { return !Set(x.NCONFLEX) && x.NCON == a.NCON; })) {
      AddErrorRow(Text(insideAndOutside, {Arg(a.NCON), Arg(a.NCONFLEX), line}), Asig, i, ConnectionItem);
    }
  }
  // Any row, this one included, whose normal number equals this flexible number.
  if (find(false, [&](const Assignment& x) { return x.NCON == a.NCONFLEX; })) {
    AddErrorRow(Text(normalAndFlexible, {Arg(a.NCONFLEX), line}), Asig, i, ConnectionItem);
  }
}

void Validation::CheckConnectedSessions(int i) {
  Assignment& a = *model_.AssignmentAt(i);
  const bool connected = Set(a.NCON) || Set(a.NCONFLEX);
  const bool hasSessions = !FieldText(a.SESICON).empty();
  if (!hasSessions && connected) {
    Fault(LangEntry("SErrConexSinSes", "Hay n\xBA de conexi\xF3n y no hay sesiones conectadas en l\xEDnea n\xBA %d"),
          Asig, i, ConnectionItem);
  }
  if (hasSessions && !connected) {
    Fault(LangEntry("SErrSesSinConex", "Hay sesiones conectadas y no hay n\xBA de conexi\xF3n en l\xEDnea n\xBA %d"),
          Asig, i, ConnectionItem);
  }
  // With teacher "*", the connected sessions, not counting '.', '(' and ')', must total the hours.
  if (FieldText(a.PROF) == "*" && hasSessions &&
      CharacterSum(FieldText(a.SESICON), ".()") != HalfHoursOf(FieldText(a.NHORAS))) {
    Fault(LangEntry("SErrTotSesDif",
                    "Total de sesiones conectadas diferente de n\xBA de horas (y profesor *). L\xEDnea n\xBA %d"),
          Asig, i, 5);
  }
  // Padding comes after the count checks and before the session matching.
  PadWithNul(a.SESICON, sizeof a.SESICON, model_.Days * 2);
  const std::string_view sessions = FieldText(a.SESICON);
  const LangKey incorrect = LangEntry("SErrSesConexIncorr", "Sesiones de conexi\xF3n incorrectas en l\xEDnea n\xBA %d");
  if (!ConnectedSessionsMatch(std::string(sessions), std::string(FieldText(a.SESI)))) {
    Fault(incorrect, Asig, i, ConnectionItem);
  }
  // A pattern of dots only gets the same fault as a mismatch.
  if (hasSessions && sessions.find_first_not_of('.') == std::string_view::npos) {
    Fault(incorrect, Asig, i, ConnectionItem);
  }
}

void Validation::CheckPoolDefined(int i) {
  const Assignment& a = *model_.AssignmentAt(i);
  // Any teacher starting with '*' is checked, "*X" as well as "*".
  if (a.PROF[0] != '*') return;
  const int groups = std::min(model_.GroupCount, model_.GroupCapacity);
  const int pools = std::min(model_.PoolCount, Model::PoolCapacity);
  // Every group whose code equals the assignment's group is checked, and each one without a
  // serving pool gets its own fault.
  for (int g = 0; g < groups; ++g) {
    const Entity& group = *model_.EntityAt(EntityKind::Group, g);
    if (FieldText(group.ABREV) != FieldText(a.GRUP)) continue;
    bool defined = false;
    for (int p = 0; p < pools && !defined; ++p) {
      defined = PoolServes(model_.TeacherPools[static_cast<std::size_t>(p)], FieldText(a.ASIG), group);
    }
    if (!defined) {
      Fault(LangEntry("SErrProfNoDef", "Profesor '*' no definido en asig. de profesores en l\xEDnea n\xBA %d"), Asig,
            i, ConnectionItem);
    }
  }
}

void Validation::CheckParentheses(int i) {
  const std::string_view sessions = FieldText(model_.AssignmentAt(i)->SESICON);
  // Only the last '(' and the last ')' are compared; "1()" gives an empty-parentheses fault.
  const std::size_t open = sessions.rfind('(');
  const std::size_t close = sessions.rfind(')');
  if (open != std::string_view::npos && close == std::string_view::npos) {
    Fault(LangEntry("SErrFaltParent", "Falta cierre de par\xE9ntesis en l\xEDnea n\xBA %d"), Asig, i, ConnectionItem);
  }
  if (open != std::string_view::npos && close == open + 1) {
    Fault(LangEntry("SErrParentVac", "Par\xE9ntesis vac\xEDo en l\xEDnea n\xBA %d"), Asig, i, ConnectionItem);
  }
}

}  // namespace vestrado
