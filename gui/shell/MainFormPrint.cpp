// The print command of the main window and the clipboard copy: the report
// follows the active window and its page; the printing folder builds and
// previews it through the main window as its host.
#include <QApplication>
#include <QClipboard>
#include <QTabWidget>

#include "core/base/UserInterface.h"
#include "core/dbf/Table.h"
#include "core/tables/DataModule.h"
#include "core/texts/LanguageTexts.h"
#include "gui/printing/PrintingHost.h"
#include "gui/printing/ReportPreview.h"
#include "gui/printing/TimetablePrinting.h"
#include "gui/shell/MainForm.h"
#include "gui/solution/SolutionFrame.h"

namespace vestrado {
namespace {

class MainFormPrintingHost : public PrintingHost {
 public:
  explicit MainFormPrintingHost(TMainForm& form) : form_(form) {}

  Model& TheModel() override { return form_.TheModel(); }
  UserInterface& Ui() override { return form_.Ui(); }
  CellLayout& Layout(CellView view) override {
    return form_.Services().ViewSettings().CellLayouts[static_cast<std::size_t>(view)];
  }
  QFont LayoutFont(CellView view, int index) override {
    if (index < 0 || index >= ShellFonts::FontsPerLayout) index = 0;
    return form_.Fonts().CellLayoutFonts[static_cast<std::size_t>(view)][static_cast<std::size_t>(index)];
  }
  std::int32_t LayoutTextColour(CellView view) override {
    return form_.Services().ViewSettings().CellLayoutFonts[static_cast<std::size_t>(view)].ViewFont.Colour;
  }
  QFont DataFont() override { return form_.Fonts().DataFont; }
  TimetableTexts Texts() override {
    const Configuration& settings = form_.Services().ViewSettings();
    TimetableTexts texts;
    texts.Slots = settings.SlotEntries;
    for (std::size_t d = 0; d < texts.DayNames.size(); ++d) {
      const std::string& name = form_.DayNames()[d];
      texts.DayNames[d] = name.empty() ? settings.DayNames[d] : name;
    }
    return texts;
  }
  std::array<std::string, 4> PrintTitles() override { return LoadPrintTitles(form_.Ui()); }
  std::string CentreName() override { return form_.Services().CentreName(); }
  std::vector<std::string> Departments() override {
    std::vector<std::string> departments;
    DataModule* data = form_.Services().Data();
    if (data == nullptr || !data->TablaDepart.Active()) return departments;
    dbf::Table& table = data->TablaDepart;
    // The table's row is put back: the data window's lookups stand on it.
    const int row = table.RecNo();
    for (table.First(); !table.Eof(); table.Next()) departments.push_back(table.FieldByName("DEP").AsString());
    if (row > 0) {
      table.First();
      table.MoveBy(row - 1);
    }
    return departments;
  }
  QWidget* Owner() override { return &form_; }
  void TranslateForm(QWidget& form) override { form_.Services().TranslateForm(&form); }
  int RunModal(QDialog& dialog) override { return form_.RunModal(dialog); }
  void Preview(const ReportDocument& document, const ReportFonts& fonts) override {
    form_.PreviewReport(document, fonts);
  }
  void SetClipboardText(const QString& text) override { QApplication::clipboard()->setText(text); }

 private:
  TMainForm& form_;
};

}  // namespace

void TMainForm::PreviewReport(const ReportDocument& document, const ReportFonts& fonts) {
  if (previewRunner_) {
    previewRunner_(document, fonts);
  } else {
    vestrado::PreviewReport(this, document, fonts, ui_);
  }
}

void TMainForm::FilePrint() {
  QMdiSubWindow* active = mdiArea_->activeSubWindow();
  auto* frame = qobject_cast<TMarcoSoluc*>(active);
  if (frame == nullptr || frame->PageControl == nullptr) return;
  // The lists, statistics and data pages have no report yet: nothing is printed.
  MainFormPrintingHost host(*this);
  const int view = frame->PageView();
  if (IsOneTimetableView(view)) {
    PrintTimetablePages(host, view, frame->ShownEntity);
  } else if (IsTimetableView(view)) {
    PrintTimetableGrid(host, view);
  }
}

void TMainForm::SpeedButtonCopiaClipClick() {
  TMarcoSoluc* frame = marcoSoluc_;
  if (frame == nullptr) return;
  MainFormPrintingHost host(*this);
  const int view = frame->PageView();
  if (IsOneTimetableView(view)) {
    CopyTimetablesToClipboard(host, view, frame->ShownEntity);
  } else if (IsTimetableView(view)) {
    CopyTimetableRowsToClipboard(host, view, frame->ShownEntity);
  }
}

}  // namespace vestrado
