#pragma once
// The frames that the main window manages: the data window and the solution
// windows, each built by its own subsystem.

#include "gui/dataentry/MarcoDatos.h"
#include "gui/solution/SolutionFrame.h"
