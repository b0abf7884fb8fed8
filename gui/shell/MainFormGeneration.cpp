// The main window's generation commands.
#include "gui/generation/RunGenerator.h"
#include "gui/shell/Frames.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/ShellGeneration.h"

namespace vestrado {

namespace {

// The data frame's edits reach the model before the generator reads it.
void Generate(TMainForm& form, ShellGeneration& generation, const char* mode) {
  form.CommitDataFrame();
  RunGenerator(generation, mode);
}

}  // namespace

void TMainForm::MPonerTodasClick() { Generate(*this, *generation_, "PonerTodas"); }
void TMainForm::MPonerNoColocadasClick() { Generate(*this, *generation_, "PonerNoColocadas"); }
void TMainForm::MPonerEditadaClick() { Generate(*this, *generation_, "PonerEditada"); }
void TMainForm::MMoverNoCondicClick() { Generate(*this, *generation_, "MoverNoCondic"); }
void TMainForm::MMoverMarcadasClick() { Generate(*this, *generation_, "MoverMarcadas"); }
void TMainForm::MMoverEditadaClick() { Generate(*this, *generation_, "MoverEditada"); }

}  // namespace vestrado
