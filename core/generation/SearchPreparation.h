#pragma once
// What every search starts from: no session marked as placed by the running
// search, and the room cells that a removal freed with -2 written back as -1.

#include "core/model/Model.h"

namespace vestrado {

void PrepareSearch(Model& model);

}  // namespace vestrado
