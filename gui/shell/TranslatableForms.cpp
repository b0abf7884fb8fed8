#include "gui/shell/TranslatableForms.h"

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "core/dbf/Table.h"
#include "core/generation/GeneratorRun.h"
#include "gui/generation/TFormCambios.h"
#include "gui/generation/TFormConfGenAv2.h"
#include "gui/generation/TFormGenerar.h"
#include "gui/generation/TFormIncidencias.h"
#include "gui/common/DataFrameHost.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/shell/FormAcercade.h"
#include "gui/shell/FormEstados.h"
#include "gui/shell/FormRespaldo.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/ShellGeneration.h"
#include "gui/shell/ShellServices.h"
#include "gui/solution/BasicSolutionHost.h"
#include "gui/solution/FormConfCelda.h"
#include "gui/solution/SolutionFrame.h"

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

// A data window made only to list its captions: no tables, no main window.
class SampleDataFrameHost : public DataFrameHost {
 public:
  Model& TheModel() override { return model_; }
  UserInterface& Ui() override { return ui_; }
  DataModule* Data() override { return nullptr; }
  void TranslateForm(QWidget*) override {}
  void ClearErrorTable() override {}
  void DataFrameActivated() override {}
  void SetItemEnabled(const QString&, bool) override {}
  int MainClientHeight() const override { return 480; }

 private:
  Model model_;
  SilentUserInterface ui_;
};

// What a solution frame needs to exist, owned together with it.
struct SolutionFrameParts {
  Model model;
  SilentUserInterface ui;
  BasicSolutionHost host{model, ui};
};

// A solution frame made only to list its captions.
class SampleSolutionFrame : private SolutionFrameParts, public TMarcoSoluc {
 public:
  SampleSolutionFrame() : SolutionFrameParts(), TMarcoSoluc(host) { setObjectName(QStringLiteral("MarcoSoluc")); }
};

// The cell layout dialog on a layout of its own.
struct CellDialogParts {
  CellLayout cellLayout;
  std::array<QFont, 11> fonts;
  SilentUserInterface ui;
};

class SampleCellDialog : private CellDialogParts, public TFormConfCelda {
 public:
  SampleCellDialog() : CellDialogParts(), TFormConfCelda(cellLayout, CellView::Teacher, fonts, 6, ui, nullptr) {}
};

}  // namespace

std::vector<FormFactory> TranslatableForms() {
  return {
      [] { return std::unique_ptr<QWidget>(new SampleMainForm); },
      [] { return std::unique_ptr<QWidget>(new SampleGenerationWindow); },
      [] { return std::unique_ptr<QWidget>(new SampleChooser); },
      [] { return std::unique_ptr<QWidget>(new SampleWeightsDialog); },
      [] { return std::unique_ptr<QWidget>(new TFormIncidencias({}, nullptr)); },
      [] { return std::unique_ptr<QWidget>(new TMarcoDatos(std::make_unique<SampleDataFrameHost>(), 0)); },
      [] { return std::unique_ptr<QWidget>(new TFormEstados(nullptr, {}, {})); },
      [] { return std::unique_ptr<QWidget>(new TFormRespaldo(nullptr)); },
      [] { return std::unique_ptr<QWidget>(new TFormAcercade(nullptr)); },
      [] { return std::unique_ptr<QWidget>(new SampleSolutionFrame); },
      [] { return std::unique_ptr<QWidget>(new SampleCellDialog); },
  };
}

}  // namespace vestrado
