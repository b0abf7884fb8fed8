// The solution frame's session lists: their pages and grids, the fill of a
// list when its page is shown, the titles, the sorting by a title and the
// list commands.
#include <QAction>
#include <QHeaderView>
#include <QMdiArea>
#include <algorithm>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/timetable/SessionListTables.h"
#include "core/model/Model.h"
#include "gui/common/DbfTableModel.h"
#include "gui/common/Text.h"
#include "gui/solution/SolutionFrame.h"

namespace vestrado {
namespace {

// Object names of a list's tab page and of the grid built on it.
struct ListPage {
  const char* page;
  const char* grid;
};

// Indexed by the SessionList value, so the order must match the enumeration; ShownList also maps a
// page name back to its list through this table.
constexpr ListPage ListPages[SessionListCount] = {
    {"TabSinColocar", "DBGridSinColocar"}, {"TabColocadas", "DBGridColocadas"}, {"TabFijas", "DBGridFijas"},
    {"TabMarcadas", "DBGridMarcadas"},     {"TabLibres", "DBGridReasig"},       {"TabNoProhib", "DBGridNoProhib"},
    {"TabNoPrefer", "DBGridNoPref"},       {"TabNoAlter", "DBGridNoAlter"},
};

// Colour values keep red in the low byte and blue in the third, so 0x0000FF gives pure red.
QColor Vcl(std::uint32_t colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// The open solution frames of the frame's window (the frame alone outside one).
std::vector<TMarcoSoluc*> FramesBeside(TMarcoSoluc& frame) {
  std::vector<TMarcoSoluc*> frames;
  if (QMdiArea* area = frame.mdiArea()) {
    // Only the subwindows that are themselves solution frames are kept.
    for (QMdiSubWindow* window : area->subWindowList()) {
      if (auto* other = qobject_cast<TMarcoSoluc*>(window)) frames.push_back(other);
    }
  }
  if (std::find(frames.begin(), frames.end(), &frame) == frames.end()) frames.push_back(&frame);
  return frames;
}

// The session of the current row of a list's table; -1 without a row.
int ListSession(SolutionFrameHost& host, SessionList list);

}  // namespace

// Both lookups index the table unchecked, so list must be below SessionListCount.
const char* SessionListPageName(SessionList list) { return ListPages[static_cast<int>(list)].page; }
const char* SessionListGridName(SessionList list) { return ListPages[static_cast<int>(list)].grid; }

// For each session list, builds a read-only grid with single-row selection on its tab page, with
// sorting by title, editing by double click and a two-entry popup menu. It then builds the
// statistics and comments pages.
void TMarcoSoluc::BuildReportPages() {
  DataModule* data = host_.Data();
  for (int i = 0; i < SessionListCount; ++i) {
    const auto list = static_cast<SessionList>(i);
    QWidget* page = Page(SessionListPageName(list));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QTableView(page);
    grid->setObjectName(QString::fromLatin1(SessionListGridName(list)));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->setStyleSheet(QStringLiteral("QTableView { background-color: %1; alternate-background-color: %2; }"
                                       "QHeaderView::section { background-color: %3; }")
                            .arg(Vcl(0xFCF98D).name(), Vcl(0x86E6FD).name(), Vcl(0xDDD3B5).name()));
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionsClickable(true);
    layout->addWidget(grid);
    // The grid is stored even without data, but its model only with data, so the fill and the
    // titles skip a null model entry.
    reports_.listGrids[static_cast<std::size_t>(i)] = grid;
    if (data != nullptr) {
      auto* model = new DbfTableModel(SessionListTable(*data, list), grid);
      model->SetReadOnly(true);
      // The fields shown, in this order; TranslateListTitles gives each one its heading.
      model->SetColumns({"NUM", "ASIG", "PROF", "PROFR", "GRUP", "GRUPR", "AULA", "AULAR", "SESION", "TIPO", "CON",
                         "CONFLEX", "NIVELCON", "DIAHORA"});
      grid->setModel(model);
      reports_.listModels[static_cast<std::size_t>(i)] = model;
      // The model's current row follows the grid's selection; the list commands take their session
      // from the table's current row.
      connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
              [model](const QModelIndex& current) { model->SetCurrentRow(current.row()); });
    }
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, grid](int section) {
      // A title click sorts only when the model names a field for that column under Qt::UserRole.
      const QVariant field = grid->model() != nullptr ? grid->model()->headerData(section, Qt::Horizontal, Qt::UserRole)
                                                      : QVariant();
      if (field.isValid()) DBGridSinColocarTitleButtonClick(field.toString().toStdString());
    });
    // A double click edits the row, like the menu's Editar.
    connect(grid, &QTableView::doubleClicked, this, [this] { MEditar2Click(); });

