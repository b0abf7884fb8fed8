/*
 * Group wizard dialog: the user picks a template and one of its level-course entries, then types
 * turn, group and code. Optional subjects move from a fixed-size list into the group's
 * assignments, and the group is then created. The GroupWizard member holds the state every handler
 * shares: template, current level and course, GroupAbbrev, GroupLevelCourse, the optional list and
 * its current row. After each change the handlers reload the group's subjects and redraw through
 * ShowLists. The assignments grid edits dm_.TablaAsigTemp, with teacher cells checked by
 * TeacherRefusal; the created-groups grid is read-only and can only delete.
 */
#include "gui/dataentry/AnadirGrupo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>
#include <utility>

#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "core/tables/TemplateFolders.h"
#include "gui/common/EditEntry.h"
#include "gui/common/NamedWidgets.h"
#include "gui/common/StoredText.h"
#include "gui/common/Text.h"
#include "gui/dataentry/AnadirTableModel.h"

namespace vestrado {
namespace {

// Arrow button between the two lists, at least 36 pixels wide.
QToolButton* Arrow(const char* name, const QString& text, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(text);
  b->setMinimumWidth(36);
  return b;
}

// Codes in the ABREV field of a main-database table. They are read afresh on each call through a
// separate dbf::Table, so choices follow the current rows. The list is empty when the table cannot
// be opened.
QStringList CodesOf(DataModule& dm, const std::string& table) {
  QStringList out;
  dbf::Table t(&dm.Database, table, "ABREV");
  if (!t.Open()) return out;
  for (bool more = t.First(); more && !t.Eof(); more = t.Next()) out << FromAnsi(t.FieldByName("ABREV").AsString());
  return out;
}

}  // namespace

TFormAnadirGrupo::TFormAnadirGrupo(DataModule& dm, Model& model, UserInterface& ui,
                                   const std::string& currentTemplate, QWidget* owner)
    : QDialog(owner), dm_(dm), model_(model), ui_(ui), wizard_(dm) {
  setObjectName(QStringLiteral("FormAnadirGrupo"));
  setProperty("helpContext", 4003);
  setWindowTitle(QStringLiteral("Añadir grupo"));
  setModal(true);
  Build();
  // Templates come from the program folder; ChooseTemplate picks the current one among them from
  // the given name.
  const std::vector<std::string> names = ListTemplates(dm_.Folders().program);
  {
    // Signals are held while the combo fills, so cbPlantillasChange runs once, by hand, for the
    // final choice rather than once per added item.
    const QSignalBlocker hold(cbPlantillas_);
    for (const std::string& n : names) cbPlantillas_->addItem(FromAnsi(n));
    cbPlantillas_->setCurrentText(FromAnsi(ChooseTemplate(names, currentTemplate)));
  }
  cbPlantillasChange(cbPlantillas_->currentText());
  // The last steps of the creation: the tables of the wizard, the default
  // group row of an empty table gone, empty lists.
  wizard_.Start();
  // Titles and the grids follow Start, so the grids show the tables Start prepared.
  TranslateTitles();
  gridGrupos_->Reload();
  ShowLists();
}

TFormAnadirGrupo::~TFormAnadirGrupo() = default;

void TFormAnadirGrupo::Build() {
  auto* top = new QGridLayout;
  cbPlantillas_ = new QComboBox(this);
  cbPlantillas_->setObjectName(QStringLiteral("cbPlantillas"));
  cbPlantillas_->setEditable(true);
  nivCur_ = new QComboBox(this);
  nivCur_->setObjectName(QStringLiteral("wwDBLookupComboNivCur"));
  lnivelcur_ = NamedLabel("lnivelcur", QStringLiteral("----"), this);
  edTurno_ = new QLineEdit(this);
  edTurno_->setObjectName(QStringLiteral("EdTurno"));
  edGrupo_ = new QLineEdit(this);
  edGrupo_->setObjectName(QStringLiteral("EdGrupo"));
  edAbrev_ = new QLineEdit(this);
  edAbrev_->setObjectName(QStringLiteral("EdAbrev"));
  // Each box takes no more than the group's field holds: a key or a paste
  // past it is refused with a word, never cut when the group is written;
  // Escape gives back what the box showed when the user came into it.
  const std::pair<QLineEdit*, const char*> stored[] = {{edTurno_, "TURNO"}, {edGrupo_, "GRUPO"}, {edAbrev_, "ABREV"}};
  for (const auto& [edit, field] : stored) {
    // The field name is copied into the lambda, and its width is asked of TablaGrup each time the
    // box checks an entry.
    HoldEditEntry(*edit, ui_, {}, [this, field = std::string(field)] { return dm_.TablaGrup.TextWidth(field); }, {});
  }
  top->addWidget(NamedLabel("LPlantillaActual", QStringLiteral("Plantilla actual:"), this), 0, 0);
  top->addWidget(cbPlantillas_, 0, 1);
  top->addWidget(NamedLabel("LNivelCurso", QStringLiteral("Nivel/Curso:"), this), 1, 0);
  top->addWidget(nivCur_, 1, 1);
  top->addWidget(lnivelcur_, 1, 2);
  top->addWidget(NamedLabel("LTurno", QStringLiteral("Turno:"), this), 2, 0);
  top->addWidget(edTurno_, 2, 1);
  top->addWidget(NamedLabel("LGrupo", QStringLiteral("Grupo:"), this), 3, 0);
  top->addWidget(edGrupo_, 3, 1);
  top->addWidget(NamedLabel("LAbrev", QStringLiteral("Abreviatura:"), this), 4, 0);
  top->addWidget(edAbrev_, 4, 1);
  auto* explica = NamedLabel("LExplica",
                        QStringLiteral("1-Seleccione plantilla y Nivel/Curso      2-Escriba turno(opcional) grupo y "
                                       "abrev. Se mostrarán las asig optativas a la izquierda y las comunes a la "
                                       "derecha. Ahora puede añadir las asig. optativas. 3-Pulse crear grupo"),
                        this);
  explica->setWordWrap(true);
  top->addWidget(explica, 0, 3, 5, 1);
  top->setColumnStretch(3, 1);

  // One row per GroupWizard::OptionalRows entry, code in column 0 and name in column 1, read-only
  // with one selected row at a time.
  optativas_ = new QTableWidget(GroupWizard::OptionalRows, 2, this);
  optativas_->setObjectName(QStringLiteral("SGOptativas"));
  optativas_->horizontalHeader()->hide();
  optativas_->verticalHeader()->hide();
  optativas_->setColumnWidth(0, 40);
  optativas_->setColumnWidth(1, 180);
  optativas_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  optativas_->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* arrows = new QVBoxLayout;
  auto* der = Arrow("SBDer", QStringLiteral(">"), this);
  auto* derTodo = Arrow("SBDerTodo", QStringLiteral(">>"), this);
  auto* izq = Arrow("SBIzq", QStringLiteral("<"), this);
  auto* izqTodo = Arrow("SIzqTodo", QStringLiteral("<<"), this);
  arrows->addStretch();
  for (QToolButton* b : {der, derTodo, izq, izqTodo}) arrows->addWidget(b);
  arrows->addStretch();

  asigModel_ = new AnadirTableModel(dm_.TablaAsigTemp,
                                    {{"ASIG", QStringLiteral("Asig."), 4},
                                     {"PROF", QStringLiteral("Prof."), 4},
                                     {"AULA", QStringLiteral("Aula"), 4},
                                     {"NHORAS", QStringLiteral("Nº~Hor"), 7},
                                     {"SESI", QStringLiteral("Sesiones"), 20}},
                                    this);
  gridAsig_ = new AnadirGrid(QStringLiteral("DBGridAsigGrup"), asigModel_, this);
  gridAsig_->Delegate()->SetUserInterface(&ui_);
  // Subject codes are offered from the subject names table; the false flag, against the teacher
  // column's true, keeps them to the list.
  gridAsig_->Delegate()->SetChoices(0, [this] { return CodesOf(dm_, dm_.TablaNomAsg.TableName()); }, false);
  // Typed as well as chosen, so that "*" can name the subject's pool.
  gridAsig_->Delegate()->SetChoices(1, [this] { return CodesOf(dm_, dm_.TablaProf.TableName()); }, true);
  gridAsig_->Delegate()->SetCheck(1, [this](int row, const QString& value) { return TeacherRefusal(row, value); });
  gridAsig_->Delegate()->SetChoices(2, [this] { return CodesOf(dm_, dm_.TablaAula.TableName()); }, false);
  gridAsig_->Delegate()->SetHalfMark(3);
  gridAsig_->Delegate()->SetHalfMark(4);

  auto* left = new QVBoxLayout;
  left->addWidget(NamedLabel("Label1", QStringLiteral("Optativas"), this));
  left->addWidget(optativas_);
  auto* right = new QVBoxLayout;
  right->addWidget(NamedLabel("Label2", QStringLiteral("Asignaturas del grupo"), this));
  right->addWidget(MakeNavigator(
      QStringLiteral("wwDBNavigator1"), gridAsig_,
      [this] {
        // The insert appends and posts an empty assignment at once, cancelling if either step
        // fails.
        if (!dm_.TablaAsigTemp.Append() || !dm_.TablaAsigTemp.Post()) dm_.TablaAsigTemp.Cancel();
        gridAsig_->Reload();
      },
      [this] {
        // The delete acts on the grid's row once the cursor follows it, and never on an empty
        // table.
        gridAsig_->SyncCursor();
        if (!dm_.TablaAsigTemp.IsEmpty()) dm_.TablaAsigTemp.Delete();
        gridAsig_->Reload();
      },
      this));
  right->addWidget(gridAsig_);
  auto* middle = new QHBoxLayout;
  middle->addLayout(left, 2);
  middle->addLayout(arrows);
  middle->addLayout(right, 3);

  gruposModel_ = new AnadirTableModel(dm_.TablaGrupList,
                                      {{"ABREV", QStringLiteral("Abrev"), 4},
                                       {"TURNO", QStringLiteral("T"), 2},
                                       {"NIVEL", QStringLiteral("Nivel"), 5},
                                       {"CURSO", QStringLiteral("Curso"), 4},
                                       {"GRUPO", QStringLiteral("Grupo"), 4}},
                                      this);
  gruposModel_->SetReadOnly(true);
  gridGrupos_ = new AnadirGrid(QStringLiteral("wwDBGridGrupos"), gruposModel_, this);
  gridGrupos_->Delegate()->SetUserInterface(&ui_);
  auto* crear = new QPushButton(QStringLiteral("3 - Crear grupo"), this);
  crear->setObjectName(QStringLiteral("BCrearGrupo"));
  auto* salir = new QPushButton(QStringLiteral("&Salir"), this);
  salir->setObjectName(QStringLiteral("BSalir"));
  auto* bottom = new QGridLayout;
  bottom->addWidget(NamedLabel("Label3", QStringLiteral("Grupos creados"), this), 0, 0);
  // No insert (nullptr): groups only come from "3 - Crear grupo", and the delete goes through
  // DeleteGroup.
  bottom->addWidget(MakeNavigator(QStringLiteral("wwDBNavigator2"), gridGrupos_, nullptr, [this] { DeleteGroup(); },
                                  this),
                    1, 0);
  bottom->addWidget(gridGrupos_, 2, 0, 3, 1);
  bottom->addWidget(crear, 2, 1);
  bottom->addWidget(salir, 4, 1);
  bottom->setColumnStretch(0, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(middle, 3);
  layout->addLayout(bottom, 2);
  resize(820, 640);

  connect(cbPlantillas_, &QComboBox::currentTextChanged, this, &TFormAnadirGrupo::cbPlantillasChange);
  connect(nivCur_, &QComboBox::currentTextChanged, this, [this] { wwDBLookupComboNivCurChange(); });
  // Turn and group both rebuild the code; a code typed by hand only reloads the subjects.
  connect(edTurno_, &QLineEdit::textChanged, this, [this] { EdGrupoChange(); });
  connect(edGrupo_, &QLineEdit::textChanged, this, [this] { EdGrupoChange(); });
  connect(edAbrev_, &QLineEdit::textChanged, this, [this] { EdAbrevChange(); });
  connect(der, &QToolButton::clicked, this, &TFormAnadirGrupo::SBDerClick);
  connect(derTodo, &QToolButton::clicked, this, &TFormAnadirGrupo::SBDerTodoClick);
  connect(izq, &QToolButton::clicked, this, &TFormAnadirGrupo::SBIzqClick);
  connect(izqTodo, &QToolButton::clicked, this, &TFormAnadirGrupo::SIzqTodoClick);
  connect(crear, &QPushButton::clicked, this, &TFormAnadirGrupo::BCrearGrupoClick);
  connect(salir, &QPushButton::clicked, this, [this] { done(2); });
  // Selecting a created group loads it back into the edits.
  connect(gridGrupos_, &AnadirGrid::CurrentRowChanged, this, &TFormAnadirGrupo::wwDBGridGruposRowChanged);
}

void TFormAnadirGrupo::FillLevels() {
  // Held so that clearing and refilling do not run wwDBLookupComboNivCurChange per item; callers
  // run it once afterwards.
  const QSignalBlocker hold(nivCur_);
  nivCur_->clear();
  // Levels are read from the template database, DatabasePlanti, not the main one; a table that
  // cannot be opened leaves the combo empty.
  dbf::Table levels(&dm_.DatabasePlanti, dm_.TablaNivCurPl.TableName(), "NIVCUR");
  if (!levels.Open()) return;
  for (bool more = levels.First(); more && !levels.Eof(); more = levels.Next()) {
    nivCur_->addItem(FromAnsi(levels.FieldByName("NIVCUR").AsString()));
  }
}

// When SelectTemplate refuses the name, the levels are refilled and the lists shown as they stand,
// and nothing else changes. Otherwise the level combo is refilled and set to the wizard's
// level-course without firing, then applied once by hand. The lists are emptied after that load,
// so a new template starts with empty lists.
void TFormAnadirGrupo::cbPlantillasChange(const QString& text) {
  if (!wizard_.SelectTemplate(ToAnsi(text))) {
    FillLevels();
    ShowLists();
    return;
  }
  FillLevels();
  {
    const QSignalBlocker hold(nivCur_);
    nivCur_->setCurrentText(FromAnsi(wizard_.CurrentNivCur()));
  }
  wwDBLookupComboNivCurChange();
  wizard_.ClearLists();
  ShowLists();
}

void TFormAnadirGrupo::wwDBLookupComboNivCurChange() {
  // The wizard moves to the chosen entry first, so the label and the rebuilt code use its level
  // and course; level "ESO" with course "1" shows "ESO 1".
  wizard_.GoToLevelCourse(ToAnsi(nivCur_->currentText()));
  lnivelcur_->setText(FromAnsi(wizard_.CurrentLevel() + " " + wizard_.CurrentCourse()));
  EdGrupoChange();
}

void TFormAnadirGrupo::EdGrupoChange() {
  if (loading_) return;
  // GroupAbbreviation builds the code from turn, level, course and group.
  const std::string abrev = GroupAbbreviation(ToAnsi(edTurno_->text()), wizard_.CurrentLevel(),
                                              wizard_.CurrentCourse(), ToAnsi(edGrupo_->text()));
  edAbrev_->setText(FromAnsi(abrev));  // runs EdAbrevChange when it changes the text
  // The load also runs here when the code is unchanged and EdAbrevChange did not run, since a new
  // level or course alone changes GroupLevelCourse. When EdAbrevChange did run, the subjects are
  // loaded twice.
  wizard_.GroupAbbrev = ToAnsi(edAbrev_->text());
  wizard_.GroupLevelCourse = wizard_.CurrentLevel() + wizard_.CurrentCourse();
  wizard_.LoadGroupSubjects();
  ShowLists();
}

void TFormAnadirGrupo::EdAbrevChange() {
  if (loading_) return;
  // A code typed by hand keeps the wizard's current level and course.
  wizard_.GroupAbbrev = ToAnsi(edAbrev_->text());
  wizard_.GroupLevelCourse = wizard_.CurrentLevel() + wizard_.CurrentCourse();
  wizard_.LoadGroupSubjects();
  ShowLists();
}

// Rebuilds every row of the optional list from the wizard; setItem frees the items it replaces. It
// then selects the wizard's current row and reloads the assignments grid.
void TFormAnadirGrupo::ShowLists() {
  for (int row = 0; row < GroupWizard::OptionalRows; ++row) {
    const OptionalSubject& s = wizard_.Optional[row];
    optativas_->setItem(row, 0, new QTableWidgetItem(FromAnsi(s.code)));
    optativas_->setItem(row, 1, new QTableWidgetItem(FromAnsi(s.name)));
  }
  optativas_->setCurrentCell(wizard_.CurrentOptional, 0);
  gridAsig_->Reload();
}

void TFormAnadirGrupo::SBDerClick() {
  const int row = optativas_->currentRow();
  // With nothing selected currentRow is -1, so the first entry moves; with row 3 selected, entry 3
  // moves.
  wizard_.CurrentOptional = std::max(0, row);
  wizard_.MoveIn(wizard_.CurrentOptional);
  ShowLists();
  // The selection goes back to the clicked index, whatever MoveIn left in CurrentOptional.
  optativas_->setCurrentCell(std::max(0, row), 0);
}

void TFormAnadirGrupo::SBDerTodoClick() {
  wizard_.MoveAllIn();
  ShowLists();
}

void TFormAnadirGrupo::SBIzqClick() {
  // The cursor follows the grid first, so MoveBack takes the selected assignment.
  gridAsig_->SyncCursor();
  wizard_.MoveBack();
  ShowLists();
}

void TFormAnadirGrupo::SIzqTodoClick() {
  wizard_.MoveAllBack();
  ShowLists();
}

// A code of only spaces counts as empty and stops with a message. Otherwise the group is written
// with the trimmed code and the turn and group as typed. A false CreateGroup gives the table-full
// text followed by the code, and both grids reload either way.
void TFormAnadirGrupo::BCrearGrupoClick() {
  gridAsig_->SyncCursor();
  const std::string abrev = ToAnsi(edAbrev_->text().trimmed());
  if (abrev.empty()) {
    ui_.Message(ui_.LangText("SGrupoSinAbrev", "El grupo necesita una abreviatura."), Caption::Attention,
                Buttons::Ok);
    return;
  }
  if (!wizard_.CreateGroup(ToAnsi(edTurno_->text()), ToAnsi(edGrupo_->text()), abrev)) {
    ui_.Message(ui_.LangText("STablaLlena", "La tabla est\xE1 llena. No se han a\xF1" "adido:") + " " + abrev,
                Caption::Attention, Buttons::Ok);
  }
  gridGrupos_->Reload();
  gridAsig_->Reload();
}

void TFormAnadirGrupo::wwDBGridGruposRowChanged(int row) {
  const std::string abrev = ToAnsi(gruposModel_->Text(row, "ABREV"));
  wizard_.GroupAbbrev = abrev;
  wizard_.GroupLevelCourse = ToAnsi(gruposModel_->Text(row, "NIVEL") + gruposModel_->Text(row, "CURSO"));
  // The wizard is loaded with the stored row's code and level-course before the edits change.
  wizard_.LoadGroupSubjects();
  // The three edits show the group; their handlers load it again for its
  // code, with the optional subjects of the template's current level.
  edTurno_->setText(gruposModel_->Text(row, "TURNO"));
  edGrupo_->setText(gruposModel_->Text(row, "GRUPO"));
  // The code is set last, so the stored code replaces the one EdGrupoChange built from turn and
  // group.
  edAbrev_->setText(FromAnsi(abrev));
  ShowLists();
}

void TFormAnadirGrupo::DeleteGroup() {
  const int row = gridGrupos_->currentIndex().row();
  const std::string abrev = ToAnsi(gruposModel_->Text(row, "ABREV"));
  dbf::Table& groups = dm_.TablaGrup;
  // A row of -1 (nothing selected) or a code missing from TablaGrup deletes nothing.
  if (row >= 0 && groups.Active() && groups.Locate("ABREV", abrev)) groups.Delete();
  // The list table is closed and opened again so the grid sees the change.
  dm_.TablaGrupList.Close();
  dm_.TablaGrupList.Open();
  gridGrupos_->Reload();
}

// Headings of both grids; the turn column keeps its built-in "T".
void TFormAnadirGrupo::TranslateTitles() {
  asigModel_->SetTitle("ASIG", FromAnsi(ui_.LangText("SAsig", "Asig.")));
  asigModel_->SetTitle("PROF", FromAnsi(ui_.LangText("SProf", "Prof.")));
  asigModel_->SetTitle("AULA", FromAnsi(ui_.LangText("SAula", "Aula")));
  asigModel_->SetTitle("NHORAS", FromAnsi(ui_.LangText("SNHor", "N\xBA~Hor")));
  asigModel_->SetTitle("SESI", FromAnsi(ui_.LangText("SSesiones", "Sesiones")));
  gruposModel_->SetTitle("ABREV", FromAnsi(ui_.LangText("SAbrev", "Abrev")));
  gruposModel_->SetTitle("NIVEL", FromAnsi(ui_.LangText("SNivel", "Nivel")));
  gruposModel_->SetTitle("CURSO", FromAnsi(ui_.LangText("SCurso", "Curso")));
  gruposModel_->SetTitle("GRUPO", FromAnsi(ui_.LangText("SGrupo", "Grupo")));
}

// An empty value or an existing teacher code is taken. "*" is taken only when HasTeacherPool finds
// a pool for the row's subject. Otherwise the refusal names that subject and "level course". Any
// other value gets the unknown-teacher text.
std::string TFormAnadirGrupo::TeacherRefusal(int row, const QString& value) {
  const std::string code = ToAnsi(value.trimmed());
  if (code.empty() || CodesOf(dm_, dm_.TablaProf.TableName()).contains(value.trimmed())) return {};
  const std::string subject = ToAnsi(asigModel_->Text(row, "ASIG").trimmed());
  if (code == "*") {
    if (HasTeacherPool(subject)) return {};
    return SafeFormat(ui_.LangText("SSinBolsaProf", "No hay bolsa de profesores de %s en %s: elija un profesor."),
                      "No hay bolsa de profesores de %s en %s: elija un profesor.",
                      {subject, wizard_.CurrentLevel() + " " + wizard_.CurrentCourse()});
  }
  return ui_.LangText("SProfNoExiste", "Este profesor no existe.");
}

// Compares with trailing spaces dropped on both sides, so a stored "MAT   " matches "MAT"; leading
// spaces still count.
bool TFormAnadirGrupo::HasTeacherPool(const std::string& subject) {
  // The model's pools, whatever page of the data window was shown before:
  // the pools' table holds them only once their page has been.
  const auto trimmed = [](std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
  };
  const auto same = [trimmed](std::string_view stored, std::string_view wanted) {
    return trimmed(stored) == trimmed(wanted);
  };
  const std::string level = wizard_.CurrentLevel();
  const std::string course = wizard_.CurrentCourse();
  // The model's first PoolCount pools are searched first, and a match there ends the search.
  for (int p = 0; p < model_.PoolCount; ++p) {
    const TeacherPool& pool = model_.TeacherPools[static_cast<std::size_t>(p)];
    if (same(FieldText(pool.ASIG), subject) && same(FieldText(pool.NIVEL), level) &&
        same(FieldText(pool.CURSO), course)) {
      return true;
    }
  }
  // And the pools' table, once their page has filled it.
  dbf::Table pools(&dm_.Database, dm_.TablaAsigProf.TableName(), "N");
  // A pools table that cannot be opened counts as no pool.
  if (!pools.Open()) return false;
  for (bool more = pools.First(); more && !pools.Eof(); more = pools.Next()) {
    if (same(pools.FieldByName("ASIG").AsString(), subject) && same(pools.FieldByName("NIVEL").AsString(), level) &&
        same(pools.FieldByName("CURSO").AsString(), course)) {
      return true;
    }
  }
  return false;
}

}  // namespace vestrado

#include "moc_AnadirGrupo.cpp"
