// The main window's help: the help window over the user guide, F1 on the
// focused window's help context, and the items Contenido and Cómo usar la
// ayuda.
#include "gui/shell/HelpKey.h"
#include "gui/shell/HelpWindow.h"
#include "gui/shell/MainForm.h"

namespace vestrado {

void TMainForm::InstallHelp() {
  new HelpKey([this](int context) { ShowHelp(context); }, this);
}

HelpWindow& TMainForm::Help() {
  if (help_.isNull()) help_ = new HelpWindow(ui_, this);
  return *help_;
}

void TMainForm::ShowHelp(int context) { Help().ShowContext(context); }

void TMainForm::HelpContents() { Help().ShowPage(Help().Index().Page(QString::fromLatin1(HelpContentsPage))); }

void TMainForm::HelpHowToUse() { Help().ShowPage(Help().Index().Page(QString::fromLatin1(HelpHowToUsePage))); }

}  // namespace vestrado
