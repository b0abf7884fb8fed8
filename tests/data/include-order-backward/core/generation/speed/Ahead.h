#pragma once
// What makes the search faster must not reach back up into the search.
#include "core/generation/Search.h"
#include "core/generation/speed/Seam.h"
