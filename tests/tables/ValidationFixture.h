#pragma once
// A school checked by the validation, with the data module started in a
// temporary program folder so that the rows land in a real errores.dbf and
// are read back from it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/tables/DataModule.h"
#include "core/tables/ErrorRows.h"
#include "core/tables/Validation.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"
#include "tests/support/TempFolder.h"

namespace vestrado::test {

// The program folder with the data module started in it.
class ValidationRig {
 public:
  ValidationRig() : data(folder.Path()) { EXPECT_TRUE(data.PrepareWorkingTables(ui)); }

  std::vector<ErrorRow> Rows() { return ReadErrorRows(data.TablaErrores); }

  // The rows of one table that name a record (no headers).
  std::vector<ErrorRow> Faults(std::string_view table) {
    std::vector<ErrorRow> found;
    for (ErrorRow& row : Rows()) {
      if (row.LINEA >= 0 && row.TABLA == table) found.push_back(row);
    }
    return found;
  }

  // How many rows equal the one given.
  int Count(const ErrorRow& wanted) {
    int n = 0;
    for (const ErrorRow& row : Rows()) {
      n += row.TEXTO == wanted.TEXTO && row.TABLA == wanted.TABLA && row.LINEA == wanted.LINEA &&
           row.ITEM == wanted.ITEM;
    }
    return n;
  }

  TempFolder folder;
  FakeUserInterface ui;
  DataModule data;
};

// A school of its own checked into the rig's errors table, which starts empty.
class CheckedSchool {
 public:
  explicit CheckedSchool(ValidationRig& rig) : school(model), validation(model, rig.data.TablaErrores, rig.ui) {
    EXPECT_TRUE(ClearErrorRows(model, rig.data.TablaErrores));
  }
  Model model;
  SchoolBuilder school;
  Validation validation;
};

// A rig with one school.
class ValidationFixture : public ValidationRig {
 public:
  ValidationFixture() : checked(*this), model(checked.model), school(checked.school), validation(checked.validation) {}
  CheckedSchool checked;
  Model& model;
  SchoolBuilder& school;
  Validation& validation;
};

// Shows a row in failure messages.
inline std::string Describe(const std::vector<ErrorRow>& rows) {
  std::string text;
  for (const ErrorRow& r : rows) {
    text += "  [" + r.TABLA + " " + std::to_string(r.LINEA) + " " + std::to_string(r.ITEM) + "] " + r.TEXTO + "\n";
  }
  return text;
}

}  // namespace vestrado::test
