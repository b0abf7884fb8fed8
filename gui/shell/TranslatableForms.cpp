#include "gui/shell/TranslatableForms.h"

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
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

}  // namespace

std::vector<FormFactory> TranslatableForms() {
  return {
      [] { return std::unique_ptr<QWidget>(new SampleMainForm); },
  };
}

}  // namespace vestrado
