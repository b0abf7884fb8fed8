#include "gui/demo/Panel.h"
