#include "gui/generation/QtGenerationHost.h"

#include <ctime>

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

// Milliseconds of the monotonic clock at the kernel's tick (a few
// milliseconds): plenty for an interval of 20 ms, and read without the
// time stamp counter's cost at every poll of the search.
std::int64_t CoarseMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

QtGenerationHost::QtGenerationHost(TFormGenerar& window, GenerationShell& shell)
    : GenerationHost(shell.Ui()), window_(window), shell_(shell), incidents_(WorkingDatabase(shell)) {
  lastPumpMs_ = CoarseMilliseconds();
}

int QtGenerationHost::Poll(GeneratorRun& run) {
  ++run.Counters.polls;
  run.NoteSearchFigures();
  const std::int64_t now = intervalMs_ <= 0 ? 0 : CoarseMilliseconds();
  // A run's first poll pumps too: a click that came as the run began (the
  // second of a double click) lands while the run's buttons stand, however
  // short the run.
  if (intervalMs_ <= 0 || run.Counters.polls == 1 || now - lastPumpMs_ >= intervalMs_) {
    lastPumpMs_ = now;
    ++pumps_;
    window_.PumpMessages();
  }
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
