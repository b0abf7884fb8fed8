#pragma once
// The session editor and its find dialog. The editor shows one session of
// the solution (made current while shown), reassigns an unplaced one to
// another teacher, group or room, splits a block of parts and steps or
// searches to other sessions; the find dialog takes a typed description.

#include <QDialog>
#include <functional>
#include <string>

#include "core/model/Model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vestrado {

class UserInterface;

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

  int ShownSession = -1;

  void LoadSession();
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

 protected:
  void showEvent(QShowEvent* event) override;

 private:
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
