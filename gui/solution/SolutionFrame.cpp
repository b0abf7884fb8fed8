// The solution frame's construction, pages, activation and closing.
#include "gui/solution/SolutionFrame.h"

#include <algorithm>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/FixedText.h"
#include "core/base/UserInterface.h"
#include "core/model/EditingState.h"
#include "core/model/Model.h"
#include "gui/common/Text.h"
#include "gui/solution/EntitySearchDialog.h"
#include "gui/solution/FrameGeometry.h"
#include "gui/solution/TimetableGridView.h"

namespace vestrado {
namespace {

// The kind's enum value indexes records_ and recordFields_, so each kind used here must have a
// value from 0 to 2 to fit those three-entry arrays.
int KindSlot(EntityKind kind) { return static_cast<int>(kind); }

// An object name and a tab caption: BuildPages names each page with the first and shows the second
// through FromAnsi.
struct PageSpec {
  const char* name;
  const char* caption;
};

// The pages in their order; the first six are the timetable views 1..6.
constexpr PageSpec Pages[] = {
    {"TabProfe", "Prof."},      {"TabGrupo", "Grupo"},           {"TabAula", "Aula"},
    {"TabProfes", "Profes."},   {"TabGrupos", "Grupos"},         {"TabAulas", "Aulas"},
    {"TabSinColocar", "Sin colocar"}, {"TabColocadas", "Colocadas"}, {"TabOtros", "Otros informes"},
    {"TabComent", "Comentarios"},
};

// The sub-pages of "Otros informes", added in this order to PageControlOtros as empty widgets
// named after the first field.
constexpr PageSpec OtherPages[] = {
    {"TabFijas", "Fijas"},
    {"TabMarcadas", "Marcadas"},
    {"TabLibres", "Reasignadas"},
    {"TabNoProhib", "No cumplen prohib."},
    {"TabNoPrefer", "No cumplen prefer."},
    {"TabNoAlter", "No cumplen alter."},
    {"TabInfHorProf", "Info. prof"},
    {"TabProfDisp", "Prof. disp"},
};

// Grid object names indexed by view; entry 0 stays empty because BuildGridPage is only given views
// 1 to 6 and reads GridNames[view] directly.
constexpr const char* GridNames[] = {"", "DrawGridProf", "DrawGridGrup", "DrawGridAula",
                                     "DrawGridProfes", "DrawGridGrupos", "DrawGridAulas"};

// The top panel of each one-timetable page: its colour, its navigator and
// its record fields.
struct PanelSpec {
  const char* panel;
  // Stored with red in the low byte: BuildOneTimetablePage reads 0x123456 as red 0x56, green 0x34
  // and blue 0x12.
  std::int32_t colour;
  const char* navigator;
  const char* search;
  const char* searchCaption;
  // Object names of the read-only record fields, in the order ShowRecordFields fills them; the
  // first gets no stretch in the panel's row.
  std::vector<const char*> fields;
  const char* summary;
};

// Only the group and room views have their own panels; any other view, the teacher view included,
// gets the default teacher panel.
PanelSpec PanelOf(int view) {
  switch (view) {
    case OneGroupView:
      return {"Panel5", 0xDAC2CA, "wwDBNavigatorGrup", "BBuscarGrup", "Buscar grupo",
              {"DBTAbrevGrup", "DBTTurno", "DBTNivel", "DBTCurso", "DBTGrupo"}, "labHorasGrup"};
    case OneRoomView:
      return {"Panel2", 0xFFE6A6, "wwDBNavigatorAula", "BBuscarAula", "Buscar aula", {"DBTAbrevAula", "DBTAula"},
              "labHorasAula"};
    default:
      return {"Panel4", 0xD2C3B4, "wwDBNavigatorProf", "BBuscarProf", "Buscar profesor", {"DBTAbrevProf", "DBTProf"},
              "labHorasProf"};
  }
}

}  // namespace

TMarcoSoluc::TMarcoSoluc(SolutionFrameHost& host) : host_(host) { FormCreate(); }

// ownedHost_ is declared before host_, so it is initialised first and host_ binds to the object it
// now owns.
TMarcoSoluc::TMarcoSoluc(std::unique_ptr<SolutionFrameHost> host)
    : ownedHost_(std::move(host)), host_(*ownedHost_) {
  FormCreate();
}

TMarcoSoluc::~TMarcoSoluc() = default;

// The pages are built before the popup menu because BuildPopupMenu attaches its context menu to
// the grids that BuildPages stored in grids_.
void TMarcoSoluc::FormCreate() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Soluciones"));
  BuildPages();
  BuildPopupMenu();

