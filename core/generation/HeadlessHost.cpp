/*
 * Implements a host without a window that answers the search's polls and callbacks from fixed
 * options and records what a window would show. Poll honours the external stop flag first, then
 * compares the evaluation count with nextCount_, the lowest pending mark or stop count. It goes on
 * to TimedPoll only when an option time limit or the settings' limit in minutes is in force, and
 * TimedPoll reads the clock once every clockEvery polls. QuietBelow is handed nextCount_ while
 * untimed and 0 otherwise. Labels, buttons, chooser, incident, save and window calls only store or
 * count.
 */
#include "core/generation/HeadlessHost.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace vestrado {

HeadlessHost::HeadlessHost(UserInterface& ui, const GenerationSettings& settings, HeadlessHostOptions options)
    : GenerationHost(ui), settings_(settings), options_(options) {
  // Zero or negative values are raised to 1, so the clock is read at most at every poll.
  if (options_.clockEvery < 1) options_.clockEvery = 1;
  // Only the option limits count here; the settings' limit in minutes is tested separately in
  // Poll.
  untimed_ = options_.stopAfterMilliseconds <= 0 && options_.ringLimitMilliseconds <= 0;
  // With no mark or stop count set, this is the largest int64, so the count test in Poll never
  // fires.
  nextCount_ = NextCount();
  QuietBelow(untimed_ ? nextCount_ : 0, options_.stopRequest);
}

int HeadlessHost::Poll(GeneratorRun& run) {
  ++run.Counters.polls;
  run.NoteSearchFigures();
  // The RunState test keeps an already stopped run from being stopped a second time.
  if (options_.stopRequest != nullptr && run.RunState != RunStop &&
      options_.stopRequest->load(std::memory_order_relaxed)) {
    run.StopPressed();
    stoppedRun_ = true;
  }
  // For example, with a mark at 5000 and a stop at 8000, nextCount_ is 5000; the poll at 5000
  // calls markReached, and nextCount_ becomes 8000.
  if (run.Counters.evaluations >= nextCount_) CountReached(run);
  // Without any time limit, the poll returns here without touching the clock.
  if (untimed_ && run.Settings.MaxSessionMinutes <= 0) return run.RunState;
  return TimedPoll(run);
}

void HeadlessHost::CountReached(GeneratorRun& run) {
  const std::int64_t count = run.Counters.evaluations;
  if (options_.markAtEvaluations > 0 && !markPassed_ && count >= options_.markAtEvaluations) {
    markPassed_ = true;
    if (options_.markReached) options_.markReached();
  }
  if (options_.stopAfterEvaluations > 0 && run.RunState != RunStop && count >= options_.stopAfterEvaluations) {
    run.StopPressed();
    stoppedRun_ = true;
  }
  // Recomputed after markPassed_ may have changed, so a passed mark no longer sets the next count.
  nextCount_ = NextCount();
  QuietBelow(untimed_ ? nextCount_ : 0, options_.stopRequest);
}

std::int64_t HeadlessHost::NextCount() const {
  std::int64_t next = std::numeric_limits<std::int64_t>::max();
  if (options_.markAtEvaluations > 0 && !markPassed_) next = options_.markAtEvaluations;
  // Counts only grow: past the stop's count every poll checks it again, as it always did.
  if (options_.stopAfterEvaluations > 0) next = std::min(next, options_.stopAfterEvaluations);
  return next;
}

int HeadlessHost::TimedPoll(GeneratorRun& run) {
  // With clockEvery 1024, polls 1 to 1023 return at once and the 1024th resets the counter and
  // reads the clock.
  if (++sinceClockRead_ < options_.clockEvery) return run.RunState;
  sinceClockRead_ = 0;
  const int before = run.RunState;
  // The settings' limit per ring is always checked, and the millisecond option is checked on top
  // of it.
  run.CheckRingTimeLimit();
  if (options_.ringLimitMilliseconds > 0) run.CheckRingTimeLimit(options_.ringLimitMilliseconds);
  // Only a change into RunSkipRing is counted, so a ring already being skipped is not counted
  // twice.
  if (run.RunState == RunSkipRing && before != RunSkipRing) ++ringsGivenUp_;
  if (options_.stopAfterMilliseconds > 0 && run.RunState != RunStop &&
      run.TotalClock.ElapsedMilliseconds() >= options_.stopAfterMilliseconds) {
    run.StopPressed();
    stoppedRun_ = true;
  }
  return run.RunState;
}

void HeadlessHost::SetLabel(GenerationLabel label, const std::string& text) {
  const auto i = static_cast<std::size_t>(label);
  // Labels outside the array are dropped, and Label hands back a static empty string for them.
  if (i < labels_.size()) labels_[i] = text;
}

const std::string& HeadlessHost::Label(GenerationLabel label) const {
  static const std::string empty;
  const auto i = static_cast<std::size_t>(label);
  return i < labels_.size() ? labels_[i] : empty;
}

int HeadlessHost::ChooseCombination(const Model&, int count) {
  ++chooserCalls_;
  const int answer = options_.chooserAnswer;
  // For example, an answer of 3 with 3 combinations gives -1, which applies none.
  if (answer >= 0 && answer >= count) return -1;  // never an entry the search did not fill
  // Values below -2 become -1, while -1 and -2 pass through unchanged.
  return answer < -2 ? -1 : answer;
}

void HeadlessHost::RecordIncident(const Incident& incident) {
  for (const auto& i : incidents_) {
    // Incidents are kept once per NASIG, and the first one recorded stays.
    if (i.NASIG == incident.NASIG) return;
  }
  incidents_.push_back(incident);
}

void HeadlessHost::SaveSolution() {
  // The request is counted even when no save callback is set.
  ++saveRequests_;
  if (save_) save_();
}

}  // namespace vestrado
