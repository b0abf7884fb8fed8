/*
 * Supplies the default Finish, which ends a halted run through FinishRun.
 */
#include "core/generation/RunEngine.h"

#include "core/generation/RunModes.h"

namespace vestrado {

void RunEngine::Finish(Model& model, GeneratorRun& run, GenerationHost& host) { FinishRun(model, run, host); }

}  // namespace vestrado
