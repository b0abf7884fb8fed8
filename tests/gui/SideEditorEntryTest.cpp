// The editors beside the crosstab of assignments and the boxes above the
// wizards' grids take a value the way every editor of the data window does:
// a key or a paste that the field cannot hold is refused with one message
// and the text kept, nothing is written before the user confirms a whole
// value, and Escape gives the typing up.
#include <QComboBox>
#include <QSpinBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <map>

#include "core/base/FixedText.h"
#include "core/files/DataFile.h"
#include "gui/common/LookupComboDlg.h"
#include "gui/dataentry/AnadirEntidades.h"
#include "gui/dataentry/CrosstabPage.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/Planti.h"
#include "tests/gui/EditorEntryFixture.h"
#include "tests/gui/EditorWalk.h"

namespace vestrado::test {
namespace {

class SideEditorEntryTest : public EditorEntryTest {
 protected:
  // The page of the crosstab, on its first cell that shows an assignment
  // (two clicks: the first after the page is shown only takes the focus).
  TCrosstabPage& OpenCrosstabCell() {
    TCrosstabPage& page = *form->MarcoDatos()->CrosstabPage();
    Page("TabPGA");
    CrosstabTable& table = *page.Table();
    for (int r = 1; r <= page.Engine().Rows() && assignment < 0; ++r) {
      for (int c = 1; c <= page.Engine().Columns() && assignment < 0; ++c) {
        if (page.Engine().CellAssignment(r, c) < 0) continue;
        const QModelIndex cell = table.model()->index(r - 1, c - 1);
        table.scrollTo(cell);
        for (int click = 0; click < 2; ++click) {
          QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(cell).center());
        }
        assignment = page.Engine().CellAssignment(r, c);
        EXPECT_EQ(page.CurrentRow(), r);
        EXPECT_EQ(page.CurrentColumn(), c);
      }
    }
    EXPECT_GE(assignment, 0) << "a cell with an assignment";
    return page;
  }
  // The user leaves the side editors for the crosstab.
  void LeaveForTheTable(TCrosstabPage& page) {
    page.Table()->setFocus();
    QApplication::processEvents();
  }
  // The data file as this program writes a school read from before, with
  // the changes made to its model.
  std::string Written(const std::string& before, const std::function<void(Model&)>& change) {
    const std::string path = (folder / "expected.DAT").string();
    {
      std::ofstream out(path, std::ios::binary);
      out << before;
    }
    Model read;
    AllocateModel(read);
    FakeUserInterface quiet;
    EXPECT_TRUE(ReadDataFile(read, quiet, path));
    change(read);
    EXPECT_TRUE(WriteDataFile(read, quiet, path));
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  int assignment = -1;
};

struct SideCase {
  const char* editor;  // a line edit, a combo's or a lookup's
  QString typed;       // its last key is refused
  bool paste;          // or it is pasted whole, and refused whole
  const char* told;
};

QLineEdit* SideEdit(TCrosstabPage& page, const char* name) {
  if (auto* lookup = page.findChild<LookupComboDlg*>(QString::fromLatin1(name))) return lookup->Edit();
  if (auto* combo = page.findChild<QComboBox*>(QString::fromLatin1(name))) return combo->lineEdit();
  return page.findChild<QLineEdit*>(QString::fromLatin1(name));
}

TEST_F(SideEditorEntryTest, ACrosstabSideEditorRefusesWhatItsFieldCannotHoldAndEscapeKeepsTheAssignment) {
  OpenExample();
  const std::string before = Saved();
  TCrosstabPage& page = OpenCrosstabCell();
  ASSERT_GE(assignment, 0);
  const std::vector<SideCase> cases = {
      {"EdNCon", QStringLiteral("5000"), false, "3 cifras"},
      {"EdNConFlex", QStringLiteral("1234"), false, "3 cifras"},
      {"EdNAlum", QStringLiteral("1234"), false, "3 cifras"},
      {"EdNHoras", QStringLiteral("1000"), false, "3 cifras o \xBD"},
      {"EdNHoras", QStringLiteral("2x"), false, "3 cifras o \xBD"},
      {"EdSesion", QStringLiteral("111111111111111"), true, "14 cifras"},
      {"EdSesicon", QStringLiteral("11(11)11111111111"), true, "14 cifras"},
      {"EdEdificio", QStringLiteral("AB"), false, "m\xE1ximo 1"},
      {"wwDBComboTipoHora2", QStringLiteral("GB"), false, "m\xE1ximo 1"},
      {"wwDBComboBoxNivelCon2", QStringLiteral("77"), false, "una sola cifra"},
      {"wwDBLookupComboDlgAulas2", QStringLiteral("ZZQWX"), false, "m\xE1ximo 4"},
      {"wwDBLookupComboDlgAulas2", QString::fromUtf8("A\u2713"), false, "U+2713"},
  };
  for (const SideCase& c : cases) {
    SCOPED_TRACE(std::string(c.editor) + " " + c.typed.toStdString() + (c.paste ? " pasted" : " typed"));
    QPointer<QLineEdit> edit = SideEdit(page, c.editor);
    ASSERT_NE(edit, nullptr);
    const QString stored = edit->text();
    QTest::mouseClick(edit, Qt::LeftButton);
    QApplication::processEvents();
    ui.messages.clear();
    Enter(edit, c.typed, c.paste);
    EXPECT_EQ(ui.messages.size(), 1u) << "one word for the refusal";
    EXPECT_EQ(Told(c.told), 1);
    EXPECT_EQ(edit->text(), c.paste ? stored : c.typed.chopped(1)) << "the text as it was before the refusal";
    QTest::keyClick(edit, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), stored) << "Escape shows the assignment's value again";
    LeaveForTheTable(page);
    EXPECT_EQ(SideEdit(page, c.editor)->text(), stored);
  }
  Page("TabAsig");  // leaving the page commits the assignments
  EXPECT_TRUE(Saved() == before) << "the saved file is the one before the typing";
}

// A value that fits, typed or pasted and confirmed, is what the file
// keeps, and nothing else changes.
TEST_F(SideEditorEntryTest, ACrosstabSideEditorsConfirmedValueIsTheOneSaved) {
  OpenExample();
  const std::string before = Saved();
  TCrosstabPage& page = OpenCrosstabCell();
  ASSERT_GE(assignment, 0);
  QLineEdit* pupils = SideEdit(page, "EdNAlum");
  QTest::mouseClick(pupils, Qt::LeftButton);
  Enter(pupils, QStringLiteral("27"), false);
  QTest::keyClick(pupils, Qt::Key_Return);
  QLineEdit* building = SideEdit(page, "EdEdificio");
  QTest::mouseClick(building, Qt::LeftButton);
  Enter(building, QStringLiteral("B"), true);
  LeaveForTheTable(page);
  EXPECT_TRUE(ui.messages.empty());
  Page("TabAsig");
  const std::string expected = Written(before, [this](Model& read) {
    Assignment& a = read.Assignments[static_cast<std::size_t>(assignment)];
    a.NALUM = 27;
    a.EDIFICIO = 'B';
  });
  EXPECT_FALSE(expected == before);
  EXPECT_TRUE(Saved() == expected) << "the pupils and the building typed, nothing else";
}

// The weight of a subject beside its list: the five acts of a user on it,
// each followed by a save of the whole file. A key past the range is
// refused with a word and the weight is not written while the word shows;
// only Return writes a whole weight; Escape gives the typing up.
TEST_F(SideEditorEntryTest, ASubjectsWeightBoxTakesAWholeWeightOnlyWhenConfirmed) {
  OpenExample();
  Page("TabNomAsg");
  DataGrid& names = Grid("DBGridNomAsg");
  DbfTableModel& rows = *names.Model();
  const int row = 2;
  const QModelIndex cell = rows.index(row, rows.ColumnOf("NOMBRE"));
  QTest::mouseClick(names.viewport(), Qt::LeftButton, {}, names.visualRect(cell).center());
  QApplication::processEvents();
  ASSERT_EQ(rows.CurrentRow(), row);
  const std::string code = rows.CellText(row, "ABREV");
  auto* weight = Find<QSpinBox>("wwDBSpinEditPond");
  ASSERT_NE(weight, nullptr);
  auto* edit = weight->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  // Each taken value differs from the one before it (ING weighs 4).
  const FieldValues values{QStringLiteral("2"), QStringLiteral("36"), QStringLiteral("5")};
  for (Act act : EveryAct) {
    SCOPED_TRACE(Name(act));
    const std::string before = Saved();
    const std::string stored = rows.CellText(row, "POND");
    ASSERT_EQ(edit->text().toStdString(), stored);
    QTest::mouseClick(edit, Qt::LeftButton);
    QApplication::processEvents();
    ui.messages.clear();
    const bool paste = act == Act::PastePast || act == Act::PasteShort;
    const QString typed = act == Act::Fits ? values.fits : act == Act::PasteShort ? values.shortText : values.past;
    Enter(weight, typed, paste);
    QString taken = typed;
    if (act == Act::Fits || act == Act::PasteShort) {
      EXPECT_TRUE(ui.messages.empty());
    } else {
      EXPECT_EQ(Told("entre 1 y 5"), 1) << "one word for the refusal";
      EXPECT_EQ(ui.messages.size(), 1u);
      taken = act == Act::PastePast ? QString::fromStdString(stored) : typed.chopped(1);
      EXPECT_EQ(edit->text(), taken) << "the text as it was before the refusal";
      // Once the box is gone the window manager gives the window back its
      // activation, and with it the focus to the box.
      if (QApplication::activeWindow() == nullptr) {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
      }
      EXPECT_EQ(QApplication::focusWidget(), weight) << "the box keeps the focus";
    }
    EXPECT_EQ(rows.CellText(row, "POND"), stored) << "nothing written before Return";
    QTest::keyClick(weight, act == Act::KeyThenEscape ? Qt::Key_Escape : Qt::Key_Return);
    QApplication::processEvents();
    if (act == Act::KeyThenEscape) taken = QString::fromStdString(stored);
    EXPECT_EQ(edit->text(), taken);
    const std::string expected = Written(before, [&](Model& read) {
      for (SubjectName& subject : read.SubjectNames) {
        if (FieldText(subject.ABREV) == code) subject.POND = static_cast<std::uint8_t>(taken.toInt());
      }
    });
    EXPECT_EQ(act == Act::PastePast || act == Act::KeyThenEscape, expected == before) << "a value taken is saved";
    EXPECT_TRUE(Saved() == expected) << "the weight taken, nothing else";
  }
}

// The boxes above the teacher wizard's grid: a department that the files
// cannot hold is refused, a name prefix made longer than its box by the
// department chosen can still be shortened, and Escape in a box gives back
// what it showed instead of closing the wizard and losing its rows.
TEST_F(SideEditorEntryTest, TheTeacherWizardsBoxesRefuseWhatTheyCannotHoldAndEscapeKeepsTheWizard) {
  TMarcoDatos& frame = OpenExample();
  Page("TabProfes");
  const int teachers = Rows("DBGridProf").rowCount();
  QString department, prefix, afterEscape;
  QString countShown;
  std::size_t toldForDepartment = 0, toldForPrefix = 0, toldForCount = 0;
  bool openAfterEscape = false;
  frame.RunDialog = [&](QDialog& dialog) {
    auto& wizard = dynamic_cast<TFormAnadirProfes&>(dialog);
    wizard.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&wizard));
    QLineEdit* depart = wizard.wwDBLookupDepartProf()->lineEdit();
    QTest::mouseClick(depart, Qt::LeftButton);
    ui.messages.clear();
    Enter(depart, QString::fromUtf8("Geolog\u00EDa\u2713"), false);
    toldForDepartment = ui.messages.size();
    department = depart->text();
    // "Profesor Geología" is past the fifteen of the box: one key back.
    QLineEdit* names = wizard.EdNombreEmpieza();
    QTest::mouseClick(names, Qt::LeftButton);
    QTest::keyClick(names, Qt::Key_End);
    ui.messages.clear();
    QTest::keyClick(names, Qt::Key_Backspace);
    QApplication::processEvents();
    toldForPrefix = ui.messages.size();
    prefix = names->text();
    // Typed into, then given up.
    QLineEdit* codes = wizard.findChild<QLineEdit*>(QStringLiteral("EdAbrevEmpieza"));
    QTest::mouseClick(codes, Qt::LeftButton);
    Enter(codes, QStringLiteral("Q"), false);
    QTest::keyClick(codes, Qt::Key_Escape);
    QApplication::processEvents();
    openAfterEscape = wizard.isVisible();
    afterEscape = codes->text();
    // Nine typed, one more with the arrow: past the one character that may
    // be typed, taken without a word.
    auto* count = wizard.findChild<QSpinBox*>(QStringLiteral("EdNumProf"));
    QTest::mouseClick(count->findChild<QLineEdit*>(), Qt::LeftButton);
    ui.messages.clear();
    Enter(count, QStringLiteral("9"), false);
    QTest::keyClick(count, Qt::Key_Up);
    QApplication::processEvents();
    toldForCount = ui.messages.size();
    countShown = count->text();
    QTest::mouseClick(wizard.findChild<QAbstractButton*>(QStringLiteral("BAnadirBloque")), Qt::LeftButton);
    wizard.findChild<QAbstractButton*>(QStringLiteral("BOK"))->click();
    return 1;
  };
  Find("BAnadirProfes")->click();
  EXPECT_EQ(toldForDepartment, 1u);
  EXPECT_EQ(department, QStringLiteral("Geolog\u00EDa"));
  EXPECT_EQ(toldForPrefix, 0u) << "a key that shortens the prefix is no refusal";
  EXPECT_EQ(prefix, QStringLiteral("Profesor Geolog\u00ED"));
  EXPECT_TRUE(openAfterEscape) << "Escape in a box does not close the wizard";
  EXPECT_EQ(afterEscape, QStringLiteral("Ge"));
  EXPECT_EQ(toldForCount, 0u);
  EXPECT_EQ(countShown, QStringLiteral("10"));
  // The saved file holds the ten teachers of the block, with the
  // department as it was shown.
  const Model read = SaveAndRead(dataPath);
  ASSERT_EQ(read.TeacherCount, teachers + 10);
  int found = 0;
  for (int t = 0; t < read.TeacherCount; ++t) {
    const auto& teacher = read.Teachers[static_cast<std::size_t>(t)];
    if (FieldText(teacher.second) != "Geolog\xED" "a") continue;
    ++found;
    EXPECT_EQ(FieldText(teacher.ABREV).rfind("Ge", 0), 0u) << FieldText(teacher.ABREV);
    EXPECT_EQ(FieldText(teacher.name).rfind("Profesor Geolog\xED ", 0), 0u) << FieldText(teacher.name);
  }
  EXPECT_EQ(found, 10);
}

