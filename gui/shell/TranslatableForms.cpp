#include "gui/shell/TranslatableForms.h"

#include <QLabel>
#include <array>
#include <filesystem>
#include <string>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "gui/dataentry/AnadirEntidades.h"
#include "gui/dataentry/AnadirGrupo.h"
#include "gui/dataentry/Planti.h"
#include "core/dbf/Table.h"
#include "core/generation/GeneratorRun.h"
#include "gui/generation/TFormCambios.h"
#include "gui/generation/TFormConfGenAv2.h"
#include "gui/generation/TFormGenerar.h"
#include "gui/generation/TFormIncidencias.h"
#include "gui/generation/TFormVerCambios.h"
#include "gui/common/DataFrameHost.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/shell/FormAcercade.h"
#include "gui/shell/FormCambioIdioma.h"
#include "gui/shell/FormCambioIdioma2.h"
#include "gui/shell/FormEstados.h"
#include "gui/shell/FormRespaldo.h"
#include "gui/dataentry/AssignmentFilter.h"
#include "gui/dataentry/ColorDialog.h"
#include "gui/dataentry/FormBuscar.h"
#include "gui/dataentry/ParamsDialog.h"
#include "gui/dataentry/PrefEditor.h"
#include "gui/dataentry/PrefEditorHost.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/ShellGeneration.h"
#include "gui/shell/ShellServices.h"
#include "gui/printing/TFormConfImp.h"
#include "gui/printing/TFormSelecClip.h"
#include "gui/printing/TFormSelecImprimir.h"
#include "gui/solution/BasicSolutionHost.h"
#include "gui/solution/EditingDialogs.h"
#include "gui/solution/FormConfCelda.h"
#include "gui/solution/SessionDialogs.h"
#include "gui/solution/SolutionFrame.h"

namespace vestrado {
namespace {

// What a main window needs to exist, owned together with it.
struct MainFormParts {
  Model model;
  SilentUserInterface ui;
  ShellServices services;
};

// Dialogs made only to list their captions.
class SampleParaGen : private MainFormParts, public TFormParaGen {
 public:
  SampleParaGen() : MainFormParts(), TFormParaGen(model, ui, nullptr) {}
};

struct SilentParts {
  SilentUserInterface ui;
};

class SampleEstados : private SilentParts, public TFormEstados {
 public:
  SampleEstados() : SilentParts(), TFormEstados(nullptr, {}, ui, {}) {}
};

class SampleFormBuscar : private SilentParts, public TFormBuscar {
 public:
  SampleFormBuscar() : SilentParts(), TFormBuscar(ui, [] { return TFormBuscar::Target{}; }, {}) {}
};

class SampleColor : private MainFormParts, public TFormColor {
 public:
  SampleColor() : MainFormParts(), TFormColor(ui) {}
};

// The preference editor without a data frame: no table, nothing to write.
class SampleEditorHost : public PreferenceEditorHost {
 public:
  Model& TheModel() override { return model_; }
  UserInterface& Ui() override { return ui_; }
  dbf::Table* CurrentRecordTable() override { return nullptr; }
  dbf::Table* AssignmentsTable() override { return nullptr; }
  void PreferenceEditorClosed() override {}
  QRect DataFrameGeometry() const override { return {}; }
  QSize MainClientSize() const override { return {800, 600}; }
  std::array<int, 4>& PreferenceWindowRect() override { return rect_; }
  void TranslateForm(QWidget*) override {}

