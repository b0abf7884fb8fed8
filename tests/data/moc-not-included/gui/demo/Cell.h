#pragma once
#include <QObject>

/* Declares a Q_GADGET struct whose generated code Cell.cpp includes. */
struct Cell {
  Q_GADGET
};
