// A data file of any content: read or refused, and a refused file leaves the
// model empty with nothing loaded and nothing modified.
#include "core/base/UserInterface.h"
#include "core/files/DataFile.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vestrado;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Model* model = [] {
    auto* m = new Model();
    fuzz::Require(AllocateModel(*m), "model allocated");
    return m;
  }();
  SilentUserInterface ui;
  const auto path = fuzz::WorkFolder() / "FUZZ.DAT";
  fuzz::WriteBytes(path, data, size);
  DataFileReadResult result;
  if (ReadDataFile(*model, ui, path.string(), &result)) return 0;
  fuzz::Require(!model->DataLoaded, "a refused data file loads no data set");
  fuzz::Require(!model->DataModified && !model->SolutionModified, "a refused data file leaves nothing modified");
  fuzz::Require(model->SubjectNameCount == 0 && model->GroupCount == 0 && model->TeacherCount == 0 &&
                    model->RoomCount == 0 && model->AssignmentCount == 0,
                "a refused data file leaves the model empty");
  return 0;
}
