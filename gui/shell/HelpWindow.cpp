#include "gui/shell/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/base/UserInterface.h"
#include "gui/common/Text.h"
#include "gui/common/ThemeIcons.h"

namespace vestrado {

HelpWindow::HelpWindow(const UserInterface& ui, QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(FromAnsi(ui.LangText("SAyudaTitulo", "Ayuda de Vestrado")));
  browser_->setObjectName(QStringLiteral("HelpBrowser"));
  browser_->setOpenExternalLinks(true);

  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("HelpToolBar"));
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  auto add = [&](const char* name, const char* key, const char* text, const char* icon, auto slot) {
    QAction* action = bar->addAction(ThemeIcon(icon), FromAnsi(ui.LangText(key, text)));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  QAction* back = add("HelpAtras", "SAyudaAtras", "Atr\xE1s", "go-previous", [this] { browser_->backward(); });
  QAction* forward = add("HelpAdelante", "SAyudaAdelante", "Adelante", "go-next", [this] { browser_->forward(); });
  add("HelpContenido", "SAyudaContenido", "Contenido", "go-home",
      [this] { ShowPage(index_.Page(QString::fromLatin1(HelpContentsPage))); });
  add("HelpComoUsar", "SAyudaComoUsar", "C\xF3mo usar la ayuda", "help-faq",
      [this] { ShowPage(index_.Page(QString::fromLatin1(HelpHowToUsePage))); });
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(browser_);

  // Beside the program rather than over it: a third of the screen's width.
  const QRect screen = (parent != nullptr ? parent->screen() : QApplication::primaryScreen())->availableGeometry();
  resize(std::max(480, screen.width() / 3), std::max(400, screen.height() * 4 / 5));
  move(screen.right() - width(), screen.top() + (screen.height() - height()) / 2);
}

void HelpWindow::ShowPage(const QUrl& page) {
  const Qt::WindowModality wanted = QApplication::activeModalWidget() != nullptr &&
                                            QApplication::activeModalWidget() != this
                                        ? Qt::ApplicationModal
                                        : Qt::NonModal;
  if (windowModality() != wanted) {
    // The modality of a shown window changes only while it is hidden.
    hide();
    setWindowModality(wanted);
  }
  browser_->setSource(page);
  show();
  raise();
  activateWindow();
}

int HelpContextOf(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (const auto* menu = qobject_cast<const QMenu*>(w)) {
      if (menu->activeAction() != nullptr) {
        const int context = menu->activeAction()->property("helpContext").toInt();
        if (context != 0) return context;
      }
      const int context = menu->menuAction()->property("helpContext").toInt();
      if (context != 0) return context;
    }
    const int context = w->property("helpContext").toInt();
    if (context != 0) return context;
  }
  return 0;
}

}  // namespace vestrado
