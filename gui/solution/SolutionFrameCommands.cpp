// The solution frame's editing commands: the popup menu of its timetable
// grids and the handlers that the main window's solution buttons call.
#include <QAction>
#include <QDialog>
#include <QMenu>

#include "core/base/UserInterface.h"
#include "core/editing/ManualEditing.h"
#include "core/editing/PermuteExchange.h"
#include "core/model/Combinations.h"
#include "core/model/Model.h"
#include "gui/solution/EditingDialogs.h"
#include "gui/solution/FrameEditingHost.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/TimetableGridView.h"

namespace vestrado {
namespace {

// A popup entry: object name, caption with its & mnemonic, shortcut text and the member handler
// its action triggers.
struct MenuItem {
  const char* name;
  const char* caption;
  const char* shortcut;
  void (TMarcoSoluc::*handler)();
};

// The popup's entries in menu order; each becomes an action of the frame too, so its shortcut
// works without the menu.
constexpr MenuItem MenuItems[] = {
    {"MQuitar", "&Quitar", "Ctrl+Q", &TMarcoSoluc::MQuitarClick},
    {"MPoner", "&Poner", "Ctrl+P", &TMarcoSoluc::MPonerClick},
    {"MEditar", "&Editar", "Ctrl+E", &TMarcoSoluc::MEditarClick},
    {"MFijar", "&Fijar", "Ctrl+F", &TMarcoSoluc::MFijarClick},
    {"MFijarTodo", "Fijar &todo", "Ctrl+T", &TMarcoSoluc::MFijartodoClick},
    {"MFijarHorario", "Fijar &horario", "Ctrl+H", &TMarcoSoluc::MFijarhorarioClick},
    {"MMarcar", "&Marcar", "Ctrl+M", &TMarcoSoluc::MMarcarClick},
    {"MMarcarTodo", "Marcar t&odo", "Ctrl+O", &TMarcoSoluc::MMarcartodoClick},
    {"MPermutar", "Perm&utar", "Ctrl+U", &TMarcoSoluc::MPermutarClick},
    {"MIntercambiar", "&Intercambiar", "Ctrl+I", &TMarcoSoluc::MIntercambiarClick},
    {"MConfigurarcelda", "Conf. &celda", "Ctrl+C", &TMarcoSoluc::MConfCeldaClick},
    {"MMoverGenerar", "Mover (&Generar)", "Ctrl+G", &TMarcoSoluc::MMoverGenerarClick},
};

}  // namespace

void TMarcoSoluc::BuildPopupMenu() {
  PopupMenuSol = new QMenu(this);
  PopupMenuSol->setObjectName(QStringLiteral("PopupMenuSol"));
  for (const MenuItem& item : MenuItems) {
    QAction* action = PopupMenuSol->addAction(QString::fromLatin1(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
    // The shortcut only works while the focus is in this frame or its children, so open frames do
    // not share shortcuts.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, item.handler);
    addAction(action);
  }
  // Slot 0 of grids_ is never filled because views start at 1, so it is skipped like any other
  // null slot.
  for (TimetableGridView* grid : grids_) {
    if (grid == nullptr) continue;
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint& at) { PopupMenuSol->popup(grid->viewport()->mapToGlobal(at)); });
  }
}

// Without a ModalRunner the dialog runs its own loop through exec and its result is returned
// unchanged.
int TMarcoSoluc::RunModal(QDialog& dialog) { return ModalRunner ? ModalRunner(dialog) : dialog.exec(); }

void TMarcoSoluc::MQuitarClick() {
  int day = 0, slot = 0, entity = 0;
  // Each cell command does nothing when CurrentCell fails: outside the week, the shown hours or
  // the kind, or on a page that is not a timetable.
  if (!CurrentCell(day, slot, entity)) return;
  RemoveAtCell(host_.TheModel(), host_.Ui(), ShownEntities, entity, day, slot);
  RefreshSolutionFrames();
}

void TMarcoSoluc::MPonerClick() {
  int day = 0, slot = 0, entity = 0;
  if (!CurrentCell(day, slot, entity)) return;
  Model& model = host_.TheModel();
  ResetCombinations(model, 1);
  FrameEditingHost editing(*this);
  const int result = PlaceAtCell(model, editing, day, slot);
  // ReportNoPoner ends the command with no refresh; ReportPonerDesplazadas also runs the
  // "PonerDesplazadas" generator before covered free texts are dropped.
  if (result == ReportNoPoner) return;
  if (result == ReportPonerDesplazadas) host_.RunGenerator("PonerDesplazadas");
  DropCoveredFreeTexts(model, editing);
  RefreshSolutionFrames();
}

namespace {

// A fix or mark operation on the current cell, then the refresh.
void CellCommand(TMarcoSoluc& frame, void (*operation)(Model&, EntityKind, int, int, int)) {
  int day = 0, slot = 0, entity = 0;
  if (!frame.CurrentCell(day, slot, entity)) return;
  operation(frame.Host().TheModel(), frame.ShownEntities, entity, day, slot);
  frame.RefreshSolutionFrames();
}

}  // namespace

void TMarcoSoluc::MFijarClick() { CellCommand(*this, ToggleFixed); }
void TMarcoSoluc::MFijartodoClick() { CellCommand(*this, FixTimetable); }
void TMarcoSoluc::MFijarhorarioClick() { CellCommand(*this, FixSolution); }
void TMarcoSoluc::MMarcarClick() { CellCommand(*this, ToggleMarked); }
void TMarcoSoluc::MMarcartodoClick() { CellCommand(*this, MarkTimetable); }

void TMarcoSoluc::MPermutarClick() {
  int day = 0, slot = 0, entity = 0;
  if (!CurrentCell(day, slot, entity)) return;
  Model& model = host_.TheModel();
  ResetCombinations(model, 1);
  const int session = SessionAtCell(model, ShownEntities, entity, day, slot);
  // The dialog only opens when the cell holds a session; a negative session ends the command
  // without a message.
  if (session < 0) return;
  TFormPermutar dialog(this);
  host_.TranslateForm(dialog);
  switch (RunModal(dialog)) {
    case 7:
      ClearPermutation(model);
      RefreshSolutionFrames();
      return;
    case 6:
      // The cell is stored as one index, day times slots per day plus slot: day 2, slot 3 with 10
      // slots per day gives 23.
      MarkForPermutation(model, session, day * model.SlotsPerDay() + slot);
      RefreshSolutionFrames();  // the cells show the marks' numbers
      return;
    case 1: {
      FrameEditingHost editing(*this);
      const int result = Permute(model, editing);
      // A zero result leaves everything as it was: no generator, no status update and no refresh.
      if (result == 0) return;
      if (result == ReportPonerDesplazadas) host_.RunGenerator("PonerDesplazadas");
      DropCoveredFreeTexts(model, editing);
      DescribeCurrentSessionAgain();
      RefreshSolutionFrames();
      return;
    }
    default: return;
  }
}

void TMarcoSoluc::MIntercambiarClick() {
  int day = 0, slot = 0, entity = 0;
  if (!CurrentCell(day, slot, entity)) return;
  Model& model = host_.TheModel();
  UserInterface& ui = host_.Ui();
  ResetCombinations(model, 1);
  TFormIntercambiar dialog(model, ui, ShownEntities, entity, this);
  host_.TranslateForm(dialog);
  const int answer = RunModal(dialog);
  // Answer 1 exchanges cells and 6 exchanges teachers; any other answer ends before the request is
  // stored.
  if (answer != 1 && answer != 6) return;
  // ExchangeCells and ExchangeTeachers get only the model and the editing host, so the request is
  // written into the model first.
  model.Editing.Exchange = dialog.Request();
  const ExchangeRequest& r = model.Editing.Exchange;
  FrameEditingHost editing(*this);
  int result = 0;
  if (answer == 1) {
    result = ExchangeCells(model, editing);
  } else if (r.subject1.empty() || r.group1.empty() || r.teacher1.empty() || r.subject2.empty() ||
             r.group2.empty() || r.teacher2.empty()) {
    ui.Message(ui.LangText("SDatosImcompl", "Datos incompletos"), Caption::Attention, Buttons::Ok);
    return;
  } else if (r.teacher1 == r.teacher2) {
    ui.Message(ui.LangText("SMismoProf", "El profesor es el mismo."), Caption::Attention, Buttons::Ok);
    return;
  } else {
    result = ExchangeTeachers(model, editing);
    // Only a teacher exchange that did something tells the host the assignments changed.
    if (result != 0 && result != ReportNoPoner) host_.AssignmentsChanged();
  }
  if (result == ReportPonerDesplazadas) host_.RunGenerator("PonerDesplazadas");
  DropCoveredFreeTexts(model, editing);
  DescribeCurrentSessionAgain();
  RefreshSolutionFrames();
}

void TMarcoSoluc::DescribeCurrentSessionAgain() {
  // The rings moved, the current one perhaps among them: the status bar must
  // not go on naming the cell it stood in (the analysis of the moves also
  // wrote their targets into the description).
  Model& model = host_.TheModel();
  if (model.CurrentSession >= 0) SetCurrentSession(model, host_.Ui(), model.CurrentSession);
}

void TMarcoSoluc::MPonerGenerarClick() {
  // Works only on the unplaced list page with a current row; that row's session is made current
  // before the generator runs.
  if (ShownList() != SessionList::Unplaced) return;
  const int session = CurrentListSession ? CurrentListSession() : -1;
  if (session < 0) return;
  SetCurrentSession(host_.TheModel(), host_.Ui(), session);
  host_.RunGenerator("PonerEditada");
}

void TMarcoSoluc::MMoverGenerarClick() {
  int session = -1;
  const std::optional<SessionList> list = ShownList();
  // Any list but the unplaced one gives its current row's session; with no list page, a timetable
  // gives the current cell's session; the unplaced list gives none.
  if (list && *list != SessionList::Unplaced) {
    session = CurrentListSession ? CurrentListSession() : -1;
  } else if (!list && IsTimetableView(PageView())) {
    int day = 0, slot = 0, entity = 0;
    if (CurrentCell(day, slot, entity)) session = SessionAtCell(host_.TheModel(), ShownEntities, entity, day, slot);
  }
  if (session < 0) return;
  SetCurrentSession(host_.TheModel(), host_.Ui(), session);
  host_.RunGenerator("MoverEditada");
}

}  // namespace vestrado
