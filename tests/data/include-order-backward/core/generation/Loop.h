#pragma once
// The search reaches what makes it faster through the seam alone.
#include "core/generation/speed/SearchSpeed.h"
#include "core/generation/speed/Ahead.h"
