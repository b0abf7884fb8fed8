// The grids of the wizards that add teachers, rooms and a group, walked as
// the data window's lists are: every cell the user types into, with a
// value that fits, a key past what the field holds, a paste past it, a
// refused key given up with Escape and a paste of a short text, each in a
// wizard opened from its button on a fresh copy of the example school and
// closed as the user closes it. The data file saved after it must be the
// one that the same wizard gives with the value taken written into the
// cell through its table, or with nothing written when nothing was to be
// taken: the whole file, nothing else changed.
#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <functional>
#include <map>

#include "core/tables/TemplateFolders.h"
#include "gui/dataentry/AnadirGrupo.h"
#include "gui/dataentry/AnadirTableModel.h"
#include "tests/gui/EditorEntryFixture.h"
#include "tests/gui/EditorWalk.h"
#include "tests/tables/TemplateFixture.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

// A wizard as the user reaches it and leaves it.
struct Wizard {
  const char* page;    // the data window's page of its button
  const char* button;  // the button that opens it
  const char* grid;    // its grid walked
  // What the user does before typing into the grid (the group's level and
  // letter), and how the wizard is left with what was typed kept.
  std::function<void(QDialog&)> prepare;
  std::function<int(QDialog&)> finish;
};

int PressOk(QDialog& wizard) {
  wizard.findChild<QAbstractButton*>(QStringLiteral("BOK"))->click();
  return wizard.result();
}

class WizardGridWalkTest : public EditorEntryTest {
 protected:
  // Walks the typed cells of one row of the wizard's grid; values gives
  // what is typed into a field (by default what the field holds).
  void Walk(const Wizard& wizard, int row, const std::vector<std::string>& fields,
            const std::function<FieldValues(const std::string&, int)>& values = ValuesFor);
  // Walks a number box above the grid: each act, then "Añadir este bloque"
  // and the wizard left; the file must be the one of the block made with
  // the value the box then holds.
  void WalkBlockBox(const Wizard& wizard, const char* box, const FieldValues& values);

 private:
  // The example school as first opened: a copy of the shipped file, opened
  // through the menu and each page of lists shown once.
  void Fresh() {
    fs::copy_file(fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples" / "Ejemplo.DAT", dataPath,
                  fs::copy_options::overwrite_existing);
    dialogs.answers = {QString::fromStdString(dataPath)};
    form->Action(QStringLiteral("MAbrirDatos0"))->trigger();
    ASSERT_NE(form->MarcoDatos(), nullptr);
    form->MarcoDatos()->showMaximized();
    for (const char* page : {"TabProfes", "TabAulas", "TabGrupos", "TabNomAsg", "TabAsig"}) Page(page);
  }
  // The wizard opened from its button on a fresh school, the work done on
  // its grid, the wizard left; the data file then saved.
  std::string Run(const Wizard& wizard, const std::function<void(AnadirGrid&)>& work) {
    Fresh();
    Page(wizard.page);
    bool ran = false;
    form->MarcoDatos()->RunDialog = [&](QDialog& dialog) {
      dialog.show();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
      if (wizard.prepare) wizard.prepare(dialog);
      auto* grid = dialog.findChild<AnadirGrid*>(QString::fromLatin1(wizard.grid));
      EXPECT_NE(grid, nullptr) << wizard.grid;
      if (grid == nullptr) return 2;
      ran = true;
      work(*grid);
      return wizard.finish(dialog);
    };
    Find(wizard.button)->click();
    form->MarcoDatos()->RunDialog = nullptr;
    EXPECT_TRUE(ran) << wizard.button;
    return Saved();
  }
  // The file of the wizard with the text written into the cell through its
  // table (nothing written for an empty text), made once for each.
  const std::string& Expected(const Wizard& wizard, int row, const std::string& field, const QString& text) {
    const std::string key = field + '\n' + text.toStdString();
    const auto known = expected_.find(key);
    if (known != expected_.end()) return known->second;
    const std::string saved = Run(wizard, [&](AnadirGrid& grid) {
      if (text.isNull()) return;
      AnadirTableModel& rows = *grid.Model();
      EXPECT_TRUE(rows.setData(rows.index(row, ColumnOf(rows, field)), text, Qt::EditRole))
          << field << " " << text.toStdString() << " " << rows.LastError();
    });
    return expected_.emplace(key, saved).first->second;
  }
  // One act on the box; the value the block must then be made with.
  int BoxAct(QSpinBox& box, const FieldValues& values, Act act);
  // One act on one cell; what the cell must then hold (a null text for the
  // value stored before).
  QString Act1(AnadirGrid& grid, int row, const std::string& field, const FieldValues& values, Act act);
  static int ColumnOf(const AnadirTableModel& rows, const std::string& field) {
    for (int c = 0; c < rows.columnCount(); ++c) {
      if (rows.Columns()[static_cast<std::size_t>(c)].field == field) return c;
    }
    ADD_FAILURE() << "no column " << field;
    return 0;
  }

