#include "gui/shell/TranslatableForms.h"

#include "gui/shell/MainForm.h"

namespace vestrado {

std::vector<FormFactory> TranslatableForms() {
  return {
      [] { return std::unique_ptr<QWidget>(new TMainForm); },
  };
}

}  // namespace vestrado
