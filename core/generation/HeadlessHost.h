#pragma once
// A host without a window, for tests and the benchmark runner. It keeps the
// settings that a window would show, records the labels, buttons, incidents
// and requests, answers the chooser with a fixed choice, and applies the
// time limit per ring and an optional limit for the whole run. Its poll
// costs one counter increment while no limit is in force; with one it reads
// the clock only every few polls. Below the next evaluation count it acts
// on, and without a time limit, the search counts its polls without a call
// (see GenerationHost::SearchPoll).

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/generation/GenerationHost.h"

namespace vestrado {

struct HeadlessHostOptions {
  // Polls between two readings of the clock while a limit is in force (at least 1).
  int clockEvery = 1024;
  // Stop the run (as Parar does) once the total clock passes this; 0 = never.
  std::int64_t stopAfterMilliseconds = 0;
  // Give up the ring being placed and go on with the next (as the time limit
  // per ring does) once its clock passes this; 0 = only the settings' limit
  // in minutes.
  std::int64_t ringLimitMilliseconds = 0;
  // Stop the run (as Parar does) at the poll that finds this many
  // evaluations counted; 0 = never. Read at every poll.
  std::int64_t stopAfterEvaluations = 0;
  // Call markReached once, at the first poll that finds this many
  // evaluations counted; 0 = never. Read at every poll.
  std::int64_t markAtEvaluations = 0;
  std::function<void()> markReached;
  // Stop the run (as Parar does) at the first poll after this turns true;
  // read at every poll (a signal handler may set it). Nothing: never.
  const std::atomic<bool>* stopRequest = nullptr;
  // The chooser's answer: an index (an index at or past the count of
  // combinations answers -1), -1 apply none, -2 stop.
  int chooserAnswer = 0;
};

class HeadlessHost final : public GenerationHost {
 public:
  HeadlessHost(UserInterface& ui, const GenerationSettings& settings, HeadlessHostOptions options = {});

  int Poll(GeneratorRun& run) override;
  void SetLabel(GenerationLabel label, const std::string& text) override;
  void ShowButtons(RunButtons buttons) override { buttons_ = buttons; }
  void ReadOptions(GenerationSettings& settings) override { settings = settings_; }
  int ChooseCombination(const Model& model, int count) override;
  void ClearIncidents() override { incidents_.clear(); }
  void RecordIncident(const Incident& incident) override;
  void SaveSolution() override;
  void UpdateCaption() override { ++captionUpdates_; }
  void ShowDataErrors() override { ++dataErrorRequests_; }
  void CloseWindow() override { ++closeRequests_; }

  // The settings the "window" shows; ReadOptions hands them out.
  GenerationSettings& Settings() { return settings_; }
  // Called by SaveSolution, when set (the runner writes the solution file).
  void SetSaveSolution(std::function<void()> save) { save_ = std::move(save); }

  const std::string& Label(GenerationLabel label) const;
  RunButtons Buttons() const { return buttons_; }
  const std::vector<Incident>& Incidents() const { return incidents_; }
  int ChooserCalls() const { return chooserCalls_; }
  int SaveRequests() const { return saveRequests_; }
  int CaptionUpdates() const { return captionUpdates_; }
  int DataErrorRequests() const { return dataErrorRequests_; }
  int CloseRequests() const { return closeRequests_; }
  // Whether the host stopped the run itself (its run limit or the stop request).
  bool StoppedRun() const { return stoppedRun_; }
  // The rings the host gave up at a time limit per ring.
  int RingsGivenUp() const { return ringsGivenUp_; }

 private:
  // The poll under a time limit: the clock is read every clockEvery polls.
  int TimedPoll(GeneratorRun& run);
  // The evaluation counts of the options, checked when the poll finds
  // nextCount_ reached, so that a poll without them costs one comparison.
  void CountReached(GeneratorRun& run);
  std::int64_t NextCount() const;

  GenerationSettings settings_;
  HeadlessHostOptions options_;
  bool untimed_ = true;  // no limit of the options is in force
  int sinceClockRead_ = 0;
  bool stoppedRun_ = false;
  bool markPassed_ = false;
  std::int64_t nextCount_ = 0;
  int ringsGivenUp_ = 0;
  std::array<std::string, GenerationLabelCount> labels_;
  RunButtons buttons_ = RunButtons::Waiting;
  std::vector<Incident> incidents_;
  std::function<void()> save_;
  int chooserCalls_ = 0;
  int saveRequests_ = 0;
  int captionUpdates_ = 0;
  int dataErrorRequests_ = 0;
  int closeRequests_ = 0;
};

}  // namespace vestrado
