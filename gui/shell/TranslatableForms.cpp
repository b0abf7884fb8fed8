#include "gui/shell/TranslatableForms.h"

#include <QLabel>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "gui/dataentry/ColorDialog.h"
#include "gui/dataentry/ParamsDialog.h"
#include "gui/dataentry/PrefEditor.h"
#include "gui/dataentry/PrefEditorHost.h"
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

// Dialogs made only to list their captions.
class SampleParaGen : private MainFormParts, public TFormParaGen {
 public:
  SampleParaGen() : MainFormParts(), TFormParaGen(model, ui, nullptr) {}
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

}  // namespace

std::vector<FormFactory> TranslatableForms() {
  return {
      [] { return std::unique_ptr<QWidget>(new SampleMainForm); },
      [] { return std::unique_ptr<QWidget>(new SampleParaGen); },
      [] { return std::unique_ptr<QWidget>(new SampleColor); },
      [] { return std::unique_ptr<QWidget>(new SamplePref); },
  };
}

}  // namespace vestrado
