/*
 * Makes labels and buttons with their object name set from a Latin-1 name.
 */
#include "gui/common/NamedWidgets.h"

#include <QLabel>
#include <QPushButton>
#include <QString>

namespace vestrado {

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QPushButton* NamedButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  // With auto-default off, a button that takes the focus does not become the one Return presses.
  button->setAutoDefault(false);
  return button;
}

}  // namespace vestrado
