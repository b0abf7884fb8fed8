/*
 * Holds the designed menu bars, menu items and tool buttons as constant tables and hands them out
 * through three span accessors. Menus lists the menus of both bars; each row is tied to its bar
 * and, for a submenu, to its parent by name. Items attaches each entry to a menu by that name, and
 * ToolButtons attaches each button to a tool bar by name. The menus of the start bar, and most of
 * its items, carry names ending in 0, so they differ from the names of the other bar. Both bars
 * give the same handler string for the same command, e.g. FileNew for both MNuevosdatos0 and
 * MNuevosDatos.
 */
#include "gui/shell/MenuTable.h"

namespace vestrado {
namespace {

constexpr MainMenuKind I = MainMenuKind::Inicio;
// D marks the rows of the bar shown once a frame has been active. Its Archivos, ImportarDatos,
// Utilidades and Ayuda menus repeat those of the start bar with the same captions and help numbers
// (1004, 0, 1075 and 1077), but their names lack the trailing 0.
constexpr MainMenuKind D = MainMenuKind::Datos;

// Rows are grouped by bar, and each submenu row comes after the row of the menu it names as its
// parent: MImportarDatos0 follows MArchivos0, MPoner and MMover follow MGenerar, and MExportar
// follows MSoluciones. A nullptr parent makes the row a menu of the bar itself; the start bar has
// 4 such rows and the other bar 12. The names are the keys of the language file, so a name change
// here must be matched there. Only Poner, Mover and Exportar carry a hint, and the ImportarDatos
// captions have no accelerator.
constexpr MenuSpec Menus[] = {
    // The menu at start.
    {I, nullptr, "MArchivos0", "&Archivos", 1004, ""},
    {I, "MArchivos0", "MImportarDatos0", "ImportarDatos", 0, ""},
    {I, nullptr, "MUtilidades0", "&Utilidades", 1075, ""},
    {I, nullptr, "MAyuda0", "A&yuda", 1077, ""},
    // The menu once a frame has been active.
    {D, nullptr, "MArchivos", "&Archivos", 1004, ""},
    {D, "MArchivos", "MImportarDatos", "ImportarDatos", 0, ""},
    {D, nullptr, "MEditar", "&Editar", 1020, ""},
    {D, nullptr, "MDatos", "&Datos", 1030, ""},
    {D, nullptr, "MGenerar", "&Generar", 1043, ""},
    {D, "MGenerar", "MPoner", "&Poner", 1045, "Poner sesiones no colocadas"},
    {D, "MGenerar", "MMover", "&Mover", 1047, "Mover sesiones ya colocadas"},
    {D, nullptr, "MSoluciones", "&Soluciones", 1051, ""},
    {D, "MSoluciones", "MExportar", "&Exportar", 1088, "Exporta datos y soluciones a archivos dbase"},
    {D, nullptr, "MUtilidades", "&Utilidades", 1075, ""},
    {D, nullptr, "MVentanas", "&Ventanas", 1076, ""},
    {D, nullptr, "MAyuda", "A&yuda", 1077, ""},
};

// Items in menu order; a submenu stands where its first item would follow
// the items listed before it.
constexpr ItemSpec Items[] = {
    {"MArchivos0", "MNuevosdatos0", "&Nuevos datos", "", 1005, "Habilita espacio para un nuevo horario.", "FileNew"},
    {"MArchivos0", "MAbrirDatos0", "&Abrir datos...", "", 1006, "Carga un archivo de datos existente.", "FileOpen"},
    {"MArchivos0", "MImprimir0", "&Imprimir", "", 1015, "Imprime contenido de ventana actual.", "FilePrint"},
    {"MImportarDatos0", "MImportarDatosEscolmat0",
     "Importar datos procedentes de Escolmat (año 2.002 y posteriores)", "", 1018, "",
     "MImportardatosEscolmatClick"},
    {"MImportarDatos0", "MImportarDatosTavorin0", "Importar datos procedentes de Tavorin", "", 0, "",
     "MImportarDatosTavorin0Click"},
    {"MImportarDatos0", "MImportarDatosEscolmatX10",
     "Importar datos procedentes de Escolmat (año 2.001 y anteriores) ", "", 0, "",
     "MImportarDatosEscolmatX10Click"},
    {"MArchivos0", "MSalir", "Sal&ir", "", 1017, "Salir del programa", "FileExit"},
    {"MUtilidades0", "MFuente0", "&Fuente", "", 1075, "Cambia fuentes de letra", "MFuenteClick"},
    {"MUtilidades0", "MCopiaSeguridad0", "Copia de &Seguridad", "", 1075, "", "MCopiaSeguridadClick"},
    {"MUtilidades0", "MCambioIdioma0", "Cambio de &idioma", "", 1075, "", "MCambioIdiomaClick"},
    {"MUtilidades0", "MCambioTextosImpHorarios0", "Cambio de textos en impresión de &horarios", "", 0, "",
     "MCambioTextosImpHorariosClick"},
    {"MUtilidades0", "MConfigurarplantillas0", "&Configurar plantillas", "", 0, "",
     "MConfigurarplantillas0Click"},
    {"MAyuda0", "MContenidos0", "&Contenidos", "", 0, "Ventana de contenidos de la ayuda", "HelpContents"},
    {"MAyuda0", "MComoUsarAyuda0", "Como usar la ayuda", "", 0, "Cómo usar la ayuda del sistema", "HelpHowToUse"},
    {"MAyuda0", "MAcercaDe0", "&Acerca de...", "", 0, "Información acerca del programa", "HelpAbout"},

    {"MArchivos", "MNuevosDatos", "&Nuevos datos", "", 1005, "Habilita espacio para un nuevo horario.", "FileNew"},
    {"MArchivos", "MAbrirDatos", "&Abrir datos...", "", 1006, "Carga un archivo de datos existente.", "FileOpen"},
    {"MArchivos", "MSalvarDatos", "&Salvar datos", "", 1007, "Salva datos actuales.", "MSalvarDatosClick"},
    {"MArchivos", "MSalvarDatosComo", "Salvar datos &como...", "", 1008, "Salva datos actuales en otro archivo.",
     "MSalvarDatosComoClick"},
    {"MArchivos", "MNuevaSol", "N&ueva Solución", "", 1009, "Habilita espacio para una nueva solución.",
     "NuevaSolucClick"},
    {"MArchivos", "MAbrirSol", "A&brir Solución", "", 1010, "Carga una solución existente.", "MAbrirSolClick"},
    {"MArchivos", "MSalvarSol", "Sal&var Solución", "", 1011, "Salva la solución actual.", "MSalvarSolClick"},
    {"MArchivos", "MSalvarSolComo", "Salva&r solución como", "", 1012, "Salva la solución actual en otro archivo.",
     "MSalvarSolComoClick"},
    {"MArchivos", "MSalvarestadoactual", "Salvar &estado actual", "", 1013, "", "MSalvarestadoactualClick"},
    {"MArchivos", "MRecuperarEstadosAnteriores", "Recuperar es&tados anteriores", "", 1014, "",
     "MRecuperarEstadosAnterioresClick"},
    {"MArchivos", "MImprimir", "&Imprimir", "", 1015, "Imprime contenido de ventana actual.", "FilePrint"},
    {"MImportarDatos", "MImportardatosEscolmat",
     "Importar datos procedentes de Escolmat (año 2.002 y posteriores)", "", 1018, "",
     "MImportardatosEscolmatClick"},
    {"MImportarDatos", "MImportardatosTavorin", "Importar datos procedentes de Tavorin", "", 0, "",
     "MImportarDatosTavorin0Click"},
    {"MImportarDatos", "MImportardatosEscolmatX1",
     "Importar datos procedentes de Escolmat (año 2.001 y anteriores) ", "", 0, "",
     "MImportarDatosEscolmatX10Click"},
    {"MArchivos", "MSalir1", "Sal&ir", "", 1017, "Salir del programa", "FileExit"},

    {"MEditar", "MCortar", "Cor&tar", "Ctrl+X", 1021, "Cortar", "EditCut"},
    {"MEditar", "MCopiar", "&Copiar", "Ctrl+C", 1022, "Copiar", "EditCopy"},
    {"MEditar", "MPegar", "&Pegar", "Ctrl+V", 1023, "Pegar", "EditPaste"},
    {"MEditar", "MBorrar", "&Borrar", "Ctrl+Del", 1024, "Borrar", "MBorrarClick"},
    {"MEditar", "MInsertar", "&Inserta línea", "Ins", 0, "Insertar línea", "MInsertarClick"},
    {"MEditar", "MSuprimirLinea", "&Suprimir línea", "Ctrl+S", 1025, "Suprimir línea", "MSuprimirLineaClick"},
    {"MEditar", "MRecuperarLinea", "&Recuperar línea", "Ctrl+R", 1026, "", "MRecuperarLineaClick"},
    {"MEditar", "MFiltro", "&Filtro", "Ctrl+F", 1028, "Filtrar asignaturas", "MFiltroClick"},
    {"MEditar", "MBuscar", "B&uscar", "Ctrl+U", 1027, "Buscar y/o reemplazar", "MBuscarClick"},

    {"MDatos", "MParametrosGenerales", "&Parámetros generales", "", 1031, "Parámetros generales del horario",
     "MParametrosGeneralesClick"},
    {"MDatos", "MMarcoDatos", "&Datos", "", 1030, "Marco de datos", "MMarcoDatosClick"},

    {"MPoner", "MPonerTodas", "&Todas las sesiones", "", 1044, "Construye una solución desde el principio",
     "MPonerTodasClick"},
    {"MPoner", "MPonerNoColocadas", "Sesiones &no colocadas", "", 1045,
     "Construye solución respetando sesiones colocadas", "MPonerNoColocadasClick"},
    {"MPoner", "MPonerEditada", "Sesión &editada", "", 1056, "Coloca la sesión editada", "MPonerEditadaClick"},
    {"MPoner", "MPonerActual", "Sesión &actual (de lista de no colocadas)", "", 1001,
     "Pone la sesión actual de la lista de no colocadas", "MPonerActualClick"},
    {"MMover", "MMoverNoCondic", "Sesiones que no cumplen las &condiciones", "", 1047,
     "Mueve sesiones que no cumplen condiciones", "MMoverNoCondicClick"},
    {"MMover", "MMoverMarcadas", "Sesiones &marcadas", "", 1048, "Mueve las sesiones marcadas",
     "MMoverMarcadasClick"},
    {"MMover", "MMoverEditada", "Sesión &editada", "", 1049, "Mueve la sesión editada", "MMoverEditadaClick"},
    {"MMover", "MMoverActual", "Sesión &actual", "", 1019, "Mueve sesión actual", "MMoverActualClick"},
    {"MGenerar", "MReorganizarSistema", "&Reorganizar sistema", "", 1050,
     "Reconstruye la solución sin incompatibilidades", "MReorganizarSistemaClick"},
    {"MGenerar", "MReorganizarAutomat", "&Reorganizar automáticamente", "", 0, "", "MReorganizarAutomatClick"},

    {"MSoluciones", "MMarcoSoluciones", "Nuevo marco de &Soluciones", "", 1087, "Marco de soluciones",
     "MMarcoSolucionesClick"},
    {"MExportar", "MExportarHorariosEscolmat1", "Exportar horarios para Escolmat (año 2.002) ", "", 0, "",
     "Exportar2Click"},
    {"MExportar", "MExportarHorariosEscolmat2", "Exportar horarios para Escolmat (año 2.001 y anteriores)", "", 0,
     "", "ExportarClick"},

    {"MUtilidades", "MFuente", "&Fuente", "", 1075, "Cambia fuentes de letra", "MFuenteClick"},
    {"MUtilidades", "MCopiaSeguridad", "&Copia de Seguridad", "", 1075, "", "MCopiaSeguridadClick"},
    {"MUtilidades", "MCambioIdioma", "Cambio de &idioma", "", 1075, "", "MCambioIdiomaClick"},
    {"MUtilidades", "MCambioTextosImpHorarios", "Cambio de textos en impresión de &horarios", "", 0, "",
     "MCambioTextosImpHorariosClick"},
    {"MUtilidades", "MConfigurarPlantillas", "Configurar &plantillas", "", 0, "", "MConfigurarplantillas0Click"},

    {"MVentanas", "MMosaicoHor", "Mosaico &horizontal", "", 1076, "Ventanas en mosaico horizontal",
     "WindowTileHor"},
    {"MVentanas", "MMosaicoVert", "Mosaico &vertical", "", 0, "Ventanas en mosaico vertical", "WindowTileVert"},
    {"MVentanas", "MCascada", "&Cascada", "", 1076, "Todas las ventanas en cascada", "WindowCascade"},
    {"MVentanas", "MOrganizarIconos", "&Organizar iconos", "", 1076, "Organiza todas las ventanas minimizadas",
     "WindowArrange"},

    {"MAyuda", "MContenidos", "&Contenidos", "", 0, "Ventana de contenidos de la ayuda", "HelpContents"},
    {"MAyuda", "MComoUsar", "&Como usar la ayuda", "", 0, "Cómo usar la ayuda del sistema", "HelpHowToUse"},
    {"MAyuda", "MAcercaDe", "&Acerca de...", "", 0, "Información acerca del programa", "HelpAbout"},
};

// Each row names one of the ToolBarNames bars and the handler string it runs. Many of these
// strings are the very ones of menu items, so SpeedButton3 and the MSalvarDatos item both give
// MSalvarDatosClick. A hint with a bar splits into a short and a long text, as in
// Preferencias|Cuadro de preferencias, and one without a bar serves as both. The start bar gets
// only two buttons, FileNew and FileOpen, which its Archivos menu also offers. SpeedButton8 has an
// empty hint.
constexpr ButtonSpec ToolButtons[] = {
    {"SpeedBarInicio", "SpeedButton4", "Datos nuevos", "Datos nuevos", "FileNew"},
    {"SpeedBarInicio", "SpeedButton8", "Abrir datos", "", "FileOpen"},

    {"SpeedBarDatos", "SpeedButton1", "Datos nuevos", "Datos nuevos", "FileNew"},
    {"SpeedBarDatos", "SpeedButton2", "Abrir datos", "Abrir datos", "FileOpen"},
    {"SpeedBarDatos", "SpeedButton3", "Salvar datos", "Salvar datos", "MSalvarDatosClick"},
    {"SpeedBarDatos", "SpeedButton5", "Solución nueva", "Solución nueva", "NuevaSolucClick"},
    {"SpeedBarDatos", "SpeedButton6", "Abrir solución", "Abrir solución", "MAbrirSolClick"},
    {"SpeedBarDatos", "SpeedButton7", "Salvar solución", "Salvar solución", "MSalvarSolClick"},
    {"SpeedBarDatos", "SpeedButton9", "Imprimir", "Imprimir", "FilePrint"},
    {"SpeedBarDatos", "SpeedButtonCorta", "Cortar", "Cortar", "EditCut"},
    {"SpeedBarDatos", "SpeedButtonCopia", "Copiar", "Copiar", "EditCopy"},
    {"SpeedBarDatos", "SpeedButtonPega", "Pegar", "Pegar", "EditPaste"},
    {"SpeedBarDatos", "SpeedButtonPref", "Preferencias", "Preferencias|Cuadro de preferencias",
     "SpeedButtonPrefClick"},
    {"SpeedBarDatos", "SpeedButtonBusca", "Buscar", "Buscar|Buscar y/o reemplazar", "MBuscarClick"},
    {"SpeedBarDatos", "SpeedButtonFiltro", "Filtrar", "Filtrar", "MFiltroClick"},

    {"SpeedBarSoluc", "SpeedButton15", "Datos nuevos", "Datos nuevos", "FileNew"},
    {"SpeedBarSoluc", "SpeedButton16", "Abrir datos", "Abrir datos", "FileOpen"},
    {"SpeedBarSoluc", "SpeedButton17", "Salvar datos", "Salvar datos", "MSalvarDatosClick"},
    {"SpeedBarSoluc", "SpeedButton18", "Solución nueva", "Solución nueva", "NuevaSolucClick"},
    {"SpeedBarSoluc", "SpeedButton19", "Abrir solución", "Abrir solución", "MAbrirSolClick"},
    {"SpeedBarSoluc", "SpeedButton20", "Salvar solución", "Salvar solución", "MSalvarSolClick"},
    {"SpeedBarSoluc", "SpeedButton22", "Imprimir", "Imprimir", "FilePrint"},
    {"SpeedBarSoluc", "SpeedButtonEditar", "Editar", "Editar sesión|Editar", "SpeedButtonEditarClick"},
    {"SpeedBarSoluc", "SpeedButtonQuitar", "Quitar", "Quitar sesión|Quitar", "SpeedButtonQuitarClick"},
    {"SpeedBarSoluc", "SpeedButtonPoner", "Poner", "Poner sesión|Poner", "SpeedButtonPonerClick"},
    {"SpeedBarSoluc", "SpeedButtonFijar", "Fijar", "Fijar sesión", "SpeedButtonFijarClick"},
    {"SpeedBarSoluc", "SpeedButtonfijartodo", "Fijar todo", "Fijar todo", "SpeedButtonfijartodoClick"},
    {"SpeedBarSoluc", "SpeedButtonFijarhorario", "Fijar horario", "Fijar horario completo",
     "SpeedButtonFijarhorarioClick"},
    {"SpeedBarSoluc", "SpeedButtonMarcar", "Marcar", "Marcar sesión|Marcar", "SpeedButtonMarcarClick"},
    {"SpeedBarSoluc", "SpeedButtonMarcartodo", "Marcar todo", "Marcar todo", "SpeedButtonMarcartodoClick"},
    {"SpeedBarSoluc", "SpeedButtonPermutar", "Permutar", "Permutar", "SpeedButtonPermutarClick"},
    {"SpeedBarSoluc", "SpeedButtonIntercambiar", "Intercambiar", "Intercambiar", "SpeedButtonIntercambiarClick"},
    {"SpeedBarSoluc", "SpeedButtonConfCelda", "Configurar celda", "Configurar celda", "ConfigurarceldaClick"},
    {"SpeedBarSoluc", "SpeedButtonCopiaClip", "Copiar", "Copiar|Copiar horarios en el portapapeles",
     "SpeedButtonCopiaClipClick"},
};

}  // namespace

// This returns a view over the Menus table rather than a copy. The array has static storage, so
// the view stays valid for the whole run, and its size, 16 rows, follows from the initializer.
std::span<const MenuSpec> MenuSpecs() { return Menus; }
// This returns the same kind of view over Items. Within a menu, entries follow table order, and a
// submenu takes its place from where its own items fall: the three MImportarDatos0 items come
// between MImprimir0 and MSalir, so that submenu stands between Imprimir and Salir. Only the
// Editar items carry a shortcut, written as portable key text such as Ctrl+Del.
std::span<const ItemSpec> ItemSpecs() { return Items; }
// This returns the same kind of view over ToolButtons. Its rows are grouped by bar in the same
// order as ToolBarNames, and the first two rows make up the whole start bar.
std::span<const ButtonSpec> ButtonSpecs() { return ToolButtons; }

}  // namespace vestrado
