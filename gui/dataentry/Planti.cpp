/*
 * Runs the modal template manager. It has a combo of template names, buttons to create and delete
 * templates, and two tabs: one edits the template's subject names, the other its subjects for each
 * level and course. Opening a template stops the level-to-subject following, points the data
 * module at the template, opens its tables and resumes following. The destructor saves the
 * splitter sizes and closes the tables. memory_.ActiveTemplateTable holds the name of the shown
 * tab's table and decides which table and grid the insert, delete, sort, colour and renumber
 * actions use. memory_.TemplateSortedColumn joins that name with the sorted field so each grid can
 * highlight it.
 */
#include "gui/dataentry/Planti.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/tables/RowNumbers.h"
#include "core/tables/TemplateFolders.h"
#include "gui/common/EditEntry.h"
#include "gui/common/NamedWidgets.h"
#include "gui/common/StoredText.h"
#include "gui/common/Text.h"
#include "gui/dataentry/AnadirTableModel.h"

namespace vestrado {
namespace {

// Colours are stored with red in the low byte, then green, then blue. So 0x0000FF reads as pure
// red, and ToBgr of pure blue gives 0xFF0000.
QColor FromBgr(std::int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
std::int32_t ToBgr(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// Maps a stored style index 0..7 to a brush pattern. Any other value falls back to a solid brush.
Qt::BrushStyle BrushOf(int style) {
  static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
                                          Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
  return style >= 0 && style < 8 ? styles[style] : Qt::SolidPattern;
}

// Paints the frame and every label inside it with the subject's background and letter colours.
// With solid set, the stored style is ignored, so the two samples show the pattern next to the
// plain colour.
void Paint(QFrame* shape, const SubjectColours& c, bool solid) {
  QPalette p = shape->palette();
  p.setBrush(QPalette::Window, QBrush(FromBgr(c.background), solid ? Qt::SolidPattern : BrushOf(c.style)));
  p.setColor(QPalette::WindowText, FromBgr(c.letter));
  shape->setPalette(p);
  for (QLabel* text : shape->findChildren<QLabel*>()) text->setPalette(p);
}

// These names are compared with memory_.ActiveTemplateTable and serve as the prefixes of
// memory_.TemplateSortedColumn.
constexpr const char* kNames = "TablaNomAsgPl";
constexpr const char* kSubjects = "TablaAsigCurPl";

}  // namespace

TMarcoPlanti::TMarcoPlanti(DataModule& dm, UserInterface& ui, TemplateSettings settings,
                           TemplateManagerMemory& memory, SubjectColourDialog colourDialog, QWidget* owner)
    : QDialog(owner),
      dm_(dm),
      ui_(ui),
      settings_(settings),
      memory_(memory),
      colourDialog_(std::move(colourDialog)) {
  setObjectName(QStringLiteral("MarcoPlanti"));
  setProperty("helpContext", 4020);
  setWindowTitle(QStringLiteral("Configuración de plantillas"));
  setModal(true);
  Build();
  // The templates listed; the current one opened (or the first listed) and
  // the current template left as it was.
  const std::vector<std::string> names = ListTemplates(dm_.Folders().program);
  {
    // The blocker keeps cbPlantillasChange from running while the items are added and the text is
    // set. That is why OpenTemplate is called directly.
    const QSignalBlocker hold(cbPlantillas_);
    for (const std::string& n : names) cbPlantillas_->addItem(FromAnsi(n));
    const std::string name = ChooseTemplate(names, settings_.CurrentTemplate);
    cbPlantillas_->setCurrentText(FromAnsi(name));
    OpenTemplate(name);
  }
  // FormCreate.
  pageControl_->setCurrentIndex(0);
  memory_.ActiveTemplateTable = kNames;
  const auto& s = settings_.TemplateSplitters;
  // A stored first-pane size under 200 is replaced by a default. Stored 120 gives sizes 450 and
  // 200; stored 300 gives 300 and 200.
  splitNomAsg_->setSizes({s[0] < 200 ? 450 : s[0], 200});
  splitCursos_->setSizes({s[1] < 200 ? 540 : s[1], 100});
  TranslateTitles();
  // The first tab is already current, so setCurrentIndex(0) emits no change and the tab's entry
  // steps must run here explicitly.
  TabNomAsgEnter();
}

// Keeps the size of each splitter's first pane (value(0) gives 0 for an empty list), then stops
// the following before the template tables close.
TMarcoPlanti::~TMarcoPlanti() {
  settings_.TemplateSplitters = {splitNomAsg_->sizes().value(0), splitCursos_->sizes().value(0)};
  StopFollowingLevelCourse(dm_);
  CloseTemplateTables(dm_);
}

// Any name other than the two known ones gives null, and every caller then does nothing.
dbf::Table* TMarcoPlanti::ActiveTemplateTable() const {
  if (memory_.ActiveTemplateTable == kNames) return &dm_.TablaNomAsgPl;
  if (memory_.ActiveTemplateTable == kSubjects) return &dm_.TablaAsigCurPl;
  return nullptr;
}

// Unlike ActiveTemplateTable, this never gives null. Any name but the subjects' one, an unset one
// included, selects the names grid.
AnadirGrid* TMarcoPlanti::ActiveGrid() const {
  return memory_.ActiveTemplateTable == kSubjects ? gridAsigCur_ : gridNomAsg_;
}

void TMarcoPlanti::Build() {
  cbPlantillas_ = new QComboBox(this);
  cbPlantillas_->setObjectName(QStringLiteral("cbPlantillas"));
  cbPlantillas_->setEditable(true);
  cbPlantillas_->setMinimumWidth(200);
  auto* crear = new QPushButton(QStringLiteral("&Crear Plantilla"), this);
  crear->setObjectName(QStringLiteral("BCrearPlantilla"));
  auto* borrar = new QPushButton(QStringLiteral("&Borrar Plantilla"), this);
  borrar->setObjectName(QStringLiteral("BBorrarPlantilla"));
  auto* salir = new QPushButton(QStringLiteral("&Salir"), this);
  salir->setObjectName(QStringLiteral("BSalir"));
  auto* top = new QHBoxLayout;
  top->addWidget(NamedLabel("LPlantillaActual", QStringLiteral("Plantilla actual:"), this));
  top->addWidget(cbPlantillas_);
  top->addWidget(crear);
  top->addWidget(borrar);
  top->addStretch();
  top->addWidget(salir);

  popup_ = new QMenu(this);
  QAction* insertar = popup_->addAction(QStringLiteral("&Insertar línea"));
  insertar->setObjectName(QStringLiteral("MInsertar"));
  insertar->setShortcut(QKeySequence(Qt::Key_Insert));
  QAction* suprimir = popup_->addAction(QStringLiteral("&Suprimir línea"));
  suprimir->setObjectName(QStringLiteral("MSuprimirLinea"));
  suprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
  addAction(insertar);
  addAction(suprimir);
  connect(insertar, &QAction::triggered, this, &TMarcoPlanti::MInsertarClick);
  connect(suprimir, &QAction::triggered, this, &TMarcoPlanti::MSuprimirLineaClick);

  pageControl_ = new QTabWidget(this);
  pageControl_->setObjectName(QStringLiteral("PageControl"));
  pageControl_->addTab(BuildNamesTab(), QStringLiteral("Nombres de asignaturas"));
  pageControl_->addTab(BuildCoursesTab(), QStringLiteral("Cursos"));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(pageControl_, 1);
  resize(860, 560);

  connect(cbPlantillas_, &QComboBox::currentTextChanged, this, &TMarcoPlanti::cbPlantillasChange);
  connect(crear, &QPushButton::clicked, this, &TMarcoPlanti::BCrearPlantillaClick);
  connect(borrar, &QPushButton::clicked, this, &TMarcoPlanti::BBorrarPlantillaClick);
  connect(salir, &QPushButton::clicked, this, [this] { done(2); });
  // Every tab change first retranslates the titles, then runs the entry steps of the tab now
  // shown. Page 0 is the names tab; any other page is the courses tab.
  connect(pageControl_, &QTabWidget::currentChanged, this, [this](int page) {
    TranslateTitles();
    if (page == 0) {
      TabNomAsgEnter();
    } else {
      TabCursosEnter();
    }
  });
  // Both grids share the popup menu, the header clicks that sort and the tracking of the current
  // row.
  for (AnadirGrid* grid : {gridNomAsg_, gridAsigCur_}) {
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint& at) { popup_->popup(grid->viewport()->mapToGlobal(at)); });
    grid->horizontalHeader()->setSectionsClickable(true);
    // Turns the clicked section into its field name through the model's column list.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, grid](int section) {
      DBGridPlTitleButtonClick(grid->Model()->Columns()[section].field);
    });
    connect(grid, &AnadirGrid::CurrentRowChanged, this, [this] { DBGridPlCellChanged(); });
  }
  // Only the names grid refreshes the colour samples when its current row moves.
  connect(gridNomAsg_, &AnadirGrid::CurrentRowChanged, this, [this] { DataSourceNomAsgPlDataChange(); });
  // Return moves on in the grids and is no click of a button: no button of
  // the manager is a default one, not even the one that has the focus.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
}

