#pragma once
// Everything a generation run is told from outside: the condition levels and
// switches of the condition tree, the search depth, the time limit per ring,
// the simple or advanced search, the five weights of the advanced search's
// score and the seed. The GUI fills it from its window and the weights table;
// the headless runner from its command line. The defaults are the values the
// first generation window of a program run starts with.

#include <cstdint>
#include <optional>

namespace vestrado {

// The weights of the advanced search's score, taken from the current row of
// the weights table. The table supplies them; without one every weight is 0.
struct GenerationWeights {
  int HUECOS = 0;  // gaps in the teachers' days
  int PROHIB = 0;  // prohibited cells used
  int PREFER = 0;  // unwanted cells used
  int PONDER = 0;  // weighting rule broken
  int ALTER = 0;   // alternation rule broken
};

struct GenerationSettings {
  // Condition levels (small signed numbers) and switches.
  std::int8_t PondMin = 0;
  std::int8_t PondMax = 0;
  std::int8_t AlterMin = 0;
  std::int8_t AlterMax = 0;
  std::int8_t ContigMin = 0;
  std::int8_t ContigMax = 0;
  std::int8_t PreferMin = 0;
  std::int8_t PreferMax = 0;
  bool Prohib = true;
  bool ShowChanges = false;
  char HighWeightPlacement = '?';  // '?', 'P' early, 'F' late, 'A' alternate
  bool HalfHourSessions = false;
  bool BuildingOnlyAtBreaks = true;
  bool TeacherMinSessions = false;

  int SearchPower = 2;        // depth bound 1..6
  int MaxSessionMinutes = 0;  // time limit per ring, 0 = none
  bool AdvancedGeneration = false;

  GenerationWeights Weights;

  // The seed of the run's random numbers; none = seed from the wall clock
  // at the start of the run. With a seed, fixed settings and no time limit a
  // run is deterministic.
  std::optional<std::uint64_t> Seed;

  // The threads the search may use (0: as many as the machine runs at once).
  // Any number gives the same timetable; 1 runs the search on one thread.
  int SearchThreads = 0;
};

constexpr int MinSearchPower = 1;
constexpr int MaxSearchPower = 6;
constexpr int MaxSessionMinutesLimit = 1000;

// The rules that the window's option reading applies on top of the values
// read: depth 1 during the review pass, no half-hour sessions unless the
// model is in half-hour mode, and "show changes" only with the advanced
// search (it switches the advanced search on). Also keeps SearchPower and
// MaxSessionMinutes inside their ranges.
void ApplyOptionRules(GenerationSettings& settings, bool reviewPassActive, int halfHourMode);

}  // namespace vestrado
