/*
 * Starts the program in two steps: EnterProgramFolder enters the per-user folder, and RunProgram
 * then builds the data module and the main window inside it and runs the message loop.
 * DataModuleLifetime ties the data module to a scope so that the module outlives the main window.
 */
#include "gui/shell/ProgramEntry.h"

#include <QCoreApplication>
#include <exception>
#include <filesystem>
#include <string>

#include "core/base/FileFailure.h"
#include "core/base/ProgramHome.h"
#include "core/base/UserInterface.h"
#include "gui/shell/NativePaths.h"
#include "gui/shell/QtLanguage.h"

#include "gui/shell/Application.h"
#include "gui/shell/MainForm.h"

namespace vestrado {
namespace {

// The data module lives from before the main window until after it.
class DataModuleLifetime {
 public:
  // The data module is made in the current directory, which after a successful EnterProgramFolder
  // is the program folder.
  explicit DataModuleLifetime(ShellServices& services) : services_(services) {
    services_.CreateDataModule(std::filesystem::current_path());
  }
  ~DataModuleLifetime() { services_.DestroyDataModule(); }
  DataModuleLifetime(const DataModuleLifetime&) = delete;
  DataModuleLifetime& operator=(const DataModuleLifetime&) = delete;

 private:
  ShellServices& services_;
};

}  // namespace

bool EnterProgramFolder(UserInterface& ui, const char* shippedFallback) {
  namespace fs = std::filesystem;
  const fs::path folder = ResolveProgramFolder(CurrentProgramHomeEnvironment());
  fs::path shipped = fs::path(NativePath(QCoreApplication::applicationDirPath())) / "resources";
  std::error_code ec;
  // A failing is_directory reports false through ec. When the fallback is null, the path beside
  // the executable is kept.
  if (!fs::is_directory(shipped, ec) && shippedFallback != nullptr) shipped = shippedFallback;
  std::string failed;
  int error = 0;
  if (PrepareProgramFolder(folder, shipped, failed, error)) {
    // The folder may be prepared and still not be entered; in that case the error code from
    // changing directory fills the same message.
    fs::current_path(folder, ec);
    if (!ec) return true;
    failed = folder.string();
    error = ec.value();
  }
  // No language file is open yet: the message and Qt's buttons speak the
  // program's own language.
  QtLanguage qtTexts;
  qtTexts.Use("Castellano");
  ui.Message(FailureText(ui, ui.LangText("SNoCarpetaPrograma", "No se puede preparar la carpeta del programa."),
                         AnsiPath(failed), error),
             Caption::Attention, Buttons::Ok);
  return false;
}

int RunProgram(VestradoApplication& app, Model& model, UserInterface& ui, ShellServices& services) {
  try {
    app.SetHelpFile(QString::fromLatin1(HelpFileName));
    app.setApplicationDisplayName(QString::fromUtf8(ApplicationTitle));
    // This is declared before mainForm, so it is destroyed after it on every way out, including
    // the early return and a thrown exception.
    DataModuleLifetime dataModule(services);
    TMainForm mainForm(model, ui, services);
    // Without a model the user has been told; the program ends in order.
    if (!mainForm.ModelReady()) return 0;
    mainForm.showMaximized();
    app.exec();
  } catch (const std::exception& e) {
    ShowException(e.what());
  }
  return 0;
}

}  // namespace vestrado
