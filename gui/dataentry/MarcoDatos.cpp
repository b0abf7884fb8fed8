/*
 * Builds and runs the data window: a tab control of pages above an error grid, with grids backed
 * by DbfTableModel over the data module's tables, side panels for records, a comment memo, and the
 * crosstab and preference summary pages. The host supplies the model, the data module, the user
 * interface and the stored frame settings. A page change first commits the page being left through
 * PageControlChanging. TabShow then points currentGrid_, currentDataSet_ and currentRecordTable_
 * at the new page and sets the commands. Deactivation and closing also commit. Edits set
 * dataFrameModified_, and the next commit turns that into sessions being out of date.
 */
#include "gui/dataentry/MarcoDatos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/base/UserInterface.h"
#include "core/model/Lookups.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "core/tables/Transfer.h"
#include "gui/common/DbfTableModel.h"
#include "gui/common/MemoText.h"
#include "gui/common/Text.h"
#include "gui/dataentry/CodeLookupDelegate.h"
#include "gui/dataentry/CrosstabPage.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/GridSorting.h"
#include "gui/dataentry/PrefSummaryPage.h"
#include "gui/dataentry/RecordSide.h"
#include "gui/dataentry/FormBuscar.h"
#include "gui/dataentry/MarcoDatosPrefLink.h"
#include "gui/dataentry/PrefEditor.h"
#include "gui/dataentry/RowDeposit.h"

