#pragma once
// The application object: sets the title and the numeric locale, and shows an
// exception that escapes an event handler in a message box instead of ending
// the program.

#include <QApplication>

namespace vestrado {

class VestradoApplication : public QApplication {
  Q_OBJECT
 public:
  VestradoApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // The help file that the help commands and the help contexts refer to.
  void SetHelpFile(const QString& name) { helpFile_ = name; }
  const QString& HelpFile() const { return helpFile_; }

 private:
  QString helpFile_;
};

// "Vestrado. Generador de horarios "
extern const char* const ApplicationTitle;
// "VestradoX4.hlp"
extern const char* const HelpFileName;

// Shows the text of an exception in the application's exception box.
void ShowException(const char* what);

}  // namespace vestrado
