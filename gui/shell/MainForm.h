#pragma once
// The main window of the program: an MDI parent that holds the one data
// frame and up to ten solution frames, with its two menus, three tool bars
// and the status bar. It owns the fonts, the frame slots and the autosave
// hook; the model, the user interface and the services are handed in.

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/shell/FileDialogs.h"
#include "gui/shell/Frames.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/ShellServices.h"
#include "gui/shell/WorkGuard.h"

class QComboBox;
class QDialog;
class QFontComboBox;
class QMenu;
class QBrush;
class QMenuBar;
class QTimer;
class QToolBar;

namespace vestrado {

class DataFrameState;
class HelpWindow;
class QtLanguage;
class Model;
class ShellGeneration;
struct ReportDocument;
struct ReportFonts;
class UserInterface;
enum class ImportRoute;
enum class ExportRoute;

// The workspace's background while no data set is shown.
QBrush StartBackground();

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int SolutionSlots = 10;
  static constexpr int IdleIntervalMs = 1000;

  TMainForm(Model& model, UserInterface& ui, ShellServices& services, QWidget* parent = nullptr);
  ~TMainForm() override;

  // False when the model could not be allocated: the user has been told and
  // the program is to end without running.
  bool ModelReady() const { return modelReady_; }

  Model& TheModel() { return model_; }
  UserInterface& Ui() { return ui_; }
  ShellServices& Services() { return services_; }
  ShellFonts& Fonts() { return fonts_; }
  // The session-list title clicked last, shared by every solution frame.
  std::string ListSortKey;
  // Long work holds a WorkGuard on this while it runs.
  WorkState& Work() { return work_; }
  const std::filesystem::path& ProgramFolder() const { return programFolder_; }
  QMdiArea* MdiArea() const { return mdiArea_; }
  QTimer* IdleTimer() const { return idleTimer_; }

  // The mode of the data frame being created (0 from the model, 1 from the tables).
  int Tag = 0;

  // The frames.
  TMarcoDatos* MarcoDatos() const { return marcoDatos_; }
  TMarcoSoluc* MarcoSoluc() const { return marcoSoluc_; }
  TMarcoSoluc* ListaMarcoSoluc(int slot) const;
  bool SolutionSlotUsed(int slot) const;
  int OpenSolutionFrames() const;

  // Texts reloaded at every activation, and the names split off the paths.
  const std::array<std::string, 7>& DayNames() const { return dayNames_; }
  const std::string& DataFileBaseName() const { return dataFileBaseName_; }
  const std::string& SolutionExtension() const { return solutionExtension_; }

  // Every activation of the window: translation, message captions, day names.
  void FormActivate();
  void LoadRunTimeTexts();
  // The autosave hook: called by the idle timer, at most once a second and
  // never while long work is under way.
  void IdleTimerFired();
  void AppIdle();
  // Shows a hint in the first panel of the status bar.
  void ShowHint(const QString& hint);

  // Frame management.
  void ShowDataFrame(int mode);
  // The new frame, or nothing when all ten slots are used.
  TMarcoSoluc* NewSolutionFrame();
  // False when a solution frame stayed open (its solution could not be saved).
  bool CloseFrames();
  void SetFramesWindowState(Qt::WindowStates state);
  void UpdateCaption();
  void ClearErrorTable();
  // While the data frame exists: the errors table emptied and the frame's
  // active page written back into the model (before every write of the data
  // file and every generation command).
  void CommitDataFrame();
  // The commit before a data file is written: the findings of the pages not
  // committed stay listed.
  void CommitDataFrameForWrite();
  // A condition text typed in the data window that the data file cannot
  // keep whole is kept until the user corrects it: a save that would lose
  // part of it is made only when the user says so.
  bool ConfirmUnreadConditions();
  // While the data frame exists: its assignments table filled again from
  // the model (before a generation run).
  void RewriteAssignmentsTable();
  // The places of the data frame and of the current solution frame taken
  // into the settings, before a configuration is written.
  void CaptureFrameSettings();
  void HideDataToolWindows();
  void RefreshSolutionFrames();
  void ApplyDataFont();
  // "Configurar celda": the cell layout dialog of the current solution frame.
  void ConfigurarceldaClick();

