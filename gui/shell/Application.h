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
};

// "Vestrado. Generador de horarios "
extern const char* const ApplicationTitle;

// Shows the text of an exception in the application's exception box.
void ShowException(const char* what);

}  // namespace vestrado
