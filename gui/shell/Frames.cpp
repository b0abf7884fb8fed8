#include "gui/shell/Frames.h"

#include <QCloseEvent>
#include <QLabel>

#include "gui/shell/MainForm.h"

namespace vestrado {

TMarcoDatos::TMarcoDatos(TMainForm& owner, int mode) : owner_(owner), mode_(mode) {
  setObjectName(QStringLiteral("MarcoDatos"));
  setWindowTitle(QStringLiteral("Datos"));
  setWidget(new QLabel(this));
  resize(640, 480);
  SplitErrores = FrameHeight();
  owner_.DataFrameCreated(*this);
}

void TMarcoDatos::FormActivate() {
  if (!titlesTranslated_) {
    owner_.Services().TranslateForm(this);
    titlesTranslated_ = true;
  }
  owner_.DataFrameActivated(*this);
}

void TMarcoDatos::ApplyDataFont(const QFont& font) { widget()->setFont(font); }

void TMarcoDatos::closeEvent(QCloseEvent* event) {
  event->ignore();
  showMinimized();
}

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
