#pragma once
// The help window: the user guide in a text browser, with the contents,
// "Cómo usar la ayuda", back and forward. One window serves the program; F1
// and the Ayuda items show a page in it. It never blocks the window it
// explains: over a modal dialog it becomes that dialog's own window, so that
// both take input, and it goes back to the main window when the dialog
// closes. Escape and "Cerrar" close it.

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

  HelpIndex index_;
  QTextBrowser* browser_;
  QPointer<QWidget> home_;   // the main window
  QPointer<QWidget> owner_;  // the modal dialog it is attached to, if any
};

// Where the help window goes: beside the explained window on the side with
// room for it (the right first), as wide as wanted or as the room allows
// down to a minimum; where neither side has that room, at the screen's edge
// on the side with more room. Vertically centred on the screen.
QRect HelpPlacement(const QRect& screen, const QRect& explained, const QSize& wanted);

// The help context of a widget: its own, or that of the nearest parent that
// has one; in an open menu, the context of the highlighted item (or of the
// menu). 0 when none has one.
int HelpContextOf(const QWidget* widget);

}  // namespace vestrado
