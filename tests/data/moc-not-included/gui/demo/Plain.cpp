#include "gui/demo/Plain.h"
