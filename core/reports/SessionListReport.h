#pragma once
// The session list of a solution window on paper: the fourteen columns
// that every list table shares, at fixed places.

#include <string>

#include "core/reports/ListReport.h"

namespace vestrado {

class UserInterface;
class DataModule;
namespace dbf {
class Table;
}

// The list table that a solution window's ActiveList names (compared
// exactly), or nothing.
dbf::Table* SessionListTable(DataModule& data, const std::string& activeList);

// The whole report's content; false when ActiveList names no list.
bool SessionListContent(DataModule& data, const std::string& activeList, const UserInterface& ui,
                        ListReportContent& content);

}  // namespace vestrado
