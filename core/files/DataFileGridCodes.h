#pragma once
// The availability grids of a data file read hold only the codes the
// program knows: a cell of any other byte is taken as free, and the user is
// told which grids held which bytes.

#include <string>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"

namespace vestrado {

// Sets every cell of the groups', teachers' and rooms' grids that holds no
// availability code to '.' (free). Returns the message that lists what was
// taken as free ("" when every cell was known).
std::string TakeUnknownGridCodesAsFree(Model& model, const UserInterface& ui);

}  // namespace vestrado