    // The popup menu: edit, and place (unplaced list) or move (the others).
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    const bool unplaced = list == SessionList::Unplaced;
    auto* edit = new QAction(FromAnsi("&Editar"), grid);
    edit->setObjectName(QString::fromLatin1(unplaced ? "MEditar2" : "MEditar1"));
    edit->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    // Each grid carries its own Ctrl+E and Ctrl+G, so the shortcuts act only in the focused grid
    // and the grids do not clash.
    edit->setShortcutContext(Qt::WidgetShortcut);
    // Both menu variants edit through MEditar2Click, whatever their object name.
    connect(edit, &QAction::triggered, this, [this] { MEditar2Click(); });
    auto* run = new QAction(FromAnsi(unplaced ? "&Poner (Generar)" : "&Mover (Generar)"), grid);
    run->setObjectName(QString::fromLatin1(unplaced ? "MPonerGenerar" : "MMoverGenerar1"));
    run->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    run->setShortcutContext(Qt::WidgetShortcut);
    if (unplaced) {
      connect(run, &QAction::triggered, this, [this] { MPonerGenerarClick(); });
    } else {
      connect(run, &QAction::triggered, this, [this] { MMoverGenerarClick(); });
    }
    grid->addAction(edit);
    grid->addAction(run);
  }
  // The editing commands take the session of the shown list's current row.
  CurrentListSession = [this] {
    // Evaluated each time an editing command needs a session, so it follows the page shown at that
    // moment.
    const std::optional<SessionList> shown = ShownList();
    return shown ? ListSession(host_, *shown) : -1;
  };
  BuildStatisticsPages();
  BuildCommentsPage();
  TranslateListTitles();
}

// When TabOtros is shown, the page inside it counts; any page that is no session list gives
// nullopt.
std::optional<SessionList> TMarcoSoluc::ShownList() const {
  const QWidget* page = PageControl->currentWidget();
  if (page == nullptr) return std::nullopt;
  if (page->objectName() == QLatin1String("TabOtros")) page = PageControlOtros->currentWidget();
  if (page == nullptr) return std::nullopt;
  for (int i = 0; i < SessionListCount; ++i) {
    if (page->objectName() == QLatin1String(ListPages[i].page)) return static_cast<SessionList>(i);
  }
  return std::nullopt;
}

bool TMarcoSoluc::ShowReportPage(bool refresh) {
  // False only on timetable views, so Refresh goes on to repaint the grid; any other page counts
  // as handled.
  if (IsTimetableView(PageView())) return false;
  if (const std::optional<SessionList> list = ShownList()) {
    FillSessionListPage(*list);
    return true;
  }
  QWidget* page = PageControl->currentWidget();
  if (page != nullptr && page->objectName() == QLatin1String("TabOtros")) page = PageControlOtros->currentWidget();
  const QString name = page != nullptr ? page->objectName() : QString();
  if (name == QLatin1String("TabProfDisp")) TabProfDispShow();
  if (name == QLatin1String("TabInfHorProf")) TabInfHorProfShow();
  // A refresh leaves the comments being typed alone.
  if (name == QLatin1String("TabComent") && !refresh) TabComentShow();
  return true;
}

