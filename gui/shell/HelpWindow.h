#pragma once
// The help window: the user guide in a text browser, with the contents,
// "Cómo usar la ayuda", back and forward. One window serves the program; F1
// and the Ayuda items show a page in it.

#include <QUrl>
#include <QWidget>

#include "gui/shell/HelpIndex.h"

class QTextBrowser;

namespace vestrado {

class UserInterface;

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow(const UserInterface& ui, QWidget* parent = nullptr);

  const HelpIndex& Index() const { return index_; }
  // Shows a page, bringing the window up. While a modal dialog runs, the
  // window is modal itself so that it can be used over the dialog.
  void ShowPage(const QUrl& page);
  void ShowContext(int context) { ShowPage(index_.ContextPage(context)); }
  QTextBrowser* Browser() const { return browser_; }

 private:
  HelpIndex index_;
  QTextBrowser* browser_;
};

// The help context of a widget: its own, or that of the nearest parent that
// has one; in an open menu, the context of the highlighted item (or of the
// menu). 0 when none has one.
int HelpContextOf(const QWidget* widget);

}  // namespace vestrado
