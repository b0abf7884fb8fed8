#pragma once
// What a cell shows must not depend on the search.
#include "core/generation/Search.h"
