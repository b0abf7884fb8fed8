/*
 * Declares a namespace marked Q_NAMESPACE, with nothing else in it.
 */
#pragma once
#include <QObject>

namespace Modes {
Q_NAMESPACE
}
