// The main window's generation commands.
#include "gui/generation/RunGenerator.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/ShellGeneration.h"

namespace vestrado {

// The data frame commits its active page before a run once the data-entry
// window has its pages; until then the model is already current.
void TMainForm::MPonerTodasClick() { RunGenerator(*generation_, "PonerTodas"); }
void TMainForm::MPonerNoColocadasClick() { RunGenerator(*generation_, "PonerNoColocadas"); }
void TMainForm::MPonerEditadaClick() { RunGenerator(*generation_, "PonerEditada"); }
void TMainForm::MMoverNoCondicClick() { RunGenerator(*generation_, "MoverNoCondic"); }
void TMainForm::MMoverMarcadasClick() { RunGenerator(*generation_, "MoverMarcadas"); }
void TMainForm::MMoverEditadaClick() { RunGenerator(*generation_, "MoverEditada"); }

}  // namespace vestrado
