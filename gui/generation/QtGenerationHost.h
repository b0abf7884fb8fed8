#pragma once
// The generation window as the host of a run: the search's polls pump the
// window's messages (at most every PumpIntervalMs, so that a search that
// polls at every slot stays fast; the time is read from the coarse clock,
// which costs a few nanoseconds where the fine one costs as much as a tenth
// of an evaluation), labels and buttons go to the window, the
// options are read from it, the chooser is the combination window, the
// incidents go into the incidents table and the main window's commands go
// through the shell.

#include <cstdint>

#include "core/generation/GenerationHost.h"
#include "gui/generation/IncidentsLog.h"

namespace vestrado {

class GenerationShell;
class TFormGenerar;

class QtGenerationHost final : public GenerationHost {
 public:
  static constexpr int PumpIntervalMs = 20;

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
  std::int64_t lastPumpMs_ = 0;
  int intervalMs_ = PumpIntervalMs;
  int pumps_ = 0;
};

}  // namespace vestrado
