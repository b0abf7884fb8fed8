#include "gui/generation/RunGenerator.h"

#include "core/generation/GeneratorRun.h"
#include "core/generation/RunModes.h"
#include "core/tables/DataModule.h"
#include "gui/generation/GenerationShell.h"
#include "gui/generation/IncidentsLog.h"
#include "gui/generation/QtGenerationHost.h"
#include "gui/generation/TFormGenerar.h"
#include "gui/generation/TFormIncidencias.h"

namespace vestrado {

bool RunGenerator(GenerationShell& shell, std::string_view modeWord) {
  const auto mode = GeneratorModeFromWord(modeWord);
  if (!mode || shell.Engine() == nullptr) return false;
  // The autosave waits while the window is open.
  const LongWork work(shell);
  Model& model = shell.TheModel();
  shell.RewriteAssignmentsTable();

  GeneratorRun run(shell.TheClock(), shell.KeptSettings());
  run.BeginRun(*mode, model.TeacherCount);
  DataModule* data = shell.Data();
  IncidentsLog incidents(data == nullptr ? nullptr : &data->Database);
  {
    TFormGenerar window(shell, run, shell.MainWindow());
    shell.TranslateForm(window);
    incidents.Clear();
    shell.ExecDialog(window);
  }

  shell.RestoreFrames();
  if (run.SolutionDeclined) shell.SolutionDeclined();
  // A window closed without a run (Salir at once, or a start that was
  // refused) has nothing new to show.
  const bool ran = run.Counters.ringsTried > 0 || run.Counters.runsFinished > 0;
  // A finished run has had its timetable checked; one left by Salir is checked here.
  if (run.Counters.ringsTried > 0 && run.Counters.runsFinished == 0) ReportSolutionFaults(model, shell.Ui());
  if (ran && !model.ErrorsPresent && !shell.SolutionFrameOpen()) shell.NewSolutionFrame();
  std::vector<Incident> rows = incidents.Rows();
  if (!rows.empty()) {
    TFormIncidencias list(std::move(rows), [&shell] { return shell.PrintIncidents(); }, shell.MainWindow());
    shell.TranslateForm(list);
    shell.ExecDialog(list);
  }
  return true;
}

}  // namespace vestrado
