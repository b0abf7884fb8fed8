// The placement report, the room choice and the permutation buttons.
#include "gui/solution/EditingDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/common/SolutionFrameHost.h"
#include "gui/common/Text.h"

namespace vestrado {
namespace {

// autoDefault is off so that Enter does not press whichever button has focus. A non-negative
// result closes the dialog with that code; -1 leaves the click for the caller to connect.
QPushButton* Button(QDialog* dialog, const char* name, const QString& caption, int result) {
  auto* button = new QPushButton(caption, dialog);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  if (result >= 0) QObject::connect(button, &QPushButton::clicked, dialog, [dialog, result] { dialog->done(result); });
  return button;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace

TFormInforme::TFormInforme(const Model& model, const PlacementReport& report, SolutionFrameHost& host,
                           QWidget* parent)
    : QDialog(parent), model_(model), report_(report), host_(host) {
  setObjectName(QStringLiteral("FormInforme"));
  setWindowTitle(QStringLiteral("Informe"));
  setProperty("helpContext", 1065);
  resize(468, 348);
  auto* layout = new QHBoxLayout(this);
  ListBox = new QListWidget(this);
  ListBox->setObjectName(QStringLiteral("ListBox"));
  ListBox->setFixedWidth(342);
  layout->addWidget(ListBox);
  auto* buttons = new QVBoxLayout;
  BPoner = Button(this, "BPoner", QStringLiteral("&Poner"), ReportPoner);
  BNoPoner = Button(this, "BNoPoner", QStringLiteral("&No poner"), ReportNoPoner);
  BVerCambios = Button(this, "BVerCambios", QStringLiteral("&Ver cambios"), -1);
  BPonerDesplazadas =
      Button(this, "BPonerDesplazadas", QStringLiteral("Poner desplazadas (&Generar)"), ReportPonerDesplazadas);
  BSalvarEstado = Button(this, "BSalvarEstado", QStringLiteral("Salvar &estado actual"), -1);
  for (QPushButton* b : {BPoner, BNoPoner, BVerCambios, BPonerDesplazadas, BSalvarEstado}) {
    b->setMinimumHeight(40);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  layout->addLayout(buttons);
  connect(BVerCambios, &QPushButton::clicked, this, &TFormInforme::BVerCambiosClick);
  connect(BSalvarEstado, &QPushButton::clicked, this, &TFormInforme::BSalvarEstadoClick);
  // The list is filled and the buttons enabled before the dialog is returned, so it is ready the
  // moment it is shown.
  FormActivate();
}

void TFormInforme::FormActivate() {
  // Clearing first means calling FormActivate again refreshes the lines instead of appending a
  // second copy.
  ListBox->clear();
  for (const std::string& line : report_.lines) ListBox->addItem(FromAnsi(line));
  // The box is as wide as its longest line, and never narrower than it was designed.
  const int lines = ListBox->sizeHintForColumn(0) + 2 * ListBox->frameWidth() +
                    ListBox->verticalScrollBar()->sizeHint().width() + 4;
  // Example: a sizeHint of 300, frame 1 and scrollbar 16 give 300+2+16+4 = 322, so 342 is kept; a
  // sizeHint of 400 gives 422.
  ListBox->setFixedWidth(std::max(342, lines));
  // While placement is blocked, only No poner and Salvar estado actual stay usable. Ver cambios
  // also needs the host to support a preview.
  const bool blocked = model_.Editing.PlacementBlocked;
  BPoner->setEnabled(!blocked);
  BVerCambios->setEnabled(!blocked && host_.CanPreviewChanges());
  // A first displaced entry of -1 means there are no displaced sessions, so Poner desplazadas is
  // disabled.
  BPonerDesplazadas->setEnabled(!blocked && model_.DisplacedSessions[0] != -1);
  // No poner is the default, so pressing Enter declines the placement.
  BNoPoner->setDefault(true);
}

void TFormInforme::BVerCambiosClick() {
  const int result = host_.PreviewChanges(*this);
  // Any result other than Poner or Poner desplazadas, non-negative ones included, closes the
  // dialog as No poner.
  if (result < 0) return;  // no preview to show
  done(result == ReportPoner || result == ReportPonerDesplazadas ? result : ReportNoPoner);
}

void TFormInforme::BSalvarEstadoClick() {
  // With no SaveState callback set, the click does nothing, and the dialog stays open either way.
  if (SaveState) SaveState();
}

TFormSelecAula::TFormSelecAula(const RoomQuestion& question, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormSelecAula"));
  setWindowTitle(QStringLiteral("Seleccionar aula"));
  auto* layout = new QGridLayout(this);
  labAulaActual = Label(this, "labAulaActual", FromAnsi(question.situation));
  labAulasDisp = Label(this, "labAulasDisp", FromAnsi(question.rooms));
  labAulasDisp->setWordWrap(true);
  MarkRunTimeText(*labAulaActual);
  MarkRunTimeText(*labAulasDisp);
  LEscriba = Label(this, "LEscriba", QStringLiteral("Escriba un aula de la lista anterior"));
  LAula = Label(this, "LAula", QStringLiteral("Aula:"));
  EditAula = new QLineEdit(FromAnsi(question.currentRoom), this);
  EditAula->setObjectName(QStringLiteral("EditAula"));
  // OK returns 1 and Cancelar 2, the same code reject() gives when the window is closed.
  BOK = Button(this, "BOK", QStringLiteral("OK"), 1);
  BCancelar = Button(this, "BCancelar", QStringLiteral("Cancelar"), 2);
  BOK->setDefault(true);
  layout->addWidget(labAulaActual, 0, 0, 1, 3);
  layout->addWidget(labAulasDisp, 1, 0, 1, 3);
  layout->addWidget(LEscriba, 2, 0, 1, 3);
  layout->addWidget(LAula, 3, 0);
  layout->addWidget(EditAula, 3, 1, 1, 2);
  layout->addWidget(BOK, 4, 1);
  layout->addWidget(BCancelar, 4, 2);
  // When no rooms are listed, only the two situation labels and Cancelar remain, so the dialog can
  // only end with 2.
  if (!question.roomsListed) {
    for (QWidget* w : std::initializer_list<QWidget*>{LEscriba, LAula, EditAula, BOK}) w->hide();
  }
}

// Each button closes the dialog with its own code; Cerrar and closing the window both give 2.
TFormPermutar::TFormPermutar(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormPermutar"));
  setWindowTitle(QStringLiteral("Permutar"));
  setProperty("helpContext", 1068);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Button(this, "BMarcar", QStringLiteral("&Marcar"), 6));
  layout->addWidget(Button(this, "BPermutar", QStringLiteral("&Permutar"), 1));
  layout->addWidget(Button(this, "BLimpiar", QStringLiteral("&Limpiar"), 7));
  layout->addWidget(Button(this, "BCerrar", QStringLiteral("&Cerrar"), 2));
}

}  // namespace vestrado

#include "moc_EditingDialogs.cpp"
