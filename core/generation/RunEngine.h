#pragma once
// The mode loops as the generation window sees them: what its Generar
// button starts or continues. The real engine runs the searches over the
// model; tests give scripted engines. The engine reaches the window only
// through the host: labels, buttons, option reading, polling (which is where
// Parar, Saltar and the timer act) and the closing of the window when a run
// ends or is refused.

#include "core/generation/GenerationHost.h"
#include "core/generation/GeneratorRun.h"
#include "core/model/Model.h"

namespace vestrado {

class RunEngine {
 public:
  virtual ~RunEngine() = default;

  // Generar was pressed and run.StartPressed has been applied. continuing:
  // a halted run goes on from run.RunIndex; otherwise the run of run.Mode
  // starts afresh (the new solution of "PonerTodas", the preparation of the
  // existing one in the other modes). Returns when the run ends (the host's
  // CloseWindow has then been called), halts (run.RunState RunStop or
  // RunStoppedAfterChoice) or could not start.
  virtual void Generate(Model& model, GeneratorRun& run, GenerationHost& host, bool continuing) = 0;

  // The user leaves a halted run: it ends as a run that went through does,
  // with its end shown, its save question and the window closed.
  virtual void Finish(Model& model, GeneratorRun& run, GenerationHost& host);
};

}  // namespace vestrado
