#pragma once
// The generation window as the host of a run: the search's polls pump the
// window's messages (at most every PumpIntervalMs, so that a search that
// polls at every slot stays fast; the clock itself is read only every
// ClockEveryPolls polls, since reading it costs about as much as a tenth of
// an evaluation), labels and buttons go to the window, the
// options are read from it, the chooser is the combination window, the
// incidents go into the incidents table and the main window's commands go
// through the shell.

#include <QElapsedTimer>

#include "core/generation/GenerationHost.h"
#include "gui/generation/IncidentsLog.h"

namespace vestrado {

class GenerationShell;
class TFormGenerar;

class QtGenerationHost final : public GenerationHost {
 public:
  static constexpr int PumpIntervalMs = 20;
  // A poll comes about once an evaluation, a fraction of a microsecond
  // apart: 64 of them are far below the pump interval.
  static constexpr int ClockEveryPolls = 64;

  QtGenerationHost(TFormGenerar& window, GenerationShell& shell);

  int Poll(GeneratorRun& run) override;
  void SetLabel(GenerationLabel label, const std::string& text) override;
  void ShowButtons(RunButtons buttons) override;
  void ReadOptions(GenerationSettings& settings) override;
  int ChooseCombination(const Model& model, int count) override;
  void ClearIncidents() override { incidents_.Clear(); }
  void RecordIncident(const Incident& incident) override { incidents_.Record(incident); }
  void SaveSolution() override;
  void UpdateCaption() override;
  void ShowDataErrors() override;
  void CloseWindow() override;

  // The shortest time between two pumps (0: every poll).
  void SetPumpInterval(int milliseconds) { intervalMs_ = milliseconds; }
  int Pumps() const { return pumps_; }

 private:
  TFormGenerar& window_;
  GenerationShell& shell_;
  IncidentsLog incidents_;
  QElapsedTimer sincePump_;
  int intervalMs_ = PumpIntervalMs;
  int pumps_ = 0;
  int pollsSinceClockRead_ = 0;
};

}  // namespace vestrado
