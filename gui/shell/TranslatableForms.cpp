#include "gui/shell/TranslatableForms.h"

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/ShellServices.h"
#include "gui/solution/BasicSolutionHost.h"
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

}  // namespace

std::vector<FormFactory> TranslatableForms() {
  return {
      [] { return std::unique_ptr<QWidget>(new SampleMainForm); },
      [] { return std::unique_ptr<QWidget>(new SampleSolutionFrame); },
  };
}

}  // namespace vestrado
