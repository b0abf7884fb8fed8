// The exchange dialog: two cells (days and hours) with the timetables they
// apply to, or two subjects, groups and teachers whose teachers trade places.
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/base/FixedText.h"
#include "core/base/UserInterface.h"
#include "gui/common/Text.h"
#include "gui/solution/EditingDialogs.h"

namespace vestrado {
namespace {

// The range starts at 0 because 0 asks for the whole band; the maximum is the day count or
// HoursPerDayLimit.
QSpinBox* Spin(QWidget* parent, const char* name, int maximum) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(0, maximum);
  return spin;
}

// An editable list of the codes of one kind (or of the subject names).
QComboBox* Lookup(QWidget* parent, const char* name, const Model& model, int kind) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(true);
  // A negative kind lists the subject names. Any other value is taken as an EntityKind, and its
  // entities' short names are listed in model order.
  if (kind < 0) {
    for (int i = 0; i < model.SubjectNameCount; ++i) {
      box->addItem(FromAnsi(FieldText(model.SubjectNames[static_cast<std::size_t>(i)].ABREV)));
    }
  } else {
    const auto entities = static_cast<EntityKind>(kind);
    for (int i = 0; i < model.EntityCountOf(entities); ++i) {
      box->addItem(FromAnsi(FieldText(model.EntityAt(entities, i)->ABREV)));
    }
  }
  // The edit text starts empty, so no code is preselected even though items were added;
  // FormActivate sets the filters later.
  box->setCurrentText(QString());
  return box;
}

void AddRow(QGridLayout* grid, int row, QWidget* parent, const char* labelName, const QString& caption, QWidget* w) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(labelName));
  grid->addWidget(label, row, 0);
  grid->addWidget(w, row, 1);
}

// This Button differs from the one in the editing dialogs: autoDefault is left as is and the click
// always closes. The parent is the tab page, but done() goes to the dialog.
QPushButton* Button(QDialog* dialog, QWidget* parent, const char* name, const QString& caption, int result) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  QObject::connect(button, &QPushButton::clicked, dialog, [dialog, result] { dialog->done(result); });
  return button;
}

std::string Code(const QComboBox* box) {
  std::string code = ToAnsi(box->currentText().trimmed());
  // The code is trimmed and then cut to at most CodeSize - 1 characters. For example, with
  // CodeSize 5, "ABCDEF" becomes "ABCD".
  if (code.size() > CodeSize - 1) code.resize(CodeSize - 1);
  return code;
}

}  // namespace

TFormIntercambiar::TFormIntercambiar(const Model& model, UserInterface& ui, EntityKind kind, int shownEntity,
                                     QWidget* parent)
    : QDialog(parent), model_(model), ui_(ui), kind_(kind), shownEntity_(shownEntity) {
  setObjectName(QStringLiteral("FormIntercambiar"));
  setWindowTitle(QStringLiteral("Intercambiar"));
  setProperty("helpContext", 1116);
  auto* layout = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  layout->addWidget(PageControl);

  // The page is created without a parent; addTab reparents it to the tab widget, which then owns
  // it.
  auto* cells = new QWidget;
  cells->setObjectName(QStringLiteral("TabDiasHoras"));
  auto* grid = new QGridLayout(cells);
  EdDia1 = Spin(cells, "EdDia1", model.Days);
  EdHora1 = Spin(cells, "EdHora1", HoursPerDayLimit);
  EdDia2 = Spin(cells, "EdDia2", model.Days);
  EdHora2 = Spin(cells, "EdHora2", HoursPerDayLimit);
  AddRow(grid, 0, cells, "LDia1", QString::fromUtf8("Día:"), EdDia1);
  AddRow(grid, 1, cells, "LHora1", QStringLiteral("Hora:"), EdHora1);
  auto* with = new QLabel(QStringLiteral("con"), cells);
  with->setObjectName(QStringLiteral("Lcon"));
  grid->addWidget(with, 2, 1);
  AddRow(grid, 3, cells, "LDia2", QString::fromUtf8("Día:"), EdDia2);
  AddRow(grid, 4, cells, "LHora2", QStringLiteral("Hora:"), EdHora2);
  auto* text = new QLabel(QString::fromUtf8("Poner 0 en días o en horas para que el cambio afecte a toda la banda"), cells);
  text->setObjectName(QStringLiteral("LTexto"));
  text->setWordWrap(true);
  grid->addWidget(text, 5, 0, 1, 2);
  auto* para = new QLabel(QStringLiteral("para:"), cells);
  para->setObjectName(QStringLiteral("LPara"));
  grid->addWidget(para, 6, 0);
  // These three filters name the timetables the cell exchange applies to; FormActivate fills them
  // with "*".
  Profes = Lookup(cells, "wwDBLookupComboDlgProfes", model, static_cast<int>(EntityKind::Teacher));
  Grupos = Lookup(cells, "wwDBLookupComboDlgGrupos", model, static_cast<int>(EntityKind::Group));
  Aulas = Lookup(cells, "wwDBLookupComboDlgAulas", model, static_cast<int>(EntityKind::Room));
  AddRow(grid, 7, cells, "LProf1", QStringLiteral("Prof:"), Profes);
  AddRow(grid, 8, cells, "LGrupo1", QStringLiteral("Grupo:"), Grupos);
  AddRow(grid, 9, cells, "LAula1", QStringLiteral("Aula:"), Aulas);
  // OK on this page closes with 1, while OK on the teachers page closes with 6; both Cancel
  // buttons give 2.
  grid->addWidget(Button(this, cells, "BOKdh", QStringLiteral("&OK"), 1), 10, 0);
  grid->addWidget(Button(this, cells, "BCancelardh", QStringLiteral("&Cancelar"), 2), 10, 1);
  PageControl->addTab(cells, QString::fromUtf8("Días y horas"));

  auto* teachers = new QWidget;
  teachers->setObjectName(QStringLiteral("TabTextoLibre"));
  auto* tgrid = new QGridLayout(teachers);
  NomAsg1 = Lookup(teachers, "wwDBLookupComboDlgNomAsg1", model, -1);
  Grupos1 = Lookup(teachers, "wwDBLookupComboDlgGrupos1", model, static_cast<int>(EntityKind::Group));
  Profes1 = Lookup(teachers, "wwDBLookupComboDlgProfes1", model, static_cast<int>(EntityKind::Teacher));
  NomAsg2 = Lookup(teachers, "wwDBLookupComboDlgNomAsg2", model, -1);
  Grupos2 = Lookup(teachers, "wwDBLookupComboDlgGrupos2", model, static_cast<int>(EntityKind::Group));
  Profes2 = Lookup(teachers, "wwDBLookupComboDlgProfes2", model, static_cast<int>(EntityKind::Teacher));
  AddRow(tgrid, 0, teachers, "LAsignatura1", QStringLiteral("Asignatura:"), NomAsg1);
  AddRow(tgrid, 1, teachers, "LGrupo2", QStringLiteral("Grupo:"), Grupos1);
  AddRow(tgrid, 2, teachers, "LdeProfesor1", QStringLiteral("de profesor:"), Profes1);
  auto* with2 = new QLabel(QStringLiteral("con"), teachers);
  with2->setObjectName(QStringLiteral("Lcon2"));
  tgrid->addWidget(with2, 3, 1);
  AddRow(tgrid, 4, teachers, "LAsignatura2", QStringLiteral("Asignatura:"), NomAsg2);
  AddRow(tgrid, 5, teachers, "LGrupo", QStringLiteral("Grupo:"), Grupos2);
  AddRow(tgrid, 6, teachers, "LdeProfesor2", QStringLiteral("de profesor:"), Profes2);
  tgrid->addWidget(Button(this, teachers, "BOKProfes", QStringLiteral("&OK"), 6), 7, 0);
  tgrid->addWidget(Button(this, teachers, "BCancelarProfes", QStringLiteral("&Cancelar"), 2), 7, 1);
  PageControl->addTab(teachers, QStringLiteral("Profesores"));
  // Tooltips are fetched again through LangText on each tab change, as well as on activation.
  connect(PageControl, &QTabWidget::currentChanged, this, [this] { SetLookupCaptions(); });
  FormActivate();
}

