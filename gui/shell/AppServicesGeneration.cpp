#include "gui/shell/AppServicesGeneration.h"

#include "core/generation/RunModes.h"
#include "core/model/Regenerate.h"
#include "core/tables/DataModule.h"
#include "core/tables/GenerationChecksOnTables.h"

namespace vestrado {

void TableRunEngine::Generate(Model& model, GeneratorRun& run, GenerationHost& host, bool continuing) {
  DataModule* data = data_ ? data_() : nullptr;
  if (data == nullptr) {
    host.CloseWindow();
    return;
  }
  // The checks are made afresh for every press: they hold the model and the
  // table only for the length of the run's start or continuation.
  TableErrorSink errors(model, data->TablaErrores);
  TableValidation validation(model, data->TablaErrores, host.Ui());
  RunServices services;
  services.errors = &errors;
  services.validation = &validation;
  services.regenerate = [&errors, &validation](Model& m, UserInterface& ui) {
    return Regenerate(m, ui, GenerationChecks{errors, validation, false});
  };
  ModeRunEngine(std::move(services)).Generate(model, run, host, continuing);
}

}  // namespace vestrado
