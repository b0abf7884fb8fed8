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
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].TEXTO, "ERRORES:");
  EXPECT_EQ(rows[0].TABLA, "");
  EXPECT_EQ(rows[0].LINEA, -1);
  EXPECT_EQ(rows[0].ITEM, -1);
  EXPECT_EQ(rows[1].TEXTO, "EN GRUPOS:");  // the table keeps no trailing blanks
  // The long finding goes on in a second row that leads to the same field.
  EXPECT_EQ(rows[2].TEXTO, std::string(ErrorTextSize, 'x'));
  EXPECT_EQ(rows[3].TEXTO, std::string(ContinuationIndent) + std::string(30, 'x'));
  for (const auto& row : {rows[2], rows[3]}) {
    EXPECT_EQ(row.TABLA, "ASIG");
    EXPECT_EQ(row.LINEA, 5999);
    EXPECT_EQ(row.ITEM, 8);
  }
  EXPECT_EQ(rows[4].TEXTO, "Grupo n\xBA 1 sin nivel");
  EXPECT_EQ(rows[4].LINEA, 0);

  ASSERT_TRUE(ClearErrorRows(f.model, f.data.TablaErrores));
  EXPECT_FALSE(f.model.ErrorsPresent);
  EXPECT_TRUE(f.Rows().empty());
}

// Every character of a finding is kept, in rows that fit the field, broken
// between words where a word allows it.
TEST(ErrorRows, LongFindingsAreKeptWholeInRowsThatFit) {
  const std::string day = "el lunes a 5\xAA hora, ";
  std::string week;
  for (int i = 0; i < 9; ++i) week += day;
  const struct {
    std::string text;
    std::size_t rows;
  } cases[] = {
      {"", 1},
      {std::string(ErrorTextSize, 'a'), 1},
      {std::string(ErrorTextSize + 1, 'a'), 2},
      {"Grupo YAM1: ninguna asignatura puede ir " + week, 3},
      {std::string(260, 'b'), 3},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = ErrorTextLines(c.text);
    EXPECT_EQ(lines.size(), c.rows) << c.text;
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(lines[i].size(), ErrorTextSize) << c.text;
      if (i == 0) {
        joined = lines[i];
        continue;
      }
      ASSERT_EQ(lines[i].rfind(ContinuationIndent, 0), 0u) << lines[i];
      const std::string rest = lines[i].substr(std::string(ContinuationIndent).size());
      EXPECT_NE(rest.front(), ' ');
      // A break between words drops the blank there; a word broken across
      // rows loses nothing.
      joined += (joined.back() != ' ' && c.text.find(' ') != std::string::npos ? " " : "") + rest;
    }
    std::string expected = c.text;
    while (!expected.empty() && expected.back() == ' ') expected.pop_back();
    while (!joined.empty() && joined.back() == ' ') joined.pop_back();
    EXPECT_EQ(joined, expected);
    if (lines.size() > 1 && c.text.find(' ') != std::string::npos) {
      EXPECT_NE(lines[0].back(), ' ');  // no word cut where a blank allowed a break
      EXPECT_EQ(c.text[lines[0].size()], ' ');
    }
  }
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
