#include "gui/printing/ReportPreview.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <filesystem>

#include "core/base/UserInterface.h"
#include "core/reports/ReportExport.h"
#include "gui/common/Text.h"
#include "gui/printing/ReportPainter.h"

namespace vestrado {
namespace {

struct ExportChoice {
  const char* caption;
  const char* filter;
  int format;  // -1 PDF, else ExportFormat
};

constexpr ExportChoice Exports[] = {
    {"Exportar a PDF", "PDF (*.pdf)", -1},
    {"Exportar a texto", "Texto (*.txt)", static_cast<int>(ExportFormat::Text)},
    {"Exportar a CSV", "CSV (*.csv)", static_cast<int>(ExportFormat::Csv)},
    {"Exportar a HTML", "HTML (*.html *.htm)", static_cast<int>(ExportFormat::Html)},
};

void Export(QWidget* parent, const ExportChoice& choice, const ReportDocument& document, const ReportFonts& fonts,
            UserInterface& ui) {
  const QString path = QFileDialog::getSaveFileName(parent, FromAnsi(choice.caption), QString(),
                                                    QString::fromLatin1(choice.filter));
  if (path.isEmpty()) return;
  if (choice.format < 0) {
    if (!WriteReportPdf(document, fonts, path)) {
      ui.Notify(ui.LangText("SErrorExportarPdf", "No se pudo escribir el fichero PDF"), Caption::Attention);
    }
    return;
  }
  WriteReportExport(document, static_cast<ExportFormat>(choice.format),
                    std::filesystem::path(QFile::encodeName(path).toStdString()), ui);
}

}  // namespace

void PreviewReport(QWidget* owner, const ReportDocument& document, const ReportFonts& fonts, UserInterface& ui) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(ReportPageLayout(document));
  printer.setDocName(FromAnsi(document.title));
  QPrintPreviewDialog preview(&printer, owner);
  preview.setObjectName(QStringLiteral("FormVistaPrevia"));
  preview.setWindowTitle(FromAnsi(document.title));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&document, &fonts](QPrinter* target) {
    RenderReport(*target, target->resolution(), document, fonts);
  });
  if (auto* bar = preview.findChild<QToolBar*>()) {
    bar->addSeparator();
    for (const ExportChoice& choice : Exports) {
      QAction* action = bar->addAction(FromAnsi(choice.caption));
      QObject::connect(action, &QAction::triggered, &preview,
                       [&preview, &choice, &document, &fonts, &ui] { Export(&preview, choice, document, fonts, ui); });
    }
  }
  preview.exec();
}

}  // namespace vestrado
