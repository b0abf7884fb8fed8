/*
 * Builds the general parameters dialog as a fixed-size grid of spin boxes and one check box, fills
 * it from the model's current parameters and, on OK, hands the typed values to
 * ApplyGeneralParameters. The constructor creates the widgets, lays them out, connects the buttons
 * and ends with FormCreate, so the boxes hold the stored values before the dialog is shown. Typed
 * and SetTyped copy between the widgets and a GeneralParameters value field by field. OK keeps the
 * outcome and closes with ResultAgain when it was Refused and with ResultOk otherwise; Cancel
 * closes with ResultCancel and leaves the model alone.
 */
#include "gui/dataentry/ParamsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/model/Model.h"
#include "gui/common/SpinEntry.h"

namespace vestrado {
namespace {

// Makes a named spin box with its range, start value and a step of one, and passes it to
// HoldSpinEntry with its width in characters. The fixed width allows for that many zeros plus 40
// pixels: with characters 2 and a zero 8 pixels wide, the box is 2*8+40 = 56 pixels.
QSpinBox* SpinEdit(QWidget* parent, UserInterface& ui, const char* name, int low, int high, int value,
                   int characters) {
  auto* edit = new QSpinBox(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setRange(low, high);
  edit->setValue(value);
  edit->setSingleStep(1);
  HoldSpinEntry(*edit, ui, characters);
  // Room for the digits and the arrows.
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * characters + 40);
  return edit;
}

// The buddy lets the ampersand mnemonic of the label move focus to that widget; a null buddy
// leaves the label unlinked.
QLabel* LabelFor(QWidget* parent, const char* name, const char* text, QWidget* buddy) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  if (buddy != nullptr) label->setBuddy(buddy);
  return label;
}

}  // namespace

TFormParaGen::TFormParaGen(Model& model, UserInterface& ui, std::function<bool()> closeFrames, QWidget* parent)
    : QDialog(parent), model_(model), ui_(ui), closeFrames_(std::move(closeFrames)) {
  setObjectName(QStringLiteral("FormParaGen"));
  setWindowTitle(QString::fromUtf8("Parámetros generales"));
  setProperty("helpContext", 1031);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  // These start values are only placeholders until FormCreate runs at the end of the constructor.
  // The ranges stay in force, so the box clamps any stored value outside them.
  EdDias = SpinEdit(this, ui, "EdDias", 1, DaysLimit, 5, 1);
  EdHoras = SpinEdit(this, ui, "EdHoras", 1, HoursPerDayLimit, 6, 2);
  // Index i of EdCortes becomes the box named EdCorte(i+1), so the six boxes are EdCorte1 to
  // EdCorte6. Each ranges from 0 to HoursPerDayLimit.
  for (std::size_t i = 0; i < EdCortes.size(); ++i) {
    const std::string name = "EdCorte" + std::to_string(i + 1);
    EdCortes[i] = SpinEdit(this, ui, name.c_str(), 0, HoursPerDayLimit, 0, 2);
  }
  EdMaxHoras = SpinEdit(this, ui, "EdMaxHoras", 0, HoursPerDayLimit, 5, 2);
  EdMinHoras = SpinEdit(this, ui, "EdMinHoras", 0, HoursPerDayLimit, 2, 2);
  CBMediasHoras = new QCheckBox(this);
  CBMediasHoras->setObjectName(QStringLiteral("CBMediasHoras"));

  auto* grid = new QGridLayout;
  grid->addWidget(LabelFor(this, "LDias", "Número de &dias (1..7):", EdDias), 0, 0);
  grid->addWidget(EdDias, 0, 1, Qt::AlignLeft);
  grid->addWidget(LabelFor(this, "LHoras", "Número de &horas (1..20):", EdHoras), 1, 0);
  grid->addWidget(EdHoras, 1, 1, Qt::AlignLeft);
  grid->addWidget(LabelFor(this, "LCortes", "Co&rtes (0..20):", EdCortes[0]), 2, 0);
  auto* breaks = new QHBoxLayout;
  for (QSpinBox* edit : EdCortes) breaks->addWidget(edit);
  breaks->addStretch();
  grid->addLayout(breaks, 2, 1);
  grid->addWidget(LabelFor(this, "LMaxHorasProf", "Número &máximo de horas por profesor y día (0..20):", EdMaxHoras), 3,
                  0);
  grid->addWidget(EdMaxHoras, 3, 1, Qt::AlignLeft);
  grid->addWidget(LabelFor(this, "LMinDiasprof", "Número mí&nimo de horas por profesor y día (0..20):", EdMinHoras),
                  4, 0);
  grid->addWidget(EdMinHoras, 4, 1, Qt::AlignLeft);
  auto* halfHours = new QHBoxLayout;
  halfHours->addWidget(CBMediasHoras);
  halfHours->addWidget(LabelFor(this, "LUsarMediasHoras", "&Usar medias horas", CBMediasHoras));
  halfHours->addStretch();
  grid->addLayout(halfHours, 5, 0, 1, 2);

  BOK = new QPushButton(QStringLiteral("&OK"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  BOK->setDefault(true);
  BCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  BCancelar->setObjectName(QStringLiteral("BCancelar"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BOK);
  buttons->addWidget(BCancelar);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BOK, &QPushButton::clicked, this, &TFormParaGen::BOKClick);
  // Cancel sets no outcome_ and writes nothing to the model.
  connect(BCancelar, &QPushButton::clicked, this, [this] { done(ResultCancel); });
  FormCreate();
}

// Runs once, after every box exists, because SetTyped writes into all of them.
void TFormParaGen::FormCreate() { SetTyped(CurrentParameters(model_)); }

// Builds a fresh value from the boxes as they stand. Breaks[i] comes from EdCortes[i], which is
// the same order SetTyped uses.
GeneralParameters TFormParaGen::Typed() const {
  GeneralParameters values;
  values.Days = EdDias->value();
  values.HoursPerDay = EdHoras->value();
  for (std::size_t i = 0; i < EdCortes.size(); ++i) values.Breaks[i] = EdCortes[i]->value();
  values.MaxHoursPerDay = EdMaxHoras->value();
  values.MinHoursPerDay = EdMinHoras->value();
  values.HalfHourMode = CBMediasHoras->isChecked();
  return values;
}

void TFormParaGen::SetTyped(const GeneralParameters& values) {
  EdDias->setValue(values.Days);
  EdHoras->setValue(values.HoursPerDay);
  for (std::size_t i = 0; i < EdCortes.size(); ++i) EdCortes[i]->setValue(values.Breaks[i]);
  EdMaxHoras->setValue(values.MaxHoursPerDay);
  EdMinHoras->setValue(values.MinHoursPerDay);
  CBMediasHoras->setChecked(values.HalfHourMode);
}

void TFormParaGen::BOKClick() {
  // A value typed but not yet taken by its box counts as typed.
  for (QSpinBox* edit : findChildren<QSpinBox*>()) edit->interpretText();
  // closeFrames_ is passed on so that applying the values can close the open data and solution
  // windows first. outcome_ is kept for Outcome().
  outcome_ = ApplyGeneralParameters(model_, ui_, Typed(), closeFrames_);
  // Refused maps to ResultAgain, which lets the caller reopen the dialog with the values as typed.
  // Every other outcome closes with ResultOk.
  done(outcome_ == ParametersOutcome::Refused ? ResultAgain : ResultOk);
}

}  // namespace vestrado

#include "moc_ParamsDialog.cpp"