QWidget* TMarcoPlanti::BuildNamesTab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("TabNomAsg"));
  // TranslateTitles later overwrites these titles for every column of the names grid.
  nomAsgModel_ = new AnadirTableModel(dm_.TablaNomAsgPl,
                                      {{"N", QStringLiteral("Nº"), 3, true},
                                       {"ABREV", QStringLiteral("Abrev."), 5},
                                       {"ABREV8", QStringLiteral("Abrev. larga"), 8},
                                       {"NOMBRE", QStringLiteral("Nombre"), 39},
                                       {"POND", QStringLiteral("Pond."), 5}},
                                      this);
  splitNomAsg_ = new QSplitter(Qt::Horizontal, tab);
  splitNomAsg_->setObjectName(QStringLiteral("SplitNomAsgPl"));
  gridNomAsg_ = new AnadirGrid(QStringLiteral("DBGridNomAsgPl"), nomAsgModel_, splitNomAsg_);
  gridNomAsg_->Delegate()->SetUserInterface(&ui_);
  // Column 4, which is POND in the column list, offers the choices 1 to 5.
  gridNomAsg_->Delegate()->SetChoices(4, [] { return QStringList{"1", "2", "3", "4", "5"}; }, false);
  auto* side = new QWidget(splitNomAsg_);
  auto* color = new QPushButton(QStringLiteral("Color"), side);
  color->setObjectName(QStringLiteral("BColorAsig"));
  shapeMuestra_ = new QFrame(side);
  shapeMuestra_->setObjectName(QStringLiteral("ShapeMuestra"));
  shapeMuestraSolido_ = new QFrame(side);
  shapeMuestraSolido_->setObjectName(QStringLiteral("ShapeMuestraSolido"));
  auto* sample = new QHBoxLayout;
  // Both samples get the same box frame, minimum size and one centred label. Paint later colours
  // that label together with its frame.
  for (QFrame* shape : {shapeMuestra_, shapeMuestraSolido_}) {
    shape->setAutoFillBackground(true);
    shape->setMinimumSize(70, 50);
    shape->setFrameShape(QFrame::Box);
    auto* inner = new QVBoxLayout(shape);
    inner->addWidget(NamedLabel(shape == shapeMuestra_ ? "LabelMuestra" : "LabelMuestraSolido", QStringLiteral("Texto"),
                           shape),
                     0, Qt::AlignCenter);
    sample->addWidget(shape);
  }
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->addWidget(color);
  sideLayout->addLayout(sample);
  sideLayout->addStretch();
  splitNomAsg_->addWidget(gridNomAsg_);
  splitNomAsg_->addWidget(side);
  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(splitNomAsg_);
  connect(color, &QPushButton::clicked, this, &TMarcoPlanti::BColorAsigClick);
  return tab;
}

