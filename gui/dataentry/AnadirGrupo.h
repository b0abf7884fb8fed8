#pragma once
// The group wizard: a group of pupils and its assignments made from one
// level and course of a template. The caller (the data window) creates it
// with the data module and the current template's name, translates it,
// shows it modally and then commits subject names, assignments and groups
// into the model, whatever happened; each "3 - Crear grupo" has written the
// group, its assignments and the missing subject names into the tables.

#include <QDialog>
#include <string>

#include "core/tables/WizardGroup.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace vestrado {

class AnadirGrid;
class AnadirTableModel;
class Model;
class UserInterface;

class TFormAnadirGrupo : public QDialog {
  Q_OBJECT
 public:
  TFormAnadirGrupo(DataModule& dm, Model& model, UserInterface& ui, const std::string& currentTemplate,
                   QWidget* owner = nullptr);
  ~TFormAnadirGrupo() override;

  GroupWizard& Wizard() { return wizard_; }
  QComboBox* cbPlantillas() const { return cbPlantillas_; }
  QComboBox* wwDBLookupComboNivCur() const { return nivCur_; }
  QLabel* lnivelcur() const { return lnivelcur_; }
  QLineEdit* EdTurno() const { return edTurno_; }
  QLineEdit* EdGrupo() const { return edGrupo_; }
  QLineEdit* EdAbrev() const { return edAbrev_; }
  QTableWidget* SGOptativas() const { return optativas_; }
  AnadirGrid* DBGridAsigGrup() const { return gridAsig_; }
  AnadirGrid* wwDBGridGrupos() const { return gridGrupos_; }

  void cbPlantillasChange(const QString& text);
  void wwDBLookupComboNivCurChange();
  void EdGrupoChange();
  void EdAbrevChange();
  void SBDerClick();
  void SBDerTodoClick();
  void SBIzqClick();
  void SIzqTodoClick();
  void BCrearGrupoClick();
  void wwDBGridGruposRowChanged(int row);
  // The navigator's delete of a created group, through the groups table's
  // own handlers (a group with assignments is refused).
  void DeleteGroup();
  void TranslateTitles();

 private:
  void Build();
  void FillLevels();
  void ShowLists();
  // Why the Prof. cell of an assignment row refuses a value ("" when it takes
  // it): a code that is no teacher, or "*" where the school has no pool of the
  // row's subject for the template's level and course.
  std::string TeacherRefusal(int row, const QString& value);
  bool HasTeacherPool(const std::string& subject);

  DataModule& dm_;
  Model& model_;
  UserInterface& ui_;
  GroupWizard wizard_;
  bool loading_ = false;

  QComboBox* cbPlantillas_ = nullptr;
  QComboBox* nivCur_ = nullptr;
  QLabel* lnivelcur_ = nullptr;
  QLineEdit* edTurno_ = nullptr;
  QLineEdit* edGrupo_ = nullptr;
  QLineEdit* edAbrev_ = nullptr;
  QTableWidget* optativas_ = nullptr;
  AnadirTableModel* asigModel_ = nullptr;
  AnadirTableModel* gruposModel_ = nullptr;
  AnadirGrid* gridAsig_ = nullptr;
  AnadirGrid* gridGrupos_ = nullptr;
};

}  // namespace vestrado
