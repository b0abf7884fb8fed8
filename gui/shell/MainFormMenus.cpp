// The main window's menus, tool bars and status bar, the states of their
// items, and the commands that are routed here.
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDialog>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <functional>

#include "core/model/Model.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/shell/ActionIcons.h"
#include "gui/shell/DataFrameLink.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/MdiLayout.h"
#include "gui/shell/ShellRules.h"
#include "gui/solution/SolutionFrame.h"

namespace vestrado {
namespace {

// The separator and every window entry that FillWindowList adds carry this property, so the next
// opening of the menu removes only them and leaves the fixed items of "Ventanas" in place.
const char* const WindowListMarker = "windowListEntry";

// Items disabled in the window's design until a command enables them.
bool DisabledAtStart(const QString& name) {
  return name == QLatin1String("MMarcoSoluciones") || name == QLatin1String("MExportar");
}

// A hint "short|long": the short part is the tool tip, the long part the status text.
void SetHint(QAction* action, const QString& hint) {
  // For example, "Open|Opens a file" gives the tool tip "Open" and the status text "Opens a file";
  // a hint without a bar gives both the whole hint.
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  action->setToolTip(bar < 0 ? hint : hint.left(bar));
  action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

}  // namespace

// One QMenu is built per MenuSpec and registered under its name in both menus_ and actions_, so
// menu heads and items share one lookup for Action and SetItemEnabled. Top-level menus join the
// bar in table order, and submenus are attached later as their items are placed.
void TMainForm::BuildMenus() {
  menuBar_ = menuBar();
  menuBar_->setObjectName(QStringLiteral("MenuBar"));
  // Maps each menu's name to its spec, so that attach can find the parent of a menu from the
  // menu's object name.
  std::map<QString, const MenuSpec*> specs;
  for (const MenuSpec& m : MenuSpecs()) {
    auto* menu = new QMenu(QString::fromUtf8(m.caption), this);
    const QString name = QString::fromUtf8(m.name);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setProperty("helpContext", m.help);
    // A menu head has no handler, so RouteCommands skips it and never resets this flag; it stays
    // true, which lets SetItemEnabled enable the head.
    menu->menuAction()->setProperty("routed", true);
    menu->menuAction()->setProperty("stateEnabled", true);
    // SetMainMenu compares this value with the bar wanted: 0 for the menus of the Inicio bar, 1
    // for all the others.
    menu->menuAction()->setProperty("bar", m.bar == MainMenuKind::Inicio ? 0 : 1);
    SetHint(menu->menuAction(), QString::fromUtf8(m.hint));
    menus_[name] = menu;
    actions_[name] = menu->menuAction();
    specs[name] = &m;
    if (m.parent == nullptr) menuBar_->addMenu(menu);
  }
  // A submenu stands where its first item comes in the table.
  std::function<void(QMenu*)> attach = [&](QMenu* menu) {
    const MenuSpec* entry = specs[menu->objectName()];
    if (entry->parent == nullptr || menu->property("attached").toBool()) return;
    QMenu* parentMenu = menus_[QString::fromUtf8(entry->parent)];
    attach(parentMenu);
    parentMenu->addMenu(menu);
    menu->setProperty("attached", true);
  };
  // Each item's action is owned by its menu and registered in actions_ under its name. The handler
  // property it carries is what RouteCommands later matches against its tables.
  for (const ItemSpec& item : ItemSpecs()) {
    QMenu* menu = menus_[QString::fromUtf8(item.menu)];
    attach(menu);
    auto* action = new QAction(QString::fromUtf8(item.caption), menu);
    const QString name = QString::fromUtf8(item.name);
    action->setObjectName(name);
    action->setIcon(ActionIcon(name));
    // An empty shortcut string leaves the action without a key sequence.
    if (*item.shortcut != '\0') action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
    action->setProperty("helpContext", item.help);
    action->setProperty("handler", QString::fromLatin1(item.handler));
    action->setProperty("stateEnabled", true);
    SetHint(action, QString::fromUtf8(item.hint));
    menu->addAction(action);
    actions_[name] = action;
  }
  // Checkable, so that MReorganizarAutomatClick can read the checked state after a trigger.
  Action(QStringLiteral("MReorganizarAutomat"))->setCheckable(true);
  // The window list is rebuilt on every opening of "Ventanas", so it always lists the frames that
  // exist at that moment.
  connect(Menu(QStringLiteral("MVentanas")), &QMenu::aboutToShow, this, &TMainForm::FillWindowList);
  connect(Menu(QStringLiteral("MGenerar")), &QMenu::aboutToShow, this, &TMainForm::MGenerarClick);
  // The Inicio menus are shown at start; the frame activation methods switch to the Datos menus.
  SetMainMenu(MainMenuKind::Inicio);
}

// One fixed, non-floating bar is built per entry of ToolBarNames, at the top. The buttons go into
// actions_ beside the menu items, so RouteCommands and SetItemEnabled handle them in the same way.
// The font boxes are added to the data bar only.
void TMainForm::BuildToolBars() {
  for (const char* barName : ToolBarNames) {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QString::fromLatin1(barName));
    bar->setMovable(false);
    bar->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, bar);
    toolBars_[bar->objectName()] = bar;
  }
  // Each button is placed in the bar its spec names, looked up in toolBars_, which the loop above
  // has filled.
  for (const ButtonSpec& b : ButtonSpecs()) {
    QToolBar* bar = toolBars_[QString::fromLatin1(b.bar)];
    auto* action = new QAction(QString::fromUtf8(b.text), bar);
    const QString name = QString::fromLatin1(b.name);
    action->setObjectName(name);
    action->setIcon(ActionIcon(name));  // the text stays as the tool tip
    action->setProperty("handler", QString::fromLatin1(b.handler));
    action->setProperty("stateEnabled", true);
    SetHint(action, QString::fromUtf8(b.hint));
    bar->addAction(action);
    actions_[name] = action;
  }
  // Pressed while the data window's preference editor is wanted.
  Action(QStringLiteral("SpeedButtonPref"))->setCheckable(true);
  QToolBar* datos = ToolBar(QStringLiteral("SpeedBarDatos"));
  fontBox_ = new QFontComboBox(datos);
  fontBox_->setObjectName(QStringLiteral("OvcFontComboBox"));
  fontBox_->setToolTip(QStringLiteral("Fuentes"));
  fontBox_->setStatusTip(QStringLiteral("Seleccionar fuente"));
  fontBox_->setProperty("helpContext", 1030);
  fontSizeBox_ = new QComboBox(datos);
  fontSizeBox_->setObjectName(QStringLiteral("OvcComboSizeFontBox"));
  // Editable, so a size missing from the list can be typed in; OvcComboSizeFontBoxChange takes the
  // number from the text.
  fontSizeBox_->setEditable(true);
  for (const char* size : {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48",
                           "72"}) {
    fontSizeBox_->addItem(QString::fromLatin1(size));
  }
  fontSizeBox_->setToolTip(QString::fromUtf8("Tamaño"));
  fontSizeBox_->setStatusTip(QString::fromUtf8("Seleccionar tamaño de fuente"));
  fontSizeBox_->setProperty("helpContext", 1030);
  datos->addWidget(fontBox_);
  datos->addWidget(fontSizeBox_);
  // Each change in either box is applied to the data font at once.
  connect(fontBox_, &QFontComboBox::currentFontChanged, this, &TMainForm::OvcFontComboBoxChange);
  connect(fontSizeBox_, &QComboBox::currentTextChanged, this, &TMainForm::OvcComboSizeFontBoxChange);