  // The first placement is derived from the saved bounds and state together with the desktop and
  // client sizes.
  const FramePlacement placement =
      InitialFramePlacement(host_.SavedFrameBounds(), host_.SavedFrameState(), host_.DesktopSize(), host_.ClientSize());
  setGeometry(placement.rect);
  if (placement.maximised) {
    // A maximised frame gets a normal place for restoring: 50 in from the top left, 70 narrower
    // and 120 shorter than the area, never under 300; a 1000x800 area gives 50,50 930x680.
    SetDefaultNormalPlace([](QSize area) {
      return QRect(50, 50, std::max(300, area.width() - 70), std::max(300, area.height() - 120));
    });
    setWindowState(Qt::WindowMaximized);
  }

  // View is set before each call because LayOutGrid sizes a grid for the current view; each
  // one-timetable grid takes its own cell layout from the host.
  for (int view : {OneGroupView, OneRoomView, OneTeacherView}) {
    View = view;
    LayOutGrid(*grids_[static_cast<std::size_t>(view)], host_.Layout(ViewCellLayout(view)));
  }
  // The teacher's timetable first, on the first teacher.
  View = OneTeacherView;
  Layout = CellView::Teacher;
  ShownEntities = EntityKind::Teacher;
  ActiveGrid = grids_[OneTeacherView];
  // Tab 0 is the teacher page; this index change runs no PageControlChange because the signal is
  // connected only below, after the navigator's record and fields are set.
  PageControl->setCurrentIndex(0);
  records_[static_cast<std::size_t>(KindSlot(EntityKind::Teacher))] = 0;
  ShowRecordFields(EntityKind::Teacher);

  // A new frame forgets the permutation marks and the session picked up
  // in another frame.
  Model& model = host_.TheModel();
  // The model is shared by all frames, so clearing every permutation entry and the picked session
  // here affects them all; status panel 1 is blanked to match.
  for (auto& entry : model.PermutationList) entry = {};
  model.CurrentSession = -1;
  host_.Ui().SetStatusText(1, "");

  // Connected last, so the tab set above and the pages added while building run neither
  // PageControlChange nor Refresh.
  connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
  connect(PageControlOtros, &QTabWidget::currentChanged, this, [this] { Refresh(); });
}

void TMarcoSoluc::BuildPages() {
  setProperty("helpContext", 1051);
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  PageControl = new QTabWidget(body);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->setProperty("helpContext", 4444);
  layout->addWidget(PageControl);
  // Page i gets view i+1: index 0 ("TabProfe") is view 1 and index 5 ("TabAulas") view 6, the
  // mapping PageView reverses.
  for (int i = 0; i < static_cast<int>(std::size(Pages)); ++i) {
    const PageSpec& entry = Pages[i];
    QWidget* page = nullptr;
    if (i < 3) {
      page = BuildOneTimetablePage(i + 1, entry.name);
    } else if (i < 6) {
      page = BuildGridPage(i + 1);
    } else {
      // The session lists, statistics and comments fill these pages.
      page = new QWidget;
    }
    page->setObjectName(QString::fromLatin1(entry.name));
    PageControl->addTab(page, FromAnsi(entry.caption));
    // Only the "Otros informes" page holds a second tab widget; FormCreate connects its tab
    // changes to Refresh.
    if (std::string_view(entry.name) == "TabOtros") {
      auto* pageLayout = new QVBoxLayout(page);
      PageControlOtros = new QTabWidget(page);
      PageControlOtros->setObjectName(QStringLiteral("PageControlOtros"));
      PageControlOtros->setDocumentMode(true);
      pageLayout->addWidget(PageControlOtros);
      for (const PageSpec& other : OtherPages) {
        auto* inner = new QWidget;
        inner->setObjectName(QString::fromLatin1(other.name));
        PageControlOtros->addTab(inner, FromAnsi(other.caption));
      }
    }
  }
  // BuildReportPages runs once every page and sub-page exists with its object name.
  setWidget(body);
  BuildReportPages();
}

