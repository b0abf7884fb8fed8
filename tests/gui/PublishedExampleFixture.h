#pragma once
// The shipped example and its solution opened as a school opens them, for
// the tests of what it prints and publishes; the school's name set in the
// settings dialog.

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "gui/shell/FormRespaldo.h"
#include "gui/shell/MainForm.h"
#include "gui/solution/SolutionFrame.h"
#include "tests/gui/AppShellFixture.h"

namespace vestrado::test {

class PublishedExampleTest : public AppShellTest {
 protected:
  // The example and its shipped solution opened from the Archivos menu.
  TMarcoSoluc* OpenExample() {
    namespace fs = std::filesystem;
    const fs::path resources = fs::path(VESTRADO_SOURCE_DIR) / "resources";
    fs::copy_file(resources / "examples/Ejemplo.DAT", folder.Path() / "EJEMPLO.DAT");
    fs::copy_file(resources / "examples/Ejemplo.R01", folder.Path() / "EJEMPLO.R01");
    TMainForm& window = StartForm();
    window.show();
    dialogs.answers = {QString::fromStdString((folder.Path() / "EJEMPLO.DAT").string()),
                       QString::fromStdString((folder.Path() / "EJEMPLO.R01").string())};
    window.FileOpen();
    window.MAbrirSolClick();
    EXPECT_TRUE(model.SolutionExists);
    return window.findChild<TMarcoSoluc*>();
  }

  // "Nombre del centro" typed in the settings dialog and accepted.
  void SetCentreName(const std::string& centre) {
    form->SetModalRunner([&](QDialog& dialog) {
      auto* settings = qobject_cast<TFormRespaldo*>(&dialog);
      if (settings == nullptr) return 2;
      settings->EdNombreCentro->setText(QString::fromStdString(centre));
      settings->BOK->click();
      return settings->result();
    });
    form->Action(QStringLiteral("MCopiaSeguridad"))->trigger();
  }
};

}  // namespace vestrado::test
