/*
 * Adapts the main window to the GenerationShell interface that the generator's windows call. Each
 * override forwards to TMainForm or its services, so the generator reaches the model, the data
 * module, the engine and the menu commands only through owner_. Commands go through Trigger, which
 * fires the main window's action by name, so they take the same path as a menu choice.
 */
#include "gui/shell/ShellGeneration.h"

#include <QAction>

#include "core/tables/DataModule.h"
#include "core/tables/Transfer.h"
#include "core/tables/TransferChecks.h"
#include "gui/shell/MainForm.h"

namespace vestrado {

ShellGeneration::ShellGeneration(TMainForm& owner) : owner_(owner) {}
ShellGeneration::~ShellGeneration() = default;

Model& ShellGeneration::TheModel() { return owner_.TheModel(); }
UserInterface& ShellGeneration::Ui() { return owner_.Ui(); }
DataModule* ShellGeneration::Data() { return owner_.Services().Data(); }
RunEngine* ShellGeneration::Engine() { return owner_.Services().GenerationEngine(); }
std::filesystem::path ShellGeneration::ProgramFolder() { return owner_.ProgramFolder(); }
QWidget* ShellGeneration::MainWindow() { return &owner_; }

// Each BeginLongWork pushes a new WorkGuard over owner_.Work(), so calls may nest. Each
// EndLongWork destroys the newest guard, and an EndLongWork with none pending does nothing.
void ShellGeneration::BeginLongWork() { work_.push_back(std::make_unique<WorkGuard>(owner_.Work())); }
void ShellGeneration::EndLongWork() {
  if (!work_.empty()) work_.pop_back();
}

void ShellGeneration::RewriteAssignmentsTable() { owner_.RewriteAssignmentsTable(); }

void ShellGeneration::RestoreFrames() {
  owner_.SetFramesWindowState(Qt::WindowNoState);
  owner_.RefreshSolutionFrames();
}

bool ShellGeneration::SolutionFrameOpen() { return owner_.OpenSolutionFrames() > 0; }
void ShellGeneration::NewSolutionFrame() { owner_.NewSolutionFrame(); }
void ShellGeneration::SaveSolution() { Trigger("MSalvarSol"); }
void ShellGeneration::SolutionDeclined() { owner_.Services().DeclineSolution(owner_.TheModel()); }
void ShellGeneration::UpdateCaption() { owner_.UpdateCaption(); }
void ShellGeneration::ShowDataErrors() { owner_.ShowDataFrame(0); }
bool ShellGeneration::PrintIncidents() { return Trigger("MImprimir"); }
void ShellGeneration::TranslateForm(QWidget& form) { owner_.Services().TranslateForm(&form); }

bool ShellGeneration::Trigger(const char* name) {
  QAction* action = owner_.Action(QString::fromLatin1(name));
  // An action that is missing, not routed or disabled is not fired. Callers such as PrintIncidents
  // learn from false that nothing ran.
  if (action == nullptr || !owner_.IsRouted(action->objectName()) || !action->isEnabled()) return false;
  action->trigger();
  return true;
}

std::array<SlotEntry, SlotEntryCount> ShellGeneration::SlotTexts() {
  return owner_.Services().ViewSettings().SlotEntries;
}

// This calls the save-state handler directly instead of going through Trigger, and it reports true
// without any result from that handler.
bool ShellGeneration::SaveCurrentState() {
  owner_.MSalvarestadoactualClick();
  return true;
}

}  // namespace vestrado
