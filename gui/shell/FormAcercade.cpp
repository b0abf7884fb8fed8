/*
 * Builds the fixed-size about dialog by absolute placement on a white background: a horizontal
 * rule, seven centred labels and an OK button. Every widget gets an object name. The version and
 * the centre's name are filled in later by ShowInstallationTexts, which must run after any
 * translation of the labels so that the translated labels do not overwrite them.
 */
#include "gui/shell/FormAcercade.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace vestrado {
namespace {

// With pointSize 0 the label keeps the widget's font. A positive size sets that point size and
// also makes the text bold.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, QRect where, int pointSize = 0) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(where);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  if (pointSize > 0) {
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

}  // namespace

TFormAcercade::TFormAcercade(QWidget* owner, const QString& centreName)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), centreName_(centreName) {
  setObjectName(QStringLiteral("FormAcercade"));
  setWindowTitle(QStringLiteral("Acerca de Vestrado"));
  setProperty("helpContext", 1084);
  setFixedSize(380, 300);
  // Without automatic filling, the white window colour set in the palette would not be painted
  // behind the widgets.
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  fcImager2 = new QFrame(this);
  fcImager2->setObjectName(QStringLiteral("fcImager2"));
  fcImager2->setGeometry(16, 16, 348, 8);
  fcImager2->setFrameShape(QFrame::HLine);
  LGenerador = MakeLabel(this, "LGenerador", "Generador de horarios", QRect(16, 32, 348, 24), 12);
  OvcLabel1 = MakeLabel(this, "OvcLabel1", "Vestrado", QRect(16, 60, 348, 28), 16);
  OvcLabel3 = MakeLabel(this, "OvcLabel3", "Versión: ", QRect(16, 96, 348, 20));
  LDescripcion = MakeLabel(this, "LDescripcion", "Horarios escolares de profesores, grupos y aulas",
                           QRect(16, 124, 348, 20));
  LPlataforma = MakeLabel(this, "LPlataforma", "Para Linux, con Qt 6", QRect(16, 148, 348, 20));
  LLicencia = MakeLabel(this, "LLicencia", "Programa con licencia para:", QRect(16, 184, 348, 20));
  OvcLabelNombre = MakeLabel(this, "OvcLabelNombre", "nombre del centro", QRect(16, 208, 348, 24), 11);
  BOK = new QPushButton(QStringLiteral("OK"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  BOK->setGeometry(145, 252, 90, 30);
  BOK->setDefault(true);
  // Closes the dialog with result 1, the same value as QDialog::Accepted.
  connect(BOK, &QPushButton::clicked, this, [this] { done(1); });
}

// The application's version, or "0.1" when the application has none set.
QString TFormAcercade::Version() {
  const QString version = QCoreApplication::applicationVersion();
  return version.isEmpty() ? QStringLiteral("0.1") : version;
}

void TFormAcercade::ShowInstallationTexts() {
  // The version is appended to the label's current text, so a translated prefix stays in front of
  // it.
  OvcLabel3->setText(OvcLabel3->text() + Version());
  OvcLabelNombre->setText(centreName_);
}

}  // namespace vestrado

#include "moc_FormAcercade.cpp"
