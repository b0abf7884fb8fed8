// The findings of the checks before generating, as the data window lists
// them under its pages: every finding of a real school whole, however long,
// with each of its rows leading to the same field.
#include <filesystem>
#include <string>
#include <vector>

#include "core/tables/ErrorRows.h"
#include "tests/gui/DataWindowFixture.h"
#include "tests/support/SharedSchools.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

class ChecksFindingsTest : public DataWindowTest {};

TEST_F(ChecksFindingsTest, EveryFindingOfARealSchoolIsListedWhole) {
  const std::string school = SharedSchoolPath("secundaria-hongkong.DAT");
  if (!fs::exists(school)) GTEST_SKIP() << "no school at " << school;
  OpenDataWindow(school);
  ui.answers = {Answer::Yes, Answer::Yes};  // the checks; inspect the findings
  Generate("MPonerTodas");

  DbfTableModel& errors = Rows("gridErrores");
  std::vector<std::string> findings;
  std::vector<std::pair<std::string, int>> leadsTo;
  for (int r = 0; r < errors.rowCount(); ++r) {
    const std::string text = errors.CellText(r, "TEXTO");
    const std::pair<std::string, int> target{errors.CellText(r, "TABLA"), std::stoi(errors.CellText(r, "LINEA"))};
    if (text.rfind(ContinuationIndent, 0) == 0 && !findings.empty()) {
      EXPECT_EQ(target, leadsTo.back()) << text;  // a row that goes on leads where its finding does
      findings.back() += " " + text.substr(std::string(ContinuationIndent).size());
    } else {
      findings.push_back(text);
      leadsTo.push_back(target);
    }
  }
  // The first group without a subject in the last hour of each day: named
  // to its last day, as the checks word it.
  const std::string begins = "Grupo YAM1: ninguna asignatura puede ir el lunes a 5\xAA hora, el martes a 5\xAA hora";
  const std::string ends = "el jueves a 5\xAA hora y el viernes a 5\xAA hora.";
  int whole = 0;
  for (const std::string& f : findings) {
    if (f.rfind(begins, 0) == 0 && f.size() > ends.size() && f.compare(f.size() - ends.size(), ends.size(), ends) == 0) {
      ++whole;
    }
    // No finding stops in the middle of its week.
    if (f.find("ninguna asignatura puede ir") != std::string::npos) {
      EXPECT_EQ(f.back(), '.') << f;
    }
  }
  std::string listed;
  for (const std::string& f : findings) listed += f + "\n";
  EXPECT_EQ(whole, 1) << listed;
}

}  // namespace
}  // namespace vestrado::test
