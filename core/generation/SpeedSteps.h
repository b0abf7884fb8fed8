#pragma once
// The search's own steps, as the speed machinery plays them (see
// speed/SearchSteps.h).

#include "core/generation/speed/SearchSpeed.h"

namespace vestrado {

const SearchSteps& SpeedSteps();

}  // namespace vestrado