QWidget* TMarcoPlanti::BuildCoursesTab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("TabCursos"));
  auto* band = new QHBoxLayout;
  auto* nav = new QWidget(tab);
  nav->setObjectName(QStringLiteral("NavigatorNivCur"));
  auto* navLayout = new QHBoxLayout(nav);
  navLayout->setContentsMargins(0, 0, 0, 0);
  navLayout->setSpacing(1);
  // MoveLevel treats ±100000 as first and last; any other value moves by that many rows.
  const std::pair<QString, std::function<void()>> buttons[] = {
      {QStringLiteral("|\u25C0"), [this] { MoveLevel(-100000); }}, {QStringLiteral("\u25C0\u25C0"), [this] { MoveLevel(-10); }},
      {QStringLiteral("\u25C0"), [this] { MoveLevel(-1); }},       {QStringLiteral("\u25B6"), [this] { MoveLevel(1); }},
      {QStringLiteral("\u25B6\u25B6"), [this] { MoveLevel(10); }}, {QStringLiteral("\u25B6|"), [this] { MoveLevel(100000); }},
      {QStringLiteral("+"), [this] { InsertLevel(); }},            {QStringLiteral("\u2212"), [this] { DeleteLevel(); }}};
  for (const auto& [text, action] : buttons) {
    auto* b = new QToolButton(nav);
    b->setText(text);
    b->setMinimumWidth(26);
    connect(b, &QToolButton::clicked, this, action);
    navLayout->addWidget(b);
  }
  editNivel_ = new QLineEdit(tab);
  editNivel_->setObjectName(QStringLiteral("EditNivel"));
  editCurso_ = new QLineEdit(tab);
  editCurso_->setObjectName(QStringLiteral("EditCurso"));
  // A level and a course longer than their fields are refused with a word,
  // never cut: a cut level could name another level. Nothing is written
  // before the user confirms, and Escape shows the stored one again.
  const std::pair<QLineEdit*, const char*> levelBoxes[] = {{editNivel_, "NIVEL"}, {editCurso_, "CURSO"}};
  // For both boxes, stored reads the current level row's field, or an empty text when the table is
  // inactive or has no row and none is being inserted. Both commit through LevelEdited. The level
  // box allows a width of 5 and the course box 3.
  for (const auto& [edit, field] : levelBoxes) {
    EditEntryWays ways;
    ways.stored = [this, field = std::string(field)] {
      dbf::Table& levels = dm_.TablaNivCurPl;
      const bool any = levels.Active() && (!levels.IsEmpty() || levels.State() == dbf::TableState::Insert);
      return any ? FromAnsi(levels.FieldByName(field).AsString()) : QString();
    };
    ways.commit = [this](const QString&) { LevelEdited(); };
    HoldEditEntry(*edit, ui_, {}, [width = edit == editNivel_ ? 5 : 3] { return width; }, std::move(ways));
  }
  band->addWidget(nav);
  band->addSpacing(12);
  band->addWidget(NamedLabel("LNivelGrup", QStringLiteral("Nivel:"), tab));
  band->addWidget(editNivel_);
  band->addWidget(NamedLabel("LCursoGrup", QStringLiteral("Curso:"), tab));
  band->addWidget(editCurso_);
  band->addStretch();

  // The subjects grid fills NOMBRE by looking up the row's ABREV in the names list. An inactive
  // list, an empty code or a code that is not found gives an empty cell. Locate moves the list's
  // current row.
  const auto lookupName = [this](dbf::Table& row) {
    dbf::Table& names = dm_.TablaNomAsgPlList;
    const std::string code = row.FieldByName("ABREV").AsString();
    if (!names.Active() || code.empty() || !names.Locate("ABREV", code)) return QString();
    return FromAnsi(names.FieldByName("NOMBRE").AsString());
  };
  asigCurModel_ = new AnadirTableModel(dm_.TablaAsigCurPl,
                                       {{"N", QStringLiteral("Nº"), 4, true},
                                        {"ABREV", QStringLiteral("Asig."), 6},
                                        {"NOMBRE", QStringLiteral("Nombre"), 36, true, lookupName},
                                        {"BLOQUE", QStringLiteral("Com~Opt"), 5},
                                        {"NHORAS", QStringLiteral("Nº~Hor"), 4},
                                        {"SESIONES", QStringLiteral("Sesiones"), 28}},
                                       this);
  splitCursos_ = new QSplitter(Qt::Vertical, tab);
  splitCursos_->setObjectName(QStringLiteral("SplitCursosPl"));
  gridAsigCur_ = new AnadirGrid(QStringLiteral("DBGridAsigCurPl"), asigCurModel_, splitCursos_);
  gridAsigCur_->Delegate()->SetUserInterface(&ui_);
  // Column 1 (ABREV) lists every abbreviation, read through a separate table object that is opened
  // on each call. If it fails to open, no choices are offered.
  gridAsigCur_->Delegate()->SetChoices(1, [this] {
    QStringList out;
    dbf::Table names(&dm_.DatabasePlanti, dm_.TablaNomAsgPlList.TableName(), "ABREV");
    if (!names.Open()) return out;
    for (bool more = names.First(); more && !names.Eof(); more = names.Next()) {
      out << FromAnsi(names.FieldByName("ABREV").AsString());
    }
    return out;
  }, false);
  // Column 3 (BLOQUE) offers C and O. Columns 4 and 5 (NHORAS and SESIONES) get the half mark.
  gridAsigCur_->Delegate()->SetChoices(3, [] { return QStringList{"C", "O"}; }, false);
  gridAsigCur_->Delegate()->SetHalfMark(4);
  gridAsigCur_->Delegate()->SetHalfMark(5);
  splitCursos_->addWidget(gridAsigCur_);
  splitCursos_->addWidget(new QWidget(splitCursos_));
  auto* layout = new QVBoxLayout(tab);
  layout->addLayout(band);
  layout->addWidget(splitCursos_, 1);
  return tab;
}

