#pragma once
// The about box: the program's titles, its version and the name of the
// school that uses it.

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

namespace vestrado {

class TFormAcercade : public QDialog {
  Q_OBJECT
 public:
  explicit TFormAcercade(QWidget* owner, const QString& centreName = {});

  QLabel* LGenerador;
  QLabel* OvcLabel1;
  QLabel* OvcLabel3;
  QLabel* OvcLabelNombre;
  QLabel* LDescripcion;
  QLabel* LPlataforma;
  QLabel* LLicencia;
  QFrame* fcImager2;
  QPushButton* BOK;

  // The texts of the installation, put in once after the window was
  // translated (a language file must not replace them): the version after
  // the text of OvcLabel3 ("Versión: ") and the centre's name.
  void ShowInstallationTexts();

  static QString Version();

 private:
  QString centreName_;
};

}  // namespace vestrado
