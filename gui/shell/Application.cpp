#include "gui/shell/Application.h"

#include <QMessageBox>
#include <clocale>
#include <exception>

#include "gui/common/ThemeIcons.h"

namespace vestrado {

const char* const ApplicationTitle = "Vestrado. Generador de horarios ";
const char* const HelpFileName = "VestradoX4.hlp";

VestradoApplication::VestradoApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Qt sets the C library's locale from the environment; numbers in texts
  // and files must not follow it ("3.5", never "3,5").
  std::setlocale(LC_NUMERIC, "C");
  setApplicationName(QString::fromUtf8(ApplicationTitle));
  setApplicationDisplayName(QString::fromUtf8(ApplicationTitle));
  UseDesktopIconTheme();
  // Every window that sets no icon of its own shows the program's.
  setWindowIcon(ProgramIcon());
}

bool VestradoApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowException(e.what());
  } catch (...) {
    ShowException("Error desconocido");
  }
  return false;
}

void ShowException(const char* what) {
  QMessageBox::critical(nullptr, QString::fromUtf8(ApplicationTitle), QString::fromLocal8Bit(what));
}

}  // namespace vestrado

#include "moc_Application.cpp"
