/*
 * Writes the fixture's test files into the temporary folder: a small school as a data file, and a
 * solution built by reading back a data file such as that one and writing it beside it. Column
 * reads one field from every row of a working table.
 */
#include "tests/gui/AppShellFixture.h"

#include "core/base/FixedText.h"
#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "core/tables/DataModule.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado::test {

std::string AppShellTest::WriteSchool(const std::string& name) {
  Model school;
  SchoolBuilder b(school);
  b.Subject("MAT");
  b.Group("1A");
  const int ana = b.Teacher("ANA");
  const int luis = b.Teacher("LUIS");
  b.Teacher("PEP");
  b.Room("A1");
  b.Assign("MAT", "1A", "ANA", "A1", "2", "11");
  // Only ANA and LUIS get a department; PEP is left without one.
  SetField(b.EntityRef(EntityKind::Teacher, ana).second, "CIENCIAS");
  SetField(b.EntityRef(EntityKind::Teacher, luis).second, "LETRAS");
  school.DataLoaded = true;
  const std::string path = (folder / name).string();
  SilentUserInterface silent;
  EXPECT_TRUE(vestrado::WriteDataFile(school, silent, path));
  return path;
}

std::string AppShellTest::WriteSolution(const std::string& dataPath, const std::string& name) {
  Model school;
  SilentUserInterface silent;
  AllocateModel(school);
  EXPECT_TRUE(ReadDataFile(school, silent, dataPath));
  ClearSessions(school, true);
  // A last session of 0 leaves a single session, index 0, since the session loops run up to and
  // including LastSession.
  school.LastSession = 0;
  FreeText& text = school.FreeTexts[0];
  text = FreeText{};
  text.slot = 3;
  SetField(text.lines[0], "Patio");
  SetField(text.lines[1], "Guardia");
  school.SolutionExists = true;
  const std::string path = (folder / name).string();
  EXPECT_TRUE(vestrado::WriteSolutionFile(school, silent, path));
  return path;
}

std::vector<std::string> AppShellTest::Column(dbf::Table& table, const char* field) {
  std::vector<std::string> values;
  // A table closed on entry is opened for the read and closed again; one already open stays open.
  const bool wasOpen = table.Active();
  if (!wasOpen) table.Open();
  table.First();
  while (!table.Eof()) {
    values.push_back(table.FieldByName(field).AsString());
    table.Next();
  }
  if (!wasOpen) table.Close();
  return values;
}

}  // namespace vestrado::test