void TMarcoSoluc::TabSinColocarShow() { FillSessionListPage(SessionList::Unplaced); }
void TMarcoSoluc::TabColocadasShow() { FillSessionListPage(SessionList::Placed); }
void TMarcoSoluc::TabFijasShow() { FillSessionListPage(SessionList::Fixed); }
void TMarcoSoluc::TabMarcadasShow() { FillSessionListPage(SessionList::Marked); }
void TMarcoSoluc::TabLibresShow() { FillSessionListPage(SessionList::Reassigned); }
void TMarcoSoluc::TabNoProhibShow() { FillSessionListPage(SessionList::BreakingProhibitions); }
void TMarcoSoluc::TabNoPreferShow() { FillSessionListPage(SessionList::BreakingPreferences); }
void TMarcoSoluc::TabNoAlterShow() { FillSessionListPage(SessionList::BreakingAlternation); }

// ActiveList is set before the data check, so the list commands follow the page even when nothing
// can be filled.
void TMarcoSoluc::FillSessionListPage(SessionList list) {
  ActiveList = SessionListWord(list);
  DataModule* data = host_.Data();
  if (data == nullptr) return;
  const SessionListRules rules{host_.CellConditionCheck(), host_.AdvancedGeneration()};
  const TimetableTexts texts = host_.Texts();
  // The fill rules come from the host's cell-condition check and advanced-generation settings.
  FillSessionList(SessionListTable(*data, list), host_.TheModel(), list, rules, texts.DayNames);
  // Every frame shows the same tables: their grids read the rows again.
  for (TMarcoSoluc* frame : FramesBeside(*this)) {
    if (DbfTableModel* model = frame->reports_.listModels[static_cast<std::size_t>(list)]) model->Reload();
  }
  TranslateListTitles();
}

// Appends to the table of ActiveList, the list filled last, which is not necessarily the one
// shown. It opens the table when it is closed and returns quietly when it cannot.
void TMarcoSoluc::AddListRow(int session, int rowIndex) {
  const std::optional<SessionList> list = SessionListOfWord(ActiveList);
  DataModule* data = host_.Data();
  if (!list || data == nullptr) return;
  dbf::Table& table = SessionListTable(*data, *list);
  if (!table.Active() && !table.Open()) return;
  vestrado::AddListRow(table, SessionListRowOf(host_.TheModel(), session, rowIndex, host_.Texts().DayNames));
}

