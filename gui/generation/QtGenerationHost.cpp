#include "gui/generation/QtGenerationHost.h"

#include "core/tables/DataModule.h"
#include "gui/generation/GenerationShell.h"
#include "gui/generation/TFormCambios.h"
#include "gui/generation/TFormGenerar.h"

namespace vestrado {
namespace {

dbf::Database* WorkingDatabase(GenerationShell& shell) {
  DataModule* data = shell.Data();
  return data == nullptr ? nullptr : &data->Database;
}

}  // namespace

QtGenerationHost::QtGenerationHost(TFormGenerar& window, GenerationShell& shell)
    : GenerationHost(shell.Ui()), window_(window), shell_(shell), incidents_(WorkingDatabase(shell)) {
  sincePump_.start();
}

int QtGenerationHost::Poll(GeneratorRun& run) {
  ++run.Counters.polls;
  run.NoteSearchFigures();
  if (intervalMs_ > 0) {
    if (++pollsSinceClockRead_ < ClockEveryPolls) return run.RunState;
    pollsSinceClockRead_ = 0;
    if (sincePump_.elapsed() < intervalMs_) return run.RunState;
  }
  sincePump_.restart();
  ++pumps_;
  window_.PumpMessages();
  return run.RunState;
}

void QtGenerationHost::SetLabel(GenerationLabel label, const std::string& text) { window_.SetLabel(label, text); }
void QtGenerationHost::ShowButtons(RunButtons buttons) { window_.ShowButtons(buttons); }
void QtGenerationHost::ReadOptions(GenerationSettings& settings) { window_.ReadOptions(settings); }

int QtGenerationHost::ChooseCombination(const Model& model, int count) {
  return vestrado::ChooseCombination(shell_, model, count, &window_);
}

void QtGenerationHost::SaveSolution() { shell_.SaveSolution(); }
void QtGenerationHost::UpdateCaption() { shell_.UpdateCaption(); }
void QtGenerationHost::ShowDataErrors() { shell_.ShowDataErrors(); }
void QtGenerationHost::CloseWindow() { window_.RequestClose(); }

}  // namespace vestrado
