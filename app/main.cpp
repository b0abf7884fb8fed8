#include <exception>

#include "gui/shell/Application.h"
#include "gui/shell/MainForm.h"

int main(int argc, char** argv) {
  vestrado::VestradoApplication app(argc, argv);
  try {
    vestrado::TMainForm mainForm;
    mainForm.show();
    return app.exec();
  } catch (const std::exception& e) {
    vestrado::ShowException(e.what());
  }
  return 1;
}
