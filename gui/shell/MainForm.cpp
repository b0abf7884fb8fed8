#include "gui/shell/MainForm.h"

#include "gui/shell/ShellGeneration.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLinearGradient>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/files/SolutionCommands.h"
#include "core/model/ChecksBeforeGenerating.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "core/tables/Guards.h"
#include "gui/common/QtUserInterface.h"
#include "gui/common/Text.h"
#include "gui/shell/DataFrameLink.h"
#include "gui/shell/HelpWindow.h"
#include "gui/shell/QtLanguage.h"
#include "gui/shell/ShellRules.h"

namespace vestrado {
namespace {

constexpr std::size_t CaptionCapacity = 50;  // bytes, terminator included
constexpr std::size_t DayNameCapacity = 21;
// The section of the guide on the checks before generating.
constexpr int ChecksHelpContext = 1042;

std::string CutToCapacity(std::string text, std::size_t capacity) {
  if (text.size() > capacity - 1) text.resize(capacity - 1);
  return text;
}

}  // namespace

QBrush StartBackground() {
  // The gradient background panel, hidden once the data frame shows.
  QLinearGradient gradient(0, 0, 0, 800);
  gradient.setColorAt(0, QColor(0, 64, 128));
  gradient.setColorAt(1, QColor(0, 0, 32));
  return QBrush(gradient);
}

TMainForm::TMainForm(Model& model, UserInterface& ui, ShellServices& services, QWidget* parent)
    : QMainWindow(parent), model_(model), ui_(ui), services_(services), mdiArea_(new QMdiArea(this)) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Vestrado"));
  setProperty("helpContext", 1000);
  setCentralWidget(mdiArea_);
  mdiArea_->setBackground(StartBackground());
  // The whole of the screen's free area, whether or not the window manager
  // maximises it.
  setGeometry(screen()->availableGeometry());
  qtLanguage_ = std::make_unique<QtLanguage>();

  generation_ = std::make_unique<ShellGeneration>(*this);
  BuildMenus();
  BuildToolBars();
  BuildStatusBar();
  RouteCommands();
  InstallHelp();
  if (auto* qtUi = dynamic_cast<QtUserInterface*>(&ui_)) {
    qtUi->SetParent(this);
    qtUi->SetStatusBar(statusBar());
    if (auto* first = statusBar()->findChild<QLabel*>(QStringLiteral("StatusPanel0"))) first->setMinimumWidth(250);
    if (auto* second = statusBar()->findChild<QLabel*>(QStringLiteral("StatusPanel1"))) second->setMinimumWidth(300);
  }
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TMainForm::SubWindowActivated);

  FormCreate();
  // Refused start (the user has been told): no model, the program ends.
  if (startRefused_) return;

  // The frame slots start empty (the members are).
  modelReady_ = services_.AllocateModel(model_);
  if (!modelReady_) {
    ui_.ShowOutOfMemory("EN INICIO");
    return;
  }
  model_.SolutionModified = false;
  model_.DataModified = false;
  model_.ChecksEnabled = true;
  model_.AssignmentKeysStale = true;
  model_.CurrentSession = -1;
  RecoverAfterCrash();
}

TMainForm::~TMainForm() {
  disconnect(mdiArea_, nullptr, this, nullptr);
  if (idleTimer_ != nullptr) idleTimer_->stop();
  FormDestroy();
  services_.SetWriteHooks({});
  // The frames go with the window, after its own clean-up and without their
  // close handlers.
  for (QMdiSubWindow* w : mdiArea_->subWindowList()) delete w;
}

void TMainForm::FormCreate() {
  programFolder_ = std::filesystem::current_path();
  fonts_ = ShellFonts{};
  services_.ReadProgramConfiguration(model_, fonts_);
  Action(QStringLiteral("MReorganizarAutomat"))->setChecked(model_.AutoReorganise);
  ShowDataFontInBoxes();
  if (!services_.RecreateWorkingTables()) {
    startRefused_ = true;
    return;
  }
  // The tables give new rows their defaults and refuse deletions for the
  // whole run, whoever edits them; the data frame's page is read while it exists.
  frameState_ = MakeDataFrameStateLink(*this);
  if (DataModule* dm = services_.Data()) {
    InstallTableGuards(*dm, model_, ui_, *frameState_);
    guardsInstalled_ = true;
  }
  services_.SetWriteHooks({[this] { CommitDataFrameForWrite(); }, [this] { CaptureFrameSettings(); },
                           [this] { return ConfirmUnreadConditions(); }});
  services_.CreateAutosaveClock();
  clockCreated_ = true;
  idleTimer_ = new QTimer(this);
  idleTimer_->setInterval(IdleIntervalMs);
  connect(idleTimer_, &QTimer::timeout, this, &TMainForm::IdleTimerFired);
  idleTimer_->start();
  ui_.SetTextSource(services_.OpenLanguageFile(LanguageFilePath(programFolder_, services_.LanguageName())));
  qtLanguage_->Use(services_.LanguageName());
  qtDialogs_.SetLanguage(qtLanguage_->Locale(), ui_);
  LoadRunTimeTexts();
  // The menus speak the language from the start, not from the window's
  // first activation (which some desktops give only at the first click).
  services_.TranslateForm(this);
  UpdateCaption();
}

