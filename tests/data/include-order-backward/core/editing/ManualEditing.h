#pragma once
// Editing may use the search and everything below it.
#include "core/generation/Search.h"
#include "core/timetable/CellView.h"
#include "core/files/Layout.h"
