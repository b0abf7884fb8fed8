#pragma once
// The engine of the program's generation runs: the run modes, with the
// checks before generating writing into the data module's errors table and
// the regeneration of a run on an existing solution done on the same table.

#include <functional>

#include "core/generation/RunEngine.h"

namespace vestrado {

class DataModule;

class TableRunEngine final : public RunEngine {
 public:
  // data: the data module of the moment (none while it does not exist; a
  // run then refuses to start and closes the window).
  explicit TableRunEngine(std::function<DataModule*()> data) : data_(std::move(data)) {}
  void Generate(Model& model, GeneratorRun& run, GenerationHost& host, bool continuing) override;

 private:
  std::function<DataModule*()> data_;
};

}  // namespace vestrado