QWidget* TMarcoSoluc::BuildGridPage(int view) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* grid = new TimetableGridView(host_, view, page);
  grid->setObjectName(QString::fromLatin1(GridNames[view]));
  // The grid is stored at its view index, where Grid, PageControlChange and FormCreate find it.
  grids_[static_cast<std::size_t>(view)] = grid;
  ConnectGrid(*grid);
  layout->addWidget(grid);
  return page;
}

QWidget* TMarcoSoluc::BuildOneTimetablePage(int view, const char* pageName) {
  (void)pageName;
  // The grid page comes first; its panel is then inserted at index 0 of the page's layout so it
  // sits above the grid.
  QWidget* page = BuildGridPage(view);
  const PanelSpec entry = PanelOf(view);
  const EntityKind kind = ViewEntityKind(view);
  auto* panel = new QWidget(page);
  panel->setObjectName(QString::fromLatin1(entry.panel));
  panel->setAutoFillBackground(true);
  QPalette colours = panel->palette();
  colours.setColor(QPalette::Window, QColor(entry.colour & 0xFF, (entry.colour >> 8) & 0xFF, (entry.colour >> 16) & 0xFF));
  panel->setPalette(colours);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(4, 2, 4, 2);

  // The navigator: first, prior, next and last record of the kind.
  auto* navigator = new QWidget(panel);
  navigator->setObjectName(QString::fromLatin1(entry.navigator));
  auto* buttons = new QHBoxLayout(navigator);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  struct Move {
    const char* name;
    Qt::ArrowType arrow;
    int step;
  };
  // Steps -2 and 2 stand for first and last, -1 and 1 for the neighbours.
  const Move moves[] = {{"nbFirst", Qt::UpArrow, -2}, {"nbPrior", Qt::LeftArrow, -1}, {"nbNext", Qt::RightArrow, 1},
                        {"nbLast", Qt::DownArrow, 2}};
  for (const auto& [name, arrow, step] : moves) {
    auto* button = new QToolButton(navigator);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    buttons->addWidget(button);
    // The step is copied into the lambda; the count and the position are read at click time, so
    // the buttons follow the model as it changes.
    connect(button, &QToolButton::clicked, this, [this, kind, move = step] {
      const int count = host_.TheModel().EntityCountOf(kind);
      const int at = CurrentRecord(kind);
      // With 10 entities, first gives 0, last 9, next from 4 gives 5 and prior from 0 gives -1,
      // which MoveToRecord clamps back to 0.
      const int target = move == -2 ? 0 : move == 2 ? count - 1 : at + move;
      MoveToRecord(kind, target);
    });
  }
  row->addWidget(navigator);
  // The search dialog of the kind moves the navigator to the row chosen.
  auto* search = new QToolButton(panel);
  search->setObjectName(QString::fromLatin1(entry.search));
  search->setText(QStringLiteral("?"));
  search->setToolTip(QString::fromLatin1(entry.searchCaption));
  connect(search, &QToolButton::clicked, this, [this, kind] { SearchRecord(kind); });
  row->addWidget(search);
  for (const char* name : entry.fields) {
    auto* field = new QLineEdit(panel);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setFrame(false);
    // The first field, the short name, keeps its size (stretch 0), the others share the room with
    // stretch 1 and the summary label gets 2.
    row->addWidget(field, name == entry.fields.front() ? 0 : 1);
    // Fields are appended per kind in the panel's order, the order in which ShowRecordFields
    // writes its texts.
    recordFields_[static_cast<std::size_t>(KindSlot(kind))].push_back(field);
  }
  auto* summary = new QLabel(QStringLiteral("--"), panel);
  summary->setObjectName(QString::fromLatin1(entry.summary));
  summary->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  MarkRunTimeText(*summary);
  row->addWidget(summary, 2);
  // summaries_ has four entries and is indexed by the view 1 to 3; SummaryLabel guards that index.
  summaries_[static_cast<std::size_t>(view)] = summary;
  // The cast holds because BuildGridPage gave every grid page a QVBoxLayout.
  static_cast<QVBoxLayout*>(page->layout())->insertWidget(0, panel);
  return page;
}

