/*
 * The data frame is a sub-window of the main window. It reports its creation and each activation
 * to the owner, translates its titles once, and is minimised instead of closed.
 */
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
  // Only the first activation translates; later ones skip it and only notify the owner.
  if (!titlesTranslated_) {
    owner_.Services().TranslateForm(this);
    titlesTranslated_ = true;
  }
  owner_.DataFrameActivated(*this);
}

void TMarcoDatos::ApplyDataFont(const QFont& font) { widget()->setFont(font); }

void TMarcoDatos::closeEvent(QCloseEvent* event) {
  // Ignoring the close keeps the frame and its contents alive; it only goes to its minimised
  // state.
  event->ignore();
  showMinimized();
}

}  // namespace vestrado
