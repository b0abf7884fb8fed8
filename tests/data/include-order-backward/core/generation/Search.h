#pragma once
// The search must not reach up into the editing.
#include "core/editing/ManualEditing.h"
