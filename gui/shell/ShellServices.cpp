/*
 * Model allocation and release pass straight to the namespace's free functions of the same names.
 */
#include "gui/shell/ShellServices.h"

#include "core/model/Model.h"

namespace vestrado {

bool ShellServices::AllocateModel(Model& model) { return vestrado::AllocateModel(model); }

void ShellServices::FreeModel(Model& model) { vestrado::FreeModel(model); }

}  // namespace vestrado
