#pragma once
// The dialogs of manual editing: the placement report, the room choice of a
// placement, the permutation buttons and the exchange dialog. Each is
// created for one operation, shown modally through the frame's modal runner
// and freed.

#include <QDialog>
#include <functional>
#include <string>

#include "core/editing/PlacementReport.h"
#include "core/model/Model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace vestrado {

class SolutionFrameHost;

// The placement report: its lines, and Poner, No poner, Ver cambios, Poner
// desplazadas (Generar) and Salvar estado actual.
class TFormInforme : public QDialog {
  Q_OBJECT
 public:
  TFormInforme(const Model& model, const PlacementReport& report, SolutionFrameHost& host, QWidget* parent);

  void FormActivate();
  void BVerCambiosClick();
  void BSalvarEstadoClick();
  // Salvar estado actual: saves the timetable as it was before the change.
  std::function<void()> SaveState;
  // Closing the window counts as No poner.
  void reject() override { done(ReportNoPoner); }

  QListWidget* ListBox = nullptr;
  QPushButton* BPoner = nullptr;
  QPushButton* BNoPoner = nullptr;
  QPushButton* BVerCambios = nullptr;
  QPushButton* BPonerDesplazadas = nullptr;
  QPushButton* BSalvarEstado = nullptr;

 private:
  const Model& model_;
  const PlacementReport& report_;
  SolutionFrameHost& host_;
};

// The room choice: the situation, the free rooms and the typed room.
class TFormSelecAula : public QDialog {
  Q_OBJECT
 public:
  TFormSelecAula(const RoomQuestion& question, QWidget* parent);
  void reject() override { done(2); }

  QLabel* labAulaActual = nullptr;
  QLabel* labAulasDisp = nullptr;
  QLabel* LAula = nullptr;
  QLabel* LEscriba = nullptr;
  QLineEdit* EditAula = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;
};

// Marcar (6), Permutar (1), Limpiar (7), Cerrar (2).
class TFormPermutar : public QDialog {
  Q_OBJECT
 public:
  explicit TFormPermutar(QWidget* parent);
  void reject() override { done(2); }
};

// The exchange of cells (OK 1) or of teachers (OK 6); Cancel 2.
class TFormIntercambiar : public QDialog {
  Q_OBJECT
 public:
  TFormIntercambiar(const Model& model, UserInterface& ui, EntityKind kind, int shownEntity, QWidget* parent);
  void reject() override { done(2); }

  void FormActivate();
  void SetLookupCaptions();
  // The dialog's values: spin values less 1 (0 = the whole band) and the codes.
  ExchangeRequest Request() const;

  QTabWidget* PageControl = nullptr;
  QSpinBox* EdDia1 = nullptr;
  QSpinBox* EdHora1 = nullptr;
  QSpinBox* EdDia2 = nullptr;
  QSpinBox* EdHora2 = nullptr;
  QComboBox* Profes = nullptr;
  QComboBox* Grupos = nullptr;
  QComboBox* Aulas = nullptr;
  QComboBox* NomAsg1 = nullptr;
  QComboBox* Grupos1 = nullptr;
  QComboBox* Profes1 = nullptr;
  QComboBox* NomAsg2 = nullptr;
  QComboBox* Grupos2 = nullptr;
  QComboBox* Profes2 = nullptr;

 private:
  const Model& model_;
  UserInterface& ui_;
  EntityKind kind_;
  int shownEntity_;
};

}  // namespace vestrado
