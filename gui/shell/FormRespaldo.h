#pragma once
// The autosave settings dialog ("Copia de seguridad"): the base name of the
// copies and the interval in minutes (1 to 100). Its caller fills and reads
// the fields, and the name of the school that uses the program; OK closes
// it with 1, "Cancelar" with 2.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vestrado {

class TFormRespaldo : public QDialog {
  Q_OBJECT
 public:
  explicit TFormRespaldo(QWidget* owner);

  static constexpr int BackupNameCapacity = 255;  // characters the configuration keeps
  static constexpr int CentreNameCapacity = 80;

  QLabel* LNomberArchivo;
  QLineEdit* EdArchivo;
  QLabel* LIntervalo;
  QSpinBox* SpinIntervalo;
  // The name of the school that uses the program (about box, report headers).
  QLabel* LNombreCentro;
  QLineEdit* EdNombreCentro;
  QPushButton* BOK;
  QPushButton* BCancelar;
};

}  // namespace vestrado
