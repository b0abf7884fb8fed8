/*
 * Runs a headless generation that places all sessions with seed 1, a fake clock, an errors table
 * that keeps nothing and no data validation; these services live on this stack frame only for the
 * run.
 */
#include "tests/support/QuietGeneration.h"

#include "core/generation/Clock.h"
#include "core/generation/HeadlessRun.h"
#include "core/model/Model.h"

namespace vestrado::test {

void GenerateQuietly(Model& model, UserInterface& ui) {
  GenerationSettings settings;
  settings.Seed = 1;
  QuietErrors errors;
  NoValidation validation;
  RunServices services;
  services.errors = &errors;
  services.validation = &validation;
  FakeClock clock;
  HeadlessHost host(ui, settings);
  GeneratorRun run(clock, settings);
  RunHeadless(model, run, host, services, GeneratorMode::PlaceAll);
}

}  // namespace vestrado::test