// The order matters. Following stops before the database is pointed elsewhere, then the tables
// open and the level table moves to its first row. Following resumes only when both the level and
// subject tables are active. Then the level boxes and subject grid are refreshed and both grids
// are reloaded.
void TMarcoPlanti::OpenTemplate(const std::string& name) {
  StopFollowingLevelCourse(dm_);
  PointTemplateDatabase(dm_, name);
  OpenTemplateTables(dm_);
  if (dm_.TablaNivCurPl.Active()) dm_.TablaNivCurPl.First();
  followingLevels_ = dm_.TablaNivCurPl.Active() && dm_.TablaAsigCurPl.Active();
  DatSourceNivCurPlDataChange();
  ReloadGrids();
}

// A text that ListedTemplate maps to no name is ignored, so typing into the editable combo changes
// nothing until it names a listed template. A match opens the template, makes it the current one
// in the settings and shows the names tab.
void TMarcoPlanti::cbPlantillasChange(const QString& text) {
  const std::string name = ListedTemplate(ListTemplates(dm_.Folders().program), ToAnsi(text));
  if (name.empty()) return;
  OpenTemplate(name);
  settings_.CurrentTemplate = name;
  pageControl_->setCurrentIndex(0);
}

void TMarcoPlanti::BCrearPlantillaClick() {
  QInputDialog ask(this);
  ask.setObjectName(QStringLiteral("InputNombrePlantilla"));
  ask.setWindowTitle(FromAnsi(ui_.LangText("SNombre", "Nombre")));
  ask.setLabelText(QString());
  ask.setTextValue(QString());
  // When RunDialog is set, it replaces exec. An empty answer is dropped by CreateTemplateNamed.
  if ((RunDialog ? RunDialog(ask) : ask.exec()) != QDialog::Accepted) return;
  CreateTemplateNamed(ToAnsi(ask.textValue()));
}

