#pragma once
// The modal preview of a report, from which the user prints it or saves it
// as PDF, text, CSV, HTML, Excel, RTF or WMF. The page is the one the
// report was laid out for (chosen in its paper dialog): the preview offers
// no orientation or page set-up of its own, and printing keeps that page.

#include <QString>
#include <functional>

#include "core/reports/ReportDocument.h"

class QWidget;

namespace vestrado {

struct ReportFonts;
class UserInterface;

// Asks where to save an export: a Windows filter ("description|pattern"),
// the extension to add to a bare name and a proposed file name; an empty
// path is a cancel.
using ExportPathChooser = std::function<QString(QWidget* parent, const QString& windowsFilter, const QString& suffix,
                                                const QString& proposedName)>;

void PreviewReport(QWidget* owner, const ReportDocument& document, const ReportFonts& fonts, UserInterface& ui,
                   const ExportPathChooser& choosePath);

}  // namespace vestrado
