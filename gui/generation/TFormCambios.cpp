/*
 * Lets the user step through the combinations the search found, pick one to apply, apply none, or
 * stop the run. The constructor builds a read-only grid, score labels, navigation buttons and
 * action buttons. Each navigation click moves shown_ and calls ShowCombination, which fills the
 * grid and labels from model_.Combinations. ChooseCombination builds the dialog, translates it,
 * gives it the shell and shows the first entry, then runs it modally. ChooserAnswer turns the
 * closing code and the entry shown into an index, -1 or -2. The preview and the save button work
 * only after SetShell.
 */
#include "gui/generation/TFormCambios.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/model/Hours.h"
#include "core/texts/LanguageTexts.h"
#include "gui/common/NamedWidgets.h"
#include "gui/common/Text.h"
#include "gui/generation/CombinationRows.h"
#include "gui/generation/GenerationShell.h"
#include "gui/generation/TFormVerCambios.h"

namespace vestrado {
namespace {

// The figures of the combination shown.
QLabel* RunTimeLabel(const char* name, QWidget* parent) {
  // The label starts empty and is marked by MarkRunTimeText. ShowCombination later finds it by
  // this name through findChild, so the name must match the names used there.
  QLabel* label = NamedLabel(name, QString(), parent);
  MarkRunTimeText(*label);
  return label;
}

// A figure as a Spanish school reads it: "12,5".
QString Number(const char* format, double value) {
  // Formats the value, then swaps the decimal point for a comma: 12.5 with "%.1f" gives "12,5".
  return FromAnsi(WithDecimalComma(SafeFormat(format, format, {value})));
}

struct ColumnTitle {
  LangKey title;
  int width;
};

// One entry per grid column, in column order. Each holds the language key with its Spanish default
// for the header, and the base width in pixels.
constexpr ColumnTitle kColumns[CombinationColumns] = {
    {LangEntry("SNum", "N\xBA"), 30},         {LangEntry("SAsig", "Asig"), 38},
    {LangEntry("SGrup", "Grup"), 39},         {LangEntry("SProf", "Prof"), 40},
    {LangEntry("SAula", "Aula"), 39},         {LangEntry("SSes", "Ses"), 29},
    {LangEntry("STip", "Tip"), 26},           {LangEntry("SConex", "Conex"), 31},
    {LangEntry("SOrigen", "Origen"), 92},     {LangEntry("SDestino", "Destino"), 87},
};

}  // namespace

TFormCambios::TFormCambios(const Model& model, int count, const UserInterface& ui, QWidget* parent)
    : QDialog(parent), model_(model), count_(count) {
  setObjectName(QStringLiteral("FormCambios"));
  setWindowTitle(QStringLiteral("Cambios"));
  setProperty("helpContext", 1065);
  dayNames_ = LoadDayNames(ui);

  auto* main = new QVBoxLayout(this);
  // The grid has GridRows - 1 rows (19), so ShowCombination never fills more rows than that.
  grid_ = new QTableWidget(GridRows - 1, CombinationColumns, this);
  grid_->setObjectName(QStringLiteral("StringGridCambios"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  for (int c = 0; c < CombinationColumns; ++c) {
    grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(FromAnsi(ui.LangText(kColumns[c].title.key, kColumns[c].title.spanishDefault))));
    // Each column is made 12 pixels wider than its table width.
    grid_->setColumnWidth(c, kColumns[c].width + 12);
  }
  main->addWidget(grid_);

  auto* labels = new QGridLayout;
  labels->addWidget(NamedLabel("LValoracion", QString::fromUtf8("Valoración "), this), 0, 0);
  labels->addWidget(RunTimeLabel("labValor", this), 0, 1);
  labels->addWidget(NamedLabel("LHuecos", QStringLiteral("Huecos en Profesores"), this), 1, 0);
  labels->addWidget(NamedLabel("LTotal", QStringLiteral("Total"), this), 1, 1);
  labels->addWidget(RunTimeLabel("labHuecosp", this), 1, 2);
  labels->addWidget(NamedLabel("LMedia", QStringLiteral("Media"), this), 1, 3);
  labels->addWidget(RunTimeLabel("labHuecospm", this), 1, 4);
  labels->addWidget(NamedLabel("LOtras", QStringLiteral("Otras condiciones no respetadas"), this), 2, 0);
  labels->addWidget(NamedLabel("label4", QStringLiteral("'x'"), this), 2, 1);
  labels->addWidget(RunTimeLabel("labxp", this), 2, 2);
  labels->addWidget(NamedLabel("label5", QStringLiteral("'p'"), this), 2, 3);
  labels->addWidget(RunTimeLabel("labpp", this), 2, 4);
  labels->addWidget(NamedLabel("LAlternas", QStringLiteral("Alternas:"), this), 3, 1);
  labels->addWidget(RunTimeLabel("labAlter", this), 3, 2);
  labels->addWidget(NamedLabel("LPonderacion", QString::fromUtf8("Ponderación:"), this), 3, 3);
  labels->addWidget(RunTimeLabel("labPonder", this), 3, 4);
  lCombinaciones_ = NamedLabel("LCombinaciones", QStringLiteral("Combinaciones: "), this);
  lActual_ = NamedLabel("LActual", QStringLiteral("Actual: "), this);
  labels->addWidget(lCombinaciones_, 4, 0);
  labels->addWidget(lActual_, 4, 1);
  main->addLayout(labels);

  auto* nav = new QHBoxLayout;
  QPushButton* anterior = NamedButton("BAnterior", QStringLiteral("&Anterior"), this);
  QPushButton* siguiente = NamedButton("BSiguiente", QStringLiteral("&Siguiente"), this);
  QPushButton* primera = NamedButton("BPrimera", QStringLiteral("&Primera"), this);
  QPushButton* ultima = NamedButton("BUltima", QString::fromUtf8("&Última"), this);
  for (QPushButton* b : {primera, anterior, siguiente, ultima}) nav->addWidget(b);
  main->addLayout(nav);
  connect(anterior, &QPushButton::clicked, this, &TFormCambios::BAnteriorClick);
  connect(siguiente, &QPushButton::clicked, this, &TFormCambios::BSiguienteClick);
  connect(primera, &QPushButton::clicked, this, &TFormCambios::BPrimeraClick);
  connect(ultima, &QPushButton::clicked, this, &TFormCambios::BUltimaClick);

  auto* actions = new QHBoxLayout;
  QPushButton* poner = NamedButton("BPoner", QStringLiteral("&Poner"), this);
  QPushButton* noPoner = NamedButton("BNoPoner", QStringLiteral("&No Poner"), this);
  QPushButton* alto = NamedButton("BAlto", QStringLiteral("&Parar"), this);
  QPushButton* verCambios = NamedButton("BVerCambios", QStringLiteral("&Ver cambios"), this);
  QPushButton* salvar = NamedButton("BSalvarEstado", QStringLiteral("Salvar &estado actual"), this);
  // The preview and the saved states need the main window (a shell).
  verCambios->setEnabled(false);
  salvar->setEnabled(false);
  connect(verCambios, &QPushButton::clicked, this, &TFormCambios::BVerCambiosClick);
  // Saving the state leaves the chooser open; it reaches the shell only once SetShell has set it.
  connect(salvar, &QPushButton::clicked, this, [this] {
    if (shell_ != nullptr) shell_->SaveCurrentState();
  });
  for (QPushButton* b : {poner, noPoner, alto, verCambios, salvar}) actions->addWidget(b);
  main->addLayout(actions);
  // The three answers close the dialog with their result codes, which ChooserAnswer later reads.
  connect(poner, &QPushButton::clicked, this, [this] { done(PonerResult); });
  connect(noPoner, &QPushButton::clicked, this, [this] { done(NoPonerResult); });
  connect(alto, &QPushButton::clicked, this, [this] { done(AltoResult); });
}

void TFormCambios::SetNumberLabel(QLabel* label, const QString& caption, int number) {
  label->setText(caption + QString::number(number));
}

void TFormCambios::ShowCombination() {
  // The captions as translated, kept so that the numbers can be appended.
  if (combinacionesCaption_.isNull()) {
    combinacionesCaption_ = lCombinaciones_->text();
    actualCaption_ = lActual_->text();
    SetNumberLabel(lCombinaciones_, combinacionesCaption_, count_);
  }
  grid_->clearContents();
  // The entry number is shown 1-based (shown_ 0 reads "Actual: 1"). It is set before the range
  // check, so with count 0 it still reads 1 while the grid stays empty.
  SetNumberLabel(lActual_, actualCaption_, shown_ + 1);
  // The index must fall inside both count_ and the model's vector before it is read.
  if (shown_ < 0 || shown_ >= count_ || shown_ >= static_cast<int>(model_.Combinations.size())) return;
  const PlacementCombination& c = model_.Combinations[static_cast<std::size_t>(shown_)];
  const auto set = [this](const char* name, const QString& text) {
    if (auto* l = findChild<QLabel*>(QString::fromLatin1(name)); l != nullptr) l->setText(text);
  };
  set("labValor", Number("%.1f", c.score));
  set("labHuecosp", Number("%.1f", c.gaps));
  // A school without teachers has no mean.
  set("labHuecospm", Number("%.2f", model_.TeacherCount > 0 ? c.gaps / model_.TeacherCount : 0.0));
  set("labxp", Number("%.1f", c.unmetProhibitions));
  set("labpp", Number("%.1f", c.unmetPreferences));
  set("labPonder", Number("%.1f", c.weightingFailures));
  set("labAlter", Number("%.1f", c.alternation));
  // Each row holds CombinationColumns texts; rows beyond the grid's 19 are not shown.
  const auto rows = CombinationRows(model_, c, dayNames_);
  for (int r = 0; r < static_cast<int>(rows.size()) && r < GridRows - 1; ++r) {
    for (int col = 0; col < CombinationColumns; ++col) {
      grid_->setItem(r, col, new QTableWidgetItem(FromAnsi(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)])));
    }
  }
}