void TFormIntercambiar::FormActivate() {
  // The day maximum is set again so a change in the model's day count since construction is
  // respected.
  EdDia1->setMaximum(model_.Days);
  EdDia2->setMaximum(model_.Days);
  // Every filter starts at "*". The box matching the frame's kind (any kind other than Teacher or
  // Group counts as rooms) then gets the shown entity's short name.
  for (QComboBox* box : {Profes, Grupos, Aulas}) box->setCurrentText(QStringLiteral("*"));
  QComboBox* own = kind_ == EntityKind::Teacher ? Profes : kind_ == EntityKind::Group ? Grupos : Aulas;
  // An out-of-range shownEntity_, for example -1, leaves the box at "*".
  if (const Entity* e = shownEntity_ >= 0 && shownEntity_ < model_.EntityCountOf(kind_) ? model_.EntityAt(kind_, shownEntity_)
                                                                                       : nullptr) {
    own->setCurrentText(FromAnsi(FieldText(e->ABREV)));
  }
  SetLookupCaptions();
}

void TFormIntercambiar::SetLookupCaptions() {
  // Each caption is looked up by key, with the Spanish text as the fallback.
  const QString subjects = FromAnsi(ui_.LangText("SListaNomAsig", "Lista de nombres de asignaturas"));
  const QString groups = FromAnsi(ui_.LangText("SListaGrup", "Lista de grupos"));
  const QString teachers = FromAnsi(ui_.LangText("SListaProf", "Lista de profesores"));
  for (QComboBox* box : {NomAsg1, NomAsg2}) box->setToolTip(subjects);
  for (QComboBox* box : {Grupos, Grupos1, Grupos2}) box->setToolTip(groups);
  for (QComboBox* box : {Profes, Profes1, Profes2}) box->setToolTip(teachers);
}

// Each spin value less 1 is the zero-based index. A day of 3 gives day1 = 2, and 0 gives -1.
ExchangeRequest TFormIntercambiar::Request() const {
  ExchangeRequest r;
  r.day1 = EdDia1->value() - 1;
  r.hour1 = EdHora1->value() - 1;
  r.day2 = EdDia2->value() - 1;
  r.hour2 = EdHora2->value() - 1;
  // The filters go through Code, so an untouched box sends "*" and an emptied one sends "".
  r.teacherFilter = Code(Profes);
  r.groupFilter = Code(Grupos);
  r.roomFilter = Code(Aulas);
  r.subject1 = Code(NomAsg1);
  r.group1 = Code(Grupos1);
  r.teacher1 = Code(Profes1);
  r.subject2 = Code(NomAsg2);
  r.group2 = Code(Grupos2);
  r.teacher2 = Code(Profes2);
  return r;
}

}  // namespace vestrado