// The base template is refused with a message. Otherwise, after confirmation, the database is
// pointed at no template, the folder is deleted, the combo is refilled with the templates left and
// the chosen one is opened. A failed delete is reported, but the refill still runs.
// settings_.CurrentTemplate changes only when it no longer names a listed template.
void TMarcoPlanti::BBorrarPlantillaClick() {
  const std::vector<std::string> names = ListTemplates(dm_.Folders().program);
  const std::string name = ListedTemplate(names, ToAnsi(cbPlantillas_->currentText()));
  if (name.empty()) return;
  if (IsBaseTemplate(name)) {
    const char* why = "La plantilla %s es la base de las dem\xE1s y no se puede borrar.";
    ui_.Message(SafeFormat(ui_.LangText("SNoBorrarBase", why), why, {name}), Caption::Attention, Buttons::Ok);
    return;
  }
  const char* fallback = "\xBF" "Borrar la plantilla %s?";
  const std::string question = SafeFormat(ui_.LangText("SBorrarPlantilla", fallback), fallback, {name});
  if (ui_.Ask(question, Caption::Warning, Buttons::YesNo) != Answer::Yes) return;
  // Its tables are closed before its folder goes.
  StopFollowingLevelCourse(dm_);
  PointTemplateDatabase(dm_, "");
  std::string error;
  if (!DeleteTemplate(dm_.Folders().program, name, error)) {
    ui_.Message(error, Caption::Attention, Buttons::Ok);
  }
  const std::vector<std::string> left = ListTemplates(dm_.Folders().program);
  const std::string next = ChooseTemplate(left, settings_.CurrentTemplate);
  {
    const QSignalBlocker hold(cbPlantillas_);
    cbPlantillas_->clear();
    for (const std::string& n : left) cbPlantillas_->addItem(FromAnsi(n));
    cbPlantillas_->setCurrentText(FromAnsi(next));
  }
  OpenTemplate(next);
  if (ListedTemplate(left, settings_.CurrentTemplate).empty()) settings_.CurrentTemplate = next;
  pageControl_->setCurrentIndex(0);
}

