#include "gui/demo/Cell.h"

#include "moc_Cell.cpp"
