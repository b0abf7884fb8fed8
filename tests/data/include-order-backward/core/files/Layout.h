#pragma once
// The file formats must not depend on what the window shows.
#include "core/timetable/CellView.h"
