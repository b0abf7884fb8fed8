#pragma once
// What a generation run needs from whoever hosts it: the generation window
// in the GUI, a headless host in tests and in the benchmark runner. The run
// reaches the user only through this seam and the user-interface seam.
// Texts are Windows-1252 bytes.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/UserInterface.h"
#include "core/generation/GenerationSettings.h"
#include "core/generation/GeneratorRun.h"
#include "core/model/Model.h"

namespace vestrado {

// The progress labels of the generation window.
enum class GenerationLabel {
  Banner,            // the run's banner: ring being placed, failures, end
  Weighting,         // level in use by the simple search ("N" or "S")
  Alternation,
  Contiguity,
  Preferences,
  Prohibitions,
  Depth,             // depth in use + 1
  Memory,            // SearchMemory x 100
  TotalSessions,
  CurrentSession,
  UnplacedSessions,
  Combinations,      // combinations found by the advanced search
};
constexpr int GenerationLabelCount = 12;

// Which of the window's buttons show.
enum class RunButtons {
  Waiting,     // Generar and Salir
  Running,     // Parar and Saltar sesión
  ReviewPass,  // Parar only
  Ended,       // none: the run has ended and its end speaks
};

// A row of the incidents list: the assignment it is about and its text.
struct Incident {
  std::int32_t NASIG = -1;
  std::string TEXTO;
};

// The incident recorded when a pool teacher is chosen during the search;
// sessionText is the fixed-column text of the session.
Incident MakeIncident(std::int32_t assignment, std::string_view sessionText);

class GenerationHost {
 public:
  explicit GenerationHost(UserInterface& ui) : ui_(ui) {}
  virtual ~GenerationHost() = default;
  GenerationHost(const GenerationHost&) = delete;
  GenerationHost& operator=(const GenerationHost&) = delete;

  // Messages, questions, status text and the beep.
  UserInterface& Ui() { return ui_; }

  // Called by the slot evaluation for every evaluated slot: shows the search
  // memory, lets the window react (its buttons and its timer may change
  // run.RunState or run.UserStopped) and returns run.RunState. Must cost
  // next to nothing: the GUI pumps messages at most every 20 ms.
  virtual int Poll(GeneratorRun& run) = 0;
  // What the search calls for every evaluated slot: as Poll, but a poll
  // that the host said can do nothing but count (see QuietBelow) is counted
  // here, without a call.
  int SearchPoll(GeneratorRun& run) {
    if (run.Counters.evaluations < quietBelow_ && run.Settings.MaxSessionMinutes <= 0 &&
        (quietStop_ == nullptr || !quietStop_->load(std::memory_order_relaxed))) {
      ++run.Counters.polls;
      run.NoteSearchFigures();
      return run.RunState;
    }
    return Poll(run);
  }

  virtual void SetLabel(GenerationLabel label, const std::string& text) = 0;
  virtual void ShowButtons(RunButtons buttons) = 0;

  // Writes the window's current settings (condition options, depth, time
  // limit, advanced switch, weights) into settings; called before every ring
  // and when the run ends. The caller then applies ApplyOptionRules.
  virtual void ReadOptions(GenerationSettings& settings) = 0;

  // The advanced search's choice among its sorted combinations (count of
  // them in the model): the index of the one to apply (below count), -1 to
  // apply none, -2 to stop the run.
  virtual int ChooseCombination(const Model& model, int count) = 0;

  // Empties the incidents list at the start of a run.
  virtual void ClearIncidents() = 0;
  // Adds the incident unless the list holds one for the same assignment.
  virtual void RecordIncident(const Incident& incident) = 0;

  // The main window's "save solution" command (asked before a new solution
  // and at the end of a run); a save that succeeded clears SolutionModified.
  virtual void SaveSolution() = 0;
  // The main window's caption shows the new solution name.
  virtual void UpdateCaption() = 0;
  // The checks before generating found errors: show the data with its error list.
  virtual void ShowDataErrors() = 0;
  // The run is over or was refused: the window closes.
  virtual void CloseWindow() = 0;

 protected:
  // A host whose poll, below an evaluation count, only counts the poll and
  // takes in the search's figures while no time limit per ring is set and
  // the stop request (if any) is not raised, says so here; SearchPoll then
  // spares the call. 0: every poll is the host's.
  void QuietBelow(std::int64_t count, const std::atomic<bool>* stop) {
    quietBelow_ = count;
    quietStop_ = stop;
  }

 private:
  UserInterface& ui_;
  std::int64_t quietBelow_ = 0;
  const std::atomic<bool>* quietStop_ = nullptr;
};

}  // namespace vestrado
