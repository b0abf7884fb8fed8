// The main window's command "Parámetros generales": the dialog, shown again
// while it asks for it, and the data frame afterwards.
#include "gui/dataentry/ParamsDialog.h"
#include "gui/shell/MainForm.h"

#include "core/model/Model.h"

namespace vestrado {

void TMainForm::MParametrosGeneralesClick() {
  TFormParaGen dialog(model_, ui_, [this] { return CloseFrames(); }, this);
  services_.TranslateForm(&dialog);
  int result = RunModal(dialog);
  while (result == TFormParaGen::ResultAgain) result = RunModal(dialog);
  if (result != TFormParaGen::ResultOk) return;
  // The views of the old shape showed some hours; the new day is shown whole.
  if (dialog.Outcome() == ParametersOutcome::ShapeChanged) services_.ShowEveryHourInCellLayouts(model_.HoursPerDay);
  ShowDataFrame(0);
}

}  // namespace vestrado