// Every file of a folder, by name, with its bytes.
std::map<std::string, std::string> FilesOf(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// The level and course of the template window: a key past the field is
// refused and nothing is written while its message shows; Escape gives the
// typing up, so the template's files stay as they were.
TEST_F(SideEditorEntryTest, ATemplatesLevelRefusedAndGivenUpLeavesTheTemplateAsItWas) {
  namespace fs = std::filesystem;
  fs::copy(fs::path(VESTRADO_SOURCE_DIR) / "resources" / "plantillas", folder / "plantillas",
           fs::copy_options::recursive);
  const fs::path general = folder / "plantillas" / "general";
  OpenExample();
  const auto before = FilesOf(general);
  QString typed, afterEscape, stored;
  std::size_t told = 0;
  form->SetModalRunner([&](QDialog& dialog) {
    auto* manager = dynamic_cast<TMarcoPlanti*>(&dialog);
    EXPECT_NE(manager, nullptr);
    if (manager == nullptr) return 2;
    manager->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(manager));
    manager->PageControl()->setCurrentIndex(1);
    for (const char* name : {"EditNivel", "EditCurso"}) {
      auto* edit = manager->findChild<QLineEdit*>(QString::fromLatin1(name));
      EXPECT_NE(edit, nullptr) << name;
      if (edit == nullptr) return 2;
      stored = edit->text();
      QTest::mouseClick(edit, Qt::LeftButton);
      QApplication::processEvents();
      ui.messages.clear();
      Enter(edit, QStringLiteral("QZX12345"), false);
      told += ui.messages.size();
      typed += edit->text() + QLatin1Char('/');
      QTest::keyClick(edit, Qt::Key_Escape);
      QApplication::processEvents();
      afterEscape += edit->text() + QLatin1Char('/');
      manager->PageControl()->tabBar()->setFocus();  // the user moves on
      QApplication::processEvents();
    }
    manager->findChild<QAbstractButton*>(QStringLiteral("BSalir"))->click();
    return 2;
  });
  form->Action(QStringLiteral("MConfigurarPlantillas"))->trigger();
  // Three keys refused in the level's five places, five in the course's three.
  EXPECT_EQ(told, 8u);
  EXPECT_EQ(typed, QStringLiteral("QZX12/QZX/"));
  EXPECT_EQ(afterEscape.count(QLatin1Char('/')), 2);
  EXPECT_FALSE(afterEscape.contains(QStringLiteral("QZX"))) << afterEscape.toStdString();
  EXPECT_TRUE(FilesOf(general) == before) << "the template's files as they were";
}

}  // namespace
}  // namespace vestrado::test
