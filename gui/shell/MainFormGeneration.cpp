// The main window's generation commands.
#include "gui/generation/RunGenerator.h"
#include "gui/shell/Frames.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/ShellGeneration.h"

namespace vestrado {

// The data window writes its page back into the model first, so that the
// run works on what the user typed.
namespace {
void RunCommand(TMainForm& form, const char* modeWord) {
  if (TMarcoDatos* frame = form.MarcoDatos()) frame->CommitActivePage();
  RunGenerator(form.Generation(), modeWord);
}
}  // namespace

void TMainForm::MPonerTodasClick() { RunCommand(*this, "PonerTodas"); }
void TMainForm::MPonerNoColocadasClick() { RunCommand(*this, "PonerNoColocadas"); }
void TMainForm::MPonerEditadaClick() { RunCommand(*this, "PonerEditada"); }
void TMainForm::MMoverNoCondicClick() { RunCommand(*this, "MoverNoCondic"); }
void TMainForm::MMoverMarcadasClick() { RunCommand(*this, "MoverMarcadas"); }
void TMainForm::MMoverEditadaClick() { RunCommand(*this, "MoverEditada"); }

}  // namespace vestrado