namespace vestrado {
namespace {

// Runs an action once each resize of the widget it watches is over.
class ResizeWatch : public QObject {
 public:
  ResizeWatch(QObject* parent, std::function<void()> resized) : QObject(parent), resized_(std::move(resized)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The action is queued, so it runs after the resize has been handled and the splitter has its
    // new height. The event itself is passed on and never consumed.
    if (event->type() == QEvent::Resize) QMetaObject::invokeMethod(this, resized_, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> resized_;
};

struct PageSpec {
  DataTab tab;
  const char* name;
  const char* caption;
};

// The splitters of the pages in the order the configuration keeps them.
constexpr const char* PageSplitters[] = {"SplitNomAsg", "SplitProfes", "SplitGrupos",
                                         "SplitAulas",  "SplitAsig",   "SplitConex"};

// The entries must stay in DataTab order. ShowTab uses the enum value as the tab index, and
// ActiveTab reads the tab back from this array by index.
constexpr PageSpec Pages[] = {
    {DataTab::SubjectNames, "TabNomAsg", "Nombres de asig"},
    {DataTab::Teachers, "TabProfes", "Profes."},
    {DataTab::Rooms, "TabAulas", "Aulas"},
    {DataTab::Groups, "TabGrupos", "Grupos"},
    {DataTab::Crosstab, "TabPGA", "Pr/Gr/As"},
    {DataTab::Assignments, "TabAsig", "Asignaturas"},
    {DataTab::TeacherPools, "TabAsigProf", "Asig. de prof."},
    {DataTab::Connections, "TabConex", "Conex."},
    {DataTab::PreferenceSummary, "TabResPref", "Resumen de pref."},
    {DataTab::Comment, "TabComent", "Coment."},
};

// A Windows colour value (0x00BBGGRR).
QColor WindowsColour(std::int32_t value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// A cell's colours as stored, except that letters too close to their
// background to be read (a new subject's black on a dark palette colour)
// become black or white, whichever stands out more.
CellColours Readable(std::int32_t background, std::int32_t letters) {
  const QColor back = WindowsColour(background), text = WindowsColour(letters);
  auto luma = [](const QColor& c) { return (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000; };
  const int b = luma(back);
  // For example, on a pure red background the luma is 299 × 255 / 1000 = 76. Black letters have
  // luma 0, a difference under 90, and since 76 is below 128 the letters become white.
  if (std::abs(b - luma(text)) >= 90) return {back, text};
  return {back, b < 128 ? QColor(Qt::white) : QColor(Qt::black)};
}

// A stored position under 200 counts as unset: 150 gives the fallback, while 450 is kept.
int Position(int stored, int fallback) { return stored >= 200 ? stored : fallback; }

std::string UpperAnsi(std::string text) {
  for (char& c : text) {
    // Only ASCII letters change; bytes outside a to z stay as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The number a connection cell holds; -1 when it holds none.
int LeadingNumber(const std::string& text) {
  int n = 0, digits = 0;
  for (char c : text) {
    // At most four leading digits are read: "12A" gives 12, "12345" gives 1234, and "A1" gives -1.
    if (c < '0' || c > '9' || digits == 4) break;
    n = n * 10 + (c - '0');
    ++digits;
  }
  return digits == 0 ? -1 : n;
}

}  // namespace

// The pages and splitters must exist before FormCreate fills tables and places the frame.
// idleTable_ is the cursor of any grid built without a data module.
TMarcoDatos::TMarcoDatos(std::unique_ptr<DataFrameHost> host, int mode)
    : host_(std::move(host)), mode_(mode), idleTable_(std::make_unique<dbf::Table>()) {
  host_->AttachFrame(this);
  setObjectName(QStringLiteral("MarcoDatos"));
  setProperty("helpContext", 1030);
  setWindowTitle(QStringLiteral("Datos"));
  setMinimumSize(250, 250);
  setFont(QFont(QStringLiteral("Arial")));
  BuildPages();
  ConnectPreferenceEditor();
  FormCreate();
  lastConnection_.clear();
  titlesTranslated_ = false;
  connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
    // Losing the active state is how FormDeactivate, and with it the commit, is reached.
    if ((before & Qt::WindowActive) && !(now & Qt::WindowActive)) FormDeactivate();
  });
}

TMarcoDatos::~TMarcoDatos() {
  // Destruction commits nothing; the grids go before their models.
  disconnect(this, &QMdiSubWindow::windowStateChanged, nullptr, nullptr);
  // The application-wide focus connection is cut, so that FocusMoved is not called while the
  // children are being destroyed.
  disconnect(focusWatch_);
  host_->AttachFrame(nullptr);
  delete formPref_;  // before its link goes
  formPref_ = nullptr;  // the tables' moves below have no editor to commit
  delete widget();
}

void TMarcoDatos::UseCodeLookups(DataGrid& grid) {
  using Column = CodeLookupDelegate::Column;
  // The view does not own its delegates, so the plain one is deleted once the lookup delegate has
  // replaced it.
  QAbstractItemDelegate* plain = grid.itemDelegate();
  auto* lookups = new CodeLookupDelegate(grid, host_->TheModel(), host_->Ui(),
                                         {{"ASIG", Column{LookupKind::Subjects, QStringLiteral("wwDBLookupComboDlgNomAsg")}},
                                          {"GRUP", Column{LookupKind::Groups, QStringLiteral("wwDBLookupComboDlgGrupos")}},
                                          {"PROF", Column{LookupKind::Teachers, QStringLiteral("wwDBLookupComboDlgProfes")}},
                                          {"AULA", Column{LookupKind::Rooms, QStringLiteral("wwDBLookupComboDlgAulas")}}});
  // When the RunDialog hook is set, the lookup dialogs run through it instead of exec.
  lookups->RunDialog = [this](QDialog& dialog) { return RunDialog ? RunDialog(dialog) : dialog.exec(); };
  grid.setItemDelegate(lookups);
  delete plain;
}

DataGrid* TMarcoDatos::AddGrid(QWidget* parent, const QString& name, dbf::Table* table,
                               std::vector<std::string> fields) {
  DataModule* dm = host_->Data();
  // Without a data module or a table, the grid shows idleTable_, so every model has a cursor.
  dbf::Table& cursor = dm != nullptr && table != nullptr ? *table : *idleTable_;
  auto model = std::make_unique<DbfTableModel>(cursor);
  if (!fields.empty()) model->SetColumns(std::move(fields));
  Model& m = host_->TheModel();
  // The colour callback holds the host's model by reference, so that model must outlive the grid's
  // model.
  model->ColoursOf = [&m](const std::string& field, const std::string& text) -> std::optional<CellColours> {
    if (field == "ASIG") {
      const int s = FindSubjectName(m, text, -1);
      // A subject name that is not found, or an index outside the list, gives the cell no colours
      // of its own.
      if (s < 0 || s >= static_cast<int>(m.SubjectNames.size())) return std::nullopt;
      const SubjectName& subject = m.SubjectNames[static_cast<std::size_t>(s)];
      return Readable(subject.COLORFONDO, subject.COLORFUENT);
    }
    if ((field == "NCON" || field == "NCONFLEX") && !text.empty()) {
      const int n = LeadingNumber(text);
      // The number must be below both ConnectionLimit and the list's size. For example, "3 Lab"
      // takes the colours of Connections[3].
      if (n < 0 || n >= Model::ConnectionLimit || n >= static_cast<int>(m.Connections.size())) return std::nullopt;
      const Connection& c = m.Connections[static_cast<std::size_t>(n)];
      return Readable(c.COLORFONDO, c.COLORFUENT);
    }
    return std::nullopt;
  };
  auto* grid = new DataGrid(name, model.get(), parent);
  grid->SetUserInterface(&host_->Ui());
  // models_ owns the models and each grid keeps a plain pointer. grids_ is keyed by name, so a
  // repeated name would replace the earlier entry.
  models_.push_back(std::move(model));
  grids_[name] = grid;
  ConnectGrid(grid);
  return grid;
}

void TMarcoDatos::ConnectGrid(DataGrid* grid) {
  connect(grid->Model(), &DbfTableModel::TableEdited, this, [this] { MarkEdited(); });
  // Rows back in an emptied grid bring its commands back.
  connect(grid->Model(), &QAbstractItemModel::rowsInserted, this, [this, grid] {
    // Only the current grid's commands are restored; other grids' row changes leave the menus
    // alone.
    if (grid == currentGrid_) RestoreRowCommands();
  });
  connect(grid->Model(), &QAbstractItemModel::modelReset, this, [this, grid] {
    if (grid == currentGrid_) RestoreRowCommands();
  });
  connect(grid, &DataGrid::SelectionCountChanged, this, [this](int count) { SelectionCountChanged(count); });
  connect(grid, &DataGrid::TitleClicked, this, [this](const std::string& field) { DBGridTitleButtonClick(field); });
  // The grid asks this before deleting rows; only a Yes lets the delete go ahead.
  grid->ConfirmDelete = [this] {
    UserInterface& ui = host_->Ui();
    return ui.Ask(DialogText("SwwBorrarRegistro"), Caption::Attention, Buttons::YesNo) == Answer::Yes;
  };
}

void TMarcoDatos::BuildPages() {
  DataModule* dm = host_->Data();
  // Without a data module every table is null, and AddGrid then falls back to the idle table.
  auto table = [dm](dbf::Table DataModule::*member) { return dm != nullptr ? &(dm->*member) : nullptr; };
  if (dm != nullptr) {
    // Only tables named here can be renumbered from a title click, and only their grids can show a
    // sorted column.
    componentNames_ = {{&dm->TablaNomAsg, "TablaNomAsg"}, {&dm->TablaAsig, "TablaAsig"},
                       {&dm->TablaAsigProf, "TablaAsigProf"}, {&dm->TablaAsigEstruct, "TablaAsigEstruct"}};
  }
  auto* body = new QWidget;
  auto* layout = new QHBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  splitErrores_ = new QSplitter(Qt::Vertical, body);
  splitErrores_->setObjectName(QStringLiteral("SplitErrores"));
  splitErrores_->setChildrenCollapsible(false);
  layout->addWidget(splitErrores_);
  pageControl_ = new QTabWidget(splitErrores_);
  pageControl_->setObjectName(QStringLiteral("PageControl"));
  // The error grid is the splitter's second pane, index 1 in the stretch factors and sizes below.
  gridErrores_ = AddGrid(splitErrores_, QStringLiteral("gridErrores"), table(&DataModule::TablaErrores), {"TEXTO"});
  gridErrores_->Model()->SetReadOnly(true);
  gridErrores_->SetAllowInsertDelete(false);
  gridErrores_->horizontalHeader()->setStretchLastSection(true);
  // The pages take what the frame gains or loses; the pane keeps its height.
  splitErrores_->setStretchFactor(0, 1);
  splitErrores_->setStretchFactor(1, 0);
  gridErrores_->setMinimumHeight(60);
  // Whenever the splitter is resized, the pane keeps its height.
  splitErrores_->installEventFilter(new ResizeWatch(splitErrores_, [this] { PlaceErrorPane(); }));

  auto split = [this](const char* name, QWidget* page) {
    auto* s = new QSplitter(Qt::Horizontal, page);
    s->setObjectName(QString::fromLatin1(name));
    auto* l = new QHBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(s);
    // Splitters are registered by object name; PlaceFrame and CurrentSettings look them up by the
    // same names.
    splitters_[s->objectName()] = s;
    return s;
  };
  // A column beside a list's splitter that the record side fills; the
  // list grid, when one is added to it, comes first.
  auto side = [](QSplitter* s, const char* name) {
    auto* panel = new QWidget(s);
    panel->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    s->addWidget(panel);
    return panel;
  };
  for (const PageSpec& entry : Pages) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(entry.name));
    pageControl_->addTab(page, FromAnsi(entry.caption));
    switch (entry.tab) {
      case DataTab::SubjectNames: {
        QSplitter* s = split("SplitNomAsg", page);
        AddGrid(s, QStringLiteral("DBGridNomAsg"), table(&DataModule::TablaNomAsg))->SetTitleButtons(true);
        side(s, "PanelNomAsg");
        break;
      }
      case DataTab::Teachers:
        AddGrid(side(split("SplitProfes", page), "PanelProf"), QStringLiteral("DBGridProf"),
                table(&DataModule::TablaProf), {"N", "ABREV", "NOMBRE", "MAXHDIA", "MINHDIA", "DEPART"});
        // The assignments grid is the splitter's second pane, next to the panel holding the list.
        AddGrid(splitters_["SplitProfes"], QStringLiteral("DBGridAsigProf"), table(&DataModule::TablaAsigEstruct));
        break;
      case DataTab::Rooms:
        AddGrid(side(split("SplitAulas", page), "PanelAula"), QStringLiteral("DBGridAula"),
                table(&DataModule::TablaAula), {"N", "ABREV", "NOMBRE", "MAXALUM", "EDIFICIO"});
        AddGrid(splitters_["SplitAulas"], QStringLiteral("DBGridAsigAula"), table(&DataModule::TablaAsigEstruct));
        break;
      case DataTab::Groups:
        AddGrid(side(split("SplitGrupos", page), "PanelGrup"), QStringLiteral("DBGridGrup"),
                table(&DataModule::TablaGrup), {"N", "ABREV", "TURNO", "MAXALUM", "NIVEL", "CURSO", "GRUPO"});
        AddGrid(splitters_["SplitGrupos"], QStringLiteral("DBGridAsigGrup"), table(&DataModule::TablaAsigEstruct));
        break;
      case DataTab::Assignments: {
        QSplitter* s = split("SplitAsig", page);
        AddGrid(s, QStringLiteral("DBGridAsig"), table(&DataModule::TablaAsig))->SetTitleButtons(true);
        // An empty second pane gives the splitter the two panes that PlaceFrame sizes and
        // stretches.
        s->addWidget(new QWidget);
        break;
      }
      case DataTab::TeacherPools: {
        auto* l = new QHBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        DataGrid* g = AddGrid(page, QStringLiteral("DBGridAsigDeProf"), table(&DataModule::TablaAsigProf));
        g->SetTitleButtons(true);
        l->addWidget(g);
        break;
      }
      case DataTab::Connections: {
        QSplitter* s = split("SplitConex", page);
        QWidget* conex = side(s, "PanelConex");
        lFlex_ = new QLabel(conex);
        lFlex_->setObjectName(QStringLiteral("LFlex"));
        MarkRunTimeText(*lFlex_);
        conex->layout()->addWidget(lFlex_);
        DataGrid* list = AddGrid(conex, QStringLiteral("DBGridConexList"), table(&DataModule::TablaConex), {"ABREV"});
        // The connection list only chooses a connection and is never edited here.
        list->Model()->SetReadOnly(true);
        list->SetAllowInsertDelete(false);
        conex->layout()->addWidget(list);
        AddGrid(s, QStringLiteral("DBGridConex"), table(&DataModule::TablaAsigEstruct));
        // The list's move reloads the assignments after the index is chosen.
        connect(list, &DataGrid::CurrentRowMoved, this, [this] { ConnectionChanged(); });
        break;
      }
      case DataTab::Comment: {
        auto* l = new QHBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        // Typing or a paste beyond what the comment keeps is refused with a
        // word, and so is a character that the data file cannot hold.
        memoComent_ = new StoredMemo(page, CommentLimit, host_->Ui());
        memoComent_->setObjectName(QStringLiteral("MemoComent"));
        l->addWidget(memoComent_);
        connect(memoComent_, &QPlainTextEdit::textChanged, this, [this] { MarkEdited(); });
        break;
      }
      case DataTab::Crosstab:
      case DataTab::PreferenceSummary: {
        auto* l = new QHBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        if (entry.tab == DataTab::Crosstab) {
          crosstab_ = new TCrosstabPage(host_->TheModel(), host_->Ui(), page);
          l->addWidget(crosstab_);
        } else {
          prefSummary_ = new TPrefSummaryPage(host_->TheModel(), host_->Ui(), page);
          l->addWidget(prefSummary_);
        }
        break;
      }
    }
  }
  // The record sides are built once every grid they may use exists.
  BuildRecordSides();
  DataGrid* subjects = grids_[QStringLiteral("DBGridNomAsg")];
  // A refused insert or delete on the subject grid shows the message for subject names.
  subjects->InsertDeleteRefused = [this](bool insert) {
    RefuseRowChangeUnderSolution(host_->TheModel(), host_->Ui(), DataTab::SubjectNames, insert);
  };
  // The row number is the grid's fixed column: a subject is typed from its code.
  subjects->SetFixedColumns(1);
  subjects->AddRow = [this] { AddSubjectName(); };
  for (const char* name : {"DBGridAsig", "DBGridAsigProf", "DBGridAsigGrup", "DBGridAsigAula", "DBGridConex"}) {
    grids_[QString::fromLatin1(name)]->SetHalfKey(true);
  }
  UseCodeLookups(*grids_[QStringLiteral("DBGridAsig")]);
  // The connection is kept so that the destructor can cut it.
  focusWatch_ =
      connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMoved(now); });
  // A move in a list of teachers, groups, rooms or connections shows its assignments.
  const std::pair<const char*, const char*> details[] = {{"DBGridProf", "DBGridAsigProf"},
                                                         {"DBGridGrup", "DBGridAsigGrup"},
                                                         {"DBGridAula", "DBGridAsigAula"},
                                                         {"DBGridConexList", "DBGridConex"}};
  for (const auto& [master, detail] : details) {
    // The connection list is wired above to ConnectionChanged, which chooses the index before it
    // reloads.
    if (std::string_view(master) == "DBGridConexList") continue;  // ConnectionChanged
    DataGrid* d = grids_[QString::fromLatin1(detail)];
    DataGrid* m = grids_[QString::fromLatin1(master)];
    // The detail grid is the context, so the connection ends with it.
    connect(m, &DataGrid::CurrentRowMoved, d, [this, d] {
      d->ClearRowSelection();
      d->Reload();
      // Another teacher, group or room: what the commands carried belonged
      // to the assignments of the one left.
      if (d == currentGrid_) DBGridAsigEstructExit();
    });
    // An edit in the list reloads the assignments shown under it.
    connect(m->Model(), &DbfTableModel::TableEdited, d, [d] { d->Reload(); });
  }
  setWidget(body);
  connect(pageControl_, &QTabWidget::currentChanged, this, [this](int index) {
    // changingPage_ is set while the index is moved for a commit or set in code; those moves are
    // not treated as page changes.
    if (changingPage_) return;
    // The order matters: the page being left is committed first, then the new page is set up, and
    // only then are the editor and focus handled.
    PageControlChanging(shownPage_);
    shownPage_ = index;
    TabShow(ActiveTab());
    PageControlChange();
  });
  for (auto& [name, splitter] : splitters_) {
    QSplitter* s = splitter;
    // The position kept here is what CurrentSettings stores for the splitter.
    connect(s, &QSplitter::splitterMoved, this, [s](int pos, int) { s->setProperty("position", pos); });
  }
  // The height the user drags the error pane to is remembered, so PlaceErrorPane keeps it.
  connect(splitErrores_, &QSplitter::splitterMoved, this, [this] { errorPaneHeight_ = ErrorPaneHeight(); });
}

void TMarcoDatos::FormCreate() {
  Model& model = host_->TheModel();
  UserInterface& ui = host_->Ui();
  DataModule* dm = host_->Data();
  if (dm != nullptr) dm->BulkInsert = 0;
  ui.SetBusy(true);
  ui.SetStatusText(0, ui.LangText("STrabajando", " - Trabajando . . ."));
  if (dm != nullptr) {
    dm->TablaAsigProf.Open();
    dm->TablaConex.Open();
    dm->TablaDepart.Open();
  }
  dataFrameModified_ = true;
  // Mode 0 fills the tables from the model. Any other mode opens the tables and commits them into
  // the model, with the model's checks off during that commit and back on after it.
  if (mode_ == 0) {
    host_->FillTablesFromModel();
  } else {
    OpenShownTables();
    model.ChecksEnabled = false;
    host_->CommitImportedTables();
    model.ChecksEnabled = true;
  }
  // The shown tables are opened again after either path, so that every grid model reloads what was
  // filled.
  OpenShownTables();
  host_->ClearErrorTable();
  ui.SetStatusText(0, "");
  ui.SetBusy(false);
  // The flag keeps the page-change handler out, and the first page is set up directly instead.
  changingPage_ = true;
  pageControl_->setCurrentIndex(0);
  changingPage_ = false;
  shownPage_ = 0;
  TabShow(DataTab::SubjectNames);
  PlaceFrame();
  preferenceEditorWanted_ = true;
  // The command shows the wish from the start; no page shown has the editor.
  ShowPreferenceEditor();
}

void TMarcoDatos::OpenShownTables() {
  DataModule* dm = host_->Data();
  if (dm == nullptr) return;
  for (dbf::Table* t : {&dm->TablaNomAsg, &dm->TablaNomAsgList, &dm->TablaProf, &dm->TablaProfList, &dm->TablaGrup,
                        &dm->TablaGrupList, &dm->TablaAula, &dm->TablaAulaList, &dm->TablaAsig, &dm->TablaAsigEstruct,
                        &dm->TablaErrores}) {
    t->Open();
  }
  // Every grid model reloads after the tables are open.
  for (auto& model : models_) model->Reload();
}

void TMarcoDatos::PlaceFrame() {
  const DataFrameSettings settings = host_->FrameSettings();
  const auto& b = settings.bounds;
  // A maximised frame gets the default place as the one it is restored to.
  if (settings.state == 1 || b[3] < 300 || b[2] < 300) {
    // The default is 640 wide and 70 less than the main client's height, but at least 250.
    setGeometry(0, 0, 640, std::max(250, host_->MainClientHeight() - 70));
  } else {
    setGeometry(b[0], b[1], b[2] - b[0], b[3] - b[1]);
  }
  if (settings.state == 1) {
    SetDefaultNormalPlace([](QSize area) { return QRect(0, 0, 640, std::max(250, area.height() - 70)); });
    setWindowState(Qt::WindowMaximized);
  }
  const std::pair<const char*, int> defaults[] = {{"SplitNomAsg", 450}, {"SplitProfes", 630}, {"SplitGrupos", 630},
                                                  {"SplitAulas", 630},  {"SplitAsig", 666},   {"SplitConex", 630}};
  // The defaults are in the same order as PageSplitters, which is the order of the stored splitter
  // positions.
  for (std::size_t i = 0; i < std::size(defaults); ++i) {
    QSplitter* s = splitters_[QString::fromLatin1(defaults[i].first)];
    // The list keeps its width when the window is resized; the grid beside
    // it takes the rest.
    s->setStretchFactor(0, 0);
    s->setStretchFactor(1, 1);
    // Unless the user placed it elsewhere than the configuration's default,
    // a list's pane is as wide as all its columns (and they are sized again
    // when the window's font comes): a last column cut at the edge hides its
    // right-aligned figures.
    auto* list = qobject_cast<DataGrid*>(s->widget(0));
    // On the list pages the grid sits inside the side panel, not directly in the splitter.
    if (list == nullptr) list = s->widget(0)->findChild<DataGrid*>(QString(), Qt::FindDirectChildrenOnly);
    const int stored = settings.splitters[i];
    // A position that is unset or equal to the default counts as not chosen by the user.
    if (list != nullptr && (stored < 200 || stored == defaults[i].second)) {
      const int fallback = defaults[i].second;
      // The list's pane is as wide as its columns but never under the default: columns needing 700
      // give 700, while columns needing 500 give 630.
      auto fit = [this, s, list, fallback] { PlaceSplitter(*s, std::max(fallback, list->FullWidth())); };
      fit();
      connect(list, &DataGrid::ColumnsFitted, s, fit);
      // A splitter the user moves stays where it was put.
      connect(s, &QSplitter::splitterMoved, list, [list, s] { list->disconnect(s); });
    } else {
      PlaceSplitter(*s, Position(stored, defaults[i].second));
    }
  }
  PlaceErrorPane();
}

void TMarcoDatos::PlaceSplitter(QSplitter& splitter, int position) {
  splitter.setProperty("position", position);
  // The second pane keeps at least 100. For example, a window 900 wide with position 630 gives
  // {630, 270}.
  splitter.setSizes({position, std::max(100, width() - position)});
}

QSplitter* TMarcoDatos::Splitter(const QString& name) const {
  // The error splitter is found by name too, although it is not kept in splitters_.
  if (name == splitErrores_->objectName()) return splitErrores_;
  const auto it = splitters_.find(name);
  return it == splitters_.end() ? nullptr : it->second;
}

DataGrid* TMarcoDatos::Grid(const QString& name) const {
  const auto it = grids_.find(name);
  return it == grids_.end() ? nullptr : it->second;
}

// With no current tab the index -1 becomes 0, the first page.
DataTab TMarcoDatos::ActiveTab() const { return Pages[std::max(0, pageControl_->currentIndex())].tab; }

void TMarcoDatos::ShowTab(DataTab tab) { pageControl_->setCurrentIndex(static_cast<int>(tab)); }

// The second pane is the error grid; a missing entry reads as 0.
int TMarcoDatos::ErrorPaneHeight() const { return splitErrores_->sizes().value(1); }

void TMarcoDatos::PlaceErrorPane() {
  const int total = std::max(0, splitErrores_->height());
  // A frame made small keeps half of itself for the pages.
  const int pane = std::min(errorPaneHeight_, total / 2);
  splitErrores_->setSizes({total - pane, pane});
}

void TMarcoDatos::ApplyErrorPaneRule() { ReloadErrors(); }

void TMarcoDatos::ReloadErrors() { gridErrores_->Reload(); }

void TMarcoDatos::resizeEvent(QResizeEvent* event) {
  QMdiSubWindow::resizeEvent(event);
  PlaceErrorPane();
}


void TMarcoDatos::FormActivate() {
  // Translation of the form and titles happens once in the window's life.
  if (!titlesTranslated_) {
    host_->TranslateForm(this);
    TranslateTitles();
    titlesTranslated_ = true;
  }
  host_->DataFrameActivated();
  const DataTab tab = ActiveTab();
  // The teacher, group and room pages are set up again, which reloads their list, their
  // assignments and their editors.
  if (tab == DataTab::Teachers || tab == DataTab::Groups || tab == DataTab::Rooms) TabShow(tab);
  ApplySolutionRules();
  ApplyErrorPaneRule();
  ShowPreferenceEditor();
  // The find dialog hidden while another window had the screen comes back.
  if (findHidden_ && formBuscar_ != nullptr) formBuscar_->show();
  findHidden_ = false;
}

void TMarcoDatos::FormDeactivate() {
  // Deactivation commits only when something was edited since the last commit.
  if (dataFrameModified_) CommitActivePage();
}

void TMarcoDatos::closeEvent(QCloseEvent* event) {
  host_->ClearErrorTable();
  CommitActivePage();
  // The user's closing only minimises the data frame.
  event->ignore();
  showMinimized();
}

void TMarcoDatos::ApplyDataFont(const QFont& font) {
  for (auto& [name, grid] : grids_) {
    grid->setFont(font);
    grid->horizontalHeader()->setFont(font);
  }
  memoComent_->setFont(font);
  // Only the crosstab or summary being shown is rebuilt with the new font; the others take it when
  // they are next shown.
  crosstab_->Table()->setFont(font);
  prefSummary_->Grid()->setFont(font);
  if (ActiveTab() == DataTab::Crosstab) crosstab_->BuildCrosstab();
  if (ActiveTab() == DataTab::PreferenceSummary) prefSummary_->BResPrefClick(0);
}

void TMarcoDatos::ApplySolutionRules() {
  const bool solution = host_->TheModel().SolutionExists;
  DataGrid* subjects = grids_[QStringLiteral("DBGridNomAsg")];
  subjects->SetAllowInsertDelete(!solution);
  // The first two columns are fixed: the sessions find their subject by code.
  subjects->Model()->SetReadOnlyFields(solution ? std::set<std::string>{"N", "ABREV"} : std::set<std::string>{});
  for (const char* name : {"DBGridProf", "DBGridGrup", "DBGridAula"}) {
    DataGrid* grid = grids_[QString::fromLatin1(name)];
    grid->SetAllowInsertDelete(!solution);
    // Under a solution, a teacher's, group's or room's ABREV cannot be edited, and rows cannot be
    // added or deleted.
    grid->Model()->SetReadOnlyFields(solution ? std::set<std::string>{"ABREV"} : std::set<std::string>{});
  }
  ApplyRecordSolutionRules(solution);
}

void TMarcoDatos::PageControlChanging(int leaving) {
  LeaveEnteredGrid();
  host_->SetItemEnabled(QStringLiteral("SpeedButton9"), true);
  host_->SetItemEnabled(QStringLiteral("MImprimir"), true);
  if (formBuscar_ != nullptr) formBuscar_->hide();
  findHidden_ = false;
  // Leaving a page forgets which list the find dialog worked on.
  findList_ = nullptr;
  host_->ClearErrorTable();
  // When currentChanged fires, the tab control already shows the new page. CommitActivePage reads
  // ActiveTab, so the page being left is shown again just for the commit, and then the new one is
  // put back.
  const int shown = pageControl_->currentIndex();
  // The commit writes back the page being left.
  changingPage_ = true;
  pageControl_->setCurrentIndex(leaving);
  changingPage_ = false;
  CommitActivePage();
  DataModule* dm = host_->Data();
  // The connection that was shown is remembered, so that TabShow can return to it the next time
  // the page opens.
  if (Pages[leaving].tab == DataTab::Connections && dm != nullptr && dm->TablaConex.Active()) {
    lastConnection_ = dm->TablaConex.FieldByName("ABREV").AsString();
  }
  changingPage_ = true;
  pageControl_->setCurrentIndex(shown);
  changingPage_ = false;
}

void TMarcoDatos::PageControlChange() {
  const Model& model = host_->TheModel();
  // The pool page needs at least one subject name and one teacher. ShowTab goes through the change
  // handler, so the page switched to is set up like any other.
  if (ActiveTab() == DataTab::TeacherPools && model.SubjectNameCount == 0) {
    ShowTab(DataTab::SubjectNames);
  } else if (ActiveTab() == DataTab::TeacherPools && model.TeacherCount == 0) {
    ShowTab(DataTab::Teachers);
  }
  ShowPreferenceEditor();
  setFocus();
  // The page may have handed the focus to its grid before it was set up:
  // that grid is entered now, as a click into it would not move the focus.
  FocusMoved(QApplication::focusWidget());
}

void TMarcoDatos::ShowDetail(DataTab tab, const char* index, dbf::Table& master, DataGrid* grid) {
  DataModule* dm = host_->Data();
  (void)tab;
  if (dm == nullptr) return;
  dbf::Table& detail = dm->TablaAsigEstruct;
  // The detail table is put in the given index, tied to the master's ABREV and opened; then the
  // grid drops its selection and reloads.
  detail.SetIndexName(index);
  detail.SetMaster(&master, "ABREV");
  detail.Open();
  grid->ClearRowSelection();
  grid->Reload();
}

void TMarcoDatos::TabShow(DataTab tab) {
  // Every page starts with the row commands off; a page with a grid of its
  // own switches on what works there.
  DisableEditCommands();
  SetEditItems({"MFiltro"}, tab == DataTab::Assignments);
  // The crosstab and the summary have no record for the editor; they take
  // the command off again below.
  EnablePreferenceCommand(true);
  // A solution may have come since the window was last activated.
  ApplySolutionRules();
  DataModule* dm = host_->Data();
  auto take = [this](const char* grid, dbf::Table* set, dbf::Table* record) {
    currentGrid_ = grids_[QString::fromLatin1(grid)];
    // currentGrid_ and currentDataSet_ are what the find dialog, the title clicks and the row
    // commands act on.
    currentDataSet_ = set;
    currentRecordTable_ = record;
  };
  dbf::Table* none = nullptr;
  auto member = [dm](dbf::Table DataModule::*m) { return dm != nullptr ? &(dm->*m) : nullptr; };
  switch (tab) {
    case DataTab::SubjectNames:
      take("DBGridNomAsg", member(&DataModule::TablaNomAsg), none);
      RefreshSubjectSamples();
      break;
    case DataTab::Teachers:
    case DataTab::Groups:
    case DataTab::Rooms: {
      const bool teachers = tab == DataTab::Teachers, groups = tab == DataTab::Groups;
      const char* list = teachers ? "DBGridProf" : groups ? "DBGridGrup" : "DBGridAula";
      const char* grid = teachers ? "DBGridAsigProf" : groups ? "DBGridAsigGrup" : "DBGridAsigAula";
      dbf::Table* master = member(teachers ? &DataModule::TablaProf
                                           : groups ? &DataModule::TablaGrup : &DataModule::TablaAula);
      take(grid, member(&DataModule::TablaAsigEstruct), master);
      // The list is reloaded before its assignments are tied to it.
      grids_[QString::fromLatin1(list)]->Reload();
      // Without a data module there is no master table, so the detail is not shown.
      if (master != nullptr) ShowDetail(tab, teachers ? "PROF" : groups ? "GRUP" : "AULA", *master, currentGrid_);
      if (RecordEditors* editors = Editors(tab)) editors->Load();
      if (teachers) ShowTeacherDistributions();
      break;
    }
    case DataTab::Assignments:
      take("DBGridAsig", member(&DataModule::TablaAsig), none);
      break;
    case DataTab::TeacherPools:
      host_->FillTab(DataTab::TeacherPools);
      take("DBGridAsigDeProf", member(&DataModule::TablaAsigProf), none);
      break;
    case DataTab::Connections: {
      host_->FillTab(DataTab::Connections);
      take("DBGridConex", member(&DataModule::TablaAsigEstruct), member(&DataModule::TablaConex));
      if (dm == nullptr) break;
      dm->TablaConex.Open();
      // The remembered connection is looked up; when there is none, or it is not found, the first
      // connection is taken.
      if (lastConnection_.empty() || !dm->TablaConex.FindNearest({lastConnection_})) dm->TablaConex.First();
      grids_[QStringLiteral("DBGridConexList")]->Reload();
      ShowDetail(tab, "NCON", dm->TablaConex, currentGrid_);
      ConnectionChanged();
      break;
    }
    case DataTab::Comment: {
      // The comment has no list to print; leaving the page brings printing back.
      host_->SetItemEnabled(QStringLiteral("SpeedButton9"), false);
      host_->SetItemEnabled(QStringLiteral("MImprimir"), false);
      // Showing the comment is no edit.
      const QSignalBlocker quiet(memoComent_);
      // The stored line ends \r\n are shown as \n.
      memoComent_->ShowStored(FromAnsi(DataCommentText(host_->TheModel())).replace(QStringLiteral("\r\n"), "\n"));
      // Returning here skips the refresh and RestoreRowCommands, so the row commands stay off on
      // the comment page.
      return;
    }
    case DataTab::Crosstab:
      // Clearing the current grid and tables makes title clicks and the find dialog's targets do
      // nothing on the crosstab.
      currentGrid_ = nullptr;
      currentDataSet_ = currentRecordTable_ = nullptr;
      DisableEditCommands();
      EnablePreferenceCommand(false);
      crosstab_->TabPGAShow();
      return;
    case DataTab::PreferenceSummary:
      DisableEditCommands();
      EnablePreferenceCommand(false);
      prefSummary_->TabResPrefShow();
      return;
  }
  if (currentGrid_ != nullptr) {
    currentGrid_->Model()->Refresh();
    ShowSortedColumn();
  }
  // Commands are restored only for pages that reach this point, the ones with a grid of their own.
  RestoreRowCommands();
}

void TMarcoDatos::FollowCurrentRecord(DataTab tab) {
  if (ActiveTab() != tab) return;  // the page shows its record when it is shown
  // The page's set-up reloads the list, its editors and the grid of the
  // assignments of the record the table stands on.
  TabShow(tab);
  RefreshPreferenceEditor();
}

void TMarcoDatos::CommitActivePage() {
  // The page's tables take what the preference editor holds first.
  CommitPreferenceEditor();
  Model& model = host_->TheModel();
  UserInterface& ui = host_->Ui();
  // A new subject or assignment row left as inserted is no data.
  for (auto& [name, grid] : grids_) {
    // A settled pending row changes the grid's rows, so that grid is reloaded.
    if (grid->Model()->SettlePendingRow()) grid->Reload();
  }
  ui.SetBusy(true);
  // The commit follows ActiveTab, which is why a page change shows the page being left again while
  // it is committed.
  switch (ActiveTab()) {
    case DataTab::SubjectNames:
      host_->CommitTab(DataTab::SubjectNames);
      break;
    case DataTab::Teachers:
    case DataTab::Groups:
    case DataTab::Rooms:
      host_->CommitTab(ActiveTab());
      // The assignments table sees the edits made under the entity.
      if (DataModule* dm = host_->Data()) {
        // Reopening the table makes it read the rows as they are after the list's commit.
        dm->TablaAsig.Close();
        dm->TablaAsig.Open();
      }
      host_->CommitTab(DataTab::Assignments);
      break;
    case DataTab::Crosstab:
      // The crosstab edits the model itself.
      host_->FillTab(DataTab::Assignments);
      host_->CommitTab(DataTab::Assignments);
      break;
    case DataTab::Assignments:
    case DataTab::Connections:
      host_->CommitTab(DataTab::Assignments);
      break;
    case DataTab::TeacherPools:
      host_->CommitTab(DataTab::TeacherPools);
      break;
    case DataTab::Comment:
      CommitDataComment(model, StoredMemoBytes(memoComent_->toPlainText()));
      break;
    case DataTab::PreferenceSummary:
      break;
  }
  ui.SetBusy(false);
  // Sessions are marked out of date only when there was an edit since the last commit; the flag
  // then starts again from false.
  if (dataFrameModified_) model.SessionsUpToDate = false;
  dataFrameModified_ = false;
  ApplyErrorPaneRule();
}

void TMarcoDatos::SelectionCountChanged(int count) {
  // Cut, copy and delete are available only while at least one row is selected.
  SetEditItems({"MCortar", "MCopiar", "MBorrar", "SpeedButtonCorta", "SpeedButtonCopia"}, count > 0);
}

void TMarcoDatos::DBGridTitleButtonClick(const std::string& field) {
  if (currentGrid_ == nullptr || currentDataSet_ == nullptr) return;
  // A click on a table not named in componentNames_ does nothing.
  const auto name = componentNames_.find(currentDataSet_);
  if (name == componentNames_.end()) return;
  // RenumberByColumn sets sortedColumn_ only when it renumbered.
  if (!RenumberByColumn(*currentDataSet_, name->second, field, host_->TheModel(), host_->Ui(), sortedColumn_)) return;
  currentGrid_->Reload();
  ShowSortedColumn();
}

void TMarcoDatos::ShowSortedColumn() {
  // The comparison ignores ASCII case. For example, the table name TablaAsig and the field ABREV
  // give TABLAASIGABREV.
  const std::string sorted = UpperAnsi(sortedColumn_);
  for (auto& [gridName, grid] : grids_) {
    // Several grids share TablaAsigEstruct, so the sorted column is marked on each of them.
    const auto name = componentNames_.find(&grid->Model()->Cursor());
    std::string marked;
    if (name != componentNames_.end()) {
      for (int c = 0; c < grid->Model()->columnCount(); ++c) {
        const std::string field = grid->Model()->FieldName(c);
        if (UpperAnsi(name->second + field) == sorted) marked = field;
      }
    }
    // A grid without a matching column gets an empty field, which clears its mark.
    grid->Model()->SetMarkedField(marked);
  }
}

void TMarcoDatos::MarkEdited() {
  dataFrameModified_ = true;
  host_->TheModel().DataModified = true;
}

DataPage TMarcoDatos::ActivePage() const {
  // The pages of both lists are in the same order; DataPage starts with None.
  static_assert(static_cast<int>(DataPage::SubjectNames) == static_cast<int>(DataTab::SubjectNames) + 1);
  static_assert(static_cast<int>(DataPage::Comment) == static_cast<int>(DataTab::Comment) + 1);
  // For example, the subject names tab, the first DataTab value, gives the DataPage value that
  // follows None.
  return static_cast<DataPage>(static_cast<int>(ActiveTab()) + 1);
}

std::string TMarcoDatos::FlexibleLabel() const { return ToAnsi(lFlex_->text()); }

void TMarcoDatos::ConnectionChanged() {
  // The label is cleared first, so only a flexible connection shows text.
  lFlex_->clear();
  DataModule* dm = host_->Data();
  if (dm == nullptr || ActiveTab() != DataTab::Connections || !dm->TablaConex.Active()) return;
  // An empty table gives an empty code, and with it the number -1, so the connection is not
  // flexible.
  const std::string abrev = dm->TablaConex.IsEmpty() ? std::string() : dm->TablaConex.FieldByName("ABREV").AsString();
  const int n = LeadingNumber(abrev);
  const Model& model = host_->TheModel();
  const bool flexible = n >= 0 && n < Model::ConnectionLimit && n < static_cast<int>(model.Connections.size()) &&
                        model.Connections[static_cast<std::size_t>(n)].flexible != 0;
  if (flexible) lFlex_->setText(FromAnsi(host_->Ui().LangText("SFlexible", "Flexible")));
  // A flexible connection lists the assignments that name it as such.
  ShowDetail(DataTab::Connections, flexible ? "NCONFLEX" : "NCON", dm->TablaConex,
             grids_[QStringLiteral("DBGridConex")]);
  // A new connection ends the work on the assignments grid it left, just as in the teacher, group
  // and room lists.
  if (currentGrid_ == grids_[QStringLiteral("DBGridConex")]) DBGridAsigEstructExit();
  RefreshConnectionSamples();
  ShowDistribution();
}

void TMarcoDatos::AssignmentsTableFilled() {
  DataModule* dm = host_->Data();
  if (dm == nullptr) return;
  for (auto& [name, grid] : grids_) {
    const dbf::Table& cursor = grid->Model()->Cursor();
    // Only grids on the assignments tables are reloaded after they were filled.
    if (&cursor == &dm->TablaAsig || &cursor == &dm->TablaAsigEstruct) grid->Reload();
  }
}

void TMarcoDatos::ConnectionsTableFilled(bool hasRows) {
  grids_[QStringLiteral("DBGridConexList")]->Reload();
  // Without connections the assignments grid is hidden.
  grids_[QStringLiteral("DBGridConex")]->setVisible(hasRows);
}

DataFrameSettings TMarcoDatos::CurrentSettings() const {
  DataFrameSettings settings;
  // State 1 is maximised, 2 is minimised and 0 is normal; PlaceFrame acts only on 1.
  settings.state = isMaximized() ? 1 : isMinimized() ? 2 : 0;
  const QRect g = geometry();
  // The edges are stored here, and PlaceFrame subtracts them again to get the size.
  settings.bounds = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  for (std::size_t i = 0; i < std::size(PageSplitters); ++i) {
    const QSplitter* s = splitters_.at(QString::fromLatin1(PageSplitters[i]));
    // The position is the one that PlaceSplitter or the user's last drag set on the splitter. at()
    // finds all six, because BuildPages creates every page's splitter.
    settings.splitters[i] = s->property("position").toInt();
  }
  return settings;
}

}  // namespace vestrado

#include "moc_MarcoDatos.cpp"
