#include "gui/generation/GenerationShell.h"

#include <QDialog>

namespace vestrado {

int GenerationShell::ExecDialog(QDialog& dialog) { return dialog.exec(); }

}  // namespace vestrado