  std::map<std::string, std::string> expected_;
};

// The cell clicked and opened with F2: the editor's field that takes the
// keys (a line edit, or the one inside a drop-down that takes typing).
QLineEdit* OpenWizardCell(AnadirGrid& grid, const QModelIndex& cell) {
  grid.setFocus();
  grid.scrollTo(cell);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
  QApplication::processEvents();
  QTest::keyClick(&grid, Qt::Key_F2);
  QApplication::processEvents();
  QWidget* focus = QApplication::focusWidget();
  auto* edit = qobject_cast<QLineEdit*>(focus);
  if (edit == nullptr && qobject_cast<QComboBox*>(focus) != nullptr) edit = qobject_cast<QComboBox*>(focus)->lineEdit();
  EXPECT_NE(edit, nullptr) << "the cell's editor has the focus";
  return edit;
}

QString WizardGridWalkTest::Act1(AnadirGrid& grid, int row, const std::string& field, const FieldValues& values,
                                 Act act) {
  AnadirTableModel& rows = *grid.Model();
  const QModelIndex cell = rows.index(row, ColumnOf(rows, field));
  const QString stored = cell.data().toString();
  // Keys go where the focus is, as the user's do.
  QPointer<QLineEdit> edit = OpenWizardCell(grid, cell);
  if (edit.isNull()) return {};
  QWidget* keys = QApplication::focusWidget();
  ui.messages.clear();
  QString expected;
  switch (act) {
    case Act::Fits:
      Enter(keys, values.fits, false);
      expected = values.fits;
      break;
    case Act::KeyPast:
    case Act::KeyThenEscape:
      Enter(keys, values.past, false);
      EXPECT_FALSE(edit.isNull()) << "the editor stays open";
      if (edit.isNull()) return {};
      EXPECT_EQ(ui.messages.size(), 1u) << "one word for the refused key";
      EXPECT_EQ(edit->text(), values.past.chopped(1));
      if (act == Act::KeyPast) expected = values.past.chopped(1);
      break;
    case Act::PastePast:
      Enter(keys, values.past, true);
      EXPECT_FALSE(edit.isNull()) << "the editor stays open";
      if (edit.isNull()) return {};
      EXPECT_EQ(ui.messages.size(), 1u) << "one word for the refused paste";
      EXPECT_EQ(edit->text(), stored);
      break;
    case Act::PasteShort:
      Enter(keys, values.shortText, true);
      expected = values.shortText;
      break;
  }
  // Once a refusal's box is gone the window manager gives the wizard back
  // its activation, and with it the focus to the editor.
  if (QApplication::activeWindow() == nullptr) {
    grid.window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(grid.window()));
  }
  EXPECT_EQ(QApplication::focusWidget(), keys) << "the editor keeps the focus";
  if (edit.isNull()) return {};
  QTest::keyClick(keys, act == Act::KeyThenEscape ? Qt::Key_Escape : Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(grid.indexWidget(cell), nullptr) << "the editor is closed";
  const QString shown = rows.index(row, cell.column()).data().toString().trimmed();
  EXPECT_EQ(shown, expected.isNull() ? stored.trimmed() : expected) << "what the cell shows";
  return expected == stored.trimmed() ? QString() : expected;
}

