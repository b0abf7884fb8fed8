#include "gui/shell/ProgramEntry.h"

#include <exception>
#include <filesystem>

#include "gui/shell/Application.h"
#include "gui/shell/MainForm.h"

namespace vestrado {
namespace {

// The data module lives from before the main window until after it.
class DataModuleLifetime {
 public:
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

int RunProgram(VestradoApplication& app, Model& model, UserInterface& ui, ShellServices& services) {
  try {
    app.SetHelpFile(QString::fromLatin1(HelpFileName));
    app.setApplicationDisplayName(QString::fromUtf8(ApplicationTitle));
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
