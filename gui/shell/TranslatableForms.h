#pragma once
// The windows that take their captions from the language file, each made by
// a factory, so that the shipped language file can be checked against (and
// completed from) their built-in captions. Add every new translated window.

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace vestrado {

using FormFactory = std::function<std::unique_ptr<QWidget>()>;

std::vector<FormFactory> TranslatableForms();

}  // namespace vestrado
