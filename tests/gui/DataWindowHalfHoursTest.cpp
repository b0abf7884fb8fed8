// Half hours in the data window of the running program read as a Spanish
// school writes them, with the decimal comma: the preference editor's
// totals, a teacher's pool lines and the findings of the checks before
// generating.
#include <QLabel>
#include <QListWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "core/files/DataFile.h"
#include "gui/dataentry/PrefEditor.h"
#include "tests/gui/DataWindowFixture.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado::test {
namespace {

class DataWindowHalfHoursTest : public DataWindowTest {
 protected:
  // A half-hour school: 1A has LEN for an hour and a half, its teacher from
  // LUIS's pool, and only the first two half-hours of each day free for it,
  // so that the session fits on no day.
  std::string WriteSchool() {
    Model school;
    SchoolBuilder b(school);
    b.Week(5, 6, true);
    b.Subject("LEN");
    b.Group("1A", "ESO", "1");
    b.Teacher("LUIS");
    b.Room("A1");
    const int len = b.Assign("LEN", "1A", "*", "A1", "1\xBD", "1\xBD");
    b.Conditions(len, "@x2<");
    b.Pool("LEN", "ESO", "1", {{"LUIS", 1}});
    school.DataLoaded = true;
    const std::string path = (folder / "MEDIAS.DAT").string();
    SilentUserInterface silent;
    EXPECT_TRUE(WriteDataFile(school, silent, path));
    return path;
  }
  std::vector<std::string> Rows(const char* grid, const char* field) {
    std::vector<std::string> rows;
    for (int r = 0; r < Rows(grid).rowCount(); ++r) rows.push_back(Rows(grid).CellText(r, field));
    return rows;
  }
  using DataWindowTest::Rows;
};

TEST_F(DataWindowHalfHoursTest, HalfHoursReadWithTheDecimalComma) {
  TMarcoDatos& frame = OpenDataWindow(WriteSchool());

  // The assignment's totals in the preference editor beside its grid.
  Page("TabAsig");
  Grid("DBGridAsig").setCurrentIndex(Rows("DBGridAsig").index(0, 1));
  ASSERT_NE(frame.FormPref(), nullptr);
  const std::string totals = frame.FormPref()->stRecuento->text().toStdString();
  EXPECT_EQ(totals.rfind("Tot:1,5 Real:", 0), 0u) << totals;

  // LUIS's pool line under the teachers.
  Page("TabProfes");
  Grid("DBGridProf").setCurrentIndex(Rows("DBGridProf").index(0, 1));
  auto* pools = Find<QListWidget>("LBAsigProf");
  ASSERT_EQ(pools->count(), 1);
  EXPECT_EQ(pools->item(0)->text().toStdString(), "1 grups de LEN niv ESO cur 1 (1,5 h)");

  // The checks' finding that the session fits nowhere.
  ui.answers = {Answer::Yes, Answer::Yes};  // the checks; inspect the findings
  Generate("MPonerTodas");
  const std::vector<std::string> findings = Rows("gridErrores", "TEXTO");
  std::string listed;
  for (const std::string& row : findings) listed += row + "\n";
  const std::string fits = "No cabe la sesi\xF3n de 1,5 horas de la asig. n\xBA 1";
  EXPECT_EQ(std::count(findings.begin(), findings.end(), fits), 1) << listed;
}

}  // namespace
}  // namespace vestrado::test
