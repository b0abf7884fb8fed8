#include "gui/printing/ReportPreview.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStatusBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "core/base/UserInterface.h"
#include "gui/common/Text.h"
#include "gui/common/ThemeIcons.h"
#include "gui/printing/ReportExports.h"
#include "gui/printing/ReportPainter.h"

namespace vestrado {
namespace {

class PreviewWindow {
 public:
  PreviewWindow(QWidget* owner, const ReportDocument& document, const ReportFonts& fonts, UserInterface& ui,
                const ExportPathChooser& choosePath)
      : printer_(QPrinter::HighResolution), dialog_(owner), document_(document), fonts_(fonts), ui_(ui),
        choosePath_(choosePath) {
    dialog_.setObjectName(QStringLiteral("FormVistaPrevia"));
    dialog_.setProperty("helpContext", 1029);
    dialog_.setWindowTitle(FromAnsi(document.title));
    printer_.setPageLayout(ReportPageLayout(document));
    printer_.setDocName(FromAnsi(document.title));
    view_ = new QPrintPreviewWidget(&printer_, &dialog_);
    view_->setObjectName(QStringLiteral("VistaPaginas"));
    QObject::connect(view_, &QPrintPreviewWidget::paintRequested, &dialog_, [this](QPrinter* target) { Render(*target); });
    QObject::connect(view_, &QPrintPreviewWidget::previewChanged, &dialog_, [this] { ShowPageNumber(); });
    auto* bar = new QToolBar(&dialog_);
    bar->setObjectName(QStringLiteral("BarraVistaPrevia"));
    // The icons of the theme, as in the main window. The pages and the zoom
    // are the icons alone, their texts in their tips; printing, saving and
    // closing keep their texts beside, so that the bar fits a 1024-pixel
    // screen with every tool in sight.
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Add(bar, "BPrimera", LangEntry("SVistaPrimera", "Primera p\xE1gina"), {"go-first"}, [this] { view_->setCurrentPage(1); });
    Add(bar, "BAnterior", LangEntry("SVistaAnterior", "Anterior"), {"go-previous"},
        [this] { view_->setCurrentPage(view_->currentPage() - 1); });
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName(QStringLiteral("LabPagina"));
    bar->addWidget(pageLabel_);
    Add(bar, "BSiguiente", LangEntry("SVistaSiguiente", "Siguiente"), {"go-next"},
        [this] { view_->setCurrentPage(view_->currentPage() + 1); });
    Add(bar, "BUltima", LangEntry("SVistaUltima", "\xDAltima p\xE1gina"), {"go-last"}, [this] { view_->setCurrentPage(view_->pageCount()); });
    bar->addSeparator();
    Add(bar, "BAcercar", LangEntry("SVistaAcercar", "Acercar"), {"zoom-in"}, [this] { view_->zoomIn(); });
    Add(bar, "BAlejar", LangEntry("SVistaAlejar", "Alejar"), {"zoom-out"}, [this] { view_->zoomOut(); });
    Add(bar, "BAncho", LangEntry("SVistaAncho", "Ancho de p\xE1gina"), {"zoom-fit-width", "view-fullscreen"},
        [this] { view_->fitToWidth(); });
    Add(bar, "BPaginaEntera", LangEntry("SVistaPaginaEntera", "P\xE1gina entera"), {"zoom-fit-best"}, [this] { view_->fitInView(); });
    bar->addSeparator();
    QAction* print = Add(bar, "BImprimir", LangEntry("SVistaImprimir", "Imprimir"), {"document-print"}, [this] { Print(); });
    AddSaveMenu(bar);
    bar->addSeparator();
    QAction* close = Add(bar, "BCerrar", LangEntry("SVistaCerrar", "Cerrar"), {"window-close"}, [this] { dialog_.reject(); });
    for (QAction* action : {print, close}) {
      if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        texted_.push_back(button);
      }
    }
    auto* layout = new QVBoxLayout(&dialog_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(view_, 1);
    // What the pages leave out is said where the pages are seen.
    auto* status = new QStatusBar(&dialog_);
    status->setObjectName(QStringLiteral("EstadoVistaPrevia"));
    status->setSizeGripEnabled(false);
    auto* notice = new QLabel(FromAnsi(document.notice), status);
    notice->setObjectName(QStringLiteral("LabAviso"));
    status->addWidget(notice, 1);
    status->setVisible(!document.notice.empty());
    layout->addWidget(status);
  }

