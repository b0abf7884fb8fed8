// The designed menus and tool bars: every item by its name, under its menu,
// with caption, shortcut, help context and hint, and which commands run.
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "gui/shell/MainForm.h"
#include "tests/gui/ShellFixture.h"

namespace vestrado::test {
namespace {

// Pairs an action's object name with the menu or tool bar expected to hold it.
struct Expected {
  const char* container;  // the menu or tool bar that holds the item
  // The action's object name, as looked up with findChild.
  const char* name;
};

// Every item of both menus and every tool button, as designed.
const Expected AllItems[] = {
    {"MArchivos0", "MNuevosdatos0"}, {"MArchivos0", "MAbrirDatos0"}, {"MArchivos0", "MImprimir0"},
    {"MArchivos0", "MImportarDatos0"}, {"MImportarDatos0", "MImportarDatosEscolmat0"},
    {"MImportarDatos0", "MImportarDatosTavorin0"}, {"MImportarDatos0", "MImportarDatosEscolmatX10"},
    {"MArchivos0", "MSalir"}, {"MUtilidades0", "MFuente0"}, {"MUtilidades0", "MCopiaSeguridad0"},
    {"MUtilidades0", "MCambioIdioma0"}, {"MUtilidades0", "MCambioTextosImpHorarios0"},
    {"MUtilidades0", "MConfigurarplantillas0"}, {"MAyuda0", "MContenidos0"}, {"MAyuda0", "MComoUsarAyuda0"},
    {"MAyuda0", "MAcercaDe0"},
    {"MArchivos", "MNuevosDatos"}, {"MArchivos", "MAbrirDatos"}, {"MArchivos", "MSalvarDatos"},
    {"MArchivos", "MSalvarDatosComo"}, {"MArchivos", "MNuevaSol"}, {"MArchivos", "MAbrirSol"},
    {"MArchivos", "MSalvarSol"}, {"MArchivos", "MSalvarSolComo"}, {"MArchivos", "MSalvarestadoactual"},
    {"MArchivos", "MRecuperarEstadosAnteriores"}, {"MArchivos", "MImprimir"}, {"MArchivos", "MImportarDatos"},
    {"MImportarDatos", "MImportardatosEscolmat"}, {"MImportarDatos", "MImportardatosTavorin"},
    {"MImportarDatos", "MImportardatosEscolmatX1"}, {"MArchivos", "MSalir1"},
    {"MEditar", "MCortar"}, {"MEditar", "MCopiar"}, {"MEditar", "MPegar"}, {"MEditar", "MBorrar"},
    {"MEditar", "MInsertar"}, {"MEditar", "MSuprimirLinea"}, {"MEditar", "MRecuperarLinea"},
    {"MEditar", "MFiltro"}, {"MEditar", "MBuscar"},
    {"MDatos", "MParametrosGenerales"}, {"MDatos", "MMarcoDatos"},
    {"MGenerar", "MPoner"}, {"MPoner", "MPonerTodas"}, {"MPoner", "MPonerNoColocadas"},
    {"MPoner", "MPonerEditada"}, {"MPoner", "MPonerActual"}, {"MGenerar", "MMover"},
    {"MMover", "MMoverNoCondic"}, {"MMover", "MMoverMarcadas"}, {"MMover", "MMoverEditada"},
    {"MMover", "MMoverActual"}, {"MGenerar", "MReorganizarSistema"}, {"MGenerar", "MReorganizarAutomat"},
    {"MSoluciones", "MMarcoSoluciones"}, {"MSoluciones", "MExportar"},
    {"MExportar", "MExportarHorariosEscolmat1"}, {"MExportar", "MExportarHorariosEscolmat2"},
    {"MUtilidades", "MFuente"}, {"MUtilidades", "MCopiaSeguridad"}, {"MUtilidades", "MCambioIdioma"},
    {"MUtilidades", "MCambioTextosImpHorarios"}, {"MUtilidades", "MConfigurarPlantillas"},
    {"MVentanas", "MMosaicoHor"}, {"MVentanas", "MMosaicoVert"}, {"MVentanas", "MCascada"},
    {"MVentanas", "MOrganizarIconos"}, {"MAyuda", "MContenidos"}, {"MAyuda", "MComoUsar"},
    {"MAyuda", "MAcercaDe"},
    {"SpeedBarInicio", "SpeedButton4"}, {"SpeedBarInicio", "SpeedButton8"},
    {"SpeedBarDatos", "SpeedButton1"}, {"SpeedBarDatos", "SpeedButton2"}, {"SpeedBarDatos", "SpeedButton3"},
    {"SpeedBarDatos", "SpeedButton5"}, {"SpeedBarDatos", "SpeedButton6"}, {"SpeedBarDatos", "SpeedButton7"},
    {"SpeedBarDatos", "SpeedButton9"}, {"SpeedBarDatos", "SpeedButtonCorta"},
    {"SpeedBarDatos", "SpeedButtonCopia"}, {"SpeedBarDatos", "SpeedButtonPega"},
    {"SpeedBarDatos", "SpeedButtonPref"}, {"SpeedBarDatos", "SpeedButtonBusca"},
    {"SpeedBarDatos", "SpeedButtonFiltro"},
    {"SpeedBarSoluc", "SpeedButton15"}, {"SpeedBarSoluc", "SpeedButton16"}, {"SpeedBarSoluc", "SpeedButton17"},
    {"SpeedBarSoluc", "SpeedButton18"}, {"SpeedBarSoluc", "SpeedButton19"}, {"SpeedBarSoluc", "SpeedButton20"},
    {"SpeedBarSoluc", "SpeedButton22"}, {"SpeedBarSoluc", "SpeedButtonEditar"},
    {"SpeedBarSoluc", "SpeedButtonQuitar"}, {"SpeedBarSoluc", "SpeedButtonPoner"},
    {"SpeedBarSoluc", "SpeedButtonFijar"}, {"SpeedBarSoluc", "SpeedButtonfijartodo"},
    {"SpeedBarSoluc", "SpeedButtonFijarhorario"}, {"SpeedBarSoluc", "SpeedButtonMarcar"},
    {"SpeedBarSoluc", "SpeedButtonMarcartodo"}, {"SpeedBarSoluc", "SpeedButtonPermutar"},
    {"SpeedBarSoluc", "SpeedButtonIntercambiar"}, {"SpeedBarSoluc", "SpeedButtonConfCelda"},
    {"SpeedBarSoluc", "SpeedButtonCopiaClip"},
};

// Menus are searched before tool bars, so a name used by both resolves to the menu. If neither
// exists, null is returned.
QWidget* Container(TMainForm& form, const QString& name) {
  if (QMenu* menu = form.findChild<QMenu*>(name)) return menu;
  return form.findChild<QToolBar*>(name);
}

// Each item must exist as an action and appear in its container's own action list, so an item
// placed under the wrong menu fails even though findChild finds it.
TEST_F(ShellTest, EveryItemExistsByItsNameInItsMenuOrToolBar) {
  TMainForm form(model, ui, services);
  for (const Expected& e : AllItems) {
    const QString name = QString::fromLatin1(e.name);
    QAction* action = form.findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << e.name;
    QWidget* container = Container(form, QString::fromLatin1(e.container));
    ASSERT_NE(container, nullptr) << e.container;
    EXPECT_TRUE(container->actions().contains(action)) << e.name << " not in " << e.container;
  }
  // The font name and size boxes are widgets, not actions, so they are checked separately.
  EXPECT_NE(form.findChild<QWidget*>("OvcFontComboBox"), nullptr);
  EXPECT_NE(form.findChild<QWidget*>("OvcComboSizeFontBox"), nullptr);
}

// Expected texts for one action. An empty shortcut means none, help is the action's helpContext
// property, and an empty tool tip skips that check.
struct ItemCase {
  const char* name;
  const char* caption;
  const char* shortcut;
  int help;
  const char* toolTip;
  const char* statusTip;
};

TEST_F(ShellTest, ItemsCarryTheirCaptionsShortcutsHelpContextsAndHints) {
  // Captions and hints are compared exactly, accents and the trailing blank of the import item
  // included, so a changed design text fails here.
  const ItemCase cases[] = {
      {"MSalvarSol", "Sal&var Solución", "", 1011, "Salva la solución actual.", "Salva la solución actual."},
      {"MCortar", "Cor&tar", "Ctrl+X", 1021, "Cortar", "Cortar"},
      {"MBorrar", "&Borrar", "Ctrl+Del", 1024, "Borrar", "Borrar"},
      {"MInsertar", "&Inserta línea", "Ins", 0, "Insertar línea", "Insertar línea"},
      {"MBuscar", "B&uscar", "Ctrl+U", 1027, "Buscar y/o reemplazar", "Buscar y/o reemplazar"},
      {"MPoner", "&Poner", "", 1045, "Poner sesiones no colocadas", "Poner sesiones no colocadas"},
      {"MReorganizarAutomat", "&Reorganizar automáticamente", "", 0, "", ""},
      {"MCopiaSeguridad0", "Copia de &Seguridad", "", 1075, "", ""},
      {"MConfigurarplantillas0", "&Configurar plantillas", "", 0, "", ""},
      {"MConfigurarPlantillas", "Configurar &plantillas", "", 0, "", ""},
      {"MImportarDatosEscolmatX10", "Importar datos procedentes de Escolmat (año 2.001 y anteriores) ", "", 0, "",
       ""},
      {"SpeedButtonPref", "Preferencias", "", 0, "Preferencias", "Cuadro de preferencias"},
      {"SpeedButtonCopiaClip", "Copiar", "", 0, "Copiar", "Copiar horarios en el portapapeles"},
  };
  TMainForm form(model, ui, services);
  for (const ItemCase& c : cases) {
    QAction* a = form.findChild<QAction*>(QString::fromLatin1(c.name));
    ASSERT_NE(a, nullptr) << c.name;
    EXPECT_EQ(a->text(), QString::fromUtf8(c.caption)) << c.name;
    // An empty string builds an empty key sequence, so an item listed without a shortcut must have
    // none.
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut))) << c.name;
    EXPECT_EQ(a->property("helpContext").toInt(), c.help) << c.name;
    // A blank expected tool tip is not compared, because an action without its own tool tip
    // reports its text instead.
    if (*c.toolTip != '\0') {
      EXPECT_EQ(a->toolTip(), QString::fromUtf8(c.toolTip)) << c.name;
    }
    EXPECT_EQ(a->statusTip(), QString::fromUtf8(c.statusTip)) << c.name;
  }
  // The import submenu stands between "Imprimir" and "Salir".
  const QList<QAction*> files = form.Menu("MArchivos")->actions();
  // indexOf gives -1 for a missing action, which then fails the neighbour checks below.
  const qsizetype import = files.indexOf(form.Action("MImportarDatos"));
  EXPECT_EQ(files.indexOf(form.Action("MImprimir")), import - 1);
  EXPECT_EQ(files.indexOf(form.Action("MSalir1")), import + 1);
}

