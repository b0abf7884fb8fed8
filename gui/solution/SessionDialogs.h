#pragma once
// The session editor and its find dialog. The editor shows one session of
// the solution (made current while shown), reassigns an unplaced one to
// another teacher, group or room, splits a block of parts and steps or
// searches to other sessions; the find dialog takes a typed description.

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "core/timetable/SessionDistribution.h"
#include "core/model/Model.h"

class QComboBox;
class QBoxLayout;
class QTableWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vestrado {

class UserInterface;
namespace dbf {
class Table;
}

// The editor's picture of how the sessions of the shown assignment or
// connection are spread (9 x 9-pixel cells, 2-pixel lines).
class DistributionGrid : public QWidget {
  Q_OBJECT
 public:
  explicit DistributionGrid(QWidget* parent);
  void SetDistribution(SessionDistribution distribution);
  const SessionDistribution& Distribution() const { return distribution_; }
  // The rectangle of a cell as painted (a wider one reaches over the line).
  QRect CellRect(int row, int column) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SessionDistribution distribution_;
};

// An editable box offering the codes of the entities of a kind (or, for
// kind none, the subject names).
QComboBox* NewCodeBox(const Model& model, const EntityKind* kind, QWidget* parent);

// The find dialog: subject, teacher, group, room, duration and type.
// Modal result 1 for OK, 2 for Cancel.
class TFormBuscarSesion : public QDialog {
  Q_OBJECT
 public:
  TFormBuscarSesion(const Model& model, const UserInterface& ui, QWidget* parent);
  void reject() override { done(2); }

  // The codes typed (first four characters, trimmed; the duration and type as typed).
  std::string SubjectCode() const;
  std::string TeacherCode() const;
  std::string GroupCode() const;
  std::string RoomCode() const;
  std::string HoursText() const;
  std::string TypeText() const;

  QComboBox* wwDBLookupComboDlgNomAsg = nullptr;
  QComboBox* wwDBLookupComboDlgProfes = nullptr;
  QComboBox* wwDBLookupComboDlgGrupos = nullptr;
  QComboBox* wwDBLookupComboDlgAulas = nullptr;
  QLineEdit* EdSesion = nullptr;
  QComboBox* wwDBComboBoxTipo = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;
};

// The session editor on one session.
class TFormEditarSesion1 : public QDialog {
  Q_OBJECT
 public:
  TFormEditarSesion1(Model& model, UserInterface& ui, QWidget* parent);

  // Handed in by the opener before the dialog is shown.
  int StartSession = -1;
  int FreeTextIndex = -1;
  EntityKind CellEntities = EntityKind::Teacher;
  int CellEntity = 0;
  int CellDay = 0;
  int CellSlot = 0;
  // Runs the find dialog modally (tests script it); exec() when empty.
  std::function<int(QDialog&)> ModalRunner;

  // The stored cell texts that the five text boxes offer (none: only typed ones).
  dbf::Table* TextsTable = nullptr;
  // False when opened from a session list: there is no cell for a free text.
  bool FreeTextAllowed = true;

  int ShownSession = -1;

  void LoadSession();
  // The page "Texto libre".
  void ShowFreeText();
  void BOKTextosClick();
  // A text box left: its text joins the stored cell texts.
  void TextComboExit(QComboBox* box);
  void TranslateEditorTexts();
  void ShowSession();
  void ApplyReassignment();
  void BCerrarClick();
  void BOtraSesionClick();
  void BOtraAsigClick();
  void BLimpiarClick();
  void BDisgregarClick();
  // Closing the window closes without reassignment.
  void reject() override { done(2); }

  QTabWidget* Pages = nullptr;
  QLabel* labNomAsg = nullptr;
  QLabel* labProf = nullptr;
  QLabel* labGrup = nullptr;
  QLabel* labAula = nullptr;
  QLabel* labSesion = nullptr;
  QLabel* labTipo = nullptr;
  QLabel* labProfVar = nullptr;
  QLabel* labAulaVar = nullptr;
  QLabel* labses = nullptr;
  QLabel* labdh = nullptr;
  QComboBox* wwDBLookupComboDlgProfesLib = nullptr;
  QComboBox* wwDBLookupComboDlgGruposLib = nullptr;
  QComboBox* wwDBLookupComboDlgAulasLib = nullptr;
  QPushButton* BOtraSesion = nullptr;
  QPushButton* BLimpiar = nullptr;
  QPushButton* BBuscaSesion = nullptr;
  QPushButton* BCerrar = nullptr;
  QPushButton* BDisgregar = nullptr;
  QTableWidget* DBGridAsig = nullptr;
  DistributionGrid* DGConex = nullptr;

  QWidget* TabSesion = nullptr;
  QWidget* TabTextoLibre = nullptr;
  std::array<QComboBox*, 5> wwDBLookupComboDlgTexto{};  // Texto1 .. Texto5
  QComboBox* wwDBLookupComboDlgProfesTexto = nullptr;
  QComboBox* wwDBLookupComboDlgGruposTexto = nullptr;
  QComboBox* wwDBLookupComboDlgAulasTexto = nullptr;
  QPushButton* BOKTextos = nullptr;
  QPushButton* BCancelarTextos = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildFreeTextPage();
  void BuildAssignmentGrid(QWidget* page, QBoxLayout* layout);
  void FillTextCombos();
  // The rows of the shown session's assignment or connection and its picture.
  void LoadAssignmentRows();
  void DataSourceAsigEditSesDataChange(int row);
  void ShowDistribution();

  bool loading_ = false;  // set while LoadSession works

  Model& model_;
  UserInterface& ui_;
};

}  // namespace vestrado

namespace vestrado {

class TMarcoSoluc;

// Opens the session editor from a frame on a session (-1 none), a free text
// (-1 none) and a cell (day 0 and slot 0 from a list), through the frame's
// modal runner, and frees it afterwards.
void OpenSessionEditor(TMarcoSoluc& frame, int session, int freeText, int day, int slot);

}  // namespace vestrado
