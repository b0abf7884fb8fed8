#pragma once
// The icons of the main window's tool buttons and of the menu items that
// common desktop programs show with one, by the items' names.

#include <QIcon>
#include <QString>

namespace vestrado {

// The icon of a menu item or tool button of the main window; a null icon
// for an item that has none.
QIcon ActionIcon(const QString& name);

}  // namespace vestrado
