#pragma once
// The paper dialog that every list report opens with: paper size and
// orientation, always starting at A4 portrait. It has no cancel button:
// closing the window cancels.

#include <QDialog>

#include "core/reports/ReportDocument.h"

namespace vestrado {

class PrintingHost;
class RadioGroup;

class TFormConfImp : public QDialog {
  Q_OBJECT
 public:
  explicit TFormConfImp(QWidget* owner);
  RadioGroup* RGPapel = nullptr;
  RadioGroup* RGOrienta = nullptr;
};

// The shared opening of the list reports: false when the dialog was
// closed; otherwise the document's paper and orientation are set.
bool AskPaper(PrintingHost& host, ReportDocument& document);

}  // namespace vestrado