TEST_F(ShellTest, OnlyBuiltCommandsAreEnabled) {
  TMainForm form(model, ui, services);
  // The commands that have a handler. Every item in the table that is not listed here must be
  // unrouted and disabled.
  const QStringList routed = {"MSalir", "MSalir1", "MMosaicoHor", "MMosaicoVert", "MCascada", "MOrganizarIconos",
                              "MMarcoDatos", "MMarcoSoluciones", "MReorganizarAutomat", "MFuente", "MFuente0",
                              "MParametrosGenerales",
                              // The file commands; a new solution only with services that build one.
                              "MNuevosdatos0", "MAbrirDatos0", "MNuevosDatos", "MAbrirDatos", "MSalvarDatos",
                              "MSalvarDatosComo", "MAbrirSol", "MSalvarSol", "MSalvarSolComo",
                              // The saved states, the autosave settings and the about box.
                              "MSalvarestadoactual", "MRecuperarEstadosAnteriores", "MCopiaSeguridad",
                              "MCopiaSeguridad0", "MAcercaDe", "MAcercaDe0",
                              // The language editors, the help items and the reorganisation.
                              "MCambioIdioma", "MCambioIdioma0", "MCambioTextosImpHorarios",
                              "MCambioTextosImpHorarios0", "MContenidos", "MContenidos0", "MComoUsar",
                              "MComoUsarAyuda0", "MReorganizarSistema",
                              // and their buttons.
                              "SpeedButton4", "SpeedButton8", "SpeedButton1", "SpeedButton2", "SpeedButton3",
                              "SpeedButton6", "SpeedButton7", "SpeedButton15", "SpeedButton16", "SpeedButton17",
                              "SpeedButton19", "SpeedButton20",
                              // The print command and the clipboard copy.
                              "MImprimir0", "MImprimir", "SpeedButton9", "SpeedButton22", "SpeedButtonCopiaClip",
                              // The solution frame's editing commands.
                              "SpeedButtonQuitar", "SpeedButtonPoner", "SpeedButtonFijar", "SpeedButtonfijartodo",
                              "SpeedButtonFijarhorario", "SpeedButtonMarcar", "SpeedButtonMarcartodo",
                              "SpeedButtonPermutar", "SpeedButtonIntercambiar", "SpeedButtonEditar",
                              // The cell layout dialog of the current solution frame.
                              "SpeedButtonConfCelda",
                              // The data window's preference editor (the template manager
                              // needs a data module, which these services lack).
                              "SpeedButtonPref",
                              // The data frame's edit commands, filter and find, and their buttons.
                              "MCortar", "MCopiar", "MPegar", "MBorrar", "MInsertar", "MSuprimirLinea",
                              "MRecuperarLinea", "MFiltro", "MBuscar", "SpeedButtonCorta", "SpeedButtonCopia",
                              "SpeedButtonPega", "SpeedButtonBusca", "SpeedButtonFiltro"};
  for (const Expected& e : AllItems) {
    const QString name = QString::fromLatin1(e.name);
    if (form.Menu(name) != nullptr) continue;  // a submenu head
    // Routing must match the list both ways: a listed item that is unrouted fails, and so does an
    // unlisted item that is routed.
    EXPECT_EQ(form.IsRouted(name), routed.contains(name)) << e.name;
    if (!routed.contains(name)) {
      EXPECT_FALSE(form.Action(name)->isEnabled()) << e.name;
    }
  }
  // Disabled in the design until a solution frame opens.
  EXPECT_FALSE(form.Action("MMarcoSoluciones")->isEnabled());
  EXPECT_FALSE(form.Action("MExportar")->isEnabled());
  // The solutions menu's head is enabled in the stored item state, even though its items start
  // disabled.
  EXPECT_TRUE(form.ItemStateEnabled("MSoluciones"));
  // Shown with the data menu, the solutions menu keeps its state.
  form.SetMainMenu(MainMenuKind::Datos);
  EXPECT_TRUE(form.Action("MSoluciones")->isEnabled());
  form.SetItemEnabled("MSoluciones", false);
  form.SetMainMenu(MainMenuKind::Inicio);
  form.SetMainMenu(MainMenuKind::Datos);
  EXPECT_FALSE(form.Action("MSoluciones")->isEnabled());
  // Exit stays enabled on the data menu.
  EXPECT_TRUE(form.Action("MSalir")->isEnabled());
}

