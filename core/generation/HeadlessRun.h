#pragma once
// A whole generation run without a window, as the generation window would
// run it with nobody at it: the run starts, and after each halt on a ring
// that found no place it continues by itself (as the window's timer does)
// until the run ends or is stopped. For the tests and the benchmark runner.

#include "core/generation/GeneratorRun.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/RunModes.h"
#include "core/model/Model.h"

namespace vestrado {

// Runs `mode` on the model. The run takes its settings from the host (its
// seed among them). Returns when the run ended (the window would close), was
// stopped, or halts for the user.
void RunHeadless(Model& model, GeneratorRun& run, HeadlessHost& host, const RunServices& services,
                 GeneratorMode mode);

}  // namespace vestrado
