#pragma once
// The template manager: lists the template folders, makes new ones from the
// base tables, chooses the current template and edits its subject names and
// the subjects of each of its levels and courses. The main window creates it
// with the data module and the program settings, translates it and shows it
// modally; it keeps the current template and its splitter positions in the
// settings, and what the active table and the ordering column were in the
// memory the caller keeps between openings.

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "core/tables/TemplateEditing.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTabWidget;

namespace vestrado {

class AnadirGrid;
class AnadirTableModel;
class UserInterface;

// What the manager keeps from one opening to the next.
struct TemplateManagerMemory {
  std::string ActiveTemplateTable = "TablaNomAsgPl";  // or "TablaAsigCurPl"
  std::string TemplateSortedColumn;                   // component name + field name
};

// The settings it reads and writes (kept in the program configuration).
struct TemplateSettings {
  std::string& CurrentTemplate;
  std::array<int, 2>& TemplateSplitters;
};

// The colour dialog of a subject: true after OK with the colours changed.
using SubjectColourDialog = std::function<bool(QWidget* owner, SubjectColours& colours)>;

class TMarcoPlanti : public QDialog {
  Q_OBJECT
 public:
  TMarcoPlanti(DataModule& dm, UserInterface& ui, TemplateSettings settings, TemplateManagerMemory& memory,
               SubjectColourDialog colourDialog, QWidget* owner = nullptr);
  ~TMarcoPlanti() override;

  QComboBox* cbPlantillas() const { return cbPlantillas_; }
  QTabWidget* PageControl() const { return pageControl_; }
  AnadirGrid* DBGridNomAsgPl() const { return gridNomAsg_; }
  AnadirGrid* DBGridAsigCurPl() const { return gridAsigCur_; }
  QLineEdit* EditNivel() const { return editNivel_; }
  QLineEdit* EditCurso() const { return editCurso_; }
  QSplitter* SplitNomAsgPl() const { return splitNomAsg_; }
  QSplitter* SplitCursosPl() const { return splitCursos_; }
  QFrame* ShapeMuestra() const { return shapeMuestra_; }
  dbf::Table* ActiveTemplateTable() const;

  void cbPlantillasChange(const QString& text);
  // The name comes from the input box, or from the caller in the tests.
  void BCrearPlantillaClick();
  void CreateTemplateNamed(const std::string& name);
  // Deletes the template shown, after the user's yes, and opens the first
  // one left (the base tables when none is).
  void BBorrarPlantillaClick();
  // Runs a modal dialog of the manager (the name of a new template); the
  // caller shows it its own way, tests drive it.
  std::function<int(QDialog&)> RunDialog;
  void TabNomAsgEnter();
  void TabCursosEnter();
  void DatSourceNivCurPlDataChange();
  void DBGridPlTitleButtonClick(const std::string& field);
  void DBGridPlCellChanged();
  void MInsertarClick();
  void InsertRow();
  void MSuprimirLineaClick();
  void DeleteRow();
  void DataSourceNomAsgPlDataChange();
  void BColorAsigClick();
  void RenumberActive();
  void TranslateTitles();
  // The level navigator and the level edits.
  void MoveLevel(int step);
  void InsertLevel();
  void DeleteLevel();
  void LevelEdited();

 private:
  void Build();
  QWidget* BuildNamesTab();
  QWidget* BuildCoursesTab();
  void OpenTemplate(const std::string& name);
  void ShowLevel();
  void ReloadGrids();
  AnadirGrid* ActiveGrid() const;
  void ShowSample(const SubjectColours& colours);
  // Drops the new row not yet typed and closes the gap in the numbers.
  void CancelNewRow();

  DataModule& dm_;
  UserInterface& ui_;
  TemplateSettings settings_;
  TemplateManagerMemory& memory_;
  SubjectColourDialog colourDialog_;

  QComboBox* cbPlantillas_ = nullptr;
  QTabWidget* pageControl_ = nullptr;
  QSplitter* splitNomAsg_ = nullptr;
  QSplitter* splitCursos_ = nullptr;
  AnadirTableModel* nomAsgModel_ = nullptr;
  AnadirTableModel* asigCurModel_ = nullptr;
  AnadirGrid* gridNomAsg_ = nullptr;
  AnadirGrid* gridAsigCur_ = nullptr;
  QLineEdit* editNivel_ = nullptr;
  QLineEdit* editCurso_ = nullptr;
  QFrame* shapeMuestra_ = nullptr;
  QFrame* shapeMuestraSolido_ = nullptr;
  QMenu* popup_ = nullptr;
  bool followingLevels_ = false;
};

}  // namespace vestrado