QWidget* TMarcoSoluc::Page(const char* name) const {
  // findChild searches all descendants, so the sub-pages of "Otros informes" are found too; an
  // unknown name gives null.
  return findChild<QWidget*>(QString::fromLatin1(name));
}

TimetableGridView* TMarcoSoluc::Grid(int view) const {
  // Views outside 1 to 6 give null instead of reading grids_ out of range.
  return IsTimetableView(view) ? grids_[static_cast<std::size_t>(view)] : nullptr;
}

QLabel* TMarcoSoluc::SummaryLabel(int view) const {
  return IsOneTimetableView(view) ? summaries_[static_cast<std::size_t>(view)] : nullptr;
}

int TMarcoSoluc::PageView() const {
  const int index = PageControl->currentIndex();
  // Tabs 0 to 5 are views 1 to 6 (tab 3 gives view 4); any later tab, or -1 with no tab, gives
  // NoTimetableView.
  return index >= 0 && index < 6 ? index + 1 : NoTimetableView;
}

void TMarcoSoluc::FormActivate() {
  Model& model = host_.TheModel();
  // Stale sessions are regenerated first when automatic reorganisation is on, so the page
  // refreshed below shows them up to date.
  if (model.AutoReorganise && !model.SessionsUpToDate) host_.Regenerate();
  host_.FrameActivated(*this);
  // A drag left over from before the frame lost activation is dropped.
  Dragging = 0;
  PageControlChange();
  // The status bar shows the picked-up session again. A free text waiting
  // to be put down stays picked up: the description of no session would
  // drop it.
  if (model.CurrentSession >= 0) SetCurrentSession(model, host_.Ui(), model.CurrentSession);
}

void TMarcoSoluc::PageControlChange() {
  host_.HideDataToolWindows();
  const int view = PageView();
  QWidget* page = PageControl->currentWidget();
  const bool comments = page != nullptr && page->objectName() == QLatin1String("TabComent");
  // Another page chosen stores the comments typed, as the focus leaving
  // their page does: a save that follows keeps them.
  if (!comments) TabComentExit();
  if (IsTimetableView(view)) {
    ShownEntities = ViewEntityKind(view);
    Layout = ViewCellLayout(view);
    ActiveGrid = grids_[static_cast<std::size_t>(view)];
    View = view;
    // On the all-entities views ShownEntity is the selected row; a row beyond the new kind's
    // count, e.g. row 12 with 8 rooms, falls back to 0.
    if (!IsOneTimetableView(view) && ShownEntity >= host_.TheModel().EntityCountOf(ShownEntities)) ShownEntity = 0;
    LayOutGrid(*ActiveGrid, host_.Layout(Layout));
    // The page follows the record its navigator stands on.
    DataSourceChange(ShownEntities);
  }
  host_.ShowPageTools(IsTimetableView(view), !comments, !comments);
  // Without the refresh flag the comments page is filled as well; on a timetable page this only
  // returns false.
  ShowReportPage(false);
}

// A position in the short-name order, not an entity index; RecordEntity turns it into one.
int TMarcoSoluc::CurrentRecord(EntityKind kind) const { return records_[static_cast<std::size_t>(KindSlot(kind))]; }

