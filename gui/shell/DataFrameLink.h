#pragma once
// The main window as the data window sees it, and the data window as the
// table handlers see it for the whole run of the program.

#include <memory>

#include "core/tables/TransferFrame.h"
#include "gui/common/DataFrameHost.h"

namespace vestrado {

class TMainForm;

// The host of the data window: the model, the data module, the main
// window's menus, the frame's saved place, and the transfers between the
// model and the working tables with the validation into the errors table.
std::unique_ptr<DataFrameHost> MakeDataFrameHost(TMainForm& owner);

// The state the table handlers read: that of the main window's data window
// while it exists, that of no window (NoDataFrame) otherwise.
std::unique_ptr<DataFrameState> MakeDataFrameStateLink(TMainForm& owner);

}  // namespace vestrado

namespace vestrado {

// The template manager over the data module's templates, with the colour
// dialog for its subjects; what it keeps between openings lives with the
// main window.
void OpenTemplateManager(TMainForm& owner);

}  // namespace vestrado
