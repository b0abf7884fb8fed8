#include "gui/shell/TranslatableForms.h"

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "core/dbf/Table.h"
#include "core/generation/GeneratorRun.h"
#include "gui/generation/TFormCambios.h"
#include "gui/generation/TFormConfGenAv2.h"
#include "gui/generation/TFormGenerar.h"
#include "gui/generation/TFormIncidencias.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/ShellGeneration.h"
#include "gui/shell/ShellServices.h"

namespace vestrado {
namespace {

// What a main window needs to exist, owned together with it.
struct MainFormParts {
  Model model;
  SilentUserInterface ui;
  ShellServices services;
};

// A main window made only to list its captions: it reads and writes nothing.
class SampleMainForm : private MainFormParts, public TMainForm {
 public:
  SampleMainForm() : MainFormParts(), TMainForm(model, ui, services) {}
};

// The generator's windows, each with what it needs to exist.
struct GeneratorParts {
  SampleMainForm main;
  GeneratorRun run{main.Generation().TheClock(), GenerationSettings{}};
  dbf::Table table;
};

class SampleGenerationWindow : private GeneratorParts, public TFormGenerar {
 public:
  SampleGenerationWindow() : GeneratorParts(), TFormGenerar(main.Generation(), run) {}
};

class SampleChooser : private GeneratorParts, public TFormCambios {
 public:
  SampleChooser() : GeneratorParts(), TFormCambios(main.TheModel(), 0, main.Ui()) {}
};

class SampleWeightsDialog : private GeneratorParts, public TFormConfGenAv2 {
 public:
  SampleWeightsDialog() : GeneratorParts(), TFormConfGenAv2(table) {}
};

}  // namespace

std::vector<FormFactory> TranslatableForms() {
  return {
      [] { return std::unique_ptr<QWidget>(new SampleMainForm); },
      [] { return std::unique_ptr<QWidget>(new SampleGenerationWindow); },
      [] { return std::unique_ptr<QWidget>(new SampleChooser); },
      [] { return std::unique_ptr<QWidget>(new SampleWeightsDialog); },
      [] { return std::unique_ptr<QWidget>(new TFormIncidencias({}, nullptr)); },
  };
}

}  // namespace vestrado