void TFormCambios::BPrimeraClick() {
  shown_ = 0;
  ShowCombination();
}

void TFormCambios::BUltimaClick() {
  // With no combinations this stays at 0 rather than going to -1.
  shown_ = count_ > 0 ? count_ - 1 : 0;
  ShowCombination();
}

void TFormCambios::BAnteriorClick() {
  if (shown_ > 0) --shown_;
  ShowCombination();
}

void TFormCambios::BSiguienteClick() {
  // Stops at the last entry; with count_ 0 the test fails and shown_ stays 0.
  if (shown_ < count_ - 1) ++shown_;
  ShowCombination();
}

void TFormCambios::SetShell(GenerationShell& shell) {
  shell_ = &shell;
  // The two buttons are found by the object names the constructor gave them.
  for (const char* name : {"BVerCambios", "BSalvarEstado"}) {
    if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name)); b != nullptr) b->setEnabled(true);
  }
}

void TFormCambios::BVerCambiosClick() {
  if (shell_ == nullptr || shown_ < 0 || shown_ >= count_ ||
      shown_ >= static_cast<int>(model_.Combinations.size())) {
    return;
  }
  TimetableTexts texts;
  texts.Slots = shell_->SlotTexts();
  // Copies the seven day names loaded at construction into the preview's texts.
  for (std::size_t d = 0; d < dayNames_.size(); ++d) texts.DayNames[d] = dayNames_[d];
  TFormVerCambios preview(model_, model_.Combinations[static_cast<std::size_t>(shown_)], texts, this);
  shell_->TranslateForm(preview);
  // The tag and FormActivate are set before the preview is shown modally.
  preview.Tag = TFormVerCambios::FromChooser;
  preview.FormActivate();
  const int result = shell_->ExecDialog(preview);
  // "No poner" (and the close box) come back to the chooser.
  if (result == TFormVerCambios::NoPonerResult || result == 0) return;
  // The preview's code, Poner or Alto, is passed through unchanged, so ChooserAnswer reads it as
  // this chooser's result.
  done(result);
}

