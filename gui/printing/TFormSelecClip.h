#pragma once
// The selection of the clipboard copy: which timetables, which headings,
// and on the one-timetable views the marks and identifiers.

#include <QDialog>

#include "core/reports/ClipboardText.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace vestrado {

class TFormSelecClip : public QDialog {
  Q_OBJECT
 public:
  TFormSelecClip(int view, QWidget* owner);

  // Checking the marks unchecks the identifier and the headings.
  void CBMarcasClick();
  // The choices as options of the copy.
  ClipboardOptions Options() const;

  QCheckBox* CBHorActual = nullptr;
  QLineEdit* EdDesde = nullptr;
  QLineEdit* EdHasta = nullptr;
  QLineEdit* EdAbrevHorarios = nullptr;
  QLabel* LDepart = nullptr;
  QComboBox* EdDepart = nullptr;
  QCheckBox* CBMarcas = nullptr;
  QCheckBox* CBIdent = nullptr;
  QCheckBox* CBDias = nullptr;
  QCheckBox* CBHoras = nullptr;

 private:
  int view_;
};

}  // namespace vestrado
