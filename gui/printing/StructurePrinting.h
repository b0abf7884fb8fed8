#pragma once
// The master-detail reports of the data window: after the paper dialog,
// each previews its pages; false when nothing was previewed.

#include "core/reports/TableListReport.h"

namespace vestrado {

class PrintingHost;
class DataModule;

bool PrintStructureReport(PrintingHost& host, ListTable which, DataModule& data);
bool PrintConnectionsReport(PrintingHost& host, DataModule& data);

}  // namespace vestrado
