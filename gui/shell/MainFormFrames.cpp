// The main window's management of the data frame and the solution frames,
// the states that their activation gives the menus and tool bars, and the
// window caption.
#include <QLabel>
#include <QMenu>
#include <memory>
#include <QToolBar>

#include "core/base/UserInterface.h"
#include "core/files/Configuration.h"
#include "core/files/SolutionCommands.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "core/tables/ErrorRows.h"
#include "core/tables/UnreadConditions.h"
#include "gui/common/Text.h"
#include "gui/shell/DataFrameLink.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/MainFormSolutionHost.h"
#include "gui/shell/MdiLayout.h"
#include "gui/shell/NativePaths.h"
#include "gui/shell/ShellRules.h"

namespace vestrado {
namespace {

// The items of "Generar" that need a solution.
constexpr const char* SolutionItems[] = {"MMover",         "MPonerNoColocadas",   "MPonerEditada",
                                         "MMoverNoCondic", "MMoverMarcadas",      "MMoverEditada",
                                         "MReorganizarSistema", "MPonerActual"};

}  // namespace

TMarcoSoluc* TMainForm::ListaMarcoSoluc(int slot) const {
  if (slot < 0 || slot >= SolutionSlots) return nullptr;
  return listaMarcoSoluc_[static_cast<std::size_t>(slot)];
}

bool TMainForm::SolutionSlotUsed(int slot) const {
  return slot >= 0 && slot < SolutionSlots && solutionSlotUsed_[static_cast<std::size_t>(slot)] != 0;
}

int TMainForm::OpenSolutionFrames() const {
  int count = 0;
  for (int used : solutionSlotUsed_) count += used != 0 ? 1 : 0;
  return count;
}

void TMainForm::SubWindowActivated(QMdiSubWindow* window) {
  // QMdiArea reports "no active window" while the application has lost the
  // focus; the frames keep their state then.
  // When the application comes back, the same frame is reported again; it
  // was never deactivated for the MDI parent, so nothing is run again.
  if (window == nullptr || window == lastActive_) return;
  lastActive_ = window;
  if (auto* data = qobject_cast<TMarcoDatos*>(window)) {
    data->FormActivate();
  } else if (auto* solution = qobject_cast<TMarcoSoluc*>(window)) {
    solution->FormActivate();
  }
}

void TMainForm::DataFrameCreated(TMarcoDatos& frame) {
  (void)frame;
  ClearErrorTable();
}

void TMainForm::DataFrameActivated(TMarcoDatos& frame) {
  (void)frame;
  ToolBar(QStringLiteral("SpeedBarSoluc"))->hide();
  ToolBar(QStringLiteral("SpeedBarInicio"))->hide();
  ToolBar(QStringLiteral("SpeedBarDatos"))->show();
  SetMainMenu(MainMenuKind::Datos);
  Action(QStringLiteral("MEditar"))->setVisible(true);
  for (const char* name : SolutionItems) SetItemEnabled(QString::fromLatin1(name), model_.SolutionExists);
}

void TMainForm::SolutionFrameActivated(TMarcoSoluc& frame) {
  marcoSoluc_ = ListaMarcoSoluc(frame.Tag);
  ToolBar(QStringLiteral("SpeedBarInicio"))->hide();
  ToolBar(QStringLiteral("SpeedBarDatos"))->hide();
  ToolBar(QStringLiteral("SpeedBarSoluc"))->show();
  SetMainMenu(MainMenuKind::Datos);
  Action(QStringLiteral("MEditar"))->setVisible(false);
  for (const char* name : SolutionItems) SetItemEnabled(QString::fromLatin1(name), true);
  HideDataToolWindows();
}

void TMainForm::ShowDataFrame(int mode) {
  mdiArea_->setBackground(QBrush(Qt::gray));
  if (auto* word = mdiArea_->viewport()->findChild<QLabel*>(QStringLiteral("LSinDatos"))) word->hide();
  if (marcoDatos_) {
    marcoDatos_->showNormal();
    // The rows the checks have just written (the list is read again).
    marcoDatos_->ApplyErrorPaneRule();
    if (model_.ErrorsPresent) {
      marcoDatos_->setWindowFlags(marcoDatos_->windowFlags() | Qt::WindowSystemMenuHint |
                                  Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    }
    marcoDatos_->show();
    marcoDatos_->raise();
    mdiArea_->setActiveSubWindow(marcoDatos_);
    return;
  }
  if (mode == 0) services_.BuildAssignmentKeys(model_);
  Tag = mode;
  auto* frame = new TMarcoDatos(MakeDataFrameHost(*this), mode);
  marcoDatos_ = frame;
  AddFrame(*mdiArea_, frame);
  frame->show();
}

TMarcoSoluc* TMainForm::NewSolutionFrame() {
  if (!marcoDatos_) ShowDataFrame(0);
  for (const char* name : {"MSoluciones", "MMarcoSoluciones", "MExportar"}) {
    SetItemEnabled(QString::fromLatin1(name), true);
  }
  int slot = 0;
  while (slot < SolutionSlots && SolutionSlotUsed(slot)) ++slot;
  if (slot == SolutionSlots) return nullptr;
  const bool only = OpenSolutionFrames() == 0;
  // A timetable opened afresh has no session selected: a selection kept from
  // another timetable, or read back with the configuration, would paint
  // whatever session now has that index as selected.
  if (only) {
    for (CellLayout& layout : services_.ViewSettings().CellLayouts) layout.SelectedSession = -1;
  }
  SetItemEnabled(QStringLiteral("MMosaicoHor"), only);
  SetItemEnabled(QStringLiteral("MMosaicoVert"), only);

  auto* frame = new TMarcoSoluc(std::make_unique<MainFormSolutionHost>(*this));
  // A second instance of a form is named after the first with "_" and a number.
  QString name = QStringLiteral("MarcoSoluc");
  for (int n = 1; mdiArea_->findChild<TMarcoSoluc*>(name) != nullptr; ++n) {
    name = QStringLiteral("MarcoSoluc_%1").arg(n);
  }
  frame->setObjectName(name);
  AddFrame(*mdiArea_, frame);
  services_.TranslateForm(frame);
  frame->Tag = slot;
  listaMarcoSoluc_[static_cast<std::size_t>(slot)] = frame;
  solutionSlotUsed_[static_cast<std::size_t>(slot)] = 1;
  marcoSoluc_ = frame;
  frame->setWindowTitle(FromAnsi(ui_.LangText("SSoluciones", "Soluciones") + " " + std::to_string(slot + 1)));
  RefreshSolutionFrames();
  frame->show();
  return frame;
}

bool TMainForm::SolutionFrameClosing(TMarcoSoluc& frame) {
  const int slot = frame.Tag;
  int remaining = 0;
  for (int i = 0; i < SolutionSlots; ++i) remaining += (i != slot && SolutionSlotUsed(i)) ? 1 : 0;
  // Closing the last frame asks for a modified solution; a save the user
  // asked for that fails keeps the frame open.
  if (remaining == 0 && SolutionNeedsSaving(model_)) {
    WorkGuard question(work_);
    if (ui_.Ask(SolutionSaveQuestion(model_, ui_), Caption::Warning, Buttons::YesNo) == Answer::Yes) {
      if (!services_.WriteSolutionFile(model_)) return false;
    }
    model_.SolutionModified = false;
  }
  if (SolutionSlotUsed(slot)) {
    solutionSlotUsed_[static_cast<std::size_t>(slot)] = 0;
    listaMarcoSoluc_[static_cast<std::size_t>(slot)] = nullptr;
  }
  if (marcoSoluc_ == &frame) marcoSoluc_ = nullptr;
  model_.CurrentSession = -1;
  ui_.SetStatusText(1, "");
  SetItemEnabled(QStringLiteral("MMosaicoHor"), remaining == 1);
  SetItemEnabled(QStringLiteral("MMosaicoVert"), remaining == 1);
  if (remaining == 0) {
    model_.SolutionExists = false;
    SetItemEnabled(QStringLiteral("MSoluciones"), false);
    SetItemEnabled(QStringLiteral("MExportar"), false);
    UpdateCaption();
  }
  return true;
}

bool TMainForm::CloseFrames() {
  // The page shown may hold edits not yet in the model: they are written
  // back before the window goes, whatever follows (a command that replaces
  // the data set afterwards simply replaces them too).
  if (marcoDatos_) {
    CommitDataFrame();
    delete marcoDatos_.data();
  }
  return CloseEverySolutionFrame();
}

bool TMainForm::CloseEverySolutionFrame() {
  bool allClosed = true;
  for (int slot = 0; slot < SolutionSlots; ++slot) {
    if (!SolutionSlotUsed(slot)) continue;
    QPointer<TMarcoSoluc> frame = listaMarcoSoluc_[static_cast<std::size_t>(slot)];
    if (frame && !frame->close()) {
      allClosed = false;
      continue;
    }
    if (frame) delete frame.data();
    listaMarcoSoluc_[static_cast<std::size_t>(slot)] = nullptr;
    solutionSlotUsed_[static_cast<std::size_t>(slot)] = 0;
  }
  if (allClosed) marcoSoluc_ = nullptr;
  return allClosed;
}

namespace {

// Gives a frame the state through the frame's own show commands, only when
// it has another: setting the window state as a whole would also clear the
// active flag, and the MDI area would then restore the active frame to a
// size it never recorded. A normal frame keeps its place and size.
void ShowInState(QMdiSubWindow& frame, Qt::WindowStates state) {
  if (state & Qt::WindowMinimized) {
    if (!frame.isMinimized()) frame.showMinimized();
  } else if (state & Qt::WindowMaximized) {
    if (!frame.isMaximized()) frame.showMaximized();
  } else if (frame.isMaximized() || frame.isMinimized()) {
    frame.showNormal();
  }
}

}  // namespace

void TMainForm::SetFramesWindowState(Qt::WindowStates state) {
  if (marcoDatos_) {
    ShowInState(*marcoDatos_, state);
    marcoDatos_->HideFloatingWindows();
  }
  for (const auto& frame : listaMarcoSoluc_) {
    if (frame) ShowInState(*frame, state);
  }
  RefreshSolutionFrames();
}

void TMainForm::UpdateCaption() {
  // Before any data set is open the window keeps its start caption.
  if (model_.DataPath.empty()) return;
  dataFileBaseName_ = PathBaseName(model_.DataPath);
  // The files as they are named: a school told to open "Ejemplo.R01" finds
  // that name in the caption, not "ejemplo.r01".
  QString caption = QStringLiteral("Vestrado  ") + ShownPath(PathWithoutExtension(model_.DataPath));
  if (model_.SolutionExists) {
    solutionExtension_ = LowerAnsi(PathExtension(model_.SolutionPath));
    caption += ShownPath(PathExtension(model_.SolutionPath));
  }
  setWindowTitle(caption);
}

void TMainForm::ClearErrorTable() {
  services_.ClearErrorTable();
  model_.ErrorsPresent = false;
  // The list shows the emptied table; its pane stays where it is.
  if (marcoDatos_) marcoDatos_->ApplyErrorPaneRule();
}

void TMainForm::CommitDataFrame() {
  if (!marcoDatos_) return;
  // Emptied first, so that committing the same page again lists its
  // findings once.
  ClearErrorTable();
  marcoDatos_->CommitActivePage();
}

void TMainForm::CommitDataFrameForWrite() {
  if (!marcoDatos_) return;
  // A write commits the page shown and keeps the findings of the other
  // pages listed: only the tables the commit checks again get new rows.
  DataModule* dm = services_.Data();
  if (dm == nullptr) {
    marcoDatos_->CommitActivePage();
    return;
  }
  const std::vector<ErrorRow> before = ReadErrorRows(dm->TablaErrores);
  ClearErrorTable();
  marcoDatos_->CommitActivePage();
  WriteErrorRows(model_, dm->TablaErrores, KeepOtherTablesFindings(before, ReadErrorRows(dm->TablaErrores)));
  marcoDatos_->ApplyErrorPaneRule();
}

bool TMainForm::ConfirmUnreadConditions() {
  DataModule* dm = services_.Data();
  if (!marcoDatos_ || dm == nullptr) return true;
  const std::optional<UnreadCondition> unread = FirstUnreadCondition(model_, *dm);
  return !unread || ui_.Ask(UnreadConditionQuestion(ui_, *unread), Caption::Warning, Buttons::YesNo) == Answer::Yes;
}

void TMainForm::RewriteAssignmentsTable() {
  if (marcoDatos_) marcoDatos_->Host().FillTab(DataTab::Assignments);
}

namespace {

int StoredState(const QMdiSubWindow& frame) {
  return frame.isMaximized() ? WindowMaximized : frame.isMinimized() ? WindowMinimized : WindowNormal;
}

}  // namespace

void TMainForm::CaptureFrameSettings() {
  Configuration& config = services_.ViewSettings();
  if (marcoDatos_) {
    const DataFrameSettings now = marcoDatos_->CurrentSettings();
    config.DataFrameState = now.state;
    // A maximised or minimised frame keeps the place it is restored to.
    if (now.state == WindowNormal) {
      config.DataFrameBounds = {now.bounds[0], now.bounds[1], now.bounds[2], now.bounds[3]};
    }
    config.DataFrameSplitters = now.splitters;
  }
  if (marcoSoluc_) {
    config.SolutionFrameState = StoredState(*marcoSoluc_);
    if (config.SolutionFrameState == WindowNormal) {
      const QRect g = marcoSoluc_->geometry();
      config.SolutionFrameBounds = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    }
  }
}

void TMainForm::HideDataToolWindows() {
  if (marcoDatos_) marcoDatos_->HideFloatingWindows();
}

void TMainForm::RefreshSolutionFrames() {
  for (const auto& frame : listaMarcoSoluc_) {
    if (frame) frame->Refresh();
  }
}

void TMainForm::ApplyDataFont() {
  if (marcoDatos_) marcoDatos_->ApplyDataFont(fonts_.DataFont);
  // A solution frame in front lays its shown page out again with the font.
  if (auto* frame = qobject_cast<TMarcoSoluc*>(mdiArea_->activeSubWindow())) frame->PageControlChange();
}

void TMainForm::ConfigurarceldaClick() {
  if (!marcoSoluc_) return;
  marcoSoluc_->ConfigureCell();
  ApplyDataFont();
  // The layouts belong to the data set: they are kept beside it at once.
  services_.StoreDataConfiguration(model_);
}

}  // namespace vestrado
