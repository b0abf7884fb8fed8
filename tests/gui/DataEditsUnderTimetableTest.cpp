// A class edited in the data window while its timetable is open, as a user
// does it: the example's timetable opened, the class's row changed on the
// page "Asignaturas", and the timetable shown again. A room taken from a
// class leaves its cells free for another class; a class given a teacher
// who is not there at its hour is named to the user.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/base/FixedText.h"
#include "core/editing/EditingHost.h"
#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "core/model/Placement.h"
#include "core/model/RegenerationSnapshot.h"
#include "core/model/RegenerationSteps.h"
#include "core/model/SolutionInvariants.h"
#include "core/model/TimetableStatistics.h"
#include "gui/common/DbfTableModel.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/MarcoDatos.h"
#include "tests/gui/ExampleSolutionFixture.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

class DataEditsUnderTimetableTest : public ExampleSolutionTest {
 protected:
  // The data window's page "Asignaturas" shown, the row of the class found.
  int ClassRow(const char* subject, const char* group) {
    form->ShowDataFrame(0);
    TMarcoDatos& data = *form->MarcoDatos();
    QTabWidget* tabs = data.PageControl();
    tabs->setCurrentWidget(tabs->findChild<QWidget*>(QStringLiteral("TabAsig")));
    QApplication::processEvents();
    DbfTableModel& rows = Rows();
    for (int r = 0; r < rows.rowCount(); ++r) {
      if (rows.CellText(r, "ASIG") == subject && rows.CellText(r, "GRUP") == group) return r;
    }
    return -1;
  }
  DbfTableModel& Rows() { return *form->MarcoDatos()->Grid(QStringLiteral("DBGridAsig"))->Model(); }
  // The user types into the row's field and goes back to the timetable.
  void TypeAndShowTimetable(int row, const char* field, const char* text, TMarcoSoluc& frame) {
    ASSERT_TRUE(Rows().setData(Rows().index(row, Rows().ColumnOf(field)), QString::fromLatin1(text)));
    form->MdiArea()->setActiveSubWindow(&frame);
    QApplication::processEvents();
  }
  int EntityIndex(EntityKind kind, const std::string& code) const {
    for (int e = 0; e < model.EntityCountOf(kind); ++e) {
      if (Code(kind, e) == code) return e;
    }
    return -1;
  }
  std::string SubjectOf(const Session& s) const { return SubjectCodeOf(model, s.subject); }
};

TEST_F(DataEditsUnderTimetableTest, ARoomTakenFromAClassLeavesItsCellsToAnotherClass) {
  QString busyRoom;
  TMarcoSoluc& frame = OpenExample([&](QDialog& dialog) {
    if (dialog.objectName() == QStringLiteral("FormSelecAula")) {
      busyRoom = dialog.findChild<QLabel*>(QStringLiteral("labAulaActual"))->text();
      return 2;  // Cancelar
    }
    return static_cast<int>(ReportPoner);
  });
  const int gi04 = EntityIndex(EntityKind::Room, "GI04");
  ASSERT_GE(gi04, 0);
  // EF 3A's classes in GI04, a room chosen for its pattern "GI*".
  std::vector<int> cells;
  int teacher = -1;
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& s = *model.SessionAt(i);
    if (s.assignment < 0 || !s.Placed() || SubjectOf(s) != "EF" || Code(EntityKind::Group, s.group) != "3A") continue;
    if (EffectiveRoom(s) != gi04) continue;
    teacher = EffectiveTeacher(s);
    for (int cell : SessionCells(model, s)) cells.push_back(cell);
  }
  ASSERT_FALSE(cells.empty());
  std::sort(cells.begin(), cells.end());
  const int placedBefore = TimetableStatistics(model, EntityKind::Room, gi04).placed;

  const int row = ClassRow("EF", "3A");
  ASSERT_GE(row, 0);
  ASSERT_EQ(Rows().CellText(row, "AULA").substr(0, 2), "GI");
  TypeAndShowTimetable(row, "AULA", "", frame);

  const SolutionFaults faults = FindSolutionFaults(model);
  EXPECT_TRUE(faults.Sound()) << faults.text;
  const std::vector<std::int32_t>& room = model.Rooms[static_cast<std::size_t>(gi04)].occupancy;
  for (int cell : cells) EXPECT_LT(room[static_cast<std::size_t>(cell)], 0) << "cell " << cell;
  // The room's header counts what its timetable shows.
  EXPECT_EQ(TimetableStatistics(model, EntityKind::Room, gi04).placed,
            placedBefore - static_cast<int>(std::set<int>(cells.begin(), cells.end()).size()));

  // Another EF class of the same teacher in GI04, as long, is dragged onto
  // the freed hours: GI04 is not said to be busy, and the class goes there.
  const int target = cells.front();
  int moved = -1;
  for (int i = 0; i <= model.LastSession && moved < 0; ++i) {
    const Session& s = *model.SessionAt(i);
    if (s.assignment < 0 || !s.Placed() || SubjectOf(s) != "EF" || EffectiveRoom(s) != gi04) continue;
    if (EffectiveTeacher(s) != teacher || Code(EntityKind::Group, s.group) == "3A") continue;
    std::vector<int> members;
    int length = 0;
    ASSERT_TRUE(CollectRing(model, i, members));
    for (int m : members) length += model.SessionAt(m)->length;
    if (length == static_cast<int>(cells.size()) && RingStartSlot(model, i) / model.SlotsPerDay() != target / model.SlotsPerDay()) {
      moved = i;
    }
  }
  ASSERT_GE(moved, 0);
  Drag(frame, teacher, RingStartSlot(model, moved), target);
  EXPECT_NE(busyRoom, QString::fromUtf8("El aula GI04 está ocupada.")) << busyRoom.toStdString();
  EXPECT_EQ(RingStartSlot(model, moved), target);
  EXPECT_TRUE(FindSolutionFaults(model).Sound());
}