// An empty name or a failed create does nothing. The new item is made current with signals held,
// and cbPlantillasChange is then called directly to open it and store it as the current template.
void TMarcoPlanti::CreateTemplateNamed(const std::string& name) {
  std::string error;
  if (name.empty() || !CreateTemplate(dm_.Folders().program, name, error)) return;
  cbPlantillas_->addItem(FromAnsi(name));
  {
    const QSignalBlocker hold(cbPlantillas_);
    cbPlantillas_->setCurrentText(FromAnsi(name));
  }
  cbPlantillasChange(FromAnsi(name));
}

void TMarcoPlanti::TabNomAsgEnter() {
  memory_.ActiveTemplateTable = kNames;
  RenumberActive();
  DataSourceNomAsgPlDataChange();
}

// FollowLevelCourse runs before the renumber and reload read the subject table.
void TMarcoPlanti::TabCursosEnter() {
  memory_.ActiveTemplateTable = kSubjects;
  FollowLevelCourse(dm_);
  RenumberActive();
  ShowLevel();
}

// Does nothing unless the last OpenTemplate found both tables active. Subject rows are renumbered
// only while the courses tab is the active one. Any pending new subject row is dropped before the
// grid reloads.
void TMarcoPlanti::DatSourceNivCurPlDataChange() {
  if (!followingLevels_) return;
  FollowLevelCourse(dm_);
  if (ActiveTemplateTable() != nullptr && memory_.ActiveTemplateTable == kSubjects) RenumberRows(dm_.TablaAsigCurPl);
  ShowLevel();
  asigCurModel_->CancelPending();
  gridAsigCur_->Reload();
}

// The blockers stop the boxes from emitting change signals while their text is replaced.
void TMarcoPlanti::ShowLevel() {
  dbf::Table& levels = dm_.TablaNivCurPl;
  const bool any = levels.Active() && (!levels.IsEmpty() || levels.State() == dbf::TableState::Insert);
  const QSignalBlocker a(editNivel_), b(editCurso_);
  editNivel_->setText(any ? FromAnsi(levels.FieldByName("NIVEL").AsString()) : QString());
  editCurso_->setText(any ? FromAnsi(levels.FieldByName("CURSO").AsString()) : QString());
}

// A pending insert is cancelled and any edit is settled before moving, so the move never leaves a
// half-written level behind.
void TMarcoPlanti::MoveLevel(int step) {
  dbf::Table& levels = dm_.TablaNivCurPl;
  if (!levels.Active()) return;
  if (levels.State() == dbf::TableState::Insert) levels.Cancel();
  levels.CheckBrowseMode();
  if (step <= -100000) {
    levels.First();
  } else if (step >= 100000) {
    levels.Last();
  } else {
    levels.MoveBy(step);
  }
  DatSourceNivCurPlDataChange();
}

// Cancelling first keeps at most one new level open. Nothing is written until LevelEdited posts
// both parts.
void TMarcoPlanti::InsertLevel() {
  dbf::Table& levels = dm_.TablaNivCurPl;
  if (!levels.Active()) return;
  if (levels.State() == dbf::TableState::Insert) levels.Cancel();
  levels.Insert();
  ShowLevel();
  editNivel_->setFocus();
}

