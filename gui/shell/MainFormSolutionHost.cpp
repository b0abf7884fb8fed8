/*
 * Implements MainFormSolutionHost by forwarding each request of a solution frame to TMainForm, its
 * services, its fonts or its generation settings; apart from the form reference the host keeps no
 * state, so every answer reflects the window at the moment of the call. Frames use it for the
 * model, fonts and day texts, saved and available window sizes, tool button visibility,
 * regeneration and generator runs, state saves, the move preview and cell checks. Reading and
 * writing of layout fonts treat out-of-range indexes differently.
 */
#include "gui/shell/MainFormSolutionHost.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include "core/editing/PlacementChecks.h"
#include "core/model/Combinations.h"
#include "gui/generation/TFormVerCambios.h"
#include "gui/generation/RunGenerator.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/ShellGeneration.h"
#include "gui/solution/SessionDialogs.h"

namespace vestrado {
namespace {

// The tool buttons that act on a timetable cell.
constexpr const char* TimetableButtons[] = {
    "SpeedButtonQuitar",      "SpeedButtonPoner",      "SpeedButtonFijar",     "SpeedButtonfijartodo",
    "SpeedButtonFijarhorario", "SpeedButtonMarcar",    "SpeedButtonMarcartodo", "SpeedButtonPermutar",
    "SpeedButtonIntercambiar", "SpeedButtonConfCelda", "SpeedButtonCopiaClip"};

}  // namespace

// Plain forwards: the model and the user interface are the main window's own, not copies.
Model& MainFormSolutionHost::TheModel() { return form_.TheModel(); }
UserInterface& MainFormSolutionHost::Ui() { return form_.Ui(); }

CellLayout& MainFormSolutionHost::Layout(CellView view) {
  return form_.Services().ViewSettings().CellLayouts[static_cast<std::size_t>(view)];
}

// An index outside 0..FontsPerLayout-1, such as -1, reads the layout's first font instead of
// indexing past the array.
QFont MainFormSolutionHost::LayoutFont(CellView view, int index) {
  if (index < 0 || index >= ShellFonts::FontsPerLayout) index = 0;
  return form_.Fonts().CellLayoutFonts[static_cast<std::size_t>(view)][static_cast<std::size_t>(index)];
}

QFont MainFormSolutionHost::DataFont() { return form_.Fonts().DataFont; }

TimetableTexts MainFormSolutionHost::Texts() {
  const Configuration& settings = form_.Services().ViewSettings();
  TimetableTexts texts;
  texts.Slots = settings.SlotEntries;
  // The day names come from the language at every activation of the main
  // window; before the first one the configuration's stand in.
  for (std::size_t d = 0; d < texts.DayNames.size(); ++d) {
    const std::string& name = form_.DayNames()[d];
    texts.DayNames[d] = name.empty() ? settings.DayNames[d] : name;
  }
  return texts;
}

WindowBounds MainFormSolutionHost::SavedFrameBounds() { return form_.Services().ViewSettings().SolutionFrameBounds; }
int MainFormSolutionHost::SavedFrameState() { return form_.Services().ViewSettings().SolutionFrameState; }
// The client size is the MDI area's widget size, the space the frame has to open in.
QSize MainFormSolutionHost::ClientSize() { return form_.MdiArea()->size(); }

// Without a primary screen, for example when none is attached, a fixed 1024 by 768 stands in for
// the desktop.
QSize MainFormSolutionHost::DesktopSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->size() : QSize(1024, 768);
}

void MainFormSolutionHost::TranslateForm(QWidget& form) { form_.Services().TranslateForm(&form); }
bool MainFormSolutionHost::Regenerate() { return form_.Services().Regenerate(form_.TheModel()); }
void MainFormSolutionHost::FrameActivated(TMarcoSoluc& frame) { form_.SolutionFrameActivated(frame); }
bool MainFormSolutionHost::FrameClosing(TMarcoSoluc& frame) { return form_.SolutionFrameClosing(frame); }
void MainFormSolutionHost::HideDataToolWindows() { form_.HideDataToolWindows(); }

// Every cell button in TimetableButtons follows timetablePage; a name the window has no action for
// is skipped. The print button and the print menu item are always enabled or disabled together.
void MainFormSolutionHost::ShowPageTools(bool timetablePage, bool editVisible, bool printEnabled) {
  for (const char* name : TimetableButtons) {
    if (QAction* action = form_.Action(QString::fromLatin1(name))) action->setVisible(timetablePage);
  }
  if (QAction* edit = form_.Action(QStringLiteral("SpeedButtonEditar"))) edit->setVisible(editVisible);
  form_.SetItemEnabled(QStringLiteral("SpeedButton22"), printEnabled);
  form_.SetItemEnabled(QStringLiteral("MImprimir"), printEnabled);
}

void MainFormSolutionHost::RefreshSolutionFrames() { form_.RefreshSolutionFrames(); }

// Without a generation engine no run starts and the frame is told false.
bool MainFormSolutionHost::RunGenerator(const char* modeWord) {
  if (form_.Services().GenerationEngine() == nullptr) return false;
  return vestrado::RunGenerator(form_.Generation(), modeWord);
}

void MainFormSolutionHost::SaveStateOf(Model& timetable) { form_.SaveState(timetable); }

int MainFormSolutionHost::PreviewChanges(QWidget& owner) {
  // The preview of the moves of the manual change, kept in the move list.
  Model& model = form_.TheModel();
  // The shown combination is switched to the move list before the preview is built, so the preview
  // shows the manual change's moves rather than whichever combination was shown before.
  model.CombinationShown = MoveListEntry;
  TFormVerCambios preview(model, MoveList(model), Texts(), &owner);
  form_.Services().TranslateForm(&preview);
  preview.Tag = TFormVerCambios::FromReport;
  // The dialog's result code goes back to the frame; RunModal lets a replacement runner answer in
  // place of exec.
  return form_.RunModal(preview);
}

DataModule* MainFormSolutionHost::Data() { return form_.Services().Data(); }
bool MainFormSolutionHost::AdvancedGeneration() { return form_.Generation().KeptSettings().AdvancedGeneration; }
std::string& MainFormSolutionHost::ListSortKey() { return form_.ListSortKey; }
void MainFormSolutionHost::AssignmentsChanged() { form_.RewriteAssignmentsTable(); }

// The returned function captures this and checks against the form's model at the time it is
// called, not when it was made, so it must not outlive the host.
std::function<int(int, int)> MainFormSolutionHost::CellConditionCheck() {
  return [this](int session, int ringStartSlot) {
    return CheckCellConditions(form_.TheModel(), session, ringStartSlot);
  };
}

// Unlike LayoutFont, an out-of-range index is ignored here rather than redirected to the first
// font.
void MainFormSolutionHost::SetLayoutFont(CellView view, int index, const QFont& font) {
  if (index < 0 || index >= ShellFonts::FontsPerLayout) return;
  form_.Fonts().CellLayoutFonts[static_cast<std::size_t>(view)][static_cast<std::size_t>(index)] = font;
}

}  // namespace vestrado

namespace vestrado {

// A list's session in the editor, without a cell.
void MainFormSolutionHost::EditSession(TMarcoSoluc& frame, int session) { OpenSessionEditor(frame, session, -1, 0, 0); }

}  // namespace vestrado
