// The data commands of the main window: new data, open, save and save as,
// with their dialogs and questions. The model side (paths, reading,
// writing) is the core's; the window adds the frames, the caption, the
// departments table and the data configuration (through the services).
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/files/DataFileCommands.h"
#include "core/files/DataFilePaths.h"
#include "core/model/Model.h"
#include "gui/common/Text.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/NativePaths.h"
#include "gui/shell/ShellRules.h"

namespace vestrado {
namespace {

constexpr char DataDescription[] = "Archivos de datos de Vestrado";
// The save dialog's default has a trailing blank.
constexpr char SaveDataDescription[] = "Archivos de datos de Vestrado ";

}  // namespace

FileDialogRequest TMainForm::DialogIn(const std::string& folder) const {
  FileDialogRequest request;
  request.folder = ShownPath(folder);
  return request;
}

bool TMainForm::SaveDataBeforeReplacing() {
  if (!model_.DataLoaded || !model_.DataModified) return true;
  const std::string question = DataSaveQuestion(ui_, AnsiPath(PathBaseName(model_.DataPath)));
  // Cancelar leaves everything as it was; No goes on without saving.
  const Answer answer = ui_.Ask(question, Caption::Warning, Buttons::YesNoCancel);
  if (answer == Answer::Cancel) return false;
  if (answer != Answer::Yes) return true;
  // Also while the data set is still the unnamed one. A failed save stops
  // the command, so that the data are not thrown away unsaved.
  return services_.WriteDataFile(model_);
}

bool TMainForm::CloseFramesQuietly() {
  model_.ChecksEnabled = false;
  const bool closed = CloseFrames();
  model_.ChecksEnabled = true;
  return closed;
}

void TMainForm::ShowNoDataSet() {
  model_.DataLoaded = false;
  model_.DataModified = false;
  model_.SolutionExists = false;
  model_.SolutionModified = false;
  setWindowTitle(QStringLiteral("Vestrado"));
  mdiArea_->setBackground(StartBackground());
  ToolBar(QStringLiteral("SpeedBarDatos"))->hide();
  ToolBar(QStringLiteral("SpeedBarSoluc"))->hide();
  ToolBar(QStringLiteral("SpeedBarInicio"))->show();
  SetMainMenu(MainMenuKind::Inicio);
  QLabel* word = mdiArea_->viewport()->findChild<QLabel*>(QStringLiteral("LSinDatos"));
  if (word == nullptr) {
    word = new QLabel(mdiArea_->viewport());
    word->setObjectName(QStringLiteral("LSinDatos"));
    word->setStyleSheet(QStringLiteral("color: white"));
    word->setAlignment(Qt::AlignCenter);
    word->setWordWrap(true);
    word->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(mdiArea_->viewport());
    layout->addWidget(word);
  }
  word->setText(FromAnsi(ui_.LangText(
      "SSinDatos", "No hay ning\xFAn conjunto de datos abierto: abra unos datos o cree unos nuevos desde el men\xFA "
                   "Archivos.")));
  word->show();
}

void TMainForm::FileNew() {
  if (!modelReady_) return;
  WorkGuard command(work_);
  if (!SaveDataBeforeReplacing()) return;
  // A solution frame that stayed open (its solution could not be saved)
  // keeps the data set it belongs to.
  if (!CloseFramesQuietly()) return;
  StartNewDataSet(model_);
  UpdateCaption();
  ui_.Message(NewDataSetMessage(ui_), Caption::Information, Buttons::Ok);
  ShowDataFrame(0);
  SetItemEnabled(QStringLiteral("MSoluciones"), false);
  SetItemEnabled(QStringLiteral("MExportar"), false);
}

void TMainForm::FileOpen() {
  if (!modelReady_) return;
  WorkGuard command(work_);
  if (!SaveDataBeforeReplacing()) return;
  FileDialogRequest request = DialogIn(model_.DataFolder);
  request.windowsFilter = FromAnsi(ui_.LangText("SArchiDatos", DataDescription)) + QStringLiteral("|*.dat");
  const QString chosen = dialogs_->OpenFileName(this, request);
  if (chosen.isEmpty()) return;
  // A file that is refused leaves the program as it was: the frames close
  // only for a file that will be read.
  const std::string path = NativePath(chosen);
  if (!DataFileChoiceFits(model_, ui_, path)) return;
  if (!CloseFramesQuietly()) return;
  DataFileReadResult result;
  if (!OpenDataFile(model_, ui_, path, &result)) {
    // Only a read that ran out of memory gets here: the data set is gone,
    // and the window says that none is open.
    ShowNoDataSet();
    return;
  }
  ShowDataRead(result);
}

void TMainForm::ShowDataRead(const DataFileReadResult& result) {
  services_.DataFileRead(model_, fonts_, result);
  Action(QStringLiteral("MReorganizarAutomat"))->setChecked(model_.AutoReorganise);
  ShowDataFontInBoxes();
  UpdateCaption();
  ShowDataFrame(0);
  ApplyDataFont();
  SetItemEnabled(QStringLiteral("MSoluciones"), false);
  SetItemEnabled(QStringLiteral("MExportar"), false);
}

void TMainForm::MSalvarDatosClick() {
  // Without a data set nothing is written, so that an emptied model never
  // overwrites a file.
  if (!modelReady_ || !model_.DataLoaded) return;
  if (IsUnnamedDataSet(model_.DataPath)) {
    MSalvarDatosComoClick();
    return;
  }
  WorkGuard command(work_);
  services_.WriteDataFile(model_);
}

void TMainForm::MSalvarDatosComoClick() {
  if (!modelReady_ || !model_.DataLoaded) return;
  WorkGuard command(work_);
  FileDialogRequest request = DialogIn(model_.DataFolder);
  // Appended in place: g++ 12 warns falsely on a temporary string + literal
  // where this is inlined together with other window code.
  std::string format(SaveDataDescription);
  format.append(" (%s.dat)|*.dat");
  std::string translated = ui_.LangText("SArchiDatos", SaveDataDescription);
  translated.append(" (%s.dat)|*.dat");
  const std::string filter = SafeFormat(translated, format, {AnsiPath(PathBaseName(model_.DataPath))});
  request.windowsFilter = FromAnsi(filter);
  request.fileName = ShownPath(model_.DataPath);
  request.defaultSuffix = QStringLiteral("dat");
  const QString chosen = dialogs_->SaveFileName(this, request);
  if (chosen.isEmpty()) return;
  const DataPaths paths = SaveAsPaths(NativePath(chosen), model_.SolutionPath);
  const DataPaths before{model_.DataPath, model_.SolutionPath};
  model_.DataPath = paths.dataPath;
  model_.SolutionPath = paths.solutionPath;
  if (!services_.WriteDataFile(model_)) {
    // The writer has told the user; the data keep their old name.
    model_.DataPath = before.dataPath;
    model_.SolutionPath = before.solutionPath;
    return;
  }
  // The data's folder is where their solutions go and the next dialogs open.
  model_.DataFolder = DataFolderOf(model_.DataPath);
  UpdateCaption();
}

}  // namespace vestrado
