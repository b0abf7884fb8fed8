// The main window's language commands: the two language editors, the change
// of the language in force with the translation of the open windows, and
// and Qt's own texts in the language in force.
#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/texts/LanguageFile.h"
#include "core/texts/LanguageTexts.h"
#include "gui/common/Text.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/shell/FormCambioIdioma.h"
#include "gui/shell/FormCambioIdioma2.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/QtLanguage.h"
#include "gui/solution/SolutionFrame.h"

namespace vestrado {
void TMainForm::MCambioIdiomaClick() {
  WorkGuard command(work_);
  TFormCambioIdioma2 dialog(*this);
  services_.TranslateForm(&dialog);
  dialog.ShowTranslatedTexts();
  RunModal(dialog);
  ApplyDataFont();
}

void TMainForm::MCambioTextosImpHorariosClick() {
  WorkGuard command(work_);
  TFormCambioIdioma dialog(*this);
  services_.TranslateForm(&dialog);
  RunModal(dialog);
  ApplyDataFont();
}

void TMainForm::OpenLanguage(const std::string& languageName) {
  // No message may look a text up between the closing and the opening.
  ui_.SetTextSource(nullptr);
  services_.CloseLanguageFile();
  services_.SetLanguageName(languageName);
  ui_.SetTextSource(services_.OpenLanguageFile(LanguageFilePath(programFolder_, services_.LanguageName())));
  qtLanguage_->Use(services_.LanguageName());
  qtDialogs_.SetLanguage(qtLanguage_->Locale(), ui_);
}

void TMainForm::ApplyLanguage() {
  FormActivate();
  UpdateCaption();
  if (marcoDatos_) {
    services_.TranslateForm(marcoDatos_);
    marcoDatos_->TranslateTitles();
  }
  if (model_.SolutionExists && marcoSoluc_) {
    services_.TranslateForm(marcoSoluc_);
    marcoSoluc_->TranslateListTitles();
    // The frame's caption carries its number, as at its creation.
    marcoSoluc_->setWindowTitle(
        FromAnsi(ui_.LangText("SSoluciones", "Soluciones") + " " + std::to_string(marcoSoluc_->Tag + 1)));
  }
  services_.ViewSettings().PrintTitles = LoadPrintTitles(ui_);
}

void TMainForm::SetDayName(int day, const std::string& name) {
  if (day >= 0 && day < static_cast<int>(dayNames_.size())) dayNames_[static_cast<std::size_t>(day)] = name;
}

}  // namespace vestrado
