/*
 * Builds and previews the grouped list reports. PrintGrouped first asks for paper and orientation,
 * then lets a caller-supplied fill put the rows and groups into the content. It stamps the centre
 * name and the current time, lays the pages out with the data grid font and previews them. The two
 * public functions differ only in which content builder the fill calls.
 */
#include "gui/printing/StructurePrinting.h"

#include <QDateTime>

#include "core/reports/StructureReport.h"
#include "gui/common/Text.h"
#include "gui/printing/PrintingHost.h"
#include "gui/printing/ReportPainter.h"
#include "gui/printing/TFormConfImp.h"

namespace vestrado {
namespace {

template <typename Fill>
bool PrintGrouped(PrintingHost& host, Fill fill) {
  ReportDocument document;
  if (!AskPaper(host, document)) return false;
  ListReportContent content;
  std::vector<ListGroup> groups;
  fill(content, groups);
  // Set after the fill, so the centre and the stamp replace anything the fill wrote into them.
  content.centre = host.CentreName();
  content.stamp = ToAnsi(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  ReportFonts fonts;
  fonts.Set(DataGridFont, host.DataFont());
  const QtTextMeasure measure(fonts);
  BuildGroupedListReport(document, content, groups, measure, host.Ui());
  host.Preview(document, fonts);
  return true;
}

}  // namespace

bool PrintStructureReport(PrintingHost& host, ListTable which, DataModule& data) {
  return PrintGrouped(host, [&](ListReportContent& content, std::vector<ListGroup>& groups) {
    StructureContent(which, data, host.Ui(), content, groups);
  });
}

bool PrintConnectionsReport(PrintingHost& host, DataModule& data) {
  return PrintGrouped(host, [&](ListReportContent& content, std::vector<ListGroup>& groups) {
    ConnectionsContent(host.TheModel(), data, host.Ui(), content, groups);
  });
}

}  // namespace vestrado
