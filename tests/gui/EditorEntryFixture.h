#pragma once
// The example school opened in the data window, with every message shown
// as the program shows it: a modal box over the main window, which takes
// the focus until the user presses Aceptar. The user's ways to type, paste,
// confirm and give up a value in a cell or an editor, and the data file as
// saved through the menu.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "gui/common/Text.h"
#include "tests/gui/DataWindowFixture.h"

namespace vestrado::test {

class EditorEntryTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    ui.onMessage = [this](const ShownMessage& shown) { ShowAsTheProgramDoes(shown); };
  }
  // A box over the main window (or the dialog in front), answered once it
  // has the focus; the window under it is active again when it closes, as
  // a window manager makes it.
  void ShowAsTheProgramDoes(const ShownMessage& shown) {
    QWidget* under = QApplication::activeModalWidget() != nullptr ? QApplication::activeModalWidget() : form.get();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Atenci\u00F3n"), FromAnsi(shown.text), QMessageBox::Ok,
                    under);
    QTimer::singleShot(0, &box, [&box] {
      EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
      box.button(QMessageBox::Ok)->click();
    });
    box.exec();
    // The platform's own news of the box gone come after it: the window
    // under it is made active once they are over.
    QApplication::processEvents();
    if (under != nullptr) {
      under->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(under));
    }
  }
  // A copy of the example school, opened in the data window; each page of
  // lists shown once, as a page shown commits its records in the order of
  // its list.
  TMarcoDatos& OpenExample() {
    dataPath = (folder / "Ejemplo.DAT").string();
    std::filesystem::copy_file(std::filesystem::path(VESTRADO_SOURCE_DIR) / "resources" / "examples" / "Ejemplo.DAT",
                               dataPath);
    TMarcoDatos& frame = OpenDataWindow(dataPath);
    for (const char* page : {"TabProfes", "TabAulas", "TabGrupos", "TabNomAsg", "TabAsig"}) Page(page);
    return frame;
  }
  // Salvar datos, and the bytes of the file saved.
  std::string Saved() {
    form->Action(QStringLiteral("MSalvarDatos"))->trigger();
    std::ifstream in(dataPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The row of a list whose fields hold the texts given.
  static int RowWhere(const DbfTableModel& rows, const std::vector<std::pair<const char*, const char*>>& keys) {
    for (int r = 0; r < rows.rowCount(); ++r) {
      bool all = true;
      for (const auto& [field, text] : keys) all = all && rows.CellText(r, field) == text;
      if (all) return r;
    }
    return -1;
  }
  // A click on a cell and F2 open its editor, which takes the focus.
  static QLineEdit* OpenCell(QAbstractItemView& grid, const QModelIndex& cell) {
    grid.scrollTo(cell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    QApplication::processEvents();  // the click is over before the key
    QTest::keyClick(&grid, Qt::Key_F2);
    QApplication::processEvents();
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_NE(edit, nullptr) << "the cell's editor has the focus";
    return edit;
  }
  // Keys typed into the current cell of a grid: the first one opens the
  // cell's editor, which takes the next ones; then the key that confirms.
  static void TypeIntoCell(QAbstractItemView& grid, const QString& text, Qt::Key confirm) {
    for (int i = 0; i < text.size(); ++i) {
      QWidget* editor = i == 0 ? nullptr : grid.indexWidget(grid.currentIndex());
      Type(editor != nullptr ? editor : &grid, text.mid(i, 1));
    }
    QWidget* editor = grid.indexWidget(grid.currentIndex());
    EXPECT_NE(editor, nullptr) << "the cell's editor is open";
    QTest::keyClick(editor != nullptr ? editor : &grid, confirm);
    QApplication::processEvents();
  }
  // Keys as the user types them, one character each.
  static void Type(QWidget* target, const QString& text) {
    for (QChar c : text) {
      const Qt::Key key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
      QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
      QApplication::processEvents();  // a refusal's message shows after its key
    }
  }
  // Ctrl+A, then the text typed or pasted with Ctrl+V.
  static void Enter(QWidget* edit, const QString& text, bool paste) {
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (paste) {
      QApplication::clipboard()->setText(text);
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      QApplication::processEvents();
    } else {
      Type(edit, text);
    }
  }
  // Messages whose text holds the words.
  int Told(const std::string& words) const {
    int count = 0;
    for (const ShownMessage& m : ui.messages) count += m.text.find(words) != std::string::npos ? 1 : 0;
    return count;
  }

  std::string dataPath;
};

}  // namespace vestrado::test