void TMarcoSoluc::TranslateListTitles() {
  const UserInterface& ui = host_.Ui();
  const std::string prof = ui.LangText("SProf", "Prof.");
  const std::string grup = ui.LangText("SGrup", "Grup.");
  const std::string aula = ui.LangText("SAula", "Aula");
  const std::string reasig = ui.LangText("SReasig", "Reasig");
  const std::pair<const char*, std::string> titles[] = {
      {"NUM", ui.LangText("SNum", "N\xBA")},
      {"ASIG", ui.LangText("SAsig", "Asig.")},
      {"PROF", prof},
      {"PROFR", prof + "~" + reasig},
      {"GRUP", grup},
      {"GRUPR", grup + "~" + reasig},
      {"AULA", aula},
      {"AULAR", aula + "~" + reasig},
      {"SESION", ui.LangText("SSesiones", "Sesiones")},
      {"TIPO", ui.LangText("STipo", "Tipo")},
      {"CON", ui.LangText("SConexion", "Conexi\xF3n")},
      {"CONFLEX", ui.LangText("SConex", "Conex") + "~" + ui.LangText("SFlexible", "Flexible")},
      {"NIVELCON", ui.LangText("SNivel", "Nivel") + "~" + ui.LangText("SConexion", "Conexion")},
      {"DIAHORA", ui.LangText("SDia", "Dia") + " (" + ui.LangText("SHora", "Hora") + ")"},
  };
  // The search dialogs of the lists of groups, teachers and rooms.
  SearchDialogCaptions = {ui.LangText("SListaGrup", "Lista de grupos"), ui.LangText("SListaProf", "Lista de profesores"),
                          ui.LangText("SListaAulas", "Lista de aulas")};
  // The shared sort key is a table name followed by the field that sorts it.
  const std::string& key = host_.ListSortKey();
  for (int i = 0; i < SessionListCount; ++i) {
    DbfTableModel* model = reports_.listModels[static_cast<std::size_t>(i)];
    if (model == nullptr) continue;
    for (const auto& [field, title] : titles) model->SetHeading(field, title);
    model->Reload();
    // The title clicked last, in whichever frame, is red in every grid of its table.
    std::string marked;
    const std::string component = SessionListTableName(static_cast<SessionList>(i));
    // The key must be longer than the table name and start with it, ignoring case: with table name
    // T and key "tNUM", the NUM title is marked. Any other key leaves no mark.
    if (key.size() > component.size() && QString::fromLatin1(key.substr(0, component.size()).c_str())
                                                 .compare(QString::fromLatin1(component.c_str()), Qt::CaseInsensitive) == 0) {
      marked = QString::fromLatin1(key.substr(component.size()).c_str()).toUpper().toStdString();
    }
    model->SetMarkedField(marked);
    QTableView* grid = reports_.listGrids[static_cast<std::size_t>(i)];
    // The data font sets the cell text and, through its metrics, each width and height below.
    const QFont font = host_.DataFont();
    grid->setFont(font);
    const QFontMetrics metrics(font);
    // NUM is five digits wide and DIAHORA fifteen, each with 8 pixels to spare; the title row is
    // at least two text lines high.
    const int num = model->ColumnOf("NUM");
    if (num >= 0) grid->setColumnWidth(num, metrics.horizontalAdvance(QStringLiteral("00000")) + 8);
    const int day = model->ColumnOf("DIAHORA");
    if (day >= 0) grid->setColumnWidth(day, metrics.horizontalAdvance(QString(15, QLatin1Char('0'))) + 8);
    grid->horizontalHeader()->setMinimumHeight(2 * metrics.height() + 6);
    // Rows as high as their text, so that a school's long list shows many.
    grid->verticalHeader()->setMinimumSectionSize(metrics.height() + 4);
    grid->verticalHeader()->setDefaultSectionSize(metrics.height() + 4);
  }
}

// Sorts the table of ActiveList by the clicked field; if the table rejects that index name, the
// key and the marks stay as they were. The new key is shared through the host, so every frame
// beside this one marks the same title.
void TMarcoSoluc::DBGridSinColocarTitleButtonClick(const std::string& field) {
  const std::optional<SessionList> list = SessionListOfWord(ActiveList);
  DataModule* data = host_.Data();
  if (!list || data == nullptr) return;
  dbf::Table& table = SessionListTable(*data, *list);
  if (!table.SetIndexName(field)) return;
  host_.ListSortKey() = std::string(SessionListTableName(*list)) + field;
  for (TMarcoSoluc* frame : FramesBeside(*this)) frame->TranslateListTitles();
}

namespace {

// The session of the current row of a list's table; -1 without a row.
int ListSession(SolutionFrameHost& host, SessionList list) {
  DataModule* data = host.Data();
  // Also -1 when there is no data module.
  return data != nullptr ? CurrentListSession(SessionListTable(*data, list)) : -1;
}

}  // namespace

// Edits the session of the shown list's current row; a page that is no list, or a list without a
// current row, does nothing.
void TMarcoSoluc::MEditar2Click() {
  const std::optional<SessionList> list = ShownList();
  if (!list) return;
  const int session = ListSession(host_, *list);
  if (session < 0) return;
  host_.EditSession(*this, session);
  // The rows are not filled again; the grid shows what the editor changed of them.
  if (const std::optional<SessionList> active = SessionListOfWord(ActiveList)) {
    // Only the grid of ActiveList is repainted.
    reports_.listGrids[static_cast<std::size_t>(*active)]->viewport()->update();
  }
}

}  // namespace vestrado
