#pragma once
// The master-detail lists: every teacher, group or room with its
// assignments (each with its subject's full name), and every connection in
// use with the assignments joined by it.

#include <vector>

#include "core/reports/ListReport.h"
#include "core/reports/TableListReport.h"

namespace vestrado {

class DataModule;
class Model;

// which: Teachers, Groups or Rooms. Both read the working tables through
// table objects of their own: every row the data window last posted, with
// no regard to the filter set on the data window's assignments, whose
// tables keep their filters and current records.
void StructureContent(ListTable which, DataModule& data, const UserInterface& ui, ListReportContent& content,
                      std::vector<ListGroup>& groups);

void ConnectionsContent(const Model& model, DataModule& data, const UserInterface& ui, ListReportContent& content,
                        std::vector<ListGroup>& groups);

}  // namespace vestrado
