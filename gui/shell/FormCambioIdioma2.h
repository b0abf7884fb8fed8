#pragma once
// The language editor ("Cambio de idioma"): edits the texts of any section
// of the language file in force key by key, switches the program to another
// language file and translates the open windows at once. The untouched twin
// of the language file (".INI") gives a row its original text back.

#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vestrado {

class TMainForm;

class TFormCambioIdioma2 : public QDialog {
  Q_OBJECT
 public:
  static constexpr int ExitResult = 2;
  static constexpr std::size_t LanguageNameLimit = 40;

  explicit TFormCambioIdioma2(TMainForm& main);

  QLabel* LIdiomaActual;
  QLabel* labIdioma;
  QLabel* LParaCambiar;
  QLabel* LSelecSeccion;
  QComboBox* ComboBoxIdiomas;
  QComboBox* ComboBoxSecciones;
  QPushButton* BSalir;
  QPushButton* BRecuperar;
  QTableWidget* ValueListEditor1;

  void FormCreate();
  void ComboBoxSeccionesChange();
  void ComboBoxIdiomasChange();
  void BRecuperarClick();
  void BSalirClick();
  // Writes the rows shown into the language file, then translates every
  // open window and reloads the texts kept by the main window. False when
  // the file could not be written (the user has been told; the old file stays).
  bool SaveAndApplyLanguage();
  // After a translation: the grid's column titles from the language in
  // force, and the language's name in its label again.
  void ShowTranslatedTexts();

 private:
  void FillSections();
  void LoadSection();

  TMainForm& main_;
};

}  // namespace vestrado
