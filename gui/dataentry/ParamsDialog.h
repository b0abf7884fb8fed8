#pragma once
// The general parameters dialog: days, hours per day, six breaks, the
// teachers' daily limits and half-hour mode. Modal results: 1 accepted (the
// values are stored, the days and hours perhaps refused or cancelled), 2
// cancelled, 3 an entry was refused and the dialog is to be shown again
// with the values as typed.

#include <QDialog>
#include <array>
#include <functional>

#include "core/model/GeneralParameters.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace vestrado {

class Model;
class UserInterface;

class TFormParaGen : public QDialog {
  Q_OBJECT
 public:
  static constexpr int ResultOk = 1;
  static constexpr int ResultCancel = 2;
  static constexpr int ResultAgain = 3;

  // closeFrames closes every data and solution window before the grids
  // change shape; false when one stayed open.
  TFormParaGen(Model& model, UserInterface& ui, std::function<bool()> closeFrames, QWidget* parent = nullptr);

  // The values as typed.
  GeneralParameters Typed() const;
  void SetTyped(const GeneralParameters& values);
  // What the last OK did.
  ParametersOutcome Outcome() const { return outcome_; }

  void BOKClick();

  QSpinBox* EdDias = nullptr;
  QSpinBox* EdHoras = nullptr;
  std::array<QSpinBox*, 6> EdCortes{};
  QSpinBox* EdMaxHoras = nullptr;
  QSpinBox* EdMinHoras = nullptr;
  QCheckBox* CBMediasHoras = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;

 private:
  void FormCreate();

  Model& model_;
  UserInterface& ui_;
  std::function<bool()> closeFrames_;
  ParametersOutcome outcome_ = ParametersOutcome::Applied;
};

}  // namespace vestrado
