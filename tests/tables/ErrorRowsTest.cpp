// The rows of errores.dbf: what AddErrorRow writes and raises, emptying, and
// a table that cannot be written.
#include <gtest/gtest.h>

#include "core/dbf/Table.h"
#include "tests/tables/ValidationFixture.h"

namespace vestrado {
namespace {

TEST(ErrorRows, RowsAreWrittenInOrderAndOnlyFaultRowsRaiseTheFlag) {
  test::ValidationFixture f;
  ASSERT_TRUE(ClearErrorRows(f.model, f.data.TablaErrores));
  f.data.TablaErrores.Close();  // a closed table is opened for the row
  EXPECT_TRUE(AddErrorRow(f.model, f.data.TablaErrores, "ERRORES:", "", -1, -1));
  EXPECT_FALSE(f.model.ErrorsPresent);
  EXPECT_TRUE(AddErrorRow(f.model, f.data.TablaErrores, "EN GRUPOS: ", "GRUPOS", -1, -1));
  EXPECT_FALSE(f.model.ErrorsPresent);
  const std::string longText(130, 'x');
  EXPECT_TRUE(AddErrorRow(f.model, f.data.TablaErrores, longText, "ASIG", 5999, 8));
  EXPECT_TRUE(f.model.ErrorsPresent);
  EXPECT_TRUE(AddErrorRow(f.model, f.data.TablaErrores, "Grupo n\xBA 1 sin nivel", "GRUPOS", 0, -1));

  f.data.TablaErrores.Close();
  const auto rows = f.Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].TEXTO, "ERRORES:");
  EXPECT_EQ(rows[0].TABLA, "");
  EXPECT_EQ(rows[0].LINEA, -1);
  EXPECT_EQ(rows[0].ITEM, -1);
  EXPECT_EQ(rows[1].TEXTO, "EN GRUPOS:");  // the table keeps no trailing blanks
  EXPECT_EQ(rows[2].TEXTO, std::string(ErrorTextSize, 'x'));
  EXPECT_EQ(rows[2].TABLA, "ASIG");
  EXPECT_EQ(rows[2].LINEA, 5999);
  EXPECT_EQ(rows[2].ITEM, 8);
  EXPECT_EQ(rows[3].TEXTO, "Grupo n\xBA 1 sin nivel");
  EXPECT_EQ(rows[3].LINEA, 0);

  ASSERT_TRUE(ClearErrorRows(f.model, f.data.TablaErrores));
  EXPECT_FALSE(f.model.ErrorsPresent);
  EXPECT_TRUE(f.Rows().empty());
}

TEST(ErrorRows, ALostRowStillRaisesTheFlag) {
  Model model;
  dbf::Table nowhere;  // no database: the row cannot be written
  EXPECT_FALSE(AddErrorRow(model, nowhere, "ERRORES:", "", -1, -1));
  EXPECT_FALSE(model.ErrorsPresent);
  EXPECT_FALSE(AddErrorRow(model, nowhere, "Aula desconocida en l\xEDnea n\xBA 1", "ASIG", 0, 3));
  EXPECT_TRUE(model.ErrorsPresent);
  EXPECT_FALSE(ClearErrorRows(model, nowhere));
  EXPECT_FALSE(model.ErrorsPresent);
  EXPECT_TRUE(ReadErrorRows(nowhere).empty());

  test::ValidationFixture f;
  Validation lost(f.model, nowhere, f.ui);
  f.school.Assign("FIS", "", "", "", "1", "1");
  lost.CheckAssignments();
  EXPECT_FALSE(lost.AllRowsWritten());
  EXPECT_TRUE(f.model.ErrorsPresent);
}

}  // namespace
}  // namespace vestrado
