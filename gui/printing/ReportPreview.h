#pragma once
// The modal preview of a report, from which the user prints it or exports
// it to PDF, plain text, CSV or HTML.

#include "core/reports/ReportDocument.h"

class QWidget;

namespace vestrado {

struct ReportFonts;
class UserInterface;

void PreviewReport(QWidget* owner, const ReportDocument& document, const ReportFonts& fonts, UserInterface& ui);

}  // namespace vestrado
