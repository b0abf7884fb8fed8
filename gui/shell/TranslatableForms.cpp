#include "gui/shell/TranslatableForms.h"

#include <array>
#include <filesystem>
#include <string>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "gui/dataentry/AnadirEntidades.h"
#include "gui/dataentry/AnadirGrupo.h"
#include "gui/dataentry/Planti.h"
#include "gui/shell/MainForm.h"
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

}  // namespace

std::vector<FormFactory> TranslatableForms() {
  return {
      [] { return std::unique_ptr<QWidget>(new SampleMainForm); },
      [] { return std::unique_ptr<QWidget>(new SamplePlanti); },
      [] { return std::unique_ptr<QWidget>(new SampleAnadirProfes); },
      [] { return std::unique_ptr<QWidget>(new SampleAnadirAulas); },
      [] { return std::unique_ptr<QWidget>(new SampleAnadirGrupo); },
  };
}

}  // namespace vestrado