void TMainForm::FormDestroy() {
  if (clockCreated_) services_.DeleteAutosaveClock();
  clockCreated_ = false;
  // Without a model nothing was changed that the configuration should keep.
  if (modelReady_) services_.WriteProgramConfiguration(model_, fonts_);
  fonts_ = ShellFonts{};
  services_.FreeModel(model_);
  modelReady_ = false;
  ui_.SetTextSource(nullptr);
  services_.CloseLanguageFile();
  if (guardsInstalled_) {
    if (DataModule* dm = services_.Data()) RemoveTableGuards(*dm);
    guardsInstalled_ = false;
  }
}

void TMainForm::FormActivate() {
  services_.TranslateForm(this);
  LoadRunTimeTexts();
  // The translation gives the window its bare caption: the data path goes back in.
  UpdateCaption();
}

// The captions of the message boxes and the day names, from the language
// file in force: at its opening, so that a window shown before the first
// activation (a copy recovered at start) has them, and at every activation.
void TMainForm::LoadRunTimeTexts() {
  ui_.SetCaptionText(Caption::Attention, CutToCapacity(ui_.LangText("SAtencion", "Atenci\xF3n"), CaptionCapacity));
  ui_.SetCaptionText(Caption::Warning, CutToCapacity(ui_.LangText("SAdvertencia", "Advertencia"), CaptionCapacity));
  ui_.SetCaptionText(Caption::Information,
                     CutToCapacity(ui_.LangText("SInformacion", "Informaci\xF3n"), CaptionCapacity));
  static constexpr const char* keys[7][2] = {
      {"SLunes", "Lunes"},   {"SMartes", "Martes"}, {"SMiercoles", "Miercoles"}, {"SJueves", "Jueves"},
      {"SViernes", "Viernes"}, {"SSabado", "Sabado"}, {"SDomingo", "Domingo"}};
  for (int i = 0; i < 7; ++i) dayNames_[i] = CutToCapacity(ui_.LangText(keys[i][0], keys[i][1]), DayNameCapacity);
  // F1 on the question whether to check the data opens the page of the checks.
  if (auto* qtUi = dynamic_cast<QtUserInterface*>(&ui_)) qtUi->SetHelpContextOfText(ChecksQuestion(ui_), ChecksHelpContext);
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

bool TMainForm::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

void TMainForm::ShowHint(const QString& hint) { ui_.SetStatusText(0, ToAnsi(hint)); }

void TMainForm::IdleTimerFired() {
  if (!modelReady_) return;
  services_.SettleRunBackups(model_);
  if (work_.Busy() || inIdle_) return;
  inIdle_ = true;
  AppIdle();
  inIdle_ = false;
}

void TMainForm::AppIdle() {
  // The copy waits while a dialog or a message box is open: the user may be
  // in the middle of a command whose data are not yet in the model.
  if (QApplication::activeModalWidget() != nullptr) return;
  services_.AutosaveTick(model_);
}

// The questions at closing. The data are asked about only while a data set
// is loaded and modified, the solution only while one exists and is
// modified, so that an emptied model never overwrites a file; a save that
// the user asked for and that fails keeps the window open.
void TMainForm::closeEvent(QCloseEvent* event) {
  // No autosave while the questions are open.
  WorkGuard questions(work_);
  if (!AskToSaveData() || !AskToSaveSolution()) {
    event->ignore();
    return;
  }
  if (!help_.isNull()) help_->close();
  // Every question was answered: the copies of this run have done their work.
  services_.DiscardRunBackups();
  event->accept();
}

bool TMainForm::AskToSaveData() {
  if (!modelReady_ || !model_.DataModified || model_.DataPath.empty()) return true;
  dataFileBaseName_ = PathBaseName(model_.DataPath);
  const char* fallback = "Archivo actual (%s) han sido modificado. \xBFSalvar?";
  const std::string text = SafeFormat(ui_.LangText("SArchivActModif", fallback), fallback, {dataFileBaseName_});
  if (ui_.Ask(text, Caption::Warning, Buttons::YesNo) != Answer::Yes) return true;
  return services_.WriteDataFile(model_);
}

bool TMainForm::AskToSaveSolution() {
  if (!modelReady_ || !SolutionNeedsSaving(model_)) return true;
  if (ui_.Ask(SolutionSaveQuestion(model_, ui_), Caption::Warning, Buttons::YesNo) != Answer::Yes) return true;
  return services_.WriteSolutionFile(model_);
}

void TMainForm::ShowDataFontInBoxes() {
  const QSignalBlocker blockFont(fontBox_);
  const QSignalBlocker blockSize(fontSizeBox_);
  fontBox_->setCurrentFont(fonts_.DataFont);
  fontSizeBox_->setEditText(QString::asprintf("%d", fonts_.DataFont.pointSize()));
}

}  // namespace vestrado

#include "moc_MainForm.cpp"