void WizardGridWalkTest::Walk(const Wizard& wizard, int row, const std::vector<std::string>& fields,
                              const std::function<FieldValues(const std::string&, int)>& values) {
  OpenExample();
  for (const std::string& field : fields) {
    for (Act act : EveryAct) {
      SCOPED_TRACE(std::string(wizard.grid) + " " + field + " " + Name(act));
      QString taken;
      const std::string saved = Run(wizard, [&](AnadirGrid& grid) {
        ASSERT_GT(grid.Model()->rowCount(), row);
        const FieldValues typed = values(field, grid.Model()->TextWidth(field));
        taken = Act1(grid, row, field, typed, act);
      });
      if (HasFatalFailure()) return;
      EXPECT_TRUE(saved == Expected(wizard, row, field, taken)) << "the file of the wizard with the value taken";
      // A value taken reaches the file.
      if (!taken.isNull()) {
        EXPECT_FALSE(saved == Expected(wizard, row, field, {})) << "the value taken is saved";
      }
    }
  }
}

int WizardGridWalkTest::BoxAct(QSpinBox& box, const FieldValues& values, Act act) {
  QWidget& wizard = *box.window();
  auto* edit = box.findChild<QLineEdit*>();
  EXPECT_NE(edit, nullptr);
  if (edit == nullptr) return box.value();
  const int stored = box.value();
  QTest::mouseClick(edit, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), &box);
  ui.messages.clear();
  int expected = stored;
  switch (act) {
    case Act::Fits:
    case Act::PasteShort: {
      const QString& text = act == Act::Fits ? values.fits : values.shortText;
      Enter(&box, text, act == Act::PasteShort);
      EXPECT_TRUE(ui.messages.empty());
      expected = text.toInt();
      break;
    }
    case Act::KeyPast:
    case Act::KeyThenEscape:
      Enter(&box, values.past, false);
      EXPECT_EQ(ui.messages.size(), 1u) << "one word for the refused key";
      EXPECT_EQ(edit->text(), values.past.chopped(1)) << "the text kept while the word showed";
      if (act == Act::KeyPast) {
        expected = values.past.chopped(1).toInt();
        break;
      }
      // A number not whole is not taken with Return, which does not
      // press the wizard's OK either.
      QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(&box, Qt::Key_Backspace);
      QTest::keyClick(&box, Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_EQ(ui.messages.size(), 2u) << "a word for the empty box confirmed";
      EXPECT_TRUE(wizard.isVisible());
      EXPECT_EQ(edit->text(), QString());
      QTest::keyClick(&box, Qt::Key_Escape);
      QApplication::processEvents();
      EXPECT_TRUE(wizard.isVisible()) << "Escape in the box does not close the wizard";
      EXPECT_EQ(edit->text(), QString::number(stored)) << "Escape shows the box's value again";
      break;
    case Act::PastePast:
      Enter(&box, values.past, true);
      EXPECT_EQ(ui.messages.size(), 1u) << "one word for the refused paste";
      EXPECT_EQ(edit->text(), QString::number(stored));
      break;
  }
  if (QApplication::activeWindow() == nullptr) {
    wizard.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&wizard));
  }
  EXPECT_EQ(QApplication::focusWidget(), &box) << "the box keeps the focus";
  // The user goes on to the block's button, leaving the box.
  QTest::mouseClick(wizard.findChild<QAbstractButton*>(QStringLiteral("BAnadirBloque")), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(box.value(), expected) << "the value the block is made with";
  return expected;
}