 private:
  Model model_;
  SilentUserInterface ui_;
  std::array<int, 4> rect_{0, 0, 0, 0};
};

class SamplePref : private SampleEditorHost, public TFormPref {
 public:
  // The captions as designed: the title without a record, no totals yet.
  SamplePref() : SampleEditorHost(), TFormPref(static_cast<SampleEditorHost&>(*this)) {
    setWindowTitle(PrefTitle());
    stRecuento->clear();
  }
};

// A main window made only to list its captions: it reads and writes nothing.
class SampleMainForm : private MainFormParts, public TMainForm {
 public:
  SampleMainForm() : MainFormParts(), TMainForm(model, ui, services) {}
};

// What a data-entry dialog needs to exist: a data module on a folder that
// does not exist, so that the dialog opens no table and writes nothing.
struct DialogParts {
  Model model;
  SilentUserInterface ui;
  DataModule dm{std::filesystem::temp_directory_path() / "vestrado-no-such-folder"};
  std::string currentTemplate;
  std::array<int, 2> splitters{450, 540};
  TemplateManagerMemory memory;
};

class SampleAnadirProfes : private DialogParts, public TFormAnadirProfes {
 public:
  SampleAnadirProfes() : DialogParts(), TFormAnadirProfes(dm, model, ui) {}
};

class SampleAnadirAulas : private DialogParts, public TFormAnadirAulas {
 public:
  SampleAnadirAulas() : DialogParts(), TFormAnadirAulas(dm, model, ui) {}
};

class SampleAnadirGrupo : private DialogParts, public TFormAnadirGrupo {
 public:
  SampleAnadirGrupo() : DialogParts(), TFormAnadirGrupo(dm, model, ui, currentTemplate) {}
};

class SamplePlanti : private DialogParts, public TMarcoPlanti {
 public:
  SamplePlanti() : DialogParts(), TMarcoPlanti(dm, ui, {currentTemplate, splitters}, memory, {}) {}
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

// A main window that outlives the dialog built over it.
struct SampleOwner {
  std::unique_ptr<SampleMainForm> main = std::make_unique<SampleMainForm>();
};

class SampleLanguageEditor : private SampleOwner, public TFormCambioIdioma2 {
 public:
  SampleLanguageEditor() : SampleOwner(), TFormCambioIdioma2(*main) {}
};

class SamplePrintTextsEditor : private SampleOwner, public TFormCambioIdioma {
 public:
  SamplePrintTextsEditor() : SampleOwner(), TFormCambioIdioma(*main) {}
};

// The preview of a combination without moves.
struct PreviewParts {
  Model model;
  PlacementCombination combination;
  TimetableTexts texts;
};

class SamplePreview : private PreviewParts, public TFormVerCambios {
 public:
  SamplePreview() : PreviewParts(), TFormVerCambios(model, combination, texts) {}
};

// The print selection made only to list its captions, with a layout of its
// own and for no view (its caption then has no view's suffix).
struct LayoutPart {
  CellLayout sampleLayout;
};

class SamplePrintSelection : private LayoutPart, public TFormSelecImprimir {
 public:
  SamplePrintSelection() : LayoutPart(), TFormSelecImprimir(NoTimetableView, sampleLayout, {}, nullptr) {}
};

// The editing dialogs, each with what it needs to exist.
struct EditingParts {
  Model model;
  SilentUserInterface ui;
  BasicSolutionHost host{model, ui};
  PlacementReport report;
};

class SampleReport : private EditingParts, public TFormInforme {
 public:
  SampleReport() : EditingParts(), TFormInforme(model, report, host, nullptr) {}
};

class SampleExchange : private EditingParts, public TFormIntercambiar {
 public:
  SampleExchange() : EditingParts(), TFormIntercambiar(model, ui, EntityKind::Teacher, 0, nullptr) {}
};

class SampleSessionEditor : private EditingParts, public TFormEditarSesion1 {
 public:
  SampleSessionEditor() : EditingParts(), TFormEditarSesion1(model, ui, nullptr) {}
};

class SampleFindSession : private EditingParts, public TFormBuscarSesion {
 public:
  SampleFindSession() : EditingParts(), TFormBuscarSesion(model, ui, nullptr) {}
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
      [] { return std::unique_ptr<QWidget>(new SamplePlanti); },
      [] { return std::unique_ptr<QWidget>(new SampleAnadirProfes); },
      [] { return std::unique_ptr<QWidget>(new SampleAnadirAulas); },
      [] { return std::unique_ptr<QWidget>(new SampleAnadirGrupo); },
      [] { return std::unique_ptr<QWidget>(new SampleGenerationWindow); },
      [] { return std::unique_ptr<QWidget>(new SampleChooser); },
      [] { return std::unique_ptr<QWidget>(new SampleWeightsDialog); },
      [] { return std::unique_ptr<QWidget>(new TFormIncidencias({}, nullptr)); },
      [] { return std::unique_ptr<QWidget>(new TMarcoDatos(std::make_unique<SampleDataFrameHost>(), 0)); },
      [] { return std::unique_ptr<QWidget>(new SampleEstados); },
      [] { return std::unique_ptr<QWidget>(new TFormRespaldo(nullptr)); },
      [] { return std::unique_ptr<QWidget>(new TFormAcercade(nullptr)); },
      [] { return std::unique_ptr<QWidget>(new SampleSolutionFrame); },
      [] { return std::unique_ptr<QWidget>(new SampleParaGen); },
      [] { return std::unique_ptr<QWidget>(new SampleColor); },
      [] { return std::unique_ptr<QWidget>(new SampleFormBuscar); },
      [] { return std::unique_ptr<QWidget>(new AssignmentFilterDialog({{"ASIG", QStringLiteral("Asig.")}}, {})); },
      [] { return std::unique_ptr<QWidget>(new SamplePref); },
      [] { return std::unique_ptr<QWidget>(new SampleLanguageEditor); },
      [] { return std::unique_ptr<QWidget>(new SamplePrintTextsEditor); },
      [] { return std::unique_ptr<QWidget>(new SamplePreview); },
      [] { return std::unique_ptr<QWidget>(new SamplePrintSelection); },
      [] { return std::unique_ptr<QWidget>(new TFormConfImp(nullptr)); },
      // Made for no view, so that the caption is kept without a view's suffix.
      [] { return std::unique_ptr<QWidget>(new TFormSelecClip(NoTimetableView, nullptr)); },
      [] { return std::unique_ptr<QWidget>(new SampleReport); },
      [] { return std::unique_ptr<QWidget>(new TFormSelecAula(RoomQuestion{}, nullptr)); },
      [] { return std::unique_ptr<QWidget>(new TFormPermutar(nullptr)); },
      [] { return std::unique_ptr<QWidget>(new SampleExchange); },
      [] { return std::unique_ptr<QWidget>(new SampleCellDialog); },
      [] { return std::unique_ptr<QWidget>(new SampleSessionEditor); },
      [] { return std::unique_ptr<QWidget>(new SampleFindSession); },
  };
}

}  // namespace vestrado
