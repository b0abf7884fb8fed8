/*
 * Declares a QWidget subclass marked Q_OBJECT, with no members of its own.
 */
#pragma once
#include <QWidget>

class Panel : public QWidget {
  Q_OBJECT
};
