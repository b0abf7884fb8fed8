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
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/dataentry/PrefEditor.h"
#include "gui/generation/TFormIncidencias.h"
#include "gui/printing/ListPrinting.h"
#include "gui/printing/PrintingHost.h"
#include "gui/printing/StructurePrinting.h"
#include "gui/printing/ReportPreview.h"
#include "gui/printing/TimetablePrinting.h"
#include "gui/shell/MainForm.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/SolutionReports.h"
#include "gui/common/Text.h"

namespace vestrado {
namespace {

// Gives the printing functions access to the main window's model, fonts, view settings, department
// table, dialogs, preview and clipboard. It holds only a reference and is built on the stack for
// each command, so it lives no longer than that command.
class MainFormPrintingHost : public PrintingHost {
 public:
  explicit MainFormPrintingHost(TMainForm& form) : form_(form) {}

  Model& TheModel() override { return form_.TheModel(); }
  UserInterface& Ui() override { return form_.Ui(); }
  CellLayout& Layout(CellView view) override {
    return form_.Services().ViewSettings().CellLayouts[static_cast<std::size_t>(view)];
  }
  // An index outside 0..FontsPerLayout-1, such as -1, reads the layout's first font instead of
  // indexing past the array.
  QFont LayoutFont(CellView view, int index) override {
    if (index < 0 || index >= ShellFonts::FontsPerLayout) index = 0;
    return form_.Fonts().CellLayoutFonts[static_cast<std::size_t>(view)][static_cast<std::size_t>(index)];
  }
  // The colour comes from the saved view settings, while the font itself comes from the window's
  // loaded fonts.
  std::int32_t LayoutTextColour(CellView view) override {
    return form_.Services().ViewSettings().CellLayoutFonts[static_cast<std::size_t>(view)].ViewFont.Colour;
  }
  QFont DataFont() override { return form_.Fonts().DataFont; }
  TimetableTexts Texts() override {
    const Configuration& settings = form_.Services().ViewSettings();
    TimetableTexts texts;
    texts.Slots = settings.SlotEntries;
    // A day keeps the window's language name unless it is empty, in which case the configuration's
    // name is used; the loop reads both sources at every index of texts.DayNames.
    for (std::size_t d = 0; d < texts.DayNames.size(); ++d) {
      const std::string& name = form_.DayNames()[d];
      texts.DayNames[d] = name.empty() ? settings.DayNames[d] : name;
    }
    return texts;
  }
  std::array<std::string, 4> PrintTitles() override { return LoadPrintTitles(form_.Ui()); }
  std::string CentreName() override { return form_.Services().CentreName(); }
  // Returns an empty list when there is no data module or the department table is closed;
  // otherwise it holds the "DEP" field of every record, in table order.
  std::vector<std::string> Departments() override {
    std::vector<std::string> departments;
    DataModule* data = form_.Services().Data();
    if (data == nullptr || !data->TablaDepart.Active()) return departments;
    dbf::Table& table = data->TablaDepart;
    // The table's row is put back: the data window's lookups stand on it.
    const int row = table.RecNo();
    for (table.First(); !table.Eof(); table.Next()) departments.push_back(table.FieldByName("DEP").AsString());
    // The current record is found again from the first one: for row 3, First then MoveBy(2). A row
    // of 0 or less is not restored and the table stays past its last record.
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
    // Goes through TMainForm::PreviewReport, so a runner set on the window replaces the real
    // preview here as well.
    form_.PreviewReport(document, fonts);
  }
  void SetClipboardText(const QString& text) override { QApplication::clipboard()->setText(text); }

 private:
  TMainForm& form_;
};

// The texts of the incidents window's rows.
std::vector<std::string> IncidentTexts(TFormIncidencias& window) {
  std::vector<std::string> texts;
  IncidentsModel& rows = window.Rows();
  // Only column 0 of each row is read, converted with ToAnsi, keeping the row order.
  for (int r = 0; r < rows.rowCount(); ++r) texts.push_back(ToAnsi(rows.data(rows.index(r, 0)).toString()));
  return texts;
}

// The floating preference editor is out of the way while a list is
// previewed, and comes back afterwards on the tabs where it belongs.
class PreferenceEditorAside {
 public:
  // Used as a scope guard: it hides the editor only when the frame has one and wants it shown, and
  // the destructor asks the frame to show it again once the printing in that scope has finished. A
  // null frame makes both steps do nothing.
  explicit PreferenceEditorAside(TMarcoDatos* frame) : frame_(frame) {
    if (frame_ != nullptr && frame_->FormPref() != nullptr && frame_->PreferenceEditorWanted()) {
      frame_->FormPref()->hide();
    }
  }
  ~PreferenceEditorAside() {
    if (frame_ != nullptr) frame_->ShowPreferenceEditor();
  }
  // Copies are deleted so that the editor is restored exactly once, by the single guard's
  // destructor.
  PreferenceEditorAside(const PreferenceEditorAside&) = delete;
  PreferenceEditorAside& operator=(const PreferenceEditorAside&) = delete;

