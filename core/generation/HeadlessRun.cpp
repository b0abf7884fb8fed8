#include "core/generation/HeadlessRun.h"

namespace vestrado {

void RunHeadless(Model& model, GeneratorRun& run, HeadlessHost& host, const RunServices& services,
                 GeneratorMode mode) {
  host.ReadOptions(run.Settings);
  ApplyOptionRules(run.Settings, false, model.HalfHourMode);
  run.BeginRun(mode, model.TeacherCount);
  run.IncidentLogged = false;
  host.ClearIncidents();
  run.OpenWindow(model.LastSession);
  const int closes = host.CloseRequests();
  StartOrContinueRun(model, run, host, services);
  // Every halt moves the run past at least one ring, so this ends; the bound
  // only guards against a run that would not.
  for (int guard = 0; guard <= model.LastSession + 1; ++guard) {
    if (host.CloseRequests() != closes || run.UserStopped || run.RunState != RunStop) break;
    StartOrContinueRun(model, run, host, services);
  }
  run.TotalClock.Stop();
}

}  // namespace vestrado
