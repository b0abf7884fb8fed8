#pragma once
// The seam: the one header of the folder that the search includes.
#include "core/generation/speed/Ahead.h"
