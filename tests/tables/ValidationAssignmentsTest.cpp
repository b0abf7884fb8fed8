// Every numbered check of an assignment, each hit by one case of a table
// and read back from errores.dbf; then the assignments that must pass.
#include <gtest/gtest.h>

#include <functional>

#include "core/base/FixedText.h"
#include "tests/tables/ValidationFixture.h"

namespace vestrado {
namespace {

using test::SchoolBuilder;

// Each faultCases entry builds BaseSchool, breaks one numbered assignment rule on top of it, and
// names the text, 0-based line, field item and count that the rule must leave in errores.dbf.
// EveryCheckWritesItsRow gives every case a fresh CheckedSchool over one shared ValidationRig,
// runs CheckAssignments, and counts exact matches. passCases must leave only the section header.
// None narrows NoneIndex to the int16 field type, so it can be stored in NIVELCON to take an
// assignment's level away.
constexpr std::int16_t None = static_cast<std::int16_t>(NoneIndex);

// Subjects MAT and LEN, groups 1A (ESO 1) and 2A, teachers P1 and P2, room A1.
void BaseSchool(SchoolBuilder& b) {
  b.Subject("MAT");
  b.Subject("LEN");
  b.Group("1A", "ESO", "1");
  b.Group("2A", "ESO", "2");
  b.Teacher("P1");
  b.Teacher("P2");
  b.Room("A1");
}

// An assignment of MAT in 1A with P1 in A1.
int Plain(SchoolBuilder& b, std::string_view hours = "3", std::string_view pattern = "21") {
  return b.Assign("MAT", "1A", "P1", "A1", hours, pattern);
}

// Both an ordinary and a flexible connection.
void Both(SchoolBuilder& b, int i, int ncon, int nconflex, int level, std::string_view connected) {
  b.Connect(i, ncon, connected);
  b.ConnectFlexible(i, nconflex, level, connected);
}

// line is the 0-based table row, while the expected text numbers rows from 1. item is the column
// index of the faulty field, and 8 is shared by all connection checks.
struct FaultCase {
  const char* name;
  std::function<void(SchoolBuilder&)> setup;
  int line;
  int item;
  const char* text;
  int count = 1;  // rows of exactly this text, line and item
};

// Each case matches its fault with a single exact row, except case 25, which expects two identical
// rows.
const FaultCase faultCases[] = {
    {"1 unknown subject", [](SchoolBuilder& b) { b.Assign("FIS", "1A", "P1", "A1", "3", "21"); }, 0, 0,
     "Asignatura desconocida en l\xEDnea n\xBA 1"},
    {"2 unknown group",
     [](SchoolBuilder& b) {
       Plain(b);
       b.Assign("MAT", "9Z", "P1", "A1", "3", "21");
     },
     1, 1, "Grupo desconocido en l\xEDnea n\xBA 2"},
    {"3 unknown teacher", [](SchoolBuilder& b) { b.Assign("MAT", "1A", "P9", "A1", "3", "21"); }, 0, 2,
     "Profesor desconocido en l\xEDnea n\xBA 1"},
    {"4 teacher pattern", [](SchoolBuilder& b) { b.Assign("MAT", "1A", "P*", "A1", "3", "21"); }, 0, 2,
     "Profesor indeterminado (prohibido 'P*' p.ej.) en l\xEDnea n\xBA 1"},
    {"5 pool teacher without group", [](SchoolBuilder& b) { b.Assign("MAT", "", "*", "A1", "3", "21"); }, 0, 2,
     "Profesor indeterminado y sin grupo en l\xEDnea n\xBA 1"},
    {"6 group pattern", [](SchoolBuilder& b) { b.Assign("MAT", "1*", "P1", "A1", "3", "21"); }, 0, 1,
     "Grupo indeterminado (prohibido 'G*' p.ej.) en l\xEDnea n\xBA 1"},
    {"7 unknown room", [](SchoolBuilder& b) { b.Assign("MAT", "1A", "P1", "Z9", "3", "21"); }, 0, 3,
     "Aula desconocida en l\xEDnea n\xBA 1"},
    {"8 no hours", [](SchoolBuilder& b) { Plain(b, "0", ""); }, 0, 4, "N\xBA de horas incorrecto en l\xEDnea n\xBA 1"},
    {"8 more hours than the week",
     [](SchoolBuilder& b) {
       // A week of 1 x 2 slots holds fewer than the 3 hours that Plain asks for.
       b.Week(1, 2);
       Plain(b, "3", "21");
     },
     0, 4, "N\xBA de horas incorrecto en l\xEDnea n\xBA 1"},
    {"9 half sign first",
     [](SchoolBuilder& b) {
       // The half sign stands first in the sessions, with no digit before it. Case 9 also fires
       // when two half signs follow one digit.
       Plain(b, "2\xBD",
             "\xBD"
             "2");
     },
     0, 4, "En sesiones. Antes del '\xBD' debe haber un n\xFAmero (0,1,2..)"},
    {"9 two half signs", [](SchoolBuilder& b) { Plain(b, "1", "1\xBD\xBD"); }, 0, 4,
     "En sesiones. Antes del '\xBD' debe haber un n\xFAmero (0,1,2..)"},
    {"10 sessions and hours differ", [](SchoolBuilder& b) { Plain(b, "3", "22"); }, 0, 5,
     "Total de sesiones diferente de n\xBA de horas. L\xEDnea n\xBA 1"},
    {"10 a zero ends the sessions early", [](SchoolBuilder& b) { Plain(b, "2", "02"); }, 0, 5,
     "Total de sesiones diferente de n\xBA de horas. L\xEDnea n\xBA 1"},
    {"11 more than 14 sessions", [](SchoolBuilder& b) { Plain(b, "15", "111111111111111"); }, 0, 5,
     "Demasiadas sesiones (m\xE1s de 14) en l\xEDnea n\xBA 1"},
    {"12 wrong type", [](SchoolBuilder& b) { b.AssignmentRef(Plain(b)).TIPO = 'X'; }, 0, 6,
     "Tipo incorrecto (' ' o 'G' o 'B') en l\xEDnea n\xBA 1"},
    {"13 connection 1000", [](SchoolBuilder& b) { b.Connect(Plain(b), 1000, "2"); }, 0, 8,
     "N\xBA de conexi\xF3n incorrecto (n\xBA con<1 o n\xBA con>999) en l\xEDnea n\xBA 1"},
    {"13 connection 0", [](SchoolBuilder& b) { b.Connect(Plain(b), 0, "2"); }, 0, 8,
     "N\xBA de conexi\xF3n incorrecto (n\xBA con<1 o n\xBA con>999) en l\xEDnea n\xBA 1"},
    {"14 flexible connection 0", [](SchoolBuilder& b) { b.ConnectFlexible(Plain(b), 0, 1, "2"); }, 0, 8,
     "N\xBA de conexi\xF3n flexible incorrecto (n\xBA con<1 o n\xBA con>999) en l\xEDnea n\xBA 1"},
    {"15 level 10", [](SchoolBuilder& b) { b.ConnectFlexible(Plain(b), 5, 10, "2"); }, 0, 8,
     "Nivel de conexi\xF3n incorrecto (nivel<1 o nivel>5) en l\xEDnea n\xBA 1"},
    {"15 level 0 is never placed", [](SchoolBuilder& b) { b.ConnectFlexible(Plain(b), 5, 0, "2"); }, 0, 8,
     "Nivel de conexi\xF3n incorrecto (nivel<1 o nivel>5) en l\xEDnea n\xBA 1"},
    {"16 level without flexible connection",
     [](SchoolBuilder& b) {
       const int i = Plain(b);
       b.Connect(i, 3, "2");
       // NIVELCON is set directly, while NCONFLEX stays unset, so the level has no flexible
       // connection to belong to.
       b.AssignmentRef(i).NIVELCON = 1;
     },
     0, 8, "Hay nivel de conexi\xF3n sin n\xBA de conexi\xF3n flexible en l\xEDnea n\xBA 1"},
    {"17 flexible connection without level",
     [](SchoolBuilder& b) {
       const int i = Plain(b);
       b.ConnectFlexible(i, 5, 1, "2");
       // The flexible number stays and only the level is cleared, the reverse of case 16.
       b.AssignmentRef(i).NIVELCON = None;
     },
     0, 8, "N\xBA de conexi\xF3n flexible sin nivel en l\xEDnea n\xBA 1"},
    {"18 dot in a flexible connection", [](SchoolBuilder& b) { b.ConnectFlexible(Plain(b), 5, 1, "2."); }, 0, 8,
     "No se puede poner puntos en conexi\xF3n flexible - l\xEDnea n\xBA 1"},
    {"19 same level in the same connection",
     [](SchoolBuilder& b) {
       Both(b, Plain(b), 7, 7, 1, "2");
       // Both assignments share ordinary connection 7 and level 1 of flexible 7. The fault is
       // reported on the first row.
       Both(b, b.Assign("LEN", "2A", "P2", "A1", "3", "21"), 7, 7, 1, "2");
     },
     0, 8, "Igual nivel en la conexi\xF3n 7 dentro de conexi\xF3n flexible 7 en l\xEDnea n\xBA 1"},
    {"20 level longer than the week",
     [](SchoolBuilder& b) {
       b.Week(1, 4);
       b.ConnectFlexible(Plain(b), 5, 1, "21");
       b.ConnectFlexible(b.Assign("LEN", "2A", "P2", "A1", "3", "21"), 5, 1, "21");
     },
     1, 8, "Demasiadas horas en el nivel 1 de la conexi\xF3n flexible 5 en l\xEDnea n\xBA 2"},
    {"21 ordinary connection used as flexible",
     [](SchoolBuilder& b) {
       Both(b, Plain(b), 3, 5, 1, "2");
       // Number 3 is ordinary in the first row and flexible in the second, so both roles meet on
       // one number.
       Both(b, b.Assign("LEN", "2A", "P2", "A1", "3", "21"), 8, 3, 1, "2");
     },
     0, 8, "Conexi\xF3n 3 usada como conexi\xF3n normal y como conexi\xF3n flexible en l\xEDnea n\xBA 1"},
    {"22 two members of one level in one connection",
     [](SchoolBuilder& b) {
       Both(b, Plain(b), 3, 5, 1, "2");
       // Both members of ordinary connection 3 sit at the same level 1 of flexible 5.
       Both(b, b.Assign("LEN", "2A", "P2", "A1", "3", "21"), 3, 5, 1, "2");
     },
     0, 8, "Dos asignaturas del mismo nivel conectadas en conexi\xF3n flexible 5 en l\xEDnea n\xBA 1"},
    {"23 connected members with other sessions",
     [](SchoolBuilder& b) {
       Both(b, Plain(b), 3, 5, 1, "2");
       // The members share ordinary 3 at different levels, but their connected sessions are "2"
       // and "21", one session against two.
       Both(b, b.Assign("LEN", "2A", "P2", "A1", "3", "21"), 3, 5, 2, "21");
     },
     0, 8, "Dos asig. conectadas en conex. flexible deben tener el mismo n\xBA de sesiones. L\xEDnea n\xBA 1"},
    {"24 ordinary connection in two flexible ones",
     [](SchoolBuilder& b) {
       Both(b, Plain(b), 3, 5, 1, "2");
       // Ordinary 3 lies inside flexible 5 in one row and inside flexible 6 in the other.
       Both(b, b.Assign("LEN", "2A", "P2", "A1", "3", "21"), 3, 6, 1, "2");
     },
     0, 8, "Conex. normal 3 usada dentro y fuera de conex. flexible 5. L\xEDnea n\xBA 1"},
    {"25 ordinary connection also outside (with 24)",
     [](SchoolBuilder& b) {
       Both(b, Plain(b), 3, 5, 1, "2");
       b.Connect(b.Assign("LEN", "2A", "P2", "A1", "3", "21"), 3, "2");
     },
     0, 8, "Conex. normal 3 usada dentro y fuera de conex. flexible 5. L\xEDnea n\xBA 1", 2},
    {"26 flexible connection used as ordinary",
     [](SchoolBuilder& b) {
       Both(b, Plain(b), 3, 5, 1, "2");
       b.Connect(b.Assign("LEN", "2A", "P2", "A1", "3", "21"), 5, "2");
     },
     0, 8, "Conexi\xF3n 5 usada como conexi\xF3n normal y como conexi\xF3n flexible en l\xEDnea n\xBA 1"},
    {"27 connection without sessions", [](SchoolBuilder& b) { b.AssignmentRef(Plain(b)).NCON = 3; }, 0, 8,
     "Hay n\xBA de conexi\xF3n y no hay sesiones conectadas en l\xEDnea n\xBA 1"},
    {"28 sessions without connection", [](SchoolBuilder& b) { SetField(b.AssignmentRef(Plain(b)).SESICON, "2"); }, 0, 8,
     "Hay sesiones conectadas y no hay n\xBA de conexi\xF3n en l\xEDnea n\xBA 1"},
    {"29 pool teacher with other connected hours",
     [](SchoolBuilder& b) {
       // The pool lets the teacher * stand for P1 in one ESO 1 group. The 3-hour assignment then
       // connects only the session "2", which differs from its hours under item 5.
       b.Pool("MAT", "ESO", "1", {{"P1", 1}});
       b.Connect(b.Assign("MAT", "1A", "*", "A1", "3", "21"), 3, "2");
     },
     0, 5, "Total de sesiones conectadas diferente de n\xBA de horas (y profesor *). L\xEDnea n\xBA 1"},
    {"30 connected session not among the sessions", [](SchoolBuilder& b) { b.Connect(Plain(b, "6", "2211"), 3, "23"); },
     0, 8, "Sesiones de conexi\xF3n incorrectas en l\xEDnea n\xBA 1"},
    {"30 connected half session not among the sessions",
     [](SchoolBuilder& b) { b.Connect(Plain(b, "3\xBD", "21\xBD"), 3, "2\xBD"); }, 0, 8,
     "Sesiones de conexi\xF3n incorrectas en l\xEDnea n\xBA 1"},
    {"31 dots only", [](SchoolBuilder& b) { b.Connect(Plain(b), 3, ".."); }, 0, 8,
     "Sesiones de conexi\xF3n incorrectas en l\xEDnea n\xBA 1"},
    {"32 pool teacher without pool", [](SchoolBuilder& b) { b.Assign("MAT", "1A", "*", "A1", "3", "21"); }, 0, 8,
     "Profesor '*' no definido en asig. de profesores en l\xEDnea n\xBA 1"},
    {"33 parenthesis not closed", [](SchoolBuilder& b) { b.Connect(Plain(b, "2", "2"), 3, "(2"); }, 0, 8,
     "Falta cierre de par\xE9ntesis en l\xEDnea n\xBA 1"},
    {"34 empty parentheses", [](SchoolBuilder& b) { b.Connect(Plain(b, "2", "2"), 3, "2()"); }, 0, 8,
     "Par\xE9ntesis vac\xEDo en l\xEDnea n\xBA 1"},
};

// f persists across cases, while each CheckedSchool starts a new school over it, so the counts see
// only the current case. Describe dumps all rows when a count fails.
TEST(ValidationAssignments, EveryCheckWritesItsRow) {
  test::ValidationRig f;
  for (const FaultCase& c : faultCases) {
    SCOPED_TRACE(c.name);
    test::CheckedSchool s(f);
    BaseSchool(s.school);
    c.setup(s.school);
    s.validation.CheckAssignments();
    EXPECT_EQ(f.Count({c.text, "ASIG", c.line, c.item}), c.count) << test::Describe(f.Rows());
    EXPECT_TRUE(s.model.ErrorsPresent);
    const auto rows = f.Rows();
    ASSERT_FALSE(rows.empty());
    // The first row must always be the assignments header, at line -1 and item -1, whatever fault
    // follows it.
    EXPECT_EQ(rows[0].TEXTO, "EN ASIGNATURAS");
    EXPECT_EQ(rows[0].TABLA, "ASIG");
    EXPECT_EQ(rows[0].LINEA, -1);
    EXPECT_EQ(rows[0].ITEM, -1);
  }
}

struct PassCase {
  const char* name;
  std::function<void(SchoolBuilder&)> setup;
};

const PassCase passCases[] = {
    {"hours 3, sessions 21", [](SchoolBuilder& b) { Plain(b, "3", "21"); }},
    {"hours 2\xBD, sessions 2\xBD", [](SchoolBuilder& b) { Plain(b, "2\xBD", "2\xBD"); }},
    {"half-hour session written 0\xBD", [](SchoolBuilder& b) { Plain(b, "2\xBD", "20\xBD"); }},
    {"connected 21 of 2211", [](SchoolBuilder& b) { b.Connect(Plain(b, "6", "2211"), 3, "21"); }},
    {"connected 1. of 21", [](SchoolBuilder& b) { b.Connect(Plain(b), 3, "1."); }},
    {"connected pool teacher",
     [](SchoolBuilder& b) {
       b.Pool("MAT", "ESO", "1", {{"P1", 1}});
       // Here the connected "21" covers all 3 hours, which is what case 29 lacks.
       b.Connect(b.Assign("MAT", "1A", "*", "A1", "3", "21"), 3, "21");
     }},
    {"flexible connection at level 9", [](SchoolBuilder& b) { b.ConnectFlexible(Plain(b, "2", "2"), 5, 9, "2"); }},
    {"two levels of one flexible connection",
     [](SchoolBuilder& b) {
       b.ConnectFlexible(Plain(b), 5, 1, "21");
       b.ConnectFlexible(b.Assign("LEN", "2A", "P2", "A1", "3", "21"), 5, 2, "21");
     }},
    // The level's hours count the session lengths only, also after a half sign.
    {"flexible level with a half session and parentheses",
     [](SchoolBuilder& b) {
       b.Week(5, 6, true);
       b.ConnectFlexible(Plain(b, "3\xBD",
                               "1\xBD"
                               "11"),
                         5, 1, "1\xBD(11)");
     }},
};

// A sound school leaves exactly one row, the section header, and ErrorsPresent stays false.
TEST(ValidationAssignments, SoundAssignmentsPass) {
  test::ValidationRig f;
  for (const PassCase& c : passCases) {
    SCOPED_TRACE(c.name);
    test::CheckedSchool s(f);
    BaseSchool(s.school);
    c.setup(s.school);
    s.validation.CheckAssignments();
    EXPECT_TRUE(f.Faults("ASIG").empty()) << test::Describe(f.Rows());
    EXPECT_FALSE(s.model.ErrorsPresent);
    EXPECT_EQ(f.Rows().size(), 1u);
  }
}

}  // namespace
}  // namespace vestrado
