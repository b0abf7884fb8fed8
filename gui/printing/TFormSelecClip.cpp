/*
 * Builds the clipboard selection dialog and turns its state into ClipboardOptions. The constructor
 * lays out the range, code list, department and heading controls in a grid, hides those that do
 * not apply to the view, and wires OK to result 1 and cancel to result 2. Ticking the marks box
 * clears the identifier and heading boxes. Options reads every box, but keeps the marks and the
 * identifier only on one-timetable views.
 */
#include "gui/printing/TFormSelecClip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/timetable/TimetableLayout.h"
#include "core/reports/PrintSelection.h"
#include "gui/common/Text.h"

namespace vestrado {
namespace {

template <typename W>
W* Named(W* widget, const char* name) {
  // Sets the object name and returns the same pointer, so a widget can be built, named and stored
  // in one expression.
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

TFormSelecClip::TFormSelecClip(int view, QWidget* owner) : QDialog(owner), view_(view) {
  setObjectName(QStringLiteral("FormSelecClip"));
  setWindowTitle(FromAnsi(SelectionCaption("Selecci\xF3n", view)));
  setProperty("helpContext", 1082);
  auto* grid = new QGridLayout(this);
  CBHorActual = Named(new QCheckBox(FromAnsi("Solo horario actual"), this), "CBHorActual");
  grid->addWidget(CBHorActual, 0, 0, 1, 4);
  grid->addWidget(Named(new QLabel(FromAnsi("Desde horario n\xBA"), this), "LDesde"), 1, 0);
  EdDesde = Named(new QLineEdit(this), "EdDesde");
  grid->addWidget(EdDesde, 1, 1);
  grid->addWidget(Named(new QLabel(FromAnsi("hasta horario n\xBA"), this), "Lhasta"), 1, 2);
  EdHasta = Named(new QLineEdit(this), "EdHasta");
  grid->addWidget(EdHasta, 1, 3);
  grid->addWidget(
      Named(new QLabel(FromAnsi("Solo los siguientes horarios (abreviaturas separadas por comas)"), this), "LAbrev"), 2,
      0, 1, 4);
  EdAbrevHorarios = Named(new QLineEdit(this), "EdAbrevHorarios");
  grid->addWidget(EdAbrevHorarios, 3, 0, 1, 4);
  LDepart = Named(new QLabel(FromAnsi("Departamento:"), this), "LDepart");
  EdDepart = Named(new QComboBox(this), "EdDepart");
  EdDepart->setEditable(true);
  grid->addWidget(LDepart, 4, 0);
  grid->addWidget(EdDepart, 4, 1, 1, 3);
  // The literal is split after the escape because a following "a" is a hex digit and would
  // otherwise become part of the escape; the day heading caption is split for the same reason.
  CBMarcas = Named(
      new QCheckBox(FromAnsi("A\xF1" "adir marcas de principio y fin de horario (para macro Cuadrix)"), this), "CBMarcas");
  CBIdent = Named(new QCheckBox(FromAnsi("Incluir identificador de cada horario"), this), "CBIdent");
  CBDias = Named(new QCheckBox(FromAnsi("Poner encabezamiento de d\xED" "as"), this), "CBDias");
  CBHoras = Named(new QCheckBox(FromAnsi("Poner encabezamiento de horas"), this), "CBHoras");
  // Marks start checked while the identifier and headings start unchecked, the same state
  // CBMarcasClick would leave.
  CBMarcas->setChecked(true);
  grid->addWidget(CBMarcas, 5, 0, 1, 4);
  grid->addWidget(CBIdent, 6, 0, 1, 4);
  grid->addWidget(CBDias, 7, 0, 1, 4);
  grid->addWidget(CBHoras, 8, 0, 1, 4);
  auto* text = Named(new QLabel(FromAnsi("Se copiar\xE1n los horarios en el portapapeles de Windows. Para convertir en "
                                         "tabla, pegar en un documento.        Las celdas se separan mediante tabuladores."),
                                this),
                     "LTexto");
  text->setWordWrap(true);
  grid->addWidget(text, 9, 0, 1, 4);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = Named(buttons->addButton(QDialogButtonBox::Ok), "BOK");
  QPushButton* cancel = Named(buttons->addButton(FromAnsi("Cancelar"), QDialogButtonBox::RejectRole), "BCancelar");
  connect(ok, &QPushButton::clicked, this, [this] { done(1); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
  grid->addWidget(buttons, 10, 0, 1, 4);
  // Connected to clicked rather than toggled, so only a click by the user runs the handler;
  // programmatic setChecked calls do not.
  connect(CBMarcas, &QCheckBox::clicked, this, [this] { CBMarcasClick(); });

  const bool teachers = view == OneTeacherView || view == AllTeachersView;
  LDepart->setVisible(teachers);
  EdDepart->setVisible(teachers);
  // On these views the marks and identifier are hidden, but the marks box stays checked by
  // default, which is why Options gates both by the view.
  if (!IsOneTimetableView(view)) {
    CBMarcas->setVisible(false);
    CBIdent->setVisible(false);
  }
}

void TFormSelecClip::CBMarcasClick() {
  // Unchecking the marks changes nothing else: the other boxes keep their state and are not
  // re-checked.
  if (!CBMarcas->isChecked()) return;
  CBIdent->setChecked(false);
  CBDias->setChecked(false);
  CBHoras->setChecked(false);
}

ClipboardOptions TFormSelecClip::Options() const {
  ClipboardOptions options;
  options.CurrentOnly = CBHorActual->isChecked();
  // The whole text as a number; 0 when it is not one.
  const auto number = [](const QLineEdit* edit) {
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? value : 0;
  };
  // For example, " 12 " gives 12, while "7a" or an empty box gives 0.
  options.From = number(EdDesde);
  options.To = number(EdHasta);
  options.CodeList = MakeCodeList(ToAnsi(EdAbrevHorarios->text()));
  const bool one = IsOneTimetableView(view_);
  // On a view where IsOneTimetableView is false, both options are false whatever the hidden boxes
  // hold.
  options.Marks = one && CBMarcas->isChecked();
  options.Ident = one && CBIdent->isChecked();
  options.DayHeadings = CBDias->isChecked();
  options.HourHeadings = CBHoras->isChecked();
  return options;
}

}  // namespace vestrado

#include "moc_TFormSelecClip.cpp"