int ChooserAnswer(int modalResult, int shown, int count) {
  int answer = -1;
  switch (modalResult) {
    case TFormCambios::PonerResult: answer = shown; break;
    case TFormCambios::AltoResult: return -2;
    default: break;  // "No Poner", the close box, anything else: apply none
  }
  // Rejects an index outside the filled entries. Poner on entry 2 of 5 gives 2; on entry 5 of 5 it
  // gives -1. Alto gives -2 whatever the index.
  return answer >= 0 && answer < count ? answer : -1;
}

int ChooseCombination(GenerationShell& shell, const Model& model, int count, QWidget* parent) {
  UserInterface& ui = shell.Ui();
  // The status text and the busy state last only while the chooser is shown modally, and both are
  // reset before the answer is computed.
  ui.SetStatusText(0, ui.LangText("STrabajando", " - Trabajando . . ."));
  ui.SetBusy(true);
  TFormCambios chooser(model, count, ui, parent);
  // The form is translated before ShowCombination keeps the captions, and SetShell enables the
  // shell buttons before the dialog is shown.
  shell.TranslateForm(chooser);
  chooser.SetShell(shell);
  chooser.ShowCombination();
  const int result = shell.ExecDialog(chooser);
  ui.SetStatusText(0, "");
  ui.SetBusy(false);
  return ChooserAnswer(result, chooser.Shown(), count);
}

}  // namespace vestrado

#include "moc_TFormCambios.cpp"
