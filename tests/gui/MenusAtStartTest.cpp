// The menus of the main window speak the language file's words from the
// start, before the window has ever been activated or clicked.
#include <QAction>
#include <QMenu>
#include <filesystem>

#include "tests/gui/AppShellFixture.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

class MenusAtStartTest : public AppShellTest {};

TEST_F(MenusAtStartTest, TheImportMenuIsTranslatedBeforeTheFirstClick) {
  fs::copy_file(fs::path(VESTRADO_SOURCE_DIR) / "resources" / "Castellano.IDI", folder / "Castellano.IDI");
  TMainForm& window = StartForm();
  ASSERT_FALSE(window.isActiveWindow());
  for (const char* menu : {"MImportarDatos0", "MImportarDatos"}) {
    EXPECT_EQ(window.Menu(QString::fromLatin1(menu))->title(), QStringLiteral("&Importar datos")) << menu;
  }
  EXPECT_EQ(window.Action(QStringLiteral("MImportarDatosEscolmat0"))->text(),
            QStringLiteral("Importar datos procedentes de Escolmat (a\u00F1o 2002 y posteriores)"));
  EXPECT_EQ(window.Action(QStringLiteral("MImportarDatosEscolmatX10"))->text(),
            QStringLiteral("Importar datos procedentes de Escolmat (a\u00F1o 2001 y anteriores)"));
}

}  // namespace
}  // namespace vestrado::test
