#pragma once
// The dialog of the saved states of the current data file ("Estados
// anteriores"): the list of the states with the time of each, and the
// buttons that recover one, delete one or delete them all.

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;

namespace vestrado {

class UserInterface;

class TFormEstados : public QDialog {
  Q_OBJECT
 public:
  // recover is run with the number of the state to recover; ui tells the
  // user what the dialog cannot do.
  TFormEstados(QWidget* owner, std::string dataPath, UserInterface& ui, std::function<void(int)> recover);

  QLabel* LFechayhora;
  QListWidget* ListBoxEstados;
  QPushButton* BRecuperar;
  QPushButton* BCancelar;
  QPushButton* BBorrar;
  QPushButton* BBorrartodos;

  // Fills the list: "%02d   %s", the number and the time of the state's data file.
  void FormCreate();
  // Recovers the selected state, or the only one when none is selected, and
  // closes the dialog (result 1); with several and none selected it asks for
  // one and stays open.
  void BRecuperarClick();
  // Delete the selected state, or every state; the dialog stays open.
  void BBorrarClick();
  void BBorrartodosClick();
  // Deletes the files of state n (n > 0) or of every state (-1); 0 does nothing.
  void DeleteStates(int n);

  // The number of the selected item, 0 when none is selected.
  int SelectedNumber() const;

 private:
  std::string dataPath_;
  UserInterface& ui_;
  std::function<void(int)> recover_;
};

}  // namespace vestrado
