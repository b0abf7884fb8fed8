#pragma once
// The main window with a school's data file opened in its data window,
// shown maximised, the user's ways to its pages and controls, and the file
// the user saves.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

#include "core/files/DataFile.h"
#include "gui/common/DbfTableModel.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/generation/TFormGenerar.h"
#include "tests/gui/AppShellFixture.h"

namespace vestrado::test {

class DataWindowTest : public AppShellTest {
 protected:
  // Opens the data file through the menu.
  TMarcoDatos& OpenDataWindow(const std::string& path) {
    TMainForm& window = StartForm();
    dialogs.answers = {QString::fromStdString(path)};
    window.Action(QStringLiteral("MAbrirDatos0"))->trigger();
    window.resize(1200, 800);
    window.show();
    EXPECT_NE(window.MarcoDatos(), nullptr);
    window.MarcoDatos()->showMaximized();
    return *window.MarcoDatos();
  }
  // A school begun from "Nuevos datos", to be saved as path.
  TMarcoDatos& StartNuevosDatos(const std::string& path) {
    TMainForm& window = StartForm();
    window.resize(1200, 800);
    window.show();
    window.Action(QStringLiteral("MNuevosDatos"))->trigger();
    EXPECT_NE(window.MarcoDatos(), nullptr);
    window.MarcoDatos()->showMaximized();
    dialogs.answers = {QString::fromStdString(path)};
    return *window.MarcoDatos();
  }
  // The user chooses a page by its tab, which brings the main window back
  // to the front (the preference editor shown beside some pages takes it).
  void Page(const char* name) {
    QTabWidget* tabs = form->MarcoDatos()->PageControl();
    tabs->setCurrentWidget(tabs->findChild<QWidget*>(QString::fromLatin1(name)));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  // A run of the generation window from its menu item, with "Generar"
  // pressed once; any other dialog that comes up meanwhile is closed.
  void Generate(const char* item) {
    bool pressed = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      auto* window = qobject_cast<TFormGenerar*>(modal);
      if (window != nullptr && !pressed) {
        pressed = true;
        window->findChild<QPushButton*>(QStringLiteral("BGenerar"))->click();
      } else if (window == nullptr && modal != nullptr) {
        modal->close();
      }
    });
    driver.start(10);
    form->Action(QString::fromLatin1(item))->trigger();
    driver.stop();
    EXPECT_TRUE(pressed) << item;
  }
  // Saves through the menu and reads the file written back with the
  // program's reader.
  Model SaveAndRead(const std::string& path) {
    form->Action(QStringLiteral("MSalvarDatos"))->trigger();
    EXPECT_FALSE(model.DataModified) << "saved";
    Model read;
    AllocateModel(read);
    FakeUserInterface quiet;
    EXPECT_TRUE(ReadDataFile(read, quiet, path));
    return read;
  }
  DataGrid& Grid(const char* name) { return *form->MarcoDatos()->Grid(QString::fromLatin1(name)); }
  DbfTableModel& Rows(const char* name) { return *Grid(name).Model(); }
  // The rows selected in the grid, then deleted as Borrar does.
  void DeleteRows(const char* grid, const std::vector<int>& rows) {
    const int before = Rows(grid).rowCount();
    Grid(grid).setFocus();
    QApplication::processEvents();
    Grid(grid).ClearRowSelection();
    for (int r : rows) Grid(grid).SelectRow(r, true);
    form->MarcoDatos()->DeleteSelectedRows();
    EXPECT_EQ(Rows(grid).rowCount(), before - static_cast<int>(rows.size())) << grid;
  }
  template <class T = QAbstractButton>
  T* Find(const char* name) {
    T* widget = form->MarcoDatos()->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
};

}  // namespace vestrado::test
