#pragma once
// The print selection of the timetable reports: which timetables (only the
// one shown, a range of numbers, a list of codes, a department), the six
// print flags of the view's cell layout, the paper and the orientation.

#include <QDialog>
#include <string>
#include <vector>

#include "core/files/ConfigRecords.h"
#include "core/reports/PrintSelection.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace vestrado {

class RadioGroup;

class TFormSelecImprimir : public QDialog {
  Q_OBJECT
 public:
  // view: the frame's active page (1-6); layout: that view's cell layout.
  TFormSelecImprimir(int view, CellLayout& layout, const std::vector<std::string>& departments, QWidget* owner);

  // Writes the six flags back into the layout (a draft is never in colour).
  void BOKClick();

  // The choices, read by the selection step.
  QCheckBox* CBHorActual = nullptr;
  QLineEdit* EdDesde = nullptr;
  QLineEdit* EdHasta = nullptr;
  QLineEdit* EdAbrevHorarios = nullptr;
  QComboBox* EdDepart = nullptr;
  QLabel* LDepart = nullptr;
  QCheckBox* CBLineas = nullptr;
  QCheckBox* CBBorrador = nullptr;
  QCheckBox* CBColor = nullptr;
  QCheckBox* CBComentarios = nullptr;
  QCheckBox* CBListaProf = nullptr;
  QCheckBox* CBUnoSolo = nullptr;
  RadioGroup* RGPapel = nullptr;
  RadioGroup* RGOrienta = nullptr;

 private:
  void FormCreate();
  int view_;
  CellLayout& layout_;
};

// The selection step of both timetable reports: resets the selection, runs
// the dialog through the host, and on OK fills the selection; false when
// the user cancelled (nothing changed then).
class PrintingHost;
// Translates a selection dialog, keeping the view's words after its caption.
void TranslateSelectionDialog(PrintingHost& host, QDialog& dialog, int view);
bool ReadPrintSelection(PrintingHost& host, int view, PrintSelection& selection, bool singleReport);

}  // namespace vestrado
