#pragma once
// The editor of the texts that timetables and their printouts show ("Cambio
// de idioma" from "Cambio de textos en impresión de horarios"): the four
// print titles, the seven day names and the forty half-hour texts. Day names
// and half-hour texts change as they are typed; OK keeps the titles and
// writes titles and day names into section "Otros" of the language file.
// The half-hour texts live in the configuration.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace vestrado {

class TMainForm;

class TFormCambioIdioma : public QDialog {
  Q_OBJECT
 public:
  static constexpr int TitleLimit = 20;
  static constexpr int DayNameLimit = 20;
  // Characters of the short label, label, start time and duration.
  static constexpr int SlotTextLimits[4] = {3, 15, 5, 3};

  explicit TFormCambioIdioma(TMainForm& main);

  QLabel* LHorario;
  QLabel* LProfesor;
  QLabel* LGrupo;
  QLabel* LAula;
  QLabel* LDIAS;
  QLabel* LHORAS;
  QLineEdit* EdHorario;
  QLineEdit* EdProf;
  QLineEdit* EdGrup;
  QLineEdit* EdAula;
  QTableWidget* OvcTableDias;
  QTableWidget* OvcTableHoras;
  QPushButton* BOK;

  void FormCreate();
  // False when the language file could not be written (the user has been told).
  bool BOKClick();

 private:
  void DayEdited(QTableWidgetItem* item);
  void SlotEdited(QTableWidgetItem* item);

  TMainForm& main_;
};

}  // namespace vestrado
