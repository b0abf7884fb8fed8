// A teacher, group or room added with "+" in the data window is the record
// that takes the code typed into it: the file saved afterwards holds every
// record it held before, unchanged, and the new one, whichever row the user
// stood on, after a sort, and in a school typed from "Nuevos datos".
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/FixedText.h"
#include "gui/common/DbfTableModel.h"
#include "gui/common/Text.h"
#include "gui/dataentry/DataGrid.h"
#include "tests/gui/DataWindowFixture.h"
#include "tests/support/ModelCompare.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

struct ListPage {
  const char* tab;
  const char* list;
  const char* insert;  // the navigator's "+"
  EntityKind kind;
};

constexpr ListPage Teachers{"TabProfes", "DBGridProf", "wwDBNavigator1Insert", EntityKind::Teacher};
constexpr ListPage Groups{"TabGrupos", "DBGridGrup", "wwNavButton7", EntityKind::Group};
constexpr ListPage Rooms{"TabAulas", "DBGridAula", "wwNavButton21", EntityKind::Room};

// A record typed after "+": its code, and for teachers and rooms its name.
struct Typed {
  const char* code;
  const char* name;
};

class NewRecordsSavedTest : public DataWindowTest {
 protected:
  // A fresh copy of the example school, opened through the menu.
  void OpenExampleCopy(const std::string& name) {
    dataPath = (folder / (name + ".DAT")).string();
    fs::copy_file(fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples" / "Ejemplo.DAT", dataPath);
    if (!form) {
      OpenDataWindow(dataPath);
      return;
    }
    dialogs.answers = {QString::fromStdString(dataPath)};
    form->Action(QStringLiteral("MAbrirDatos0"))->trigger();
    ASSERT_NE(form->MarcoDatos(), nullptr);
    form->MarcoDatos()->showMaximized();
  }
  DataGrid& Grid(const char* name) { return *form->MarcoDatos()->Grid(QString::fromLatin1(name)); }
  void ClickRow(DataGrid& grid, int row) {
    const QModelIndex at = grid.Model()->index(row, grid.Model()->ColumnOf("ABREV"));
    grid.scrollTo(at);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
  }
  // "+" (or the Insert key in the list), then the code and the name typed
  // where the focus is, each left by Tab.
  void AddWithPlus(const ListPage& page, const Typed& typed, bool byKey = false) {
    if (byKey) {
      DataGrid& list = Grid(page.list);
      ASSERT_TRUE(list.hasFocus());
      QTest::keyClick(&list, Qt::Key_Insert);
    } else {
      Find(page.insert)->click();
    }
    auto* code = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(code, nullptr) << typed.code;
    QTest::keyClicks(code, QString::fromLatin1(typed.code));
    QTest::keyClick(code, Qt::Key_Tab);
    if (typed.name == nullptr) return;
    auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(name, nullptr) << typed.code;
    QTest::keyClicks(name, QString::fromLatin1(typed.name));
    QTest::keyClick(name, Qt::Key_Tab);
  }

  std::string dataPath;
};

// The records saved before, with the records typed added where the saved
// file holds them: each found by its code, with the name typed and the
// defaults of a new record (free grid), and every other record as it was.
::testing::AssertionResult OnlyAdded(const Model& before, const Model& after, EntityKind kind,
                                     const std::vector<Typed>& typed) {
  Model expected = before;
  std::vector<Entity>& list = expected.EntitiesOf(kind);
  const std::vector<Entity>& saved = after.EntitiesOf(kind);
  std::vector<std::pair<int, Entity>> added;
  for (const Typed& t : typed) {
    int at = -1;
    for (int i = 0; i < after.EntityCountOf(kind); ++i) {
      if (FieldText(saved[static_cast<std::size_t>(i)].ABREV) == t.code) at = i;
    }
    if (at < 0) return ::testing::AssertionFailure() << "no record " << t.code << " saved";
    const Entity& record = saved[static_cast<std::size_t>(at)];
    const std::string name = kind == EntityKind::Group ? std::string() : std::string(FieldText(record.name));
    if (name != (t.name != nullptr ? t.name : "")) {
      return ::testing::AssertionFailure() << t.code << " saved with the name \"" << name << "\"";
    }
    for (int s = 0; s < after.SlotCount(); ++s) {
      if (record.grid[static_cast<std::size_t>(s)] != '.') {
        return ::testing::AssertionFailure() << t.code << " saved with a busy slot " << s;
      }
    }
    added.emplace_back(at, record);
  }
  std::sort(added.begin(), added.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [at, record] : added) {
    if (at > expected.EntityCountOf(kind)) return ::testing::AssertionFailure() << "record saved past the list";
    list.insert(list.begin() + at, record);
    list.pop_back();
    ++expected.EntityCountRef(kind);
  }
  return SameDataSet(expected, after);
}

TEST_F(NewRecordsSavedTest, PlusAfterAClickOnAMiddleRowOrASortAddsTheCodeTypedAndChangesNoOtherRecord) {
  struct Case {
    ListPage page;
    const char* sort;  // an "Ordenar por" button pressed first, or none
    Typed typed;
    bool byKey;  // the Insert key in the list in place of "+"
  };
  const Case cases[] = {
      {Teachers, nullptr, {"P1", nullptr}, false},   {Groups, nullptr, {"G1", nullptr}, false},
      {Rooms, nullptr, {"LAB1", nullptr}, false},    {Teachers, "BNombreProf", {"P2", nullptr}, false},
      {Groups, "BGrupGrup", {"G2", nullptr}, false}, {Rooms, "BNomAula", {"LAB2", nullptr}, false},
      {Teachers, "BDepartProf", {"P3", "Nuevo"}, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page.list) + " " + c.typed.code);
    OpenExampleCopy("Caso" + std::to_string(++n));
    Page(c.page.tab);
    if (c.sort != nullptr) Find(c.sort)->click();
    const Model before = SaveAndRead(dataPath);
    DataGrid& list = Grid(c.page.list);
    const int rows = list.Model()->rowCount();
    ClickRow(list, rows / 2);
    AddWithPlus(c.page, c.typed, c.byKey);
    ASSERT_EQ(list.Model()->rowCount(), rows + 1);
    EXPECT_EQ(list.Model()->CellText(list.Model()->CurrentRow(), "ABREV"), c.typed.code) << "the row shown";
    EXPECT_TRUE(OnlyAdded(before, SaveAndRead(dataPath), c.page.kind, {c.typed}));
  }
}

TEST_F(NewRecordsSavedTest, PlusInASchoolTypedFromNuevosDatosKeepsEveryRecordTyped) {
  dataPath = (folder / "Nuevo.DAT").string();
  StartNuevosDatos(dataPath);
  const Model before = SaveAndRead(dataPath);
  struct Case {
    ListPage page;
    std::vector<Typed> typed;
  };
  const Case cases[] = {
      {Teachers, {{"GARC", "Garcia"}, {"LOPE", "Lopez"}, {"MART", "Martin"}}},
      {Rooms, {{"LAB1", "Laboratorio"}, {"A1", "Aula uno"}, {"GIM", "Gimnasio"}}},
      {Groups, {{"1A", nullptr}, {"1B", nullptr}, {"2A", nullptr}}},
  };
  Model expected = before;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page.list);
    Page(c.page.tab);
    for (const Typed& t : c.typed) AddWithPlus(c.page, t);
    EXPECT_EQ(Grid(c.page.list).Model()->rowCount(), static_cast<int>(c.typed.size()));
    const Model after = SaveAndRead(dataPath);
    EXPECT_TRUE(OnlyAdded(expected, after, c.page.kind, c.typed));
    expected = after;
  }
}

}  // namespace
}  // namespace vestrado::test
