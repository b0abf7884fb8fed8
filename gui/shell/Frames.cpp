#include "gui/shell/Frames.h"

#include <QCloseEvent>
#include <QLabel>

#include "gui/shell/MainForm.h"

namespace vestrado {

TMarcoSoluc::TMarcoSoluc(TMainForm& owner) : owner_(owner) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWidget(new QLabel(this));
  resize(600, 400);
}

void TMarcoSoluc::FormActivate() { owner_.SolutionFrameActivated(*this); }

void TMarcoSoluc::closeEvent(QCloseEvent* event) {
  if (!owner_.SolutionFrameClosing(*this)) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
}

}  // namespace vestrado
