/*
 * Runs the generator from a modal window. The constructor builds the widgets and the host, then
 * FormCreate shows the run's settings, opens the weights table and starts the one-second timer.
 * BGenerarClick calls the engine synchronously. While the engine runs, the window reacts only
 * through PumpMessages and the host. running_, closeRequested_ and formClosed_ keep one run at a
 * time, let a close wait for the engine to return, and make FormClose run once, from done,
 * closeEvent or the destructor. ReadOptions copies the controls back into settings.
 */
#include "gui/generation/TFormGenerar.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

#include "core/base/SafeFormat.h"
#include "core/generation/GenerationOptions.h"
#include "core/generation/RunModes.h"
#include "core/tables/DataModule.h"
#include "gui/common/Text.h"
#include "gui/generation/ConditionTree.h"
#include "gui/generation/QtGenerationHost.h"
#include "gui/generation/TFormConfGenAv2.h"
#include "gui/generation/WeightsTable.h"

namespace vestrado {
namespace {

// Hours are not wrapped: 3725 seconds gives "01:02:05", and 100 hours gives "100:00:00".
QString ClockText(std::int64_t seconds) {
  return QStringLiteral("%1:%2:%3")
      .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
      .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

TFormGenerar::TFormGenerar(GenerationShell& shell, GeneratorRun& run, QWidget* parent)
    : QDialog(parent), shell_(shell), run_(run) {
  BuildWidgets();
  // The host is made from the finished widgets, before FormCreate first pumps messages.
  host_ = std::make_unique<QtGenerationHost>(*this, shell_);
  FormCreate();
}

TFormGenerar::~TFormGenerar() {
  // FormClose runs once, from whichever of done, closeEvent or the destructor comes first.
  if (!formClosed_) FormClose();
}

void TFormGenerar::FormCreate() {
  for (QLabel* label : labels_) label->clear();
  const GenerationSettings& s = run_.Settings;
  trackBarPotencia_->setValue(s.SearchPower);
  {
    // Blocked so that showing the stored switch runs no handler connected to it before the tree
    // exists.
    const QSignalBlocker block(cbGenAvanzada_);
    cbGenAvanzada_->setChecked(s.AdvancedGeneration);
  }
  // The weights table is open exactly while the window exists.
  if (DataModule* data = shell_.Data(); data != nullptr && data->TablaConfGen.Open()) {
    weights_ = &data->TablaConfGen;
    weights_->First();
  }
  BuildConditionsTree();
  edTiempoMaxSesion_->setValue(s.MaxSessionMinutes);
  ShowButtons(RunButtons::Waiting);
  // Timer, pumping and profile display start only after the run has opened on the model's last
  // session.
  run_.OpenWindow(shell_.TheModel().LastSession);
  timer1_->start();
  PumpMessages();
  DataSourceConfGenDataChange();
}

void TFormGenerar::FormClose() {
  formClosed_ = true;
  // The settings are read into the shell's kept copy while the widgets still exist.
  ReadOptions(shell_.KeptSettings());
  timer1_->stop();
  run_.TotalClock.Stop();
  run_.GenerationClock.Stop();
  run_.RingClock.Stop();
  shell_.TheModel().AssignmentKeysStale = true;
  if (weights_ != nullptr) weights_->Close();
  weights_ = nullptr;
}

void TFormGenerar::ShowAdvancedControls(bool show) {
  for (QWidget* w : {static_cast<QWidget*>(bConfGenAv_), static_cast<QWidget*>(lCombEncontradas_),
                     static_cast<QWidget*>(Label(GenerationLabel::Combinations)),
                     static_cast<QWidget*>(wwDBEditConfGen_), wwDBNavigatorConfGen_}) {
    w->setVisible(show);
  }
  // The advanced controls show with the switch, but can be used only when the weights table is
  // open.
  const bool haveTable = weights_ != nullptr;
  bConfGenAv_->setEnabled(haveTable);
  wwDBNavigatorConfGen_->setEnabled(haveTable);
}

void TFormGenerar::BuildConditionsTree() {
  const bool advanced = cbGenAvanzada_->isChecked();
  ShowAdvancedControls(advanced);
  treeCondiciones_->setMinimumHeight(advanced ? 144 : 177);
  std::vector<TreeLayoutNode> layout;
  std::string error;
  const std::string_view name = advanced ? AdvancedTreeLayout : SimpleTreeLayout;
  if (!LoadTreeLayout(shell_.ProgramFolder(), name, layout, error)) {
    // Without its layout the window keeps (or shows) its built-in tree.
    if (treeCondiciones_->topLevelItemCount() == 0) FillConditionTree(*treeCondiciones_, BuiltInTreeLayout());
    UserInterface& ui = shell_.Ui();
    ui.Message(SafeFormat(ui.LangText("SNoArbolCond", "No se puede leer el \xE1rbol de condiciones %s."),
                          "No se puede leer el \xE1rbol de condiciones %s.", {std::string(name)}),
               Caption::Attention, Buttons::Ok);
  } else {
    FillConditionTree(*treeCondiciones_, layout);
  }
  ShowOptionsInTree(*treeCondiciones_, run_.Settings, shell_.Ui());
}

void TFormGenerar::CBGenAvanzadaClick() {
  // The choices made in the tree so far carry over to the other layout.
  ReadOptions(run_.Settings);
  BuildConditionsTree();
}

void TFormGenerar::ReadOptions(GenerationSettings& s) {
  // A review pass always searches with power 1, whatever the slider says.
  s.SearchPower = run_.ReviewPassActive ? 1 : trackBarPotencia_->value();
  const Model& model = shell_.TheModel();
  // The third argument is true for modes that move sessions rather than place them.
  ReadOptionsFromTree(*treeCondiciones_, s, !IsPlacingMode(run_.Mode), model.HalfHourMode);
  s.MaxSessionMinutes = edTiempoMaxSesion_->value();
  // ShowChanges forces the advanced switch on. Its signal is blocked so the tree is not rebuilt in
  // the middle of this read.
  if (s.ShowChanges && !cbGenAvanzada_->isChecked()) {
    const QSignalBlocker block(cbGenAvanzada_);
    cbGenAvanzada_->setChecked(true);
    ShowAdvancedControls(true);
    cbGenAvanzada_->repaint();
  }
  s.AdvancedGeneration = cbGenAvanzada_->isChecked();
  if (weights_ != nullptr) s.Weights = WeightsOfCurrentRow(*weights_);
  // Applied last, so its rules see every value read above.
  ApplyOptionRules(s, run_.ReviewPassActive, model.HalfHourMode);
}

void TFormGenerar::TreeCondicionesToggleCheckbox(QTreeWidgetItem* item) {
  if (item != nullptr) ConditionChildToggled(*item);
}

void TFormGenerar::DataSourceConfGenDataChange() {
  if (weights_ == nullptr) {
    wwDBEditConfGen_->clear();
    return;
  }
  // Keeps the run's weights equal to the profile shown, so a run uses that profile.
  run_.Settings.Weights = WeightsOfCurrentRow(*weights_);
  const dbf::Field descrip = weights_->FindField("DESCRIP");
  wwDBEditConfGen_->setText(descrip.IsValid() && !weights_->IsEmpty() ? FromAnsi(descrip.AsString()) : QString());
}

void TFormGenerar::MoveProfile(int how) {
  if (weights_ == nullptr) return;
  switch (how) {
    case 0: weights_->First(); break;
    case 1: weights_->Prior(); break;
    case 2: weights_->Next(); break;
    // Any value other than 0, 1 or 2 goes to the last row.
    default: weights_->Last(); break;
  }
  DataSourceConfGenDataChange();
}

void TFormGenerar::BConfGenAvClick() {
  if (weights_ == nullptr) return;
  TFormConfGenAv2 dialog(*weights_, this, &shell_.Ui());
  shell_.TranslateForm(dialog);
  shell_.ExecDialog(dialog);
  // The dialog may have moved, edited or deleted rows, so the shown profile is read again.
  DataSourceConfGenDataChange();
}

void TFormGenerar::BGenerarClick() {
  // One run at a time: the button shows again after Parar while the search
  // is still unwinding, and the timer's continuation may fire during a poll.
  if (running_ || closeRequested_) return;
  RunEngine* engine = shell_.Engine();
  if (engine == nullptr) return;
  Model& model = shell_.TheModel();
  const bool continuing = run_.StartPressed(model.LastSession);
  ShowButtons(RunButtons::Running);
  running_ = true;
  labPausa_->clear();
  // The whole run happens inside this call; clicks arrive only through the host's polls.
  engine->Generate(model, run_, *host_, continuing);
  running_ = false;
  // A fresh "PonerTodas" that returns before handing any ring to the search
  // (its key build failed, or the user cancelled) leaves nothing to continue.
  if (!continuing && run_.Mode == GeneratorMode::PlaceAll && run_.LastRing < 0) run_.RunState = RunContinue;
  // A close requested during the run is carried out only now that the engine has returned.
  if (closeRequested_) {
    done(ExitResult);
    return;
  }
  ShowButtons(RunButtons::Waiting);
  ShowHaltNotice();
}

bool TFormGenerar::RunHalted() const {
  // A run counts as halted when at least one ring was tried, no run finished, and nothing runs or
  // closes now.
  return !running_ && !closeRequested_ && run_.Counters.ringsTried > 0 && run_.Counters.runsFinished == 0;
}

void TFormGenerar::EndHaltedRun() {
  labPausa_->clear();
  if (RunEngine* engine = shell_.Engine(); engine != nullptr) engine->Finish(shell_.TheModel(), run_, *host_);
  // If a close was requested, RequestClose has already closed the window, so done is not called
  // again.
  if (!closeRequested_) done(ExitResult);
}

void TFormGenerar::BPararClick() {
  // Only records the order; the engine returns later, at its next poll. Until then running_ keeps
  // Generar from starting a second run.
  run_.StopPressed();
  ShowButtons(RunButtons::Waiting);
}

void TFormGenerar::BSigSesClick() {
  run_.SkipPressed();
  // While the run goes on with the next ring its buttons stay; Generar and
  // Salir are offered only when nothing runs.
  if (!running_) ShowButtons(RunButtons::Waiting);
}

void TFormGenerar::BSalirClick() {
  if (running_) return;
  if (RunHalted()) {
    EndHaltedRun();
    return;
  }
  done(ExitResult);
}

void TFormGenerar::Timer1Timer() {
  ShowClocks();
  // A ring past its time limit is skipped just as if Saltar sesión were clicked.
  if (run_.CheckRingTimeLimit()) BSigSesClick();
  // Auto-continue starts the next run inside this slot, which blocks until that run returns.
  if (!running_ && !closeRequested_ && run_.CheckAutoContinue()) BGenerarClick();
  ShowHaltNotice();
}

void TFormGenerar::ShowHaltNotice() {
  const std::string notice = running_ ? std::string() : HaltNotice(run_, shell_.Ui());
  labPausa_->setText(FromAnsi(notice));
}

void TFormGenerar::ShowClocks() {
  ovcClockTotal_->setText(ClockText(run_.GenerationClock.ElapsedSeconds()));
  ovcClockSesion_->setText(ClockText(run_.RingClock.ElapsedSeconds()));
}

void TFormGenerar::PumpMessages() {
  QLabel* memory = Label(GenerationLabel::Memory);
  // The search memory is shown multiplied by 100: 37 shows as "3700".
  memory->setText(QString::number(static_cast<long long>(run_.SearchMemory) * 100));
  ShowClocks();
  memory->repaint();
  // Lets clicks and timer ticks reach their handlers while a run blocks the event loop.
  QCoreApplication::processEvents();
}

void TFormGenerar::SetLabel(GenerationLabel label, const std::string& text) {
  if (QLabel* l = Label(label); l != nullptr) {
    l->setText(FromAnsi(text));
    // Repainted at once, since a running search may not return to the event loop soon.
    l->repaint();
  }
}

void TFormGenerar::ShowButtons(RunButtons buttons) {
  const bool waiting = buttons == RunButtons::Waiting;
  bGenerar_->setVisible(waiting);
  bSalir_->setVisible(waiting);
  // Waiting shows Generar and Salir; Running shows Parar and Saltar sesión; ReviewPass shows only
  // Parar.
  bParar_->setVisible(buttons == RunButtons::Running || buttons == RunButtons::ReviewPass);
  bSigSes_->setVisible(buttons == RunButtons::Running);
}

void TFormGenerar::RequestClose() {
  closeRequested_ = true;
  // During a run the close waits until BGenerarClick sees closeRequested_ after the engine
  // returns.
  if (!running_) done(ExitResult);
}

void TFormGenerar::done(int result) {
  // The options are read before the base class ends the dialog.
  if (!formClosed_) FormClose();
  QDialog::done(result);
}

bool TFormGenerar::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Noted as the button is released, before the click starts the run.
  if (watched == bGenerar_ && type == QEvent::MouseButtonRelease) generarClicked_.start();
  // A press on Parar within the double-click interval after Generar's release is swallowed. With a
  // 400 ms interval, a press 150 ms later is dropped.
  if (watched == bParar_ && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
      generarClicked_.isValid() && generarClicked_.elapsed() < QApplication::doubleClickInterval()) {
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormGenerar::closeEvent(QCloseEvent* event) {
  if (running_ && !closeRequested_) {
    // Closing during a run stops it; the window stays open until the run has halted.
    BPararClick();
    event->ignore();
    return;
  }
  // Closing a halted run first ends it through the engine; EndHaltedRun then closes the window.
  if (RunHalted()) {
    event->ignore();
    EndHaltedRun();
    return;
  }
  // The close box leaves with ExitResult, like Salir.
  if (!formClosed_) FormClose();
  setResult(ExitResult);
  QDialog::closeEvent(event);
}

void TFormGenerar::reject() {
  // Escape leaves neither a run under way nor a halted one: the window's own
  // commands end it, with its end and its save question.
  if (running_ || RunHalted()) return;
  done(ExitResult);
}

}  // namespace vestrado

#include "moc_TFormGenerar.cpp"
