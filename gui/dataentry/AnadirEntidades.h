#pragma once
// The bulk-entry wizards of teachers and rooms: one modal design on a
// staging copy of the working table. The caller (the data window) creates
// one with the data module, translates it, shows it modally and then commits
// the working table into the model whatever the result; after "&OK" the new
// and changed rows are in prof or aula.

#include <QDialog>

#include "core/tables/WizardEntities.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vestrado {

class AnadirGrid;
class AnadirTableModel;
class Model;
class UserInterface;

class TFormAnadirEntidades : public QDialog {
  Q_OBJECT
 public:
  ~TFormAnadirEntidades() override;

  EntityWizardKind Kind() const { return kind_; }
  AnadirGrid* Grid() const { return grid_; }
  QSpinBox* EdNumProf() const { return edNum_; }
  QLineEdit* EdAbrevEmpieza() const { return edAbrev_; }
  QLineEdit* EdNombreEmpieza() const { return edNombre_; }

  void BAnadirBloqueClick();
  void BOKClick();
  // The navigator's insert and delete on the staging table.
  void InsertRow();
  void DeleteRow();

 protected:
  TFormAnadirEntidades(DataModule& dm, Model& model, UserInterface& ui, EntityWizardKind kind, QWidget* owner);
  // The block's own inputs besides count and prefixes.
  virtual void AddBlockInputs(QGridLayout& grid, int row) = 0;
  virtual void FillBlock(EntityBlock& block) const = 0;
  void Build();

  DataModule& dm_;
  Model& model_;
  UserInterface& ui_;
  EntityWizardKind kind_;
  AnadirTableModel* gridModel_ = nullptr;
  AnadirGrid* grid_ = nullptr;
  QSpinBox* edNum_ = nullptr;
  QLineEdit* edAbrev_ = nullptr;
  QLineEdit* edNombre_ = nullptr;
};

class TFormAnadirProfes : public TFormAnadirEntidades {
  Q_OBJECT
 public:
  TFormAnadirProfes(DataModule& dm, Model& model, UserInterface& ui, QWidget* owner = nullptr);
  ~TFormAnadirProfes() override;

  QComboBox* wwDBLookupDepartProf() const { return depart_; }
  void wwDBLookupDepartProfChange(const QString& text);

 protected:
  void AddBlockInputs(QGridLayout& grid, int row) override;
  void FillBlock(EntityBlock& block) const override;

 private:
  void FillDepartments();
  QStringList Departments() const;
  QComboBox* depart_ = nullptr;
};

class TFormAnadirAulas : public TFormAnadirEntidades {
  Q_OBJECT
 public:
  TFormAnadirAulas(DataModule& dm, Model& model, UserInterface& ui, QWidget* owner = nullptr);

  QLineEdit* EdEdificio() const { return edEdificio_; }
  QSpinBox* EdMaxAlumAula() const { return edMaxAlum_; }
  void TranslateTitles();

 protected:
  void AddBlockInputs(QGridLayout& grid, int row) override;
  void FillBlock(EntityBlock& block) const override;

 private:
  QLineEdit* edEdificio_ = nullptr;
  QSpinBox* edMaxAlum_ = nullptr;
};

}  // namespace vestrado
