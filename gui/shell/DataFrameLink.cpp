/*
 * Links the main window to the data-entry frame and to the template manager. MainFormDataHost
 * hands the frame the window's model, interface, data module, settings and menu states, and moves
 * data between the model and the working tables through Run, checking into the errors table.
 * MainFormFrameState passes the frame's state calls to the window's current TMarcoDatos, or to an
 * empty NoDataFrame while there is none. Transfers report to the frame only after AttachFrame has
 * given the host one; before that they report to a NoDataFrame. OpenTemplateManager keeps the
 * manager's memory in a child object of the window between openings.
 */
#include "gui/shell/DataFrameLink.h"

#include <QAction>
#include <functional>

#include "core/base/UserInterface.h"
#include "core/files/Configuration.h"
#include "core/model/AssignmentKeys.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "core/tables/Transfer.h"
#include "core/tables/TransferChecks.h"
#include "gui/dataentry/ColorDialog.h"
#include "gui/dataentry/Planti.h"
#include "gui/shell/MainForm.h"

namespace vestrado {
namespace {

// The host side of the data frame; every call goes to the owning window or its services at the
// moment it is made.
class MainFormDataHost : public DataFrameHost {
 public:
  explicit MainFormDataHost(TMainForm& owner) : owner_(owner) {}

  Model& TheModel() override { return owner_.TheModel(); }
  UserInterface& Ui() override { return owner_.Ui(); }
  DataModule* Data() override { return owner_.Services().Data(); }
  void TranslateForm(QWidget* form) override { owner_.Services().TranslateForm(form); }
  void ClearErrorTable() override { owner_.ClearErrorTable(); }
  // Nothing happens while the window has no data frame.
  void DataFrameActivated() override {
    if (TMarcoDatos* frame = owner_.MarcoDatos()) owner_.DataFrameActivated(*frame);
  }
  void SetItemEnabled(const QString& name, bool enabled) override { owner_.SetItemEnabled(name, enabled); }
  // A name with no action in the window is ignored.
  void SetItemChecked(const QString& name, bool checked) override {
    if (QAction* action = owner_.Action(name)) action->setChecked(checked);
  }
  int MainClientHeight() const override { return owner_.MdiArea()->height(); }

  DataFrameSettings FrameSettings() const override {
    const Configuration& config = owner_.Services().ViewSettings();
    DataFrameSettings settings;
    const WindowBounds& b = config.DataFrameBounds;
    settings.bounds = {b.Left, b.Top, b.Right, b.Bottom};
    settings.state = config.DataFrameState;
    settings.splitters = config.DataFrameSplitters;
    return settings;
  }

  // Days run from 0 to 6, and any other number gives an empty name. The window's own name comes
  // first; an empty one falls back to the configuration's, so day 2 with no window name gives the
  // configuration's DayNames[2].
  std::string DayName(int day) const override {
    if (day < 0 || day >= 7) return {};
    const std::string& name = owner_.DayNames()[static_cast<std::size_t>(day)];
    return name.empty() ? owner_.Services().ViewSettings().DayNames[static_cast<std::size_t>(day)] : name;
  }

  std::string CurrentTemplate() const override { return owner_.Services().ViewSettings().CurrentTemplate; }

  void AttachFrame(DataFrameState* frame) override { frame_ = frame; }

  // Each step is called before the && with ok, so a table that fails does not skip the ones after
  // it. The result is false if any step failed: with the groups fill failing, rooms and
  // assignments are still filled and Run reports the failure.
  void FillTablesFromModel() override {
    Run([](TransferContext& ctx) {
      bool ok = FillSubjectNamesTable(ctx);
      ok = FillTeachersTable(ctx) && ok;
      ok = FillGroupsTable(ctx) && ok;
      ok = FillRoomsTable(ctx) && ok;
      return FillAssignmentsTable(ctx) && ok;
    });
  }

  void CommitImportedTables() override {
    Run([](TransferContext& ctx) {
      bool ok = CommitSubjectNamesTable(ctx);
      ok = CommitTeachersTable(ctx) && ok;
      ok = CommitGroupsTable(ctx) && ok;
      ok = CommitRoomsTable(ctx) && ok;
      ok = CommitAssignmentsTable(ctx) && ok;
      // The keys once more over the whole model, now that every table is in.
      return AsignaClav(ctx.model, ctx.ui) && ok;
    });
  }

  // A tab not handled here does nothing; here that is SubjectNames, which has no fill.
  void FillTab(DataTab tab) override {
    switch (tab) {
      case DataTab::Assignments:
        Run([](TransferContext& ctx) { return FillAssignmentsTable(ctx); });
        break;
      case DataTab::TeacherPools:
        Run([](TransferContext& ctx) { return FillTeacherPoolsTable(ctx); });
        break;
      case DataTab::Connections:
        Run([](TransferContext& ctx) { return FillConnectionsTable(ctx); });
        break;
      case DataTab::Teachers:
        Run([](TransferContext& ctx) { return FillTeachersTable(ctx); });
        break;
      case DataTab::Groups:
        Run([](TransferContext& ctx) { return FillGroupsTable(ctx); });
        break;
      case DataTab::Rooms:
        Run([](TransferContext& ctx) { return FillRoomsTable(ctx); });
        break;
      default:
        break;
    }
  }

