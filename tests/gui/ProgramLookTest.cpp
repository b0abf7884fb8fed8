// What the program looks like to its user around the texts: its own icon on
// every window, the key names of its shortcuts, the icons of Filtrar, Buscar
// and the print preview, and the file dialog's columns in Spanish.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTest>
#include <fstream>

#include "gui/common/QtUserInterface.h"
#include "gui/common/ThemeIcons.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/printing/TFormConfImp.h"
#include "gui/shell/HelpWindow.h"
#include "gui/shell/MainForm.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/gui/NextModal.h"
#include "tests/gui/ShellFixture.h"

namespace vestrado::test {
namespace {

QImage Picture(const QIcon& icon) { return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32); }

// The program's icon rendered to pixels, checked non-null first so that two null images cannot
// compare equal and pass the test.
TEST_F(ShellTest, EveryWindowShowsTheProgramsIcon) {
  const QImage ours = Picture(ProgramIcon());
  ASSERT_FALSE(ours.isNull());
  TMainForm form(model, ui, services);
  EXPECT_EQ(Picture(form.windowIcon()), ours);
  QImage about;
  // The About dialog is handed to this runner instead of being shown; its icon is captured here
  // for the comparison after the trigger.
  form.SetModalRunner([&about](QDialog& dialog) {
    about = Picture(dialog.windowIcon());
    return 0;
  });
  form.Action(QStringLiteral("MAcercaDe0"))->trigger();
  EXPECT_EQ(about, ours);
  // Contenidos opens the help window as a child of the form, found by its object name instead of
  // through the modal runner.
  form.Action(QStringLiteral("MContenidos0"))->trigger();
  auto* help = form.findChild<HelpWindow*>(QStringLiteral("HelpWindow"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(Picture(help->windowIcon()), ours);
}

TEST_F(ShellTest, ShortcutsNameTheKeysAsTheKeyboardPrintsThem) {
  TMainForm form(model, ui, services);
  // Each action's name with the text its shortcut shows in native form; "Ctrl+Supr" expects the
  // Delete key named in Spanish.
  const std::pair<const char*, const char*> items[] = {
      {"MCortar", "Ctrl+X"}, {"MBorrar", "Ctrl+Supr"}, {"MInsertar", "Insert"}, {"MFiltro", "Ctrl+F"}};
  for (const auto& [item, shown] : items) {
    // The action's name follows a failure, so the message says which shortcut showed the wrong
    // text.
    EXPECT_EQ(form.Action(QString::fromLatin1(item))->shortcut().toString(QKeySequence::NativeText).toStdString(),
              shown)
        << item;
  }
}

TEST_F(ShellTest, BuscarShowsAMagnifierAndFiltrarAFunnel) {
  TMainForm form(model, ui, services);
  const QIcon find = form.Action(QStringLiteral("SpeedButtonBusca"))->icon();
  const QIcon filter = form.Action(QStringLiteral("SpeedButtonFiltro"))->icon();
  // Buscar's icon is the theme's, looked up by its standard name.
  EXPECT_EQ(find.name().toStdString(), "edit-find");
  // No installed theme draws a funnel: the program's own.
  EXPECT_EQ(Picture(filter), Picture(ShippedIcon("filtrar")));
  // The two buttons must not draw the same picture.
  EXPECT_NE(Picture(find), Picture(filter));
  // The Filtro menu item carries the same funnel as its toolbar button.
  EXPECT_EQ(Picture(form.Action(QStringLiteral("MFiltro"))->icon()), Picture(filter));
}

class PreviewToolBarTest : public AppShellTest {};

TEST_F(PreviewToolBarTest, ThePreviewsButtonsCarryTheThemesIcons) {
  // The queued answer is the path the scripted file dialog returns for Abrir datos.
  dialogs.answers = {QString::fromStdString(WriteSchool("COLEGIO.DAT"))};
  TMainForm& window = StartForm();
  window.Action(QStringLiteral("MAbrirDatos0"))->trigger();
  ASSERT_NE(window.MarcoDatos(), nullptr);
  window.show();
  window.MarcoDatos()->ShowTab(DataTab::SubjectNames);
  // Answering 1 accepts the paper dialog, so printing goes on to the preview.
  window.SetModalRunner([](QDialog&) { return 1; });  // the paper dialog
  QStringList bare;
  int buttons = 0;
  OnNextModal<QWidget>([&](QWidget& preview) {
    auto* bar = preview.findChild<QToolBar*>(QStringLiteral("BarraVistaPrevia"));
    ASSERT_NE(bar, nullptr);
    for (QAction* action : bar->actions()) {
      // Only named actions are buttons; the loop counts them and collects the text of each whose
      // icon gives no pixmap at the bar's icon size.
      if (action->objectName().isEmpty()) continue;  // the page number, the separators
      ++buttons;
      if (action->icon().pixmap(bar->iconSize()).isNull()) bare << action->text();
    }
    // Guardar is a tool button on the bar, not one of its actions, so its icon is checked on its
    // own.
    auto* save = bar->findChild<QToolButton*>(QStringLiteral("BGuardar"));
    ASSERT_NE(save, nullptr);
    if (save->icon().pixmap(bar->iconSize()).isNull()) bare << save->text();
    // Closing the preview ends the modal, so FilePrint returns.
    preview.findChild<QAction*>(QStringLiteral("BCerrar"))->trigger();
  }, "FormVistaPrevia");
  window.FilePrint();
  // Ten named actions on the bar; the count changes if a button is added or removed.
  EXPECT_EQ(buttons, 10);
  EXPECT_TRUE(bare.isEmpty()) << bare.join(QStringLiteral(", ")).toStdString();
}

// The real file dialog of Abrir datos, in its detail view, over a folder
// with a subfolder and a data file.
TEST_F(ShellTest, TheFileDialogsColumnsAreInSpanish) {
  std::filesystem::create_directory(folder / "Horarios");
  // 3000 bytes over 1024 is 2.93, which the dialog is expected to show as "2,9 kB" with a Spanish
  // decimal comma.
  std::ofstream(folder / "COLEGIO.DAT") << std::string(3000, 'x');
  // The real user interface opens the real file dialog, instead of the scripted answers of the
  // other tests.
  QtUserInterface qtUi;
  TMainForm form(model, qtUi, services);
  QStringList texts;
  OnNextModal<QFileDialog>([&](QFileDialog& modal) {
    QFileDialog* dialog = &modal;
    dialog->setDirectory(QString::fromStdString(folder.Path().string()));
    dialog->setViewMode(QFileDialog::Detail);
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* rows = view->model();
    // The dialog's model fills its rows asynchronously, so the test waits up to five seconds for
    // the subfolder and the file.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rows->rowCount(view->rootIndex()) >= 2; }, 5000));
    QTest::qWait(200);  // the sizes and dates come in after the names
    // Each column's heading and every row's text in that column go into the list checked below.
    for (int c = 0; c < rows->columnCount(view->rootIndex()); ++c) {
      texts << rows->headerData(c, Qt::Horizontal).toString();
      for (int r = 0; r < rows->rowCount(view->rootIndex()); ++r) {
        texts << rows->index(r, c, view->rootIndex()).data().toString();
      }
    }
    // Rejecting the dialog lets the triggered action return.
    dialog->reject();
  });
  form.Action(QStringLiteral("MAbrirDatos0"))->trigger();
  const QString all = texts.join(QLatin1Char('|'));
  EXPECT_TRUE(texts.contains(QStringLiteral("Carpeta"))) << all.toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("Archivo DAT"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("2,9 kB"))) << all.toStdString();
  // Whole English words; any match is a column text left untranslated.
  const QRegularExpression english(QStringLiteral(
      R"(\b(Folder|File|unknown|Unknown|KiB|Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)\b)"));
  EXPECT_FALSE(all.contains(english)) << all.toStdString();
}

}  // namespace
}  // namespace vestrado::test