  // Called by the frames.
  void DataFrameActivated(TMarcoDatos& frame);
  void SolutionFrameActivated(TMarcoSoluc& frame);
  // The solution frame's closing; false keeps it open.
  bool SolutionFrameClosing(TMarcoSoluc& frame);
  void DataFrameCreated(TMarcoDatos& frame);

  // Menus and tool bars.
  MainMenuKind CurrentMenu() const { return currentMenu_; }
  void SetMainMenu(MainMenuKind kind);
  QAction* Action(const QString& name) const;
  QMenu* Menu(const QString& name) const;
  QToolBar* ToolBar(const QString& name) const;
  // Sets the state an item should have; an item whose command is not built
  // yet stays disabled whatever its state.
  void SetItemEnabled(const QString& name, bool enabled);
  bool ItemStateEnabled(const QString& name) const;
  bool IsRouted(const QString& name) const;
  QFontComboBox* FontBox() const { return fontBox_; }
  QComboBox* FontSizeBox() const { return fontSizeBox_; }

  // The open and save dialogs of the file commands (Qt's unless replaced).
  void SetFileDialogs(FileDialogs& dialogs) { dialogs_ = &dialogs; }
  // How the window's own modal dialogs are run: exec() unless replaced
  // (tests answer them); returns the modal result.
  using ModalRunner = std::function<int(QDialog&)>;
  void SetModalRunner(ModalRunner runner) { modalRunner_ = std::move(runner); }
  int RunModal(QDialog& dialog);

  // The data commands.
  void FileNew();
  void FileOpen();
  void MSalvarDatosClick();
  void MSalvarDatosComoClick();
  // The solution commands.
  void NuevaSolucClick();
  void MAbrirSolClick();
  void MSalvarSolClick();
  void MSalvarSolComoClick();
  // The saved states: save the current one, and the dialog of the earlier
  // ones, which recovers state number through RecoverState.
  void MSalvarestadoactualClick();
  // Saves the data and that timetable (the model, or a copy of it) as the next state.
  void SaveState(Model& timetable);
  void MRecuperarEstadosAnterioresClick();
  void RecoverState(int number);
  // The autosave settings dialog and the about box.
  void MCopiaSeguridadClick();
  void HelpAbout();
  // The exchange commands: the three imports and the two exports.
  void MImportardatosEscolmatClick();
  void MImportarDatosTavorin0Click();
  void MImportarDatosEscolmatX10Click();
  void Exportar2Click();
  void ExportarClick();

  // Handlers.
  void FileExit();
  void WindowTileHor();
  void WindowTileVert();
  void WindowCascade();
  void WindowArrange();
  void MMarcoDatosClick();
  void MMarcoSolucionesClick();
  void MReorganizarAutomatClick();
  void MFuenteClick();
  void MGenerarClick() {}
  // The generation commands: the generator with the mode word of each.
  void MPonerTodasClick();
  void MPonerNoColocadasClick();
  void MPonerEditadaClick();
  void MMoverNoCondicClick();
  void MMoverMarcadasClick();
  void MMoverEditadaClick();
  ShellGeneration& Generation() { return *generation_; }
  void MParametrosGeneralesClick();
  // The print command: the report of the active window and its page.
  void FilePrint();
  // The clipboard copy of the current solution frame's timetables.
  void SpeedButtonCopiaClipClick();
  // How reports are previewed: the modal preview unless replaced (tests
  // keep the document).
  using PreviewRunner = std::function<void(const ReportDocument&, const ReportFonts&)>;
  void SetPreviewRunner(PreviewRunner runner) { previewRunner_ = std::move(runner); }
  void PreviewReport(const ReportDocument& document, const ReportFonts& fonts);
  void OvcFontComboBoxChange();
  void OvcComboSizeFontBoxChange();

