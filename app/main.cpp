/*
 * Builds the application, model, Qt interface and services, then runs the program, returning 1
 * when the shipped program folder cannot be entered.
 */
#include "core/model/Model.h"
#include "gui/common/QtUserInterface.h"
#include "gui/shell/AppServices.h"
#include "gui/shell/Application.h"
#include "gui/shell/ProgramEntry.h"

int main(int argc, char** argv) {
  vestrado::VestradoApplication app(argc, argv);
  vestrado::Model model;
  vestrado::QtUserInterface ui;
  vestrado::AppServices services(ui);
  if (!vestrado::EnterProgramFolder(ui, VESTRADO_SHIPPED_DIR)) return 1;
  return vestrado::RunProgram(app, model, ui, services);
}
