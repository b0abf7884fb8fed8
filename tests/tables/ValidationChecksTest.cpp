// The checks of subject names, teacher pools and groups, teachers and rooms;
// the switch that turns every check off.
#include <gtest/gtest.h>

#include "core/base/FixedText.h"
#include "tests/tables/ValidationFixture.h"

namespace vestrado {
namespace {

using test::Describe;

// Expected builds an ordered list of wanted rows for one table, and ExpectRows compares them field
// by field, so the tests pin both which faults each check raises and in what order.
// CheckSubjectNames, CheckTeacherPools, CheckTeacherPool and CheckEntities all write a section
// header followed by their fault rows, and they also repair the model: trailing blanks are trimmed
// and bad grid cells are reset. CheckTeacherPool runs the cross-check against the assignments only
// for the last pool row. The last test turns model.ChecksEnabled off and confirms that nothing is
// written and the error flag is left as it was.
std::vector<ErrorRow> Expected(std::string_view table,
                               std::initializer_list<std::pair<const char*, std::pair<int, int>>> rows) {
  std::vector<ErrorRow> out;
  for (const auto& [text, place] : rows) out.push_back({text, std::string(table), place.first, place.second});
  return out;
}

void ExpectRows(const std::vector<ErrorRow>& actual, const std::vector<ErrorRow>& wanted) {
  // The sizes are compared first, so the per-field loop never reads past actual. The whole row
  // dump is printed on a mismatch, and k names the row of the first differing field.
  ASSERT_EQ(actual.size(), wanted.size()) << Describe(actual);
  for (std::size_t k = 0; k < wanted.size(); ++k) {
    EXPECT_EQ(actual[k].TEXTO, wanted[k].TEXTO) << k;
    EXPECT_EQ(actual[k].TABLA, wanted[k].TABLA) << k;
    EXPECT_EQ(actual[k].LINEA, wanted[k].LINEA) << k;
    EXPECT_EQ(actual[k].ITEM, wanted[k].ITEM) << k;
  }
}

TEST(ValidationSubjectNames, CodesAndWeights) {
  test::ValidationFixture f;
  auto& b = f.school;
  b.Subject("MAT", 1);
  // Rows 0 and 1 share the code MAT, and each is reported as repeated with item 0. Row 1's weight
  // 0 is also out of the range 1 to 5.
  b.Subject("MAT", 0);
  // An empty code is a fault, but weight 5 is within range, so row 2 has one fault only.
  b.Subject("", 5);
  const int len = b.Subject("LEN", 255);  // the weight is a signed byte: -1
  SetField(f.model.SubjectNames[static_cast<std::size_t>(len)].ABREV, "LEN ");
  SetField(f.model.SubjectNames[static_cast<std::size_t>(len)].NOMBRE, "Lengua  ");
  // Weight 6 is just above 5. Together with rows 1 and 3, it gives three weight faults under item
  // 2.
  b.Subject("FIS", 6);
  f.validation.CheckSubjectNames();
  ExpectRows(f.Rows(), Expected("NOMASG", {{"EN NOMBRES DE ASIGNATURAS", {-1, -1}},
                                           {"Abreviatura repetida en n\xBA 1", {0, 0}},
                                           {"Abreviatura repetida en n\xBA 2", {1, 0}},
                                           {"Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA 2 (entre 1 y 5)", {1, 2}},
                                           {"Sin abreviatura en l\xEDnea n\xBA 3", {2, 0}},
                                           {"Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA 4 (entre 1 y 5)", {3, 2}},
                                           {"Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA 5 (entre 1 y 5)", {4, 2}}}));
  EXPECT_EQ(FieldText(f.model.SubjectNames[3].ABREV), "LEN");
  EXPECT_EQ(FieldText(f.model.SubjectNames[3].NOMBRE), "Lengua");
  EXPECT_TRUE(f.model.ErrorsPresent);
}

TEST(ValidationTeacherPools, EachRowAndTheCrossCheck) {
  test::ValidationFixture f;
  auto& b = f.school;
  b.Subject("MAT");
  b.Subject("LEN");
  b.Group("1A", "ESO", "1");
  b.Group("2A", "ESO", "2");
  b.Group("1B", "ESO", "1");
  b.Teacher("P1");
  b.Teacher("P2");
  b.Assign("MAT", "1A", "*", "", "3", "21");
  b.Assign("MAT", "1B", "*", "", "3", "21");
  b.Assign("LEN", "2A", "*", "", "3", "21");
  // The demand pools must meet is the number of groups whose assignment has teacher *: MAT gets 2
  // (1A and 1B, ESO 1), LEN gets 1 (2A). The P1 row adds nothing.
  b.Assign("LEN", "2A", "P1", "", "3", "21");  // a teacher of its own: no pool
  // This row puts 1+1=2 groups against the MAT demand of 2, so it raises no fault.
  b.Pool("MAT", "ESO", "1", {{"P1", 1}, {"P2", 1}});
  b.Pool("LEN", "ESO", "2", {{"P9", 1}});
  b.Pool("", "", "", {});
  // The subject and level do not exist, and the column has 2 groups but no teacher. Since this is
  // the last row, its check also runs the cross-check, whose rows follow the per-row faults.
  const int last = b.Pool("FIS ", "BAC ", "2", {{"", 2}});
  f.validation.CheckTeacherPools();
  ExpectRows(f.Rows(), Expected("ASIGPROF",
                                {{"EN ASIGNATURAS DE PROFESORES", {-1, -1}},
                                 {"Sin asignatura en l\xEDnea n\xBA 3", {2, 0}},
                                 {"Sin nivel en l\xEDnea n\xBA 3", {2, 1}},
                                 {"Sin curso en l\xEDnea n\xBA 3", {2, 2}},
                                 {"No existe Nivel/Curso de l\xEDnea n\xBA 3", {2, 1}},
                                 {"No se ha asignado ning\xFAn N\xBA de grupos en l\xEDnea n\xBA 3", {2, 0}},
                                 {"No se ha asignado ning\xFAn profesor en l\xEDnea n\xBA 3", {2, 0}},
                                 {"No existe asignatura de l\xEDnea n\xBA 4", {3, 0}},
                                 {"No existe Nivel/Curso de l\xEDnea n\xBA 4", {3, 1}},
                                 {"No se ha asignado ning\xFAn profesor en l\xEDnea n\xBA 4", {3, 0}},
                                 {"Profesor desconocido en columna 1 l\xEDnea 2.", {1, 1}},
                                 {"Sin profesor en columna 1, l\xEDnea 4.", {3, 0}},
                                 {"Suma de grupos en l\xEDnea 4 incorrecto (puestos: 2; en asignaturas:0)", {3, 0}}}));
  EXPECT_EQ(FieldText(f.model.TeacherPools[static_cast<std::size_t>(last)].ASIG), "FIS");
  EXPECT_EQ(FieldText(f.model.TeacherPools[static_cast<std::size_t>(last)].NIVEL), "BAC");

  // One group too many in the first row: the sum no longer fits the demand.
  ASSERT_TRUE(ClearErrorRows(f.model, f.data.TablaErrores));
  // Raising the second column from 1 to 2 makes row 0 put 3 groups against the 2 that the MAT
  // assignments ask for.
  f.model.TeacherPools[0].NGR[1] = 2;
  f.validation.CheckTeacherPool(0);  // not the last row: no cross-check
  EXPECT_TRUE(f.Faults("ASIGPROF").empty()) << Describe(f.Rows());
  f.validation.CheckTeacherPool(3);
  // Only this one row is counted, because the cross-check from row 3 also reports the other pools
  // again.
  EXPECT_EQ(f.Count({"Suma de grupos en l\xEDnea 1 incorrecto (puestos: 3; en asignaturas:2)", "ASIGPROF", 0, 0}), 1)
      << Describe(f.Rows());
}

TEST(ValidationEntities, GroupsTeachersAndRooms) {
  test::ValidationFixture f;
  auto& b = f.school;
  const auto grupo = [&](int g, const char* text) {
    SetField(b.EntityRef(EntityKind::Group, g).GRUPO(), Entity::GrupoSize, text);
  };
  // Group 0 has no level. Group 1's "2A " trims to "2A", which matches group 2, so both are
  // reported as repeated. Group 2 also has an empty GRUPO.
  grupo(b.Group("1A", "", "1"), "A");
  grupo(b.Group("2A ", "ESO", "2"), "A");
  grupo(b.Group("2A", "ESO", "2"), "");
  b.EntityRef(EntityKind::Group, 1).grid[7] = 'q';
  const int p1 = b.Teacher("P1");
  b.Teacher("");
  b.EntityRef(EntityKind::Teacher, p1).grid[0] = 'q';
  b.EntityRef(EntityKind::Teacher, p1).grid[59] = '\0';
  // A week of 5 x 6 has 60 cells, 0 to 59. Cell 0 ('q') and cell 59 (NUL) are faults. Cell 60 is
  // neither checked nor changed.
  b.EntityRef(EntityKind::Teacher, p1).grid[60] = 'q';  // beyond the week of 5 x 6 hours
  b.Room("A1");

  // The kind is given by a name and index -1, which checks every row. The tests pass names in
  // mixed case, such as "grup", "PROF" and "Aula".
  EXPECT_TRUE(f.validation.CheckEntities("grup", -1));
  ExpectRows(f.Rows(), Expected("GRUPOS", {{"EN GRUPOS:", {-1, -1}},
                                           {"Grupo n\xBA 1 sin nivel", {0, -1}},
                                           {"Abreviatura repetida en n\xBA 2", {1, -1}},
                                           {"Caracter incorrecto en el cuadro horario N\xBA 2", {1, -1}},
                                           {"Grupo n\xBA 3 sin grupo", {2, -1}},
                                           {"Abreviatura repetida en n\xBA 3", {2, -1}}}));
  EXPECT_EQ(FieldText(b.EntityRef(EntityKind::Group, 1).ABREV), "2A");
  EXPECT_EQ(b.EntityRef(EntityKind::Group, 1).grid[7], '.');

  // One teacher only: its two bad cells of the week, each a row.
  ASSERT_TRUE(ClearErrorRows(f.model, f.data.TablaErrores));
  EXPECT_TRUE(f.validation.CheckEntities(EntityKind::Teacher, p1));
  ExpectRows(f.Faults("PROFES"), Expected("PROFES", {{"Caracter incorrecto en el cuadro horario N\xBA 1", {0, -1}},
                                                     {"Caracter incorrecto en el cuadro horario N\xBA 1", {0, -1}}}));
  EXPECT_EQ(b.EntityRef(EntityKind::Teacher, p1).grid[59], '.');
  EXPECT_EQ(b.EntityRef(EntityKind::Teacher, p1).grid[60], 'q');
  // The teacher with an empty code, row 1, is found once all teachers are checked.
  EXPECT_TRUE(f.validation.CheckEntities("PROF", -1));
  EXPECT_EQ(f.Count({"N\xBA 2 sin abreviatura", "PROFES", 1, -1}), 1);

  // A clean check clears what earlier checks raised.
  f.model.ErrorsPresent = true;
  EXPECT_FALSE(f.validation.CheckEntities("Aula", -1));
  EXPECT_FALSE(f.model.ErrorsPresent);
  EXPECT_EQ(f.Count({"EN AULAS:", "AULAS", -1, -1}), 1);

  const std::size_t before = f.Rows().size();
  // "Depart" adds no row and leaves the flag false.
  EXPECT_TRUE(f.validation.CheckEntities("Depart", -1));
  EXPECT_EQ(f.Rows().size(), before);
  EXPECT_FALSE(f.model.ErrorsPresent);
}

TEST(Validation, NothingRunsWhileChecksAreOff) {
  test::ValidationFixture f;
  auto& b = f.school;
  b.Subject("");
  b.Group("", "", "");
  b.Assign("FIS", "9Z", "P9", "Z9", "0", "");
  b.Pool("", "", "", {});
  f.model.ChecksEnabled = false;
  // Both starting values of the flag are tried, to show that disabled checks neither raise nor
  // clear it.
  for (bool raised : {false, true}) {
    f.model.ErrorsPresent = raised;
    f.validation.CheckSubjectNames();
    f.validation.CheckAssignments();
    f.validation.CheckTeacherPools();
    EXPECT_FALSE(f.validation.CheckEntities("Grup", -1));
    EXPECT_FALSE(f.validation.CheckEntities("Depart", -1));
    EXPECT_EQ(f.model.ErrorsPresent, raised);
    EXPECT_TRUE(f.Rows().empty());
  }
  // The same broken school, checked once enabled, does raise the flag, so the silence above came
  // from the switch alone.
  f.model.ChecksEnabled = true;
  f.validation.CheckAssignments();
  EXPECT_TRUE(f.model.ErrorsPresent);
}

}  // namespace
}  // namespace vestrado