TEST_F(ShellTest, ExitClosesTheWindowAndTheAutomaticReorganisationFollowsItsItem) {
  TMainForm form(model, ui, services);
  form.show();
  model.AutoReorganise = true;
  // The model and the check mark both start set. Triggering a checkable action flips the mark
  // first, and the model follows the new state.
  form.Action("MReorganizarAutomat")->setChecked(true);
  form.Action("MReorganizarAutomat")->trigger();
  EXPECT_FALSE(model.AutoReorganise);
  form.Action("MReorganizarAutomat")->trigger();
  EXPECT_TRUE(model.AutoReorganise);
  // Exit hides the main window.
  form.Action("MSalir")->trigger();
  EXPECT_FALSE(form.isVisible());
}

TEST_F(ShellTest, TheWindowMenuListsTheFramesWhenItOpens) {
  TMainForm form(model, ui, services);
  form.show();
  form.NewSolutionFrame();
  form.NewSolutionFrame();
  QMenu* windows = form.Menu("MVentanas");
  // The window list is built when the menu is about to show, and emitting the signal by hand runs
  // that without opening the menu.
  emit windows->aboutToShow();
  emit windows->aboutToShow();  // rebuilt, not appended
  QStringList entries;
  for (QAction* a : windows->actions()) {
    // The generated window entries are the ones with no object name that are not separators; the
    // designed items all carry names.
    if (!a->isSeparator() && a->objectName().isEmpty()) entries << a->text();
  }
  // Entries are numbered with accelerators from 1: the data frame first, then the solution frames
  // in the order they were created.
  EXPECT_EQ(entries, (QStringList{"&1 Datos", "&2 Soluciones 1", "&3 Soluciones 2"}));
}

TEST_F(ShellTest, TheSizeBoxTakesItsLeadingDigitsAndKeepsTheSizeOtherwise) {
  TMainForm form(model, ui, services);
  // The leading digits of "14pt" give size 14.
  form.FontSizeBox()->setEditText(QStringLiteral("14pt"));
  EXPECT_EQ(form.Fonts().DataFont.pointSize(), 14);
  // Zero is refused and the size stays 14. Text with no leading digits is refused in the same way.
  form.FontSizeBox()->setEditText(QStringLiteral("0"));
  EXPECT_EQ(form.Fonts().DataFont.pointSize(), 14);
  form.FontSizeBox()->setEditText(QStringLiteral("abc"));
  EXPECT_EQ(form.Fonts().DataFont.pointSize(), 14);
}

}  // namespace
}  // namespace vestrado::test
