#include "gui/shell/DataFrameLink.h"

#include "gui/shell/MainForm.h"

namespace vestrado {
namespace {

class MainFormDataHost : public DataFrameHost {
 public:
  explicit MainFormDataHost(TMainForm& owner) : owner_(owner) {}

  Model& TheModel() override { return owner_.TheModel(); }
  UserInterface& Ui() override { return owner_.Ui(); }
  DataModule* Data() override { return owner_.Services().Data(); }
  void TranslateForm(QWidget* form) override { owner_.Services().TranslateForm(form); }
  void ClearErrorTable() override { owner_.ClearErrorTable(); }
  void DataFrameActivated() override {
    if (TMarcoDatos* frame = owner_.MarcoDatos()) owner_.DataFrameActivated(*frame);
  }
  void SetItemEnabled(const QString& name, bool enabled) override { owner_.SetItemEnabled(name, enabled); }
  int MainClientHeight() const override { return owner_.MdiArea()->height(); }

 private:
  TMainForm& owner_;
};

}  // namespace

std::unique_ptr<DataFrameHost> MakeDataFrameHost(TMainForm& owner) {
  return std::make_unique<MainFormDataHost>(owner);
}

}  // namespace vestrado