  // Only the start bar is visible at first; the activation of a data or solution frame swaps in
  // that frame's bar.
  ToolBar(QStringLiteral("SpeedBarDatos"))->hide();
  ToolBar(QStringLiteral("SpeedBarSoluc"))->hide();
}

// The status line is named and has no size grip.
void TMainForm::BuildStatusBar() {
  statusBar()->setObjectName(QStringLiteral("StatusLine"));
  statusBar()->setSizeGripEnabled(false);
}

// Binds the commands that exist; every other item stays disabled until its
// command is built.
void TMainForm::RouteCommands() {
  // Maps the handler string of an action to a member of the form. The conditional emplace calls
  // below add further keys only when their services exist, and emplace never replaces a key that
  // is already there.
  std::map<QString, void (TMainForm::*)()> handlers = {
      {QStringLiteral("FileExit"), &TMainForm::FileExit},
      {QStringLiteral("FileNew"), &TMainForm::FileNew},
      {QStringLiteral("FileOpen"), &TMainForm::FileOpen},
      {QStringLiteral("MSalvarDatosClick"), &TMainForm::MSalvarDatosClick},
      {QStringLiteral("MSalvarDatosComoClick"), &TMainForm::MSalvarDatosComoClick},
      {QStringLiteral("MAbrirSolClick"), &TMainForm::MAbrirSolClick},
      {QStringLiteral("MSalvarSolClick"), &TMainForm::MSalvarSolClick},
      {QStringLiteral("MSalvarSolComoClick"), &TMainForm::MSalvarSolComoClick},
      {QStringLiteral("WindowTileHor"), &TMainForm::WindowTileHor},
      {QStringLiteral("WindowTileVert"), &TMainForm::WindowTileVert},
      {QStringLiteral("WindowCascade"), &TMainForm::WindowCascade},
      {QStringLiteral("WindowArrange"), &TMainForm::WindowArrange},
      {QStringLiteral("MMarcoDatosClick"), &TMainForm::MMarcoDatosClick},
      {QStringLiteral("MMarcoSolucionesClick"), &TMainForm::MMarcoSolucionesClick},
      {QStringLiteral("MReorganizarAutomatClick"), &TMainForm::MReorganizarAutomatClick},
      {QStringLiteral("MFuenteClick"), &TMainForm::MFuenteClick},
      {QStringLiteral("MSalvarestadoactualClick"), &TMainForm::MSalvarestadoactualClick},
      {QStringLiteral("MRecuperarEstadosAnterioresClick"), &TMainForm::MRecuperarEstadosAnterioresClick},
      {QStringLiteral("MCopiaSeguridadClick"), &TMainForm::MCopiaSeguridadClick},
      {QStringLiteral("HelpAbout"), &TMainForm::HelpAbout},
      {QStringLiteral("MParametrosGeneralesClick"), &TMainForm::MParametrosGeneralesClick},
      {QStringLiteral("HelpContents"), &TMainForm::HelpContents},
      {QStringLiteral("HelpHowToUse"), &TMainForm::HelpHowToUse},
      {QStringLiteral("MCambioIdiomaClick"), &TMainForm::MCambioIdiomaClick},
      {QStringLiteral("MCambioTextosImpHorariosClick"), &TMainForm::MCambioTextosImpHorariosClick},
      {QStringLiteral("MReorganizarSistemaClick"), &TMainForm::MReorganizarSistemaClick},
      {QStringLiteral("FilePrint"), &TMainForm::FilePrint},
      {QStringLiteral("SpeedButtonCopiaClipClick"), &TMainForm::SpeedButtonCopiaClipClick},
      {QStringLiteral("ConfigurarceldaClick"), &TMainForm::ConfigurarceldaClick},
  };
  // A new solution needs the difficulty order and the session stack.
  if (services_.NewSolutionsAvailable()) handlers.emplace(QStringLiteral("NuevaSolucClick"), &TMainForm::NuevaSolucClick);
  // The generation commands need the engine of the runs.
  if (services_.GenerationEngine() != nullptr) {
    handlers.emplace(QStringLiteral("MPonerTodasClick"), &TMainForm::MPonerTodasClick);
    handlers.emplace(QStringLiteral("MPonerNoColocadasClick"), &TMainForm::MPonerNoColocadasClick);
    handlers.emplace(QStringLiteral("MPonerEditadaClick"), &TMainForm::MPonerEditadaClick);
    handlers.emplace(QStringLiteral("MMoverNoCondicClick"), &TMainForm::MMoverNoCondicClick);
    handlers.emplace(QStringLiteral("MMoverMarcadasClick"), &TMainForm::MMoverMarcadasClick);
    handlers.emplace(QStringLiteral("MMoverEditadaClick"), &TMainForm::MMoverEditadaClick);
    handlers.emplace(QStringLiteral("MMoverActualClick"), &TMainForm::MMoverActualClick);
    handlers.emplace(QStringLiteral("MPonerActualClick"), &TMainForm::MPonerActualClick);
  }
  // The imports and exports work on the data module's tables.
  if (services_.Data() != nullptr) {
    handlers.emplace(QStringLiteral("MImportardatosEscolmatClick"), &TMainForm::MImportardatosEscolmatClick);
    handlers.emplace(QStringLiteral("MImportarDatosTavorin0Click"), &TMainForm::MImportarDatosTavorin0Click);
    handlers.emplace(QStringLiteral("MImportarDatosEscolmatX10Click"), &TMainForm::MImportarDatosEscolmatX10Click);
    handlers.emplace(QStringLiteral("Exportar2Click"), &TMainForm::Exportar2Click);
    handlers.emplace(QStringLiteral("ExportarClick"), &TMainForm::ExportarClick);
  }
  // Commands that open the template manager or act on the data window.
  std::map<QString, std::function<void()>> calls;
  if (services_.Data() != nullptr) {
    calls.emplace(QStringLiteral("MConfigurarplantillas0Click"), [this] { OpenTemplateManager(*this); });
  }
  // The preference button does nothing while no data frame is open.
  calls.emplace(QStringLiteral("SpeedButtonPrefClick"), [this] {
    if (marcoDatos_ != nullptr) marcoDatos_->MPreferenciasClick();
  });
  // The solution buttons call the current solution frame's commands.
  const std::map<QString, void (TMarcoSoluc::*)()> frameHandlers = {
      {QStringLiteral("SpeedButtonQuitarClick"), &TMarcoSoluc::MQuitarClick},
      {QStringLiteral("SpeedButtonPonerClick"), &TMarcoSoluc::MPonerClick},
      {QStringLiteral("SpeedButtonFijarClick"), &TMarcoSoluc::MFijarClick},
      {QStringLiteral("SpeedButtonfijartodoClick"), &TMarcoSoluc::MFijartodoClick},
      {QStringLiteral("SpeedButtonFijarhorarioClick"), &TMarcoSoluc::MFijarhorarioClick},
      {QStringLiteral("SpeedButtonMarcarClick"), &TMarcoSoluc::MMarcarClick},
      {QStringLiteral("SpeedButtonMarcartodoClick"), &TMarcoSoluc::MMarcartodoClick},
      {QStringLiteral("SpeedButtonPermutarClick"), &TMarcoSoluc::MPermutarClick},
      {QStringLiteral("SpeedButtonIntercambiarClick"), &TMarcoSoluc::MIntercambiarClick},
      {QStringLiteral("SpeedButtonEditarClick"), &TMarcoSoluc::SpeedButtonEditarClick},
  };
  // The edit commands and the data buttons call the data frame's operations.
  const std::map<QString, void (TMarcoDatos::*)()> dataHandlers = {
      {QStringLiteral("EditCut"), &TMarcoDatos::CutSelectedRows},
      {QStringLiteral("EditCopy"), &TMarcoDatos::CopySelectedRows},
      {QStringLiteral("EditPaste"), &TMarcoDatos::PasteRows},
      {QStringLiteral("MBorrarClick"), &TMarcoDatos::DeleteSelectedRows},
      {QStringLiteral("MInsertarClick"), &TMarcoDatos::InsertRow},
      {QStringLiteral("MSuprimirLineaClick"), &TMarcoDatos::SuppressRow},
      {QStringLiteral("MRecuperarLineaClick"), &TMarcoDatos::RecoverRow},
      {QStringLiteral("MFiltroClick"), &TMarcoDatos::EditAssignmentFilter},
      {QStringLiteral("MBuscarClick"), &TMarcoDatos::MBuscarClick},
  };
  // Each action that has a handler is marked routed when any of the four tables knows that
  // handler. It is then connected only once, with calls checked first, then handlers, then the
  // solution frame's commands, then the data frame's. The frame lambdas check their frame pointer
  // at trigger time, so a button pressed with no frame open does nothing.
  for (auto& [name, action] : actions_) {
    const QString handler = action->property("handler").toString();
    if (handler.isEmpty()) continue;  // a menu head
    const auto it = handlers.find(handler);
    const auto onFrame = frameHandlers.find(handler);
    const auto call = calls.find(handler);
    const auto onData = dataHandlers.find(handler);
    action->setProperty("routed", it != handlers.end() || onFrame != frameHandlers.end() || call != calls.end() ||
                                      onData != dataHandlers.end());
    if (call != calls.end()) {
      connect(action, &QAction::triggered, this, call->second);
    } else if (it != handlers.end()) {
      connect(action, &QAction::triggered, this, it->second);
    } else if (onFrame != frameHandlers.end()) {
      connect(action, &QAction::triggered, this, [this, command = onFrame->second] {
        if (marcoSoluc_ != nullptr) (marcoSoluc_->*command)();
      });
    } else if (onData != dataHandlers.end()) {
      connect(action, &QAction::triggered, this, [this, command = onData->second] {
        if (marcoDatos_ != nullptr) (marcoDatos_->*command)();
      });
    }
    // Every action, menu heads included, receives its state here. The state is wanted-enabled
    // unless the action is one of the two disabled at start.
    SetItemEnabled(name, !DisabledAtStart(name));
  }
  SetItemEnabled(QStringLiteral("MExportar"), false);
}