// The class of the example that a new teacher will take: a class of one
// teacher, not connected, each of its sessions a ring of its own and placed;
// and a teacher free at all its hours. The new teacher's grid forbids the
// first of them.
struct TeacherChange {
  int assignment = -1;
  std::string subject, group, teacher, newTeacher;
  int slot = -1;
};

TeacherChange ChooseTeacherChange(Model& school) {
  TeacherChange change;
  for (int a = 0; a < school.AssignmentCount && change.assignment < 0; ++a) {
    const Assignment& row = school.Assignments[static_cast<std::size_t>(a)];
    if (row.NCON != NoneIndex || std::string(FieldText(row.PROF)).find('*') != std::string::npos) continue;
    std::vector<int> cells;
    bool usable = true;
    for (int i = 0; i <= school.LastSession; ++i) {
      const Session& s = *school.SessionAt(i);
      if (s.assignment != a) continue;
      usable = usable && s.Placed() && s.next == i;
      for (int cell : SessionCells(school, s)) cells.push_back(cell);
    }
    if (!usable || cells.empty()) continue;
    for (int t = 0; t < school.TeacherCount; ++t) {
      Entity& e = school.Teachers[static_cast<std::size_t>(t)];
      if (std::string(FieldText(e.ABREV)) == FieldText(row.PROF)) continue;
      if (!std::all_of(cells.begin(), cells.end(), [&](int c) {
            return e.occupancy[static_cast<std::size_t>(c)] < 0 && e.grid[static_cast<std::size_t>(c)] < 'x';
          })) {
        continue;
      }
      e.grid[static_cast<std::size_t>(cells.front())] = 'z';
      change = {a, std::string(FieldText(row.ASIG)), std::string(FieldText(row.GRUP)),
                std::string(FieldText(row.PROF)), std::string(FieldText(e.ABREV)), cells.front()};
      break;
    }
  }
  return change;
}

TEST_F(DataEditsUnderTimetableTest, AClassGivenATeacherWhoIsNotThereAtItsHourIsNamed) {
  namespace fs = std::filesystem;
  const fs::path examples = fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples";
  TeacherChange change;
  {
    // The example with one teacher blocked at one hour of another's class.
    Model school;
    FakeUserInterface quiet;
    ASSERT_TRUE(AllocateModel(school));
    ASSERT_TRUE(ReadDataFile(school, quiet, (examples / "Ejemplo.DAT").string()));
    ASSERT_TRUE(ReadSolutionFile(school, quiet, (examples / "Ejemplo.R01").string()));
    change = ChooseTeacherChange(school);
    ASSERT_GE(change.assignment, 0);
    school.SolutionExists = false;
    ASSERT_TRUE(WriteDataFile(school, quiet, (folder / "EJEMPLO.DAT").string()));
  }
  TMarcoSoluc& frame = OpenExample([](QDialog&) { return 2; }, /*copyData=*/false);
  const int row = [&] {
    const int first = ClassRow(change.subject.c_str(), change.group.c_str());
    for (int r = std::max(first, 0); r < Rows().rowCount(); ++r) {
      if (Rows().CellText(r, "ASIG") == change.subject && Rows().CellText(r, "GRUP") == change.group &&
          Rows().CellText(r, "PROF") == change.teacher) {
        return r;
      }
    }
    return -1;
  }();
  ASSERT_GE(row, 0);
  ui.messages.clear();
  TypeAndShowTimetable(row, "PROF", change.newTeacher.c_str(), frame);

  // Said once, naming the class and its new teacher; the class stays where
  // it was and the timetable is sound.
  std::vector<std::string> said;
  for (const ShownMessage& m : ui.messages) {
    if (m.text.find("celda prohibida") != std::string::npos) said.push_back(m.text);
  }
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(change.subject + " " + change.group + " " + change.newTeacher), std::string::npos) << said[0];
  EXPECT_EQ(std::count(said[0].begin(), said[0].end(), '\n'), 3) << said[0];  // one class named
  int standing = 0;
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& s = *model.SessionAt(i);
    standing += s.assignment >= 0 && s.startSlot == change.slot && Code(EntityKind::Teacher, s.teacher) == change.newTeacher;
  }
  EXPECT_EQ(standing, 1);
  EXPECT_TRUE(FindSolutionFaults(model).Sound());
  // Shown again with nothing changed, the timetable says nothing more.
  ui.messages.clear();
  form->ShowDataFrame(0);
  form->MdiArea()->setActiveSubWindow(&frame);
  QApplication::processEvents();
  for (const ShownMessage& m : ui.messages) EXPECT_EQ(m.text.find("celda prohibida"), std::string::npos);
}

}  // namespace
}  // namespace vestrado::test