// A level being inserted is only cancelled; otherwise the current level is deleted. An empty table
// is left alone.
void TMarcoPlanti::DeleteLevel() {
  dbf::Table& levels = dm_.TablaNivCurPl;
  if (!levels.Active()) return;
  if (levels.State() == dbf::TableState::Insert) {
    levels.Cancel();
  } else if (!levels.IsEmpty()) {
    levels.Delete();
  }
  DatSourceNivCurPlDataChange();
}

// Writes only when something changed. A stored row that already holds both texts, or an empty
// table with no insert under way, returns early, and so does a failed Edit. Example: inserting
// level "1" with an empty course sets the fields without posting; a later commit with course "A"
// posts the row and refreshes the view.
void TMarcoPlanti::LevelEdited() {
  dbf::Table& levels = dm_.TablaNivCurPl;
  if (!levels.Active()) return;
  const std::string level = ToAnsi(editNivel_->text());
  const std::string course = ToAnsi(editCurso_->text());
  const bool inserting = levels.State() == dbf::TableState::Insert;
  if (!inserting && (levels.IsEmpty() || (levels.FieldByName("NIVEL").AsString() == level &&
                                          levels.FieldByName("CURSO").AsString() == course))) {
    return;
  }
  if (!levels.Edit()) return;
  levels.FieldByName("NIVEL").SetAsString(level);
  levels.FieldByName("CURSO").SetAsString(course);
  // A new level waits for both parts; a refused one stays for correction.
  if (inserting && (level.empty() || course.empty())) return;
  // Only a successful Post refreshes the level view and subject grid. A refused row stays in edit.
  if (levels.Post()) DatSourceNivCurPlDataChange();
}

// The N column is never sorted. The remembered name joins the table name and the field, e.g.
// "TablaNomAsgPlABREV", which ReloadGrids splits again to highlight ABREV.
void TMarcoPlanti::DBGridPlTitleButtonClick(const std::string& field) {
  dbf::Table* table = ActiveTemplateTable();
  if (table == nullptr || field == "N") return;
  memory_.TemplateSortedColumn = memory_.ActiveTemplateTable + field;
  SortTemplateColumn(*table, field);
  ReloadGrids();
}

void TMarcoPlanti::DBGridPlCellChanged() {
  // A new row not yet typed keeps the number Insertar línea gave it.
  if (ActiveGrid()->Model()->Pending()) return;
  dbf::Table* table = ActiveTemplateTable();
  if (table == nullptr || !table->Active() || table->IsEmpty()) return;
  // Otherwise NextNumber follows the N of the row now current. An inactive or empty table leaves
  // it unchanged.
  dm_.NextNumber = table->FieldByName("N").AsInteger();
}

void TMarcoPlanti::MInsertarClick() { InsertRow(); }

void TMarcoPlanti::InsertRow() {
  AnadirGrid* grid = ActiveGrid();
  dbf::Table* table = ActiveTemplateTable();
  if (table == nullptr || !table->Active()) return;
  // A new row left untyped gives its number back first.
  if (grid->Model()->Pending()) CancelNewRow();
  grid->SyncCursor();
  // The new row comes right after the current one with the next number;
  // the rows after it (of the level shown, for the courses) move on by one.
  const int after = table->IsEmpty() ? 0 : table->FieldByName("N").AsInteger();
  dm_.NextNumber = OpenNumbersAfter(*table, after, 1);
  // When the pending row cannot start, renumbering closes the gap just opened.
  if (!grid->Model()->BeginPendingInsert()) {
    RenumberActive();
    return;
  }
  // Selects column 1 of the last model row, which is where the pending row is shown.
  grid->setCurrentIndex(grid->Model()->index(grid->Model()->rowCount() - 1, 1));
}

// Renumbering after the cancel closes the gap InsertRow opened.
void TMarcoPlanti::CancelNewRow() {
  ActiveGrid()->Model()->CancelPending();
  RenumberActive();
}

void TMarcoPlanti::MSuprimirLineaClick() { DeleteRow(); }