  void Run() {
    // The whole screen, also where the window manager does not maximise;
    // where even the three texts do not fit in it, the icons alone (the
    // texts stay as tips), so that Imprimir and Cerrar are in sight.
    const QRect screen = dialog_.screen()->availableGeometry();
    dialog_.setGeometry(screen);
    auto* bar = dialog_.findChild<QToolBar*>(QStringLiteral("BarraVistaPrevia"));
    if (bar != nullptr) {
      bar->ensurePolished();
      if (bar->sizeHint().width() > screen.width()) {
        for (QToolButton* button : texted_) button->setToolButtonStyle(Qt::ToolButtonIconOnly);
      }
    }
    dialog_.setWindowState(dialog_.windowState() | Qt::WindowMaximized);
    dialog_.exec();
  }

 private:
  template <typename Handler>
  QAction* Add(QToolBar* bar, const char* name, const LangKey& caption, std::initializer_list<const char*> icons,
              Handler handler) {
    QAction* action = bar->addAction(ThemeIcon(icons), FromAnsi(ui_.LangText(caption.key, caption.spanishDefault)));
    action->setObjectName(QString::fromLatin1(name));
    QObject::connect(action, &QAction::triggered, &dialog_, handler);
    return action;
  }

  void AddSaveMenu(QToolBar* bar) {
    auto* menu = new QMenu(&dialog_);
    menu->setObjectName(QStringLiteral("MenuGuardar"));
    for (const ReportSaveChoice& choice : ReportSaveChoices()) {
      QAction* action = menu->addAction(FromAnsi(ui_.LangText(choice.caption.key, choice.caption.spanishDefault)));
      action->setObjectName(QString::fromLatin1(choice.name));
      QObject::connect(action, &QAction::triggered, &dialog_, [this, &choice] { Save(choice); });
    }
    auto* button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("BGuardar"));
    button->setText(FromAnsi(ui_.LangText("SVistaGuardar", "Salvar como")));
    button->setIcon(ThemeIcon("document-save-as"));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setToolTip(button->text());
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(button);
    texted_.push_back(button);
  }

  // Every page on the report's own page, whatever a dialog set on the printer.
  void Render(QPrinter& target) {
    target.setPageLayout(ReportPageLayout(document_));
    RenderReport(target, target.resolution(), document_, fonts_);
  }

  void ShowPageNumber() {
    pageLabel_->setText(QStringLiteral(" %1 / %2 ").arg(view_->currentPage()).arg(view_->pageCount()));
  }

  void Print() {
    QPrintDialog ask(&printer_, &dialog_);
    ask.setOption(QAbstractPrintDialog::PrintToFile, true);
    SpeakTheProgramsWords(ask);
    if (ask.exec() != QDialog::Accepted) return;
    Render(printer_);
  }

  // Qt's print dialog calls the file it prints to a "fichero" and chooses
  // it in a save dialog of its own words: the label says the program's word
  // and the button beside the name opens the program's save dialog.
  void SpeakTheProgramsWords(QPrintDialog& ask) {
    auto* name = ask.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (name == nullptr) return;
    for (QLabel* label : ask.findChildren<QLabel*>()) {
      if (label->buddy() == name) label->setText(FromAnsi(ui_.LangText("SDialogoArchivoSalida", "Archivo de salida:")));
    }
    auto* browse = ask.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
    if (browse == nullptr) return;
    QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(browse, &QAbstractButton::clicked, &ask, [this, &ask, name] {
      const QString chosen = choosePath_(&ask, QStringLiteral("PDF|*.pdf"), QStringLiteral("pdf"), name->text());
      if (!chosen.isEmpty()) name->setText(chosen);
    });
  }

  void Save(const ReportSaveChoice& choice) {
    const QString suffix = QString::fromLatin1(choice.suffix);
    QString name = FromAnsi(document_.title.empty() ? std::string("Informe") : document_.title);
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    const QString path = choosePath_(&dialog_, QString::fromLatin1(choice.filter), suffix, name + '.' + suffix);
    if (path.isEmpty()) return;
    SaveReport(document_, fonts_, choice.format, path, ui_);
  }

  // The printer outlives the dialog whose preview draws on it.
  QPrinter printer_;
  QDialog dialog_;
  const ReportDocument& document_;
  const ReportFonts& fonts_;
  UserInterface& ui_;
  const ExportPathChooser& choosePath_;
  QPrintPreviewWidget* view_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  std::vector<QToolButton*> texted_;  // the tools shown with their texts
};

}  // namespace

void PreviewReport(QWidget* owner, const ReportDocument& document, const ReportFonts& fonts, UserInterface& ui,
                   const ExportPathChooser& choosePath) {
  PreviewWindow window(owner, document, fonts, ui, choosePath);
  window.Run();
}

}  // namespace vestrado
