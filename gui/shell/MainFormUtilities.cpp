// The autosave settings dialog and the about box of the main window.
#include <QLineEdit>
#include <QSpinBox>
#include <cmath>

#include "gui/common/Text.h"
#include "gui/shell/FormAcercade.h"
#include "gui/shell/FormRespaldo.h"
#include "gui/shell/MainForm.h"

namespace vestrado {

void TMainForm::MCopiaSeguridadClick() {
  WorkGuard command(work_);
  TFormRespaldo dialog(this);
  services_.TranslateForm(&dialog);
  // The dialog offers 1 to 100 minutes; the configuration may hold more.
  const double interval = services_.AutosaveInterval();
  const bool usable = std::isfinite(interval);
  dialog.SpinIntervalo->setValue(usable ? static_cast<int>(std::lround(std::fmin(interval, 100))) : 10);
  dialog.EdArchivo->setText(FromAnsi(services_.BackupName()));
  dialog.EdNombreCentro->setText(FromAnsi(services_.CentreName()));
  if (RunModal(dialog) != 1) return;
  services_.SetBackupSettings(ToAnsi(dialog.EdArchivo->text()), dialog.SpinIntervalo->value());
  const std::string centre = ToAnsi(dialog.EdNombreCentro->text().trimmed());
  if (centre != services_.CentreName()) services_.SetCentreName(centre);
}

void TMainForm::HelpAbout() {
  WorkGuard command(work_);
  TFormAcercade dialog(this, FromAnsi(services_.CentreName()));
  services_.TranslateForm(&dialog);
  dialog.ShowInstallationTexts();
  RunModal(dialog);
}

}  // namespace vestrado