// A pending new row is only cancelled. Otherwise the table cursor is synced to the grid before
// deleting, so the selected row is the one removed. Numbers are not closed up here.
void TMarcoPlanti::DeleteRow() {
  AnadirGrid* grid = ActiveGrid();
  if (grid->Model()->Pending()) {
    CancelNewRow();
    return;
  }
  dbf::Table* table = ActiveTemplateTable();
  grid->SyncCursor();
  if (table != nullptr && table->Active() && !table->IsEmpty()) table->Delete();
  grid->Reload();
}

void TMarcoPlanti::ShowSample(const SubjectColours& colours) {
  Paint(shapeMuestra_, colours, false);
  Paint(shapeMuestraSolido_, colours, true);
}

// Does nothing unless the names tab is active, since the samples belong to that tab.
void TMarcoPlanti::DataSourceNomAsgPlDataChange() {
  if (memory_.ActiveTemplateTable != kNames) return;
  ShowSample(ReadSubjectColours(dm_.TablaNomAsgPl));
}

// Works on the active table's current row, synced to the grid, and does nothing for an inactive or
// empty table. colourDialog_, when set, edits all the colours and decides whether to keep them.
// Otherwise the standard colour dialog changes only the background. A cancelled choice writes
// nothing.
void TMarcoPlanti::BColorAsigClick() {
  dbf::Table* table = ActiveTemplateTable();
  if (table == nullptr || !table->Active() || table->IsEmpty()) return;
  ActiveGrid()->SyncCursor();
  SubjectColours colours = ReadSubjectColours(*table);
  bool ok = false;
  if (colourDialog_) {
    ok = colourDialog_(this, colours);
  } else {
    const QColor chosen = QColorDialog::getColor(FromBgr(colours.background), this,
                                                 FromAnsi(ui_.LangText("SColorAsigHor",
                                                                       "Color de la asignatura en el horario")));
    ok = chosen.isValid();
    if (ok) colours.background = ToBgr(chosen);
  }
  if (!ok) return;
  ShowSample(colours);
  WriteSubjectColours(*table, colours);
  ActiveGrid()->Reload();
}

// The grids reload even when no table is active.
void TMarcoPlanti::RenumberActive() {
  if (dbf::Table* table = ActiveTemplateTable(); table != nullptr && table->Active()) RenumberRows(*table);
  ReloadGrids();
}

// Each grid highlights the field of the sorted column only when the stored name starts with that
// grid's table name and is longer. For example, "TablaAsigCurPlNHORAS" highlights NHORAS in the
// subjects grid and nothing in the names grid.
void TMarcoPlanti::ReloadGrids() {
  for (AnadirGrid* grid : {gridNomAsg_, gridAsigCur_}) {
    const std::string& sorted = memory_.TemplateSortedColumn;
    const std::string prefix = grid == gridNomAsg_ ? kNames : kSubjects;
    grid->Model()->SetHighlightedField(sorted.size() > prefix.size() && sorted.starts_with(prefix)
                                           ? sorted.substr(prefix.size())
                                           : std::string());
    grid->Reload();
  }
}

// In the subjects grid, N and BLOQUE keep the titles given in BuildCoursesTab.
void TMarcoPlanti::TranslateTitles() {
  nomAsgModel_->SetTitle("N", FromAnsi(ui_.LangText("SNum", "N\xBA")));
  nomAsgModel_->SetTitle("ABREV", FromAnsi(ui_.LangText("SAbrev", "Abrev")));
  nomAsgModel_->SetTitle("ABREV8", FromAnsi(ui_.LangText("SAbrevLarga", "Abrev.larga")));
  nomAsgModel_->SetTitle("NOMBRE", FromAnsi(ui_.LangText("SNombre", "Nombre")));
  nomAsgModel_->SetTitle("POND", FromAnsi(ui_.LangText("SPond", "Pond.")));
  asigCurModel_->SetTitle("ABREV", FromAnsi(ui_.LangText("SAsig", "Asig.")));
  asigCurModel_->SetTitle("NOMBRE", FromAnsi(ui_.LangText("SNombre", "Nombre")));
  asigCurModel_->SetTitle("NHORAS", FromAnsi(ui_.LangText("SNHor", "N\xBA~Hor")));
  asigCurModel_->SetTitle("SESIONES", FromAnsi(ui_.LangText("SSesiones", "Sesiones")));
}

}  // namespace vestrado

#include "moc_Planti.cpp"
