#include "gui/shell/HelpWindow.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/base/UserInterface.h"
#include "gui/common/Text.h"
#include "gui/common/ThemeIcons.h"

namespace vestrado {

HelpWindow::HelpWindow(const UserInterface& ui, QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)), home_(parent) {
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

  auto* close = new QPushButton(ThemeIcon("window-close"), FromAnsi(ui.LangText("SAyudaCerrar", "Cerrar")), this);
  close->setObjectName(QStringLiteral("HelpCerrar"));
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(6, 6, 6, 6);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(browser_);
  layout->addLayout(buttons);
  // Every modal dialog that opens while the window is up is seen here.
  QCoreApplication::instance()->installEventFilter(this);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  // Escape reaches the window from whichever of its parts has the focus,
  // whether or not the system counts the window active (a shortcut would
  // wait for that).
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

namespace {

// True when widget is ancestor itself or lies inside it, across windows.
bool Within(const QWidget* widget, const QWidget* ancestor) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (w == ancestor) return true;
  }
  return false;
}

// The modal dialog that opened a modal dialog, if one is still up.
QWidget* ModalOpener(const QWidget& modal) {
  QWidget* opener = modal.parentWidget() != nullptr ? modal.parentWidget()->window() : nullptr;
  return opener != nullptr && opener->isModal() && opener->isVisible() ? opener : nullptr;
}

}  // namespace

void HelpWindow::Attach(QWidget* owner) {
  QWidget* parent = owner != nullptr ? owner : home_.data();
  owner_ = owner;
  // A window that belongs to the modal dialog is not blocked by it.
  if (parentWidget() != parent) setParent(parent, Qt::Window);
}

void HelpWindow::MoveTo(QWidget* owner) {
  const bool shown = isVisible();
  const QRect place = geometry();
  Attach(owner);
  setGeometry(place);
  if (shown) show();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == owner_ && (event->type() == QEvent::Hide || event->type() == QEvent::Close)) {
    // The dialog goes; the help stays open, now over the modal dialog that
    // opened it, if any is still running, else over the main window.
    MoveTo(ModalOpener(*owner_));
  } else if (event->type() == QEvent::Show && watched->isWidgetType() && isVisible()) {
    // A modal dialog that opens while the help is up would block it (a
    // window is usable under a modal dialog only as one of its own): the
    // help becomes the new dialog's, where it stands.
    auto* shown = static_cast<QWidget*>(watched);
    if (shown->isWindow() && shown->isModal() && shown != owner_ && !Within(shown, this)) MoveTo(shown);
  }
  return QWidget::eventFilter(watched, event);
}

void HelpWindow::ShowPage(const QUrl& page) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == this) modal = nullptr;
  Attach(modal);
  browser_->setSource(page);
  if (!isVisible()) {
    QWidget* explained = modal;
    if (explained == nullptr && QApplication::activeWindow() != this) explained = QApplication::activeWindow();
    if (explained == nullptr) explained = home_;
    const QRect screen =
        (explained != nullptr ? explained->screen() : QApplication::primaryScreen())->availableGeometry();
    const QSize wanted(std::max(480, screen.width() / 3), std::max(400, screen.height() * 4 / 5));
    const QRect area = modal != nullptr ? ExplainedArea(*modal)
                       : explained != nullptr ? explained->frameGeometry()
                                              : QRect();
    const QRect place = HelpPlacement(screen, area, wanted);
    setGeometry(place);
    show();
    // The place is the frame's: the window system's border comes off it.
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    setGeometry(place.adjusted(inner.left() - frame.left(), inner.top() - frame.top(), inner.right() - frame.right(),
                               inner.bottom() - frame.bottom()));
  }
  show();
  raise();
  activateWindow();
}

QRect HelpPlacement(const QRect& screen, const QRect& explained, const QSize& wanted) {
  const int height = std::min(wanted.height(), screen.height());
  const int top = screen.top() + (screen.height() - height) / 2;
  const int fullWidth = std::min(wanted.width(), screen.width());
  const QRect atRightEdge(screen.right() - fullWidth + 1, top, fullWidth, height);
  if (!explained.isValid()) return atRightEdge;
  const int minimumWidth = std::min(fullWidth, 360);
  const int roomRight = screen.right() - explained.right();
  const int roomLeft = explained.left() - screen.left();
  if (roomRight >= minimumWidth) return {explained.right() + 1, top, std::min(fullWidth, roomRight), height};
  if (roomLeft >= minimumWidth) {
    const int width = std::min(fullWidth, roomLeft);
    return {explained.left() - width, top, width, height};
  }
  // Above or below, across, where the window leaves a band high enough to
  // read a few lines in (the user can move and enlarge it).
  const int roomAbove = explained.top() - screen.top();
  const int roomBelow = screen.bottom() - explained.bottom();
  constexpr int minimumHeight = 160;
  if (std::max(roomAbove, roomBelow) >= minimumHeight) {
    const int left = std::clamp(explained.center().x() - fullWidth / 2, screen.left(), screen.right() - fullWidth + 1);
    const int bandHeight = std::min(height, std::max(roomAbove, roomBelow));
    const int bandTop = roomBelow > roomAbove ? explained.bottom() + 1 : explained.top() - bandHeight;
    return {left, bandTop, fullWidth, bandHeight};
  }
  return roomRight >= roomLeft ? atRightEdge : QRect(screen.left(), top, fullWidth, height);
}

QRect ExplainedArea(const QWidget& modal) {
  QRect area = modal.frameGeometry();
  for (const QWidget* opener = ModalOpener(modal); opener != nullptr; opener = ModalOpener(*opener)) {
    area = area.united(opener->frameGeometry());
  }
  return area;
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

#include "moc_HelpWindow.cpp"
