#include "gui/shell/MainForm.h"

namespace vestrado {

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Vestrado"));
  setCentralWidget(mdiArea_);
  resize(1024, 700);
}

}  // namespace vestrado
