#pragma once
// The table list: one row per record of a working table, one column per
// field with its display title and width, leaving out the fields that make
// no sense on paper.

#include <string>
#include <vector>

#include "core/reports/ListReport.h"

namespace vestrado {

class UserInterface;
namespace dbf {
class Table;
}

enum class ListTable { Errors, SubjectNames, Assignments, Teachers, Groups, Rooms, TeacherPools };

struct ListTitle {
  const char* key;
  const char* spanish;
};
ListTitle TableListTitle(ListTable which);

struct TableListLayout {
  std::vector<std::string> fields;  // the printed fields, in column order
  std::vector<ListColumn> columns;
};

// letterWidth: the width of "O" in the data font, in report pixels.
TableListLayout TableListColumns(ListTable which, const dbf::Table& table, const UserInterface& ui,
                                 double letterWidth);

// Every visible record in the table's order and filter; the table's
// current record is put back and its controls are left as they were.
std::vector<std::vector<std::string>> TableListRows(dbf::Table& table, const std::vector<std::string>& fields);

// The whole list's content (title, columns and rows); the centre and the
// stamp are the caller's.
ListReportContent TableListContent(ListTable which, dbf::Table& table, const UserInterface& ui, double letterWidth);

}  // namespace vestrado
