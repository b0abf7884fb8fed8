/*
 * Builds the autosave settings dialog at a fixed size and limits what its fields accept. The name
 * fields are capped at the class's capacities and the interval to 1..100 minutes. It neither reads
 * nor stores the values; OK closes it with 1 and Cancelar with 2.
 */
#include "gui/shell/FormRespaldo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace vestrado {

// The flags ask for a title bar and the context-help button.
TFormRespaldo::TFormRespaldo(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint),
      LNomberArchivo(new QLabel(QStringLiteral("Nombre del archivo:"), this)),
      EdArchivo(new QLineEdit(this)),
      LIntervalo(new QLabel(QStringLiteral("Intervalo (minutos):"), this)),
      SpinIntervalo(new QSpinBox(this)),
      LNombreCentro(new QLabel(QStringLiteral("Nombre del centro:"), this)),
      EdNombreCentro(new QLineEdit(this)),
      BOK(new QPushButton(QStringLiteral("OK"), this)),
      BCancelar(new QPushButton(QStringLiteral("Cancelar"), this)) {
  setObjectName(QStringLiteral("FormRespaldo"));
  setWindowTitle(QStringLiteral("Copia de seguridad"));
  setProperty("helpContext", 1075);
  setFixedSize(320, 176);
  LNomberArchivo->setObjectName(QStringLiteral("LNomberArchivo"));
  EdArchivo->setObjectName(QStringLiteral("EdArchivo"));
  // The edit refuses typing beyond BackupNameCapacity (255), the length the configuration keeps.
  EdArchivo->setMaxLength(BackupNameCapacity);
  LIntervalo->setObjectName(QStringLiteral("LIntervalo"));
  SpinIntervalo->setObjectName(QStringLiteral("SpinIntervalo"));
  // 1 to 100 minutes: never more than three digits.
  SpinIntervalo->setRange(1, 100);
  SpinIntervalo->setSingleStep(1);
  // 10 minutes stands until the caller puts its own value in.
  SpinIntervalo->setValue(10);
  LNombreCentro->setObjectName(QStringLiteral("LNombreCentro"));
  EdNombreCentro->setObjectName(QStringLiteral("EdNombreCentro"));
  EdNombreCentro->setMaxLength(CentreNameCapacity);
  BOK->setObjectName(QStringLiteral("BOK"));
  BCancelar->setObjectName(QStringLiteral("BCancelar"));
  BOK->setDefault(true);

  LNomberArchivo->setGeometry(12, 16, 130, 22);
  EdArchivo->setGeometry(148, 16, 160, 22);
  LIntervalo->setGeometry(12, 52, 130, 22);
  SpinIntervalo->setGeometry(148, 52, 64, 22);
  LNombreCentro->setGeometry(12, 88, 130, 22);
  EdNombreCentro->setGeometry(148, 88, 160, 22);
  BOK->setGeometry(116, 134, 90, 28);
  BCancelar->setGeometry(218, 134, 90, 28);

  connect(BOK, &QPushButton::clicked, this, [this] { done(1); });
  connect(BCancelar, &QPushButton::clicked, this, [this] { done(2); });
}

}  // namespace vestrado

#include "moc_FormRespaldo.cpp"