void WizardGridWalkTest::WalkBlockBox(const Wizard& wizard, const char* name, const FieldValues& values) {
  if (dataPath.empty()) OpenExample();
  const auto box = [name](AnadirGrid& grid) {
    auto* found = grid.window()->findChild<QSpinBox*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  };
  const auto block = [&](int value) {
    const std::string key = std::string(wizard.button) + ' ' + name + '\n' + std::to_string(value);
    const auto known = expected_.find(key);
    if (known != expected_.end()) return known->second;
    const std::string saved = Run(wizard, [&](AnadirGrid& grid) {
      if (QSpinBox* spin = box(grid)) {
        spin->setValue(value);
        grid.window()->findChild<QAbstractButton*>(QStringLiteral("BAnadirBloque"))->click();
      }
    });
    return expected_.emplace(key, saved).first->second;
  };
  for (Act act : EveryAct) {
    SCOPED_TRACE(std::string(name) + " " + Name(act));
    int taken = -1;
    const std::string saved = Run(wizard, [&](AnadirGrid& grid) {
      if (QSpinBox* spin = box(grid)) taken = BoxAct(*spin, values, act);
    });
    if (HasFatalFailure()) return;
    EXPECT_TRUE(saved == block(taken)) << "the file of the block made with " << taken;
  }
}

// The number of teachers or rooms of a block takes one typed character, the
// rooms' pupils two; the arrows reach the rest of their ranges.
TEST_F(WizardGridWalkTest, TheBlocksNumberBoxes) {
  WalkBlockBox({"TabProfes", "BAnadirProfes", "DBGridProfes", nullptr, PressOk}, "EdNumProf",
               {QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("2")});
  WalkBlockBox({"TabAulas", "BAnadirAulas", "DBGridAulas", nullptr, PressOk}, "EdNumProf",
               {QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("2")});
  WalkBlockBox({"TabAulas", "BAnadirAulas", "DBGridAulas", nullptr, PressOk}, "EdMaxAlumAula",
               {QStringLiteral("7"), QStringLiteral("123"), QStringLiteral("5")});
}

TEST_F(WizardGridWalkTest, TeacherWizard) {
  Walk({"TabProfes", "BAnadirProfes", "DBGridProfes", nullptr, PressOk}, 1,
       {"ABREV", "NOMBRE", "DEPART", "MAXHDIA", "MINHDIA"});
}

TEST_F(WizardGridWalkTest, RoomWizard) {
  Walk({"TabAulas", "BAnadirAulas", "DBGridAulas", nullptr, PressOk}, 1, {"ABREV", "NOMBRE", "MAXALUM", "EDIFICIO"});
}

// A group of a template's level made with "3 - Crear grupo", then Salir.
// Its teacher cell takes only a teacher's code: the codes typed are the
// school's.
TEST_F(WizardGridWalkTest, GroupWizard) {
  WriteTemplate(TemplatesRoot(folder.Path()) / "general", SmallTemplate());
  const Wizard wizard{"TabGrupos", "BAnadirGrupo", "DBGridAsigGrup",
                      [](QDialog& dialog) {
                        auto& group = dynamic_cast<TFormAnadirGrupo&>(dialog);
                        group.wwDBLookupComboNivCur()->setCurrentText(QStringLiteral("ESO1"));
                        group.EdGrupo()->setText(QStringLiteral("Z"));
                      },
                      [](QDialog& dialog) {
                        dialog.findChild<QAbstractButton*>(QStringLiteral("BCrearGrupo"))->click();
                        return 2;
                      }};
  std::vector<QString> teachers;
  const auto codes = [&](const std::string& field, int width) {
    if (field != "PROF") return ValuesFor(field, width);
    if (teachers.empty()) {
      const DbfTableModel& list = Rows("DBGridProf");
      for (int r = 1; r <= 3; ++r) teachers.push_back(FromAnsi(list.CellText(r, "ABREV")));
    }
    EXPECT_EQ(teachers[1].size(), width) << "a code as wide as the cell";
    return FieldValues{teachers[0], teachers[1] + QLatin1Char('9'), teachers[2]};
  };
  Walk(wizard, 0, {"PROF", "NHORAS", "SESI"}, codes);
}

}  // namespace
}  // namespace vestrado::test
