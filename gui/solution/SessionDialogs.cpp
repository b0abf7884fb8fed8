/*
 * Builds the two session dialogs of a solution: a search form that returns the codes typed or
 * picked in it, and an editor for one session of the model. The editor is driven through the
 * model: SetCurrentSession fills model_.Editing.Description, and ShowSession copies that
 * description into red value labels. ShownSession is the session on display, and StartSession is
 * where each showEvent and LoadSession start again. Every button that leaves the shown session
 * first writes the reassignment boxes back through ApplyReassignment, so edits to one session are
 * saved before another is shown.
 */
#include "gui/solution/SessionDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/base/UserInterface.h"
#include "core/editing/SessionEditing.h"
#include "core/model/FindSessions.h"
#include "core/model/Lookups.h"
#include "core/model/RegenerationSnapshot.h"
#include "gui/common/Text.h"

namespace vestrado {

namespace {

// Puts the caption in column 0 and the value widget in column 1 of the row. The object name goes
// on the caption label, not on the value widget.
QLabel* AddRow(QGridLayout& grid, int row, const char* caption, QWidget* value, const char* name) {
  auto* label = new QLabel(FromAnsi(caption));
  label->setObjectName(QString::fromLatin1(name));
  grid.addWidget(label, row, 0);
  grid.addWidget(value, row, 1);
  return label;
}

// Shows a dash until ShowSession writes into it. It is passed to MarkRunTimeText, as labses and
// labdh are, because its text is set at run time.
QLabel* ValueLabel(const char* name) {
  auto* label = new QLabel(QStringLiteral("-"));
  label->setObjectName(QString::fromLatin1(name));
  label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  MarkRunTimeText(*label);
  return label;
}

// The boxes are editable, so typed text counts as well as a picked item; either is passed through
// BoxCode.
std::string BoxText(const QComboBox* box) { return BoxCode(ToAnsi(box->currentText())); }

// Hours and type are not checked, so a description that has only those set still counts as empty,
// and the search buttons then do nothing.
bool AllEmpty(const SessionDescription& d) {
  return d.subject.empty() && d.group.empty() && d.teacher.empty() && d.room.empty();
}

}  // namespace

// NoInsert keeps typed text out of the item list. The leading empty item makes index 0 mean
// "none". A null kind lists the model's subject names instead of entities of a kind.
QComboBox* NewCodeBox(const Model& model, const EntityKind* kind, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->addItem(QString());
  if (kind != nullptr) {
    for (int i = 0; i < model.EntityCountOf(*kind); ++i) box->addItem(FromAnsi(CodeView(model.EntityAt(*kind, i)->ABREV)));
  } else {
    for (int i = 0; i < model.SubjectNameCount; ++i) box->addItem(FromAnsi(CodeView(model.SubjectNames[i].ABREV)));
  }
  box->setCurrentIndex(0);
  return box;
}

// Returns 1 from OK and 2 from Cancelar; callers treat only 1 as accepted.
TFormBuscarSesion::TFormBuscarSesion(const Model& model, const UserInterface& ui, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("FormBuscarSesion"));
  setWindowTitle(QStringLiteral("Buscar sesion"));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(FromAnsi("Buscar una sesi\xF3n con las siguientes caracter\xEDsticas:"));
  title->setObjectName(QStringLiteral("LBuscar"));
  layout->addWidget(title);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  // The kinds are held in locals because NewCodeBox takes a pointer; passing nullptr selects the
  // subject names.
  const EntityKind teachers = EntityKind::Teacher, groups = EntityKind::Group, rooms = EntityKind::Room;
  wwDBLookupComboDlgNomAsg = NewCodeBox(model, nullptr, this);
  wwDBLookupComboDlgNomAsg->setToolTip(FromAnsi(ui.LangText("SListaNomAsig", "Lista de nombres de asignaturas")));
  wwDBLookupComboDlgProfes = NewCodeBox(model, &teachers, this);
  wwDBLookupComboDlgProfes->setToolTip(FromAnsi(ui.LangText("SListaProf", "Lista de profesores")));
  wwDBLookupComboDlgGrupos = NewCodeBox(model, &groups, this);
  wwDBLookupComboDlgGrupos->setToolTip(FromAnsi(ui.LangText("SListaGrup", "Lista de grupos")));
  wwDBLookupComboDlgAulas = NewCodeBox(model, &rooms, this);
  wwDBLookupComboDlgAulas->setToolTip(FromAnsi(ui.LangText("SListaAulas", "Lista de aulas")));
  EdSesion = new QLineEdit(this);
  wwDBComboBoxTipo = new QComboBox(this);
  // The type box is not editable, so it offers only empty, G or B.
  wwDBComboBoxTipo->addItems({QString(), QStringLiteral("G"), QStringLiteral("B")});
  AddRow(*grid, 0, "Asig:", wwDBLookupComboDlgNomAsg, "LAsig");
  AddRow(*grid, 1, "Prof:", wwDBLookupComboDlgProfes, "LProf");
  AddRow(*grid, 2, "Grupo:", wwDBLookupComboDlgGrupos, "LGrup");
  AddRow(*grid, 3, "Aula:", wwDBLookupComboDlgAulas, "LAula");
  AddRow(*grid, 4, "Sesi\xF3n:", EdSesion, "LSesion");
  AddRow(*grid, 5, "Tipo:", wwDBComboBoxTipo, "LTipo");
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  BOK = new QPushButton(QStringLiteral("OK"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  BCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  BCancelar->setObjectName(QStringLiteral("BCancelar"));
  buttons->addWidget(BOK);
  buttons->addWidget(BCancelar);
  connect(BOK, &QPushButton::clicked, this, [this] { done(1); });
  connect(BCancelar, &QPushButton::clicked, this, [this] { done(2); });
}

// These read the widgets directly, so they must be called before the dialog is destroyed, as
// BOtraAsigClick does right after the modal run.
std::string TFormBuscarSesion::SubjectCode() const { return BoxText(wwDBLookupComboDlgNomAsg); }
std::string TFormBuscarSesion::TeacherCode() const { return BoxText(wwDBLookupComboDlgProfes); }
std::string TFormBuscarSesion::GroupCode() const { return BoxText(wwDBLookupComboDlgGrupos); }
std::string TFormBuscarSesion::RoomCode() const { return BoxText(wwDBLookupComboDlgAulas); }
// Hours and type are only trimmed; the four codes go through BoxCode instead.
std::string TFormBuscarSesion::HoursText() const { return ToAnsi(EdSesion->text().trimmed()); }
std::string TFormBuscarSesion::TypeText() const { return ToAnsi(wwDBComboBoxTipo->currentText().trimmed()); }

TFormEditarSesion1::TFormEditarSesion1(Model& model, UserInterface& ui, QWidget* parent)
    : QDialog(parent), model_(model), ui_(ui) {
  setObjectName(QStringLiteral("FormEditarSesion1"));
  setProperty("helpContext", 1115);
  setWindowTitle(QStringLiteral("Editar"));
  auto* layout = new QVBoxLayout(this);
  Pages = new QTabWidget(this);
  layout->addWidget(Pages);
  auto* page = new QWidget;
  TabSesion = page;
  page->setObjectName(QStringLiteral("TabSesion"));
  Pages->addTab(page, FromAnsi("Sesi\xF3n"));
  auto* pageLayout = new QVBoxLayout(page);
  auto* grid = new QGridLayout;
  pageLayout->addLayout(grid);
  labNomAsg = ValueLabel("labNomAsg");
  labProf = ValueLabel("labProf");
  labGrup = ValueLabel("labGrup");
  labAula = ValueLabel("labAula");
  labSesion = ValueLabel("labSesion");
  labTipo = ValueLabel("labTipo");
  // Column 2 beside the teacher and room rows shows the description's teacherPattern and
  // roomPattern.
  labProfVar = new QLabel(page);
  labAulaVar = new QLabel(page);
  AddRow(*grid, 0, "Asig:", labNomAsg, "LAsig");
  AddRow(*grid, 1, "Prof:", labProf, "LProf");
  grid->addWidget(labProfVar, 1, 2);
  AddRow(*grid, 2, "Grupo:", labGrup, "LGrupo");
  AddRow(*grid, 3, "Aula:", labAula, "LAula");
  grid->addWidget(labAulaVar, 3, 2);
  AddRow(*grid, 4, "Sesi\xF3n:", labSesion, "LSesion");
  AddRow(*grid, 5, "Tipo:", labTipo, "LTipo");

  auto* reassign = new QGridLayout;
  pageLayout->addLayout(reassign);
  const EntityKind teachers = EntityKind::Teacher, groups = EntityKind::Group, rooms = EntityKind::Room;
  // These boxes edit teacher2, group2 and room2 of the shown session. ShowSession enables them
  // only for a session that is not placed.
  wwDBLookupComboDlgProfesLib = NewCodeBox(model, &teachers, page);
  wwDBLookupComboDlgGruposLib = NewCodeBox(model, &groups, page);
  wwDBLookupComboDlgAulasLib = NewCodeBox(model, &rooms, page);
  auto* caption = new QLabel(QStringLiteral("Reasignar a:"));
  caption->setObjectName(QStringLiteral("LReasignar"));
  reassign->addWidget(caption, 0, 0);
  reassign->addWidget(wwDBLookupComboDlgProfesLib, 0, 1);
  reassign->addWidget(wwDBLookupComboDlgGruposLib, 0, 2);
  reassign->addWidget(wwDBLookupComboDlgAulasLib, 0, 3);
  labses = new QLabel(page);
  labses->setObjectName(QStringLiteral("labses"));
  labdh = new QLabel(page);
  labdh->setObjectName(QStringLiteral("labdh"));
  MarkRunTimeText(*labses);
  MarkRunTimeText(*labdh);
  pageLayout->addWidget(labses);
  pageLayout->addWidget(labdh);

  auto* buttons = new QHBoxLayout;
  pageLayout->addLayout(buttons);
  // Each button calls a member handler. The "Buscar" button is wired to BOtraAsigClick, which
  // opens the search form.
  auto button = [&](const char* name, const char* text, void (TFormEditarSesion1::*handler)()) {
    auto* b = new QPushButton(FromAnsi(text), page);
    b->setObjectName(QString::fromLatin1(name));
    buttons->addWidget(b);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
  };
  BOtraSesion = button("BOtraSesion", "&Otra\r\nSesi\xF3n", &TFormEditarSesion1::BOtraSesionClick);
  BLimpiar = button("BLimpiar", "&Limpiar\r\nSesi\xF3n", &TFormEditarSesion1::BLimpiarClick);
  BBuscaSesion = button("BBuscaSesion", "&Buscar\r\nSesi\xF3n", &TFormEditarSesion1::BOtraAsigClick);
  BDisgregar = button("BDisgregar", "&Disgregar\r\nSesi\xF3nes", &TFormEditarSesion1::BDisgregarClick);
  BCerrar = button("BCerrar", "&Cerrar", &TFormEditarSesion1::BCerrarClick);
  BuildAssignmentGrid(page, pageLayout);
  BuildFreeTextPage();
  TranslateEditorTexts();
}

// Reloading on every show means a reopened editor starts from StartSession again, not from where
// it was left.
void TFormEditarSesion1::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  LoadSession();
}

// loading_ stays true while the combos, pages and assignment rows are filled, and is cleared
// before the texts are translated. A negative StartSession falls back to the model's current
// session.
void TFormEditarSesion1::LoadSession() {
  loading_ = true;
  FillTextCombos();
  ShownSession = StartSession;
  if (ShownSession < 0 && model_.CurrentSession >= 0) ShownSession = model_.CurrentSession;
  // Opened on a cell's free text the editor shows its page; from a list
  // there is no cell to put a free text on.
  Pages->setTabEnabled(Pages->indexOf(TabTextoLibre), FreeTextAllowed);
  // The free text page is shown only when an index was given and free text is allowed; otherwise
  // the session page is shown.
  if (FreeTextIndex >= 0 && FreeTextAllowed) {
    Pages->setCurrentWidget(TabTextoLibre);
    ShowFreeText();
  } else {
    Pages->setCurrentWidget(TabSesion);
    ShowSession();
  }
  LoadAssignmentRows();
  loading_ = false;
  TranslateEditorTexts();
}

// SetCurrentSession runs first because the labels below read the Description it fills. An index
// outside 0..LastSession becomes -1, which leaves the reassignment boxes empty and disabled.
void TFormEditarSesion1::ShowSession() {
  SetCurrentSession(model_, ui_, ShownSession);
  const SessionDescription& d = model_.Editing.Description;
  const Session* s = ShownSession >= 0 && ShownSession <= model_.LastSession ? model_.SessionAt(ShownSession) : nullptr;
  if (s == nullptr) ShownSession = -1;
  labNomAsg->setText(FromAnsi(d.subject));
  labProf->setText(FromAnsi(d.teacher));
  labGrup->setText(FromAnsi(d.group));
  labAula->setText(FromAnsi(d.room));
  auto show = [&](QComboBox* box, EntityKind kind, std::int32_t index) {
    // Only an index in [0, AnyIndex) shows a code. For example, teacher2 equal to AnyIndex, or
    // NoneIndex, shows an empty box.
    box->setEditText(index >= 0 && index < AnyIndex ? FromAnsi(EntityCodeOf(model_, kind, index)) : QString());
    box->setEnabled(s != nullptr && !s->Placed());
  };
  show(wwDBLookupComboDlgProfesLib, EntityKind::Teacher, s != nullptr ? s->teacher2 : NoneIndex);
  show(wwDBLookupComboDlgGruposLib, EntityKind::Group, s != nullptr ? s->group2 : NoneIndex);
  show(wwDBLookupComboDlgAulasLib, EntityKind::Room, s != nullptr ? s->room2 : NoneIndex);
  labSesion->setText(FromAnsi(d.hours));
  labTipo->setText(FromAnsi(d.type));
  if (s != nullptr) {
    // A session with a non-zero splitUp gets the banner for a disaggregated session.
    const std::string banner = s->splitUp != 0 ? ui_.LangText("SSesActDisg", "Sesi\xF3n actual disgregada - Duraci\xF3n :")
                                               : ui_.LangText("SSesAct", "Sesi\xF3n actual - Duraci\xF3n :");
    labses->setText(FromAnsi(banner + " " + d.hours));
    labdh->setText(FromAnsi(d.positionText));
  } else {
    labses->clear();
    labdh->clear();
  }
  labProfVar->setText(FromAnsi(d.teacherPattern));
  labAulaVar->setText(FromAnsi(d.roomPattern));
  // Disaggregation is offered only for an existing session that CanDisaggregate accepts.
  BDisgregar->setEnabled(s != nullptr && CanDisaggregate(model_, ShownSession));
}

// The type shown in labTipo is copied back into the description before reassigning. The boxes' raw
// text is passed, not the BoxCode form used by the search form.
void TFormEditarSesion1::ApplyReassignment() {
  model_.Editing.Description.type = ToAnsi(labTipo->text());
  vestrado::ApplyReassignment(model_, ui_, ShownSession,
                              {ToAnsi(wwDBLookupComboDlgProfesLib->currentText()),
                               ToAnsi(wwDBLookupComboDlgGruposLib->currentText()),
                               ToAnsi(wwDBLookupComboDlgAulasLib->currentText())});
}

// Closing always ends with result 2; the editing of a shown session is finished first.
void TFormEditarSesion1::BCerrarClick() {
  ApplyReassignment();
  if (ShownSession >= 0) FinishSessionEditing(model_, ShownSession);
  done(2);
}

// The search starts at ShownSession, or at 0 when nothing is shown. Example: if the description
// matches session 7 and the next match after 7 is 9, session 9 is shown. If neither is found, the
// shown session stays as it was.
void TFormEditarSesion1::BOtraSesionClick() {
  ApplyReassignment();
  SessionDescription& d = model_.Editing.Description;
  if (AllEmpty(d)) return;
  if (ShownSession < 0) ShownSession = 0;
  SessionSearch search = SearchOf(d);
  const int found = FindSessionByDescription(model_, ui_, search, ShownSession);
  const int from = found >= 0 ? found : ShownSession;
  if (found >= 0) ShownSession = found;
  const int next = NextMatchingSession(model_, ui_, search, from);
  if (next >= 0) ShownSession = next;
  ShowSession();
}

void TFormEditarSesion1::BOtraAsigClick() {
  TFormBuscarSesion dialog(model_, ui_, this);
  // A ModalRunner, when set, replaces exec; anything but result 1 leaves the editor untouched.
  const int result = ModalRunner ? ModalRunner(dialog) : dialog.exec();
  if (result != 1) return;
  // The reassignment is written before the description is overwritten, so it goes to the session
  // that was on display.
  ApplyReassignment();
  SessionDescription& d = model_.Editing.Description;
  d.subject = dialog.SubjectCode();
  d.teacher = dialog.TeacherCode();
  d.group = dialog.GroupCode();
  d.room = dialog.RoomCode();
  d.hours = dialog.HoursText();
  // Hours starting with a dot are dropped; for example ".5" becomes empty.
  if (d.hours.rfind(".", 0) == 0) d.hours.clear();
  d.type = dialog.TypeText();
  if (AllEmpty(d)) return;
  if (ShownSession < 0) ShownSession = 0;
  SessionSearch search = SearchOf(d);
  const int found = FindSessionByDescription(model_, ui_, search, ShownSession);
  // The found member itself is shown, not the next one of its ring.
  if (found >= 0) ShownSession = found;
  // StartSession is set because LoadSession restarts from it. When nothing is found, the old
  // ShownSession, or 0, is kept.
  StartSession = ShownSession;
  LoadSession();
}

// Hours and type are not cleared here, unlike the four codes and the two patterns. The assignment
// and connection grids are hidden until a later load.
void TFormEditarSesion1::BLimpiarClick() {
  model_.CurrentSession = -1;
  ShownSession = -1;
  SessionDescription& d = model_.Editing.Description;
  d.subject.clear(), d.teacher.clear(), d.group.clear(), d.room.clear();
  d.teacherPattern.clear(), d.roomPattern.clear();
  ShowSession();
  DBGridAsig->hide();
  DGConex->hide();
}

// Does nothing without a shown session. Afterwards ShowSession refreshes the banner and the
// button's enabled state.
void TFormEditarSesion1::BDisgregarClick() {
  if (ShownSession < 0) return;
  DisaggregateSession(model_, ShownSession);
  ShowSession();
}

}  // namespace vestrado

#include "moc_SessionDialogs.cpp"
