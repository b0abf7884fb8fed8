#pragma once
// The help window: the user guide in a text browser, with the contents,
// "Cómo usar la ayuda", back and forward. One window serves the program; F1
// and the Ayuda items show a page in it. It never blocks the window it
// explains: over a modal dialog it becomes that dialog's own window, so that
// both take input; a modal dialog opened while it is up (a question at the
// end of a run) takes it over the same way, and when the dialog closes it
// goes back to the window that opened the dialog. Opened from a question
// about a dialog, it stands beside both. Escape and "Cerrar" close it.

#include <QPointer>
#include <QRect>
#include <QUrl>
#include <QWidget>

#include "gui/shell/HelpIndex.h"

class QPushButton;
class QTextBrowser;

namespace vestrado {

class UserInterface;

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow(const UserInterface& ui, QWidget* parent = nullptr);

  const HelpIndex& Index() const { return index_; }
  // Shows a page, bringing the window up beside the window it explains (the
  // running modal dialog, else the active window).
  void ShowPage(const QUrl& page);
  void ShowContext(int context) { ShowPage(index_.ContextPage(context)); }
  QTextBrowser* Browser() const { return browser_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Makes the window one of owner's own (the main window when owner is none).
  void Attach(QWidget* owner);
  // Attach, keeping the window where it is and shown if it was.
  void MoveTo(QWidget* owner);

  HelpIndex index_;
  QTextBrowser* browser_;
  QPointer<QWidget> home_;   // the main window
  QPointer<QWidget> owner_;  // the modal dialog it is attached to, if any
};

// Where the help window goes: beside the explained window on the side with
// room for it (the right first), as wide as wanted or as the room allows
// down to a minimum, vertically centred on the screen; where neither side
// has that room, above or below it across, where a band of a few lines is
// left; else at the screen's edge on the side with more room. The place is
// the window's frame.
QRect HelpPlacement(const QRect& screen, const QRect& explained, const QSize& wanted);

// The help context of a widget: its own, or that of the nearest parent that
// has one; in an open menu, the context of the highlighted item (or of the
// menu). 0 when none has one.
int HelpContextOf(const QWidget* widget);

// What the help must leave in sight when it explains a modal dialog: the
// dialog and the modal dialogs under it (a question stands beside the
// window it asks about).
QRect ExplainedArea(const QWidget& modal);

}  // namespace vestrado