void TMarcoSoluc::MoveToRecord(EntityKind kind, int record) {
  const int count = host_.TheModel().EntityCountOf(kind);
  // Clamped to 0..count-1: with 5 entities 7 becomes 4 and -1 becomes 0; with none, min gives -1
  // and max 0, which ShowRecordFields and RecordEntity treat as out of range.
  record = std::max(0, std::min(record, count - 1));
  records_[static_cast<std::size_t>(KindSlot(kind))] = record;
  ShowRecordFields(kind);
  // The fields are shown first, then the kind and entity are set and every open frame, not only
  // this one, is refreshed.
  DataSourceChange(kind);
}

void TMarcoSoluc::DataSourceChange(EntityKind kind) {
  ShownEntities = kind;
  ShownEntity = RecordEntity(kind);
  RefreshSolutionFrames();
}

int TMarcoSoluc::RecordEntity(EntityKind kind) const {
  // The navigator walks the kind in the order of the short names; the
  // timetable shown is the first entity with the record's short name.
  const Model& model = host_.TheModel();
  const std::vector<int> order = ShortNameOrder(model, kind);
  const int position = CurrentRecord(kind);
  // A position outside the order, as with no entities, falls back to entity 0.
  if (position < 0 || position >= static_cast<int>(order.size())) return 0;
  const std::string_view code = FieldText(model.EntityAt(kind, order[static_cast<std::size_t>(position)])->ABREV);
  // With duplicate short names the lowest index wins, so later entities sharing a name are never
  // shown through the navigator.
  for (int i = 0; i < model.EntityCountOf(kind); ++i) {
    if (FieldText(model.EntityAt(kind, i)->ABREV) == code) return i;
  }
  return 0;
}

void TMarcoSoluc::SearchRecord(EntityKind kind) {
  TEntitySearchDialog dialog(host_.TheModel(), kind, CurrentRecord(kind), this);
  // The list titles' translation gives the search dialogs their captions.
  const std::string& caption = SearchDialogCaptions[kind == EntityKind::Group ? 0 : kind == EntityKind::Teacher ? 1 : 2];
  if (!caption.empty()) dialog.setWindowTitle(FromAnsi(caption));
  // Only result 1 with a chosen position of 0 or more moves the navigator; anything else leaves
  // the record where it was.
  if (RunModal(dialog) != 1 || dialog.ChosenPosition() < 0) return;
  MoveToRecord(kind, dialog.ChosenPosition());
}

void TMarcoSoluc::ShowRecordFields(EntityKind kind) {
  const Model& model = host_.TheModel();
  const std::vector<int> order = ShortNameOrder(model, kind);
  const int record = CurrentRecord(kind);
  // No record, as on an empty kind, gives no entity, and every field is then cleared below.
  const Entity* entity = record >= 0 && record < static_cast<int>(order.size())
                             ? model.EntityAt(kind, order[static_cast<std::size_t>(record)])
                             : nullptr;
  std::vector<std::string> texts;
  if (entity != nullptr) {
    texts.emplace_back(FieldText(entity->ABREV));
    // Groups fill five fields, the short name and four fixed-size parts read with their sizes;
    // other kinds fill two, the short name and the name.
    if (kind == EntityKind::Group) {
      texts.emplace_back(FieldText(entity->TURNO(), Entity::TurnoSize));
      texts.emplace_back(FieldText(entity->NIVEL(), Entity::NivelSize));
      texts.emplace_back(FieldText(entity->CURSO(), Entity::CursoSize));
      texts.emplace_back(FieldText(entity->GRUPO(), Entity::GrupoSize));
    } else {
      texts.emplace_back(FieldText(entity->name));
    }
  }
  const auto& fields = recordFields_[static_cast<std::size_t>(KindSlot(kind))];
  // Fields beyond the texts gathered are cleared, so an out-of-range record blanks the whole
  // panel.
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->setText(i < texts.size() ? FromAnsi(texts[i]) : QString());
}

void TMarcoSoluc::closeEvent(QCloseEvent* event) {
  // The host may refuse; the event is then ignored and the frame stays open, while otherwise the
  // base close runs and WA_DeleteOnClose from FormCreate deletes the frame.
  if (!host_.FrameClosing(*this)) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
}

}  // namespace vestrado

#include "moc_SolutionFrame.cpp"
