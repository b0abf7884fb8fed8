// The main window's commands on the solution in memory that are not runs of
// their own: the reorganisation of the system and the move of the session
// under the current cell of the solution frame.
#include "core/files/TimetableLayout.h"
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

void TMainForm::MMoverActualClick() {
  if (marcoDatos_) marcoDatos_->CommitActivePage();
  if (!marcoSoluc_) return;
  int day = 0, slot = 0, entity = 0;
  if (!marcoSoluc_->CurrentCell(day, slot, entity)) return;
  const Entity* e = model_.EntityAt(ViewEntityKind(marcoSoluc_->View), entity);
  const int cell = day * model_.SlotsPerDay() + slot;
  if (e == nullptr || cell < 0 || cell >= static_cast<int>(e->occupancy.size())) return;
  const int session = e->occupancy[static_cast<std::size_t>(cell)];
  // A free cell holds no session to move.
  if (model_.SessionAt(session) == nullptr) return;
  model_.CurrentSession = session;
  RunGenerator(*generation_, "MoverEditada");
}

}  // namespace vestrado