  // Here Connections is the tab with no commit.
  void CommitTab(DataTab tab) override {
    switch (tab) {
      case DataTab::SubjectNames:
        Run([](TransferContext& ctx) { return CommitSubjectNamesTable(ctx); });
        break;
      case DataTab::Teachers:
        Run([](TransferContext& ctx) { return CommitTeachersTable(ctx); });
        break;
      case DataTab::Groups:
        Run([](TransferContext& ctx) { return CommitGroupsTable(ctx); });
        break;
      case DataTab::Rooms:
        Run([](TransferContext& ctx) { return CommitRoomsTable(ctx); });
        break;
      case DataTab::Assignments:
        Run([](TransferContext& ctx) { return CommitAssignmentsTable(ctx); });
        break;
      case DataTab::TeacherPools:
        Run([](TransferContext& ctx) { return CommitTeacherPoolsTable(ctx); });
        break;
      default:
        break;
    }
  }

 private:
  // Runs transfers over the data module with the validation into its errors
  // table; a table that could not be opened or written is reported (the
  // commits still took what they could read).
  void Run(const std::function<bool(TransferContext&)>& steps) {
    // Without a data module nothing runs and no message is shown.
    DataModule* dm = Data();
    if (dm == nullptr) return;
    Model& model = TheModel();
    UserInterface& ui = Ui();
    // The frame used when none is attached. It lives only for this call, like the context that
    // refers to it.
    NoDataFrame none;
    ValidationCommitChecks checks(model, dm->TablaErrores, ui);
    TransferContext ctx{*dm, model, ui, frame_ != nullptr ? *frame_ : none, checks, {}};
    // Success is silent. A failure shows the open error with the context's error text on a new
    // line.
    if (steps(ctx)) return;
    ui.Message(ui.LangText("SImposibleAbrir", "Imposible abrir archivo.") + "\n" + ctx.error, Caption::Attention,
               Buttons::Ok);
  }

  TMainForm& owner_;
  DataFrameState* frame_ = nullptr;
};

// Each call is sent to whatever data frame the window holds at that moment.
class MainFormFrameState : public DataFrameState {
 public:
  explicit MainFormFrameState(TMainForm& owner) : owner_(owner) {}

  DataPage ActivePage() const override { return Frame().ActivePage(); }
  std::string FlexibleLabel() const override { return Frame().FlexibleLabel(); }
  void RefreshPreferenceEditor() override { Frame().RefreshPreferenceEditor(); }
  void ApplyErrorPaneRule() override { Frame().ApplyErrorPaneRule(); }
  void CloseSolutionFrameTables(EntityKind kind) override { Frame().CloseSolutionFrameTables(kind); }
  void ReopenSolutionFrameTables(EntityKind kind) override { Frame().ReopenSolutionFrameTables(kind); }
  void AssignmentsTableFilled() override { Frame().AssignmentsTableFilled(); }
  void ConnectionsTableFilled(bool hasRows) override { Frame().ConnectionsTableFilled(hasRows); }

 private:
  // The frame is looked up on every call, so a frame the window creates or drops later is seen.
  // none_ is mutable because this const method hands it out as a non-const reference.
  DataFrameState& Frame() const {
    if (TMarcoDatos* frame = owner_.MarcoDatos()) return *frame;
    return none_;
  }

  TMainForm& owner_;
  mutable NoDataFrame none_;
};

}  // namespace

namespace {

// What the template manager keeps from one opening to the next, held by the
// main window.
class TemplateMemoryHolder : public QObject {
 public:
  explicit TemplateMemoryHolder(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("TemplateMemory")); }
  TemplateManagerMemory memory;
};

}  // namespace

void OpenTemplateManager(TMainForm& owner) {
  DataModule* dm = owner.Services().Data();
  if (dm == nullptr) return;
  // The first opening finds no holder and creates it as a child of the window, so Qt deletes it
  // with the window. Later openings find it by its object name among the direct children and reuse
  // its memory.
  auto* holder = owner.findChild<TemplateMemoryHolder*>(QStringLiteral("TemplateMemory"), Qt::FindDirectChildrenOnly);
  if (holder == nullptr) holder = new TemplateMemoryHolder(&owner);
  Configuration& config = owner.Services().ViewSettings();
  UserInterface& ui = owner.Ui();
  // Opens the colour dialog on the subject's colours. Cancelling returns false and leaves c
  // unchanged; OK copies the background colour, letter colour and style back.
  SubjectColourDialog colours = [&owner, &ui](QWidget* parent, SubjectColours& c) {
    TFormColor dialog(ui, parent);
    owner.Services().TranslateForm(&dialog);
    dialog.ColorFondo = c.background;
    dialog.ColorLetra = c.letter;
    dialog.EstiloFondo = c.style;
    if (owner.RunModal(dialog) != TFormColor::ResultOk) return false;
    c.background = dialog.ColorFondo;
    c.letter = dialog.ColorLetra;
    c.style = dialog.EstiloFondo;
    return true;
  };
  // The manager starts from the configuration's current template and splitter positions, and from
  // the memory kept since its last opening.
  TMarcoPlanti manager(*dm, ui, {config.CurrentTemplate, config.TemplateSplitters}, holder->memory, colours, &owner);
  owner.Services().TranslateForm(&manager);
  // Dialogs the manager opens run modally through the window, as the manager itself does.
  manager.RunDialog = [&owner](QDialog& dialog) { return owner.RunModal(dialog); };
  owner.RunModal(manager);
}

// The caller owns the host, which refers to the window and must not outlive it.
std::unique_ptr<DataFrameHost> MakeDataFrameHost(TMainForm& owner) {
  return std::make_unique<MainFormDataHost>(owner);
}

std::unique_ptr<DataFrameState> MakeDataFrameStateLink(TMainForm& owner) {
  return std::make_unique<MainFormFrameState>(owner);
}

}  // namespace vestrado
