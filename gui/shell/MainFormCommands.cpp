// The main window's commands on the solution in memory that are not runs of
// their own: the reorganisation of the system and the move of the session
// under the current cell of the solution frame.
#include "core/timetable/TimetableLayout.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/RunModes.h"
#include "core/model/Model.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/generation/RunGenerator.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/ShellGeneration.h"
#include "gui/solution/SolutionFrame.h"

namespace vestrado {

void TMainForm::MReorganizarSistemaClick() {
  WorkGuard command(work_);
  if (marcoDatos_) marcoDatos_->CommitActivePage();
  model_.SessionsUpToDate = false;
  // The preparation of a run on the solution in memory, without the run: a
  // moving mode, so that the free texts are kept without a question.
  GeneratorRun run(generation_->TheClock(), GenerationSettings{});
  run.Mode = GeneratorMode::MoveBreaking;
  HeadlessHost host(ui_, GenerationSettings{});
  RunServices runServices;
  runServices.regenerate = [this](Model& model, UserInterface&) { return services_.Regenerate(model); };
  PrepareRegeneration(model_, run, host, runServices);
  ShowDataFrame(0);
  if (!model_.ErrorsPresent) SetFramesWindowState(Qt::WindowNoState);
}

void TMainForm::MPonerActualClick() {
  if (marcoDatos_) marcoDatos_->CommitActivePage();
  // The frame takes the session of the current row of its list of unplaced sessions.
  if (marcoSoluc_) marcoSoluc_->MPonerGenerarClick();
}

void TMainForm::MMoverActualClick() {
  if (marcoDatos_) marcoDatos_->CommitActivePage();
  // The frame takes the session of its shown list's row or of its current cell.
  if (marcoSoluc_) marcoSoluc_->MMoverGenerarClick();
}

}  // namespace vestrado
