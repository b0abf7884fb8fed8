#pragma once
// The combination chooser: shows the combinations that the advanced search
// found for a ring, best first, one at a time (its moves in a grid, its score
// parts in labels), and answers which one to apply, none, or to stop the run.

#include <QDialog>
#include <array>
#include <string>

#include "core/model/Model.h"

class QLabel;
class QTableWidget;

namespace vestrado {

class GenerationShell;
class UserInterface;

class TFormCambios : public QDialog {
  Q_OBJECT
 public:
  // Modal results of the buttons.
  enum Result { ClosedResult = 0, PonerResult = 1, AltoResult = 3, NoPonerResult = 7, SalvarEstadoResult = 8 };
  static constexpr int GridRows = 20;

  TFormCambios(const Model& model, int count, const UserInterface& ui, QWidget* parent = nullptr);

  int Shown() const { return shown_; }
  // Fills the grid and the labels for the combination shown.
  void ShowCombination();
  void BPrimeraClick();
  void BUltimaClick();
  void BAnteriorClick();
  void BSiguienteClick();
  // The preview of the shown combination's changes: "Poner" and "Alto" end
  // the chooser with that answer, "No poner" comes back to it.
  void BVerCambiosClick();
  // The preview needs the shell that translates and shows it; without one
  // its button stays disabled.
  void SetShell(GenerationShell& shell);

 private:
  void SetNumberLabel(QLabel* label, const QString& caption, int number);

  const Model& model_;
  GenerationShell* shell_ = nullptr;
  int count_;
  int shown_ = 0;
  std::array<std::string, 7> dayNames_;
  QTableWidget* grid_ = nullptr;
  QLabel* lCombinaciones_ = nullptr;
  QLabel* lActual_ = nullptr;
  QString combinacionesCaption_;
  QString actualCaption_;
};

// What the search is to do after the chooser closed with modalResult on
// entry shown of count: the index to apply, -1 none, -2 stop. Never an index
// the search did not fill.
int ChooserAnswer(int modalResult, int shown, int count);

// Shows the chooser over the model's first count combinations.
int ChooseCombination(GenerationShell& shell, const Model& model, int count, QWidget* parent);

}  // namespace vestrado