  // The language editors, the language in force and the help items.
  void MCambioIdiomaClick();
  void MCambioTextosImpHorariosClick();
  // Opens the language file of languageName (the one in force again after
  // an editor wrote it); the texts of messages change at once.
  void OpenLanguage(const std::string& languageName);
  // The open windows translated again, the caption rebuilt, the message
  // captions, day names and print titles reloaded.
  void ApplyLanguage();
  void SetDayName(int day, const std::string& name);
  // The section that the language editor showed last.
  std::string EditedLanguageSection;
  // The help window (made at its first use); F1 shows the page of a help
  // context, the two items their pages.
  HelpWindow& Help();
  void ShowHelp(int context);
  void HelpContents();
  void HelpHowToUse();
  // Rebuilds the sessions of the solution from the data and shows the data frame.
  void MReorganizarSistemaClick();
  // Moves the session of the current solution frame's current cell.
  void MPonerActualClick();
  void MMoverActualClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBars();
  void BuildStatusBar();
  void RouteCommands();
  void FillWindowList();
  void FormCreate();
  void FormDestroy();
  void InstallHelp();
  bool AskToSaveData();
  bool AskToSaveSolution();
  void ShowDataFontInBoxes();
  // Before the data set in memory is replaced: the save question; false
  // when the user wanted the data saved and that failed.
  bool SaveDataBeforeReplacing();
  // Closes the frames (or the solution frames only) with the checks off;
  // false when a frame stayed open.
  bool CloseFramesQuietly();
  // After the frames were closed and no data set took their place: the
  // start's menu, tool bar and background, and a word that no data set is
  // open (the one closed is given up).
  void ShowNoDataSet();
  // The window's side of a data file read into the model: its
  // configuration, fonts, caption and the data frame.
  void ShowDataRead(const DataFileReadResult& result);
  // At start, after a run that did not end in order: the temporary files of
  // an interrupted save removed, and the newest autosave copy that is newer
  // than its school's file offered for recovery.
  void RecoverAfterCrash();
  // Loads the copy as the school's data set (and solution), modified, so
  // that the next save writes it over the school's files.
  void RecoverBackup(const BackupOffer& offer);
  bool CloseSolutionFrames();
  // Closes every open solution frame and frees its slot; false when one
  // stayed open (its solution could not be saved).
  bool CloseEverySolutionFrame();
  // The folder and the file filters of the dialogs.
  FileDialogRequest DialogIn(const std::string& folder) const;
  QString SolutionFilter() const;
  void SubWindowActivated(QMdiSubWindow* window);
  void RunImport(ImportRoute route);
  // Shows an exchange's explanation; when some of its tables name no code
  // page, asks which one their texts are in. False when the user cancels.
  bool Explain(const std::string& explanation, const std::vector<std::filesystem::path>& tables, int& codePage);
  void RunExport(ExportRoute route);

  Model& model_;
  UserInterface& ui_;
  ShellServices& services_;
  ShellFonts fonts_;
  WorkState work_;
  QtFileDialogs qtDialogs_;
  FileDialogs* dialogs_ = &qtDialogs_;
  ModalRunner modalRunner_;
  PreviewRunner previewRunner_;
  std::filesystem::path programFolder_;
  bool modelReady_ = false;
  bool startRefused_ = false;
  bool inIdle_ = false;
  bool clockCreated_ = false;

  QMdiArea* mdiArea_;
  QMenuBar* menuBar_ = nullptr;
  QTimer* idleTimer_ = nullptr;
  QFontComboBox* fontBox_ = nullptr;
  QComboBox* fontSizeBox_ = nullptr;
  MainMenuKind currentMenu_ = MainMenuKind::Inicio;
  std::map<QString, QMenu*> menus_;
  std::map<QString, QAction*> actions_;
  std::map<QString, QToolBar*> toolBars_;

  QPointer<QMdiSubWindow> lastActive_;
  QPointer<TMarcoDatos> marcoDatos_;
  QPointer<TMarcoSoluc> marcoSoluc_;
  std::array<QPointer<TMarcoSoluc>, SolutionSlots> listaMarcoSoluc_;
  std::array<int, SolutionSlots> solutionSlotUsed_{};

  std::unique_ptr<ShellGeneration> generation_;
  // What the table handlers see of the data frame, for the program's life.
  std::unique_ptr<DataFrameState> frameState_;
  bool guardsInstalled_ = false;
  // Qt's own texts follow the language file.
  std::unique_ptr<QtLanguage> qtLanguage_;
  QPointer<HelpWindow> help_;

  std::array<std::string, 7> dayNames_;
  std::string dataFileBaseName_;
  std::string solutionExtension_;
};

}  // namespace vestrado