// Only the top-level menus whose "bar" property matches the kind stay visible. For example, Datos
// gives 1, which hides every Inicio menu. The menus of both bars stay built, and each call only
// toggles their visibility.
void TMainForm::SetMainMenu(MainMenuKind kind) {
  currentMenu_ = kind;
  const int wanted = kind == MainMenuKind::Inicio ? 0 : 1;
  for (QAction* action : menuBar_->actions()) action->setVisible(action->property("bar").toInt() == wanted);
}

// Returns nullptr for an unknown name; callers such as the frame activation methods dereference
// the result directly, so the names they pass must exist.
QAction* TMainForm::Action(const QString& name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* TMainForm::Menu(const QString& name) const {
  const auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

QToolBar* TMainForm::ToolBar(const QString& name) const {
  const auto it = toolBars_.find(name);
  return it == toolBars_.end() ? nullptr : it->second;
}

bool TMainForm::IsRouted(const QString& name) const {
  const QAction* action = Action(name);
  return action != nullptr && action->property("routed").toBool();
}

// stateEnabled records the state that is wanted, while the real enabled state also needs the
// action to be routed. For example, asking to enable MPonerTodas without a generation engine
// leaves it disabled, yet ItemStateEnabled still reports true. An unknown name is ignored.
void TMainForm::SetItemEnabled(const QString& name, bool enabled) {
  QAction* action = Action(name);
  if (action == nullptr) return;
  action->setProperty("stateEnabled", enabled);
  action->setEnabled(enabled && action->property("routed").toBool());
}

// Reports the wanted state kept by SetItemEnabled, not whether the action can actually be
// triggered.
bool TMainForm::ItemStateEnabled(const QString& name) const {
  const QAction* action = Action(name);
  return action != nullptr && action->property("stateEnabled").toBool();
}

// The list of windows under the fixed items of "Ventanas", built each time
// the menu opens.
void TMainForm::FillWindowList() {
  QMenu* menu = Menu(QStringLiteral("MVentanas"));
  // Entries from the previous opening are removed first. deleteLater is used because this slot
  // runs inside the menu's aboutToShow signal.
  for (QAction* action : menu->actions()) {
    if (action->property(WindowListMarker).toBool()) {
      menu->removeAction(action);
      action->deleteLater();
    }
  }
  // With no sub-windows, no separator is added, so the menu holds only its fixed items.
  const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
  if (windows.isEmpty()) return;
  menu->addSeparator()->setProperty(WindowListMarker, true);
  int number = 0;
  for (QMdiSubWindow* window : windows) {
    ++number;
    // Windows one to nine get a "&" accelerator on their number; the tenth shows as "10 " plus its
    // title, with no accelerator.
    const QString prefix = number < 10 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number);
    QAction* action = menu->addAction(prefix + window->windowTitle());
    action->setProperty(WindowListMarker, true);
    action->setCheckable(true);
    action->setChecked(window == mdiArea_->activeSubWindow());
    // Guarded, so an entry whose window has been closed since the menu was built does nothing when
    // triggered.
    QPointer<QMdiSubWindow> target(window);
    connect(action, &QAction::triggered, this, [this, target] {
      if (target.isNull()) return;
      // A minimized window is restored before it is activated.
      if (target->isMinimized()) target->showNormal();
      mdiArea_->setActiveSubWindow(target);
    });
  }
}

void TMainForm::FileExit() { close(); }
void TMainForm::WindowTileHor() { TileSubWindows(*mdiArea_, TileMode::Horizontal); }
void TMainForm::WindowTileVert() { TileSubWindows(*mdiArea_, TileMode::Vertical); }
void TMainForm::WindowCascade() { mdiArea_->cascadeSubWindows(); }
void TMainForm::WindowArrange() { ArrangeIcons(*mdiArea_); }
void TMainForm::MMarcoDatosClick() { ShowDataFrame(0); }
void TMainForm::MMarcoSolucionesClick() { NewSolutionFrame(); }

void TMainForm::MReorganizarAutomatClick() {
  // The item checks itself when triggered; the flag follows it.
  model_.AutoReorganise = Action(QStringLiteral("MReorganizarAutomat"))->isChecked();
}

void TMainForm::MFuenteClick() {
  bool accepted = false;
  // On cancel the font is left unchanged, but the boxes are refreshed and the font is applied
  // again anyway.
  const QFont font = QFontDialog::getFont(&accepted, fonts_.DataFont, this);
  if (accepted) fonts_.DataFont = font;
  ShowDataFontInBoxes();
  ApplyDataFont();
}

void TMainForm::OvcFontComboBoxChange() {
  // Only the family is taken from the box; the size and the other attributes of the data font stay
  // as they were.
  fonts_.DataFont.setFamily(fontBox_->currentFont().family());
  ApplyDataFont();
}

void TMainForm::OvcComboSizeFontBoxChange() {
  const int size = LeadingNumber(fontSizeBox_->currentText().toStdString());
  // A size that is not above zero is ignored, so the font keeps its size, though ApplyDataFont
  // still runs.
  if (size > 0) fonts_.DataFont.setPointSize(size);
  ApplyDataFont();
}

}  // namespace vestrado
