#pragma once
// The main window as the data window sees it.

#include <memory>

#include "gui/common/DataFrameHost.h"

namespace vestrado {

class TMainForm;

std::unique_ptr<DataFrameHost> MakeDataFrameHost(TMainForm& owner);

}  // namespace vestrado
