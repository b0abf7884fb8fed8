#include "gui/shell/TranslatableForms.h"

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "gui/common/DataFrameHost.h"
#include "gui/dataentry/MarcoDatos.h"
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

}  // namespace

std::vector<FormFactory> TranslatableForms() {
  return {
      [] { return std::unique_ptr<QWidget>(new SampleMainForm); },
      [] { return std::unique_ptr<QWidget>(new TMarcoDatos(std::make_unique<SampleDataFrameHost>(), 0)); },
  };
}

}  // namespace vestrado