 private:
  TMarcoDatos* frame_;
};

// True when the frame's focus widget is the widget itself or one of its descendants; a null
// widget, for example a grid that was not found, gives false. frame must not be null.
bool HasFocusWithin(QWidget* frame, QWidget* widget) {
  if (widget == nullptr) return false;
  QWidget* focus = frame->focusWidget();
  return focus != nullptr && (focus == widget || widget->isAncestorOf(focus));
}

// The data window: its errors when their grid has the focus, else the
// active tab's table (teachers, groups and rooms may print with their
// assignments).
void PrintDataFrame(PrintingHost& host, TMarcoDatos& frame, DataModule& data, UserInterface& ui) {
  // The errors grid is found by object name; while it holds the focus, the errors table is printed
  // whatever tab is active.
  if (HasFocusWithin(&frame, frame.Grid(QStringLiteral("gridErrores")))) {
    const PreferenceEditorAside aside(&frame);
    PrintTableList(host, ListTable::Errors, data.TablaErrores);
    return;
  }
  switch (frame.ActiveTab()) {
    case DataTab::SubjectNames: {
      const PreferenceEditorAside aside(&frame);
      PrintTableList(host, ListTable::SubjectNames, data.TablaNomAsg);
      return;
    }
    case DataTab::Assignments: {
      const PreferenceEditorAside aside(&frame);
      PrintTableList(host, ListTable::Assignments, data.TablaAsig);
      return;
    }
    case DataTab::TeacherPools: {
      const PreferenceEditorAside aside(&frame);
      PrintTableList(host, ListTable::TeacherPools, data.TablaAsigProf);
      return;
    }
    case DataTab::Teachers:
    case DataTab::Groups:
    case DataTab::Rooms: {
      const PreferenceEditorAside aside(&frame);
      // The tab is read again to choose, among the three cases that share this branch, both the
      // list kind and its table.
      const DataTab tab = frame.ActiveTab();
      const ListTable which = tab == DataTab::Teachers ? ListTable::Teachers
                              : tab == DataTab::Groups ? ListTable::Groups
                                                       : ListTable::Rooms;
      dbf::Table& table = tab == DataTab::Teachers ? data.TablaProf
                          : tab == DataTab::Groups ? data.TablaGrup
                                                   : data.TablaAula;
      // The question comes after the editor has been hidden. Yes prints the structure report built
      // from the whole data module; any other answer prints the plain list of the tab's table.
      const Answer answer = ui.Ask(ui.LangText("SIncluirListAsig", "\xBFIncluir lista de asignaturas?"),
                                   Caption::Attention, Buttons::YesNo);
      if (answer == Answer::Yes) {
        PrintStructureReport(host, which, data);
      } else {
        PrintTableList(host, which, table);
      }
      return;
    }
    // This case builds no PreferenceEditorAside, so the editor is left as it is.
    case DataTab::Connections: PrintConnectionsReport(host, data); return;
    // The preference summary and the crosstab have no grid in this window yet.
    default: return;
  }
}

// A solution window's list and statistics pages.
void PrintSolutionPage(PrintingHost& host, TMarcoSoluc& frame, DataModule* data) {
  // With no current page the name is empty, and the name then matches none of the pages checked
  // below.
  const QString page = frame.PageControl->currentWidget() != nullptr ? frame.PageControl->currentWidget()->objectName()
                                                                      : QString();
  const bool mainList = page == QStringLiteral("TabSinColocar") || page == QStringLiteral("TabColocadas");
  // The timetable pages were dispatched before; any other page prints the
  // inner page last chosen.
  if (mainList) {
    if (data != nullptr) PrintSessionList(host, *data, frame.ActiveList);
    return;
  }
  // With no inner tab control, or no page shown in it, nothing is printed.
  if (frame.PageControlOtros == nullptr || frame.PageControlOtros->currentWidget() == nullptr) return;
  const QString other = frame.PageControlOtros->currentWidget()->objectName();
  // These inner pages are session lists like the main two, and frame.ActiveList selects which of
  // them is printed.
  static const char* const lists[] = {"TabFijas", "TabMarcadas", "TabNoProhib", "TabNoPrefer", "TabNoAlter", "TabLibres"};
  for (const char* name : lists) {
    if (other == QLatin1String(name)) {
      if (data != nullptr) PrintSessionList(host, *data, frame.ActiveList);
      return;
    }
  }
  const SolutionReportWidgets& reports = frame.Reports();
  // Each report grid is printed only when its widget exists, with a language key and a default
  // title; inner pages not named here print nothing.
  if (other == QStringLiteral("TabProfDisp") && reports.SGProfDisp != nullptr) {
    PrintStringGrid(host, *reports.SGProfDisp, "SProfesSinClase", "Cuadro de profesores sin clase");
  } else if (other == QStringLiteral("TabInfHorProf") && reports.SGInfHorProf != nullptr) {
    PrintStringGrid(host, *reports.SGInfHorProf, "SInfoHorProf", "Informe de horarios de profesores");
  }
}

}  // namespace

void TMainForm::PreviewReport(const ReportDocument& document, const ReportFonts& fonts) {
  // A runner set on the window takes over the whole preview, so no export dialog is built.
  if (previewRunner_) {
    previewRunner_(document, fonts);
    return;
  }
  // Export paths are asked for through the window's own save dialog, built from the filter, suffix
  // and name that the preview proposes.
  const ExportPathChooser choose = [this](QWidget* parent, const QString& filter, const QString& suffix,
                                          const QString& proposedName) {
    FileDialogRequest request;
    request.windowsFilter = filter;
    request.defaultSuffix = suffix;
    request.fileName = proposedName;
    return dialogs_->SaveFileName(parent, request);
  };
  vestrado::PreviewReport(this, document, fonts, ui_, choose);
}

void TMainForm::FilePrint() {
  // The preview, its printing and its exports run inside this command: no
  // autosave may run meanwhile.
  WorkGuard command(work_);
  MainFormPrintingHost host(*this);
  DataModule* data = services_.Data();
  // The incidents window prints its list whatever frame lies behind it.
  if (auto* incidents = qobject_cast<TFormIncidencias*>(QApplication::activeWindow())) {
    // marcoDatos_ may be null; the guard then does nothing.
    const PreferenceEditorAside aside(marcoDatos_.data());
    PrintIncidentList(host, IncidentTexts(*incidents));
    return;
  }
  QMdiSubWindow* active = mdiArea_->currentSubWindow();
  if (auto* dataFrame = qobject_cast<TMarcoDatos*>(active)) {
    // Without a data module the data window prints nothing.
    if (data != nullptr) PrintDataFrame(host, *dataFrame, *data, ui_);
    return;
  }
  auto* frame = qobject_cast<TMarcoSoluc*>(active);
  if (frame == nullptr || frame->PageControl == nullptr) return;
  // The view kind selects the output: a single-entity timetable prints pages for ShownEntity,
  // other timetable views print the grid, and every other view goes to the list and statistics
  // pages.
  const int view = frame->PageView();
  if (IsOneTimetableView(view)) {
    PrintTimetablePages(host, view, frame->ShownEntity);
  } else if (IsTimetableView(view)) {
    PrintTimetableGrid(host, view);
  } else {
    PrintSolutionPage(host, *frame, data);
  }
}

void TMainForm::SpeedButtonCopiaClipClick() {
  // The copy acts on the frame held in marcoSoluc_, which need not be the active subwindow; views
  // that are not timetables copy nothing.
  TMarcoSoluc* frame = marcoSoluc_;
  if (frame == nullptr) return;
  WorkGuard command(work_);
  MainFormPrintingHost host(*this);
  const int view = frame->PageView();
  if (IsOneTimetableView(view)) {
    CopyTimetablesToClipboard(host, view, frame->ShownEntity);
  } else if (IsTimetableView(view)) {
    CopyTimetableRowsToClipboard(host, view, frame->ShownEntity);
  }
}

}  // namespace vestrado
