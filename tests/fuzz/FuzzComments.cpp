// A comments file beside a data file: every entity's comment is looked up,
// and a file that is unreadable or no comments file is never written over.
#include <algorithm>
#include <iterator>

#include "core/base/UserInterface.h"
#include "core/files/Comments.h"
#include "core/files/DataFile.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vestrado;

namespace {

Model& ExampleSchool() {
  static Model* model = [] {
    auto* m = new Model();
    SilentUserInterface ui;
    fuzz::Require(AllocateModel(*m), "model allocated");
    m->DataPath = VESTRADO_SOURCE_DIR "/resources/examples/Ejemplo.DAT";
    fuzz::Require(ReadDataFile(*m, ui), "the example school is read");
    m->DataPath = (fuzz::WorkFolder() / "FUZZ.DAT").string();
    return m;
  }();
  return *model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Model& model = ExampleSchool();
  const std::filesystem::path path = CommentsFilePath(model.DataPath);
  fuzz::WriteBytes(path, data, size);
  SilentUserInterface ui;
  for (EntityKind kind : {EntityKind::Teacher, EntityKind::Group, EntityKind::Room}) {
    const int found = FindComment(model, ui, kind, 0);
    if (found == CommentsFileUnreadable) {
      fuzz::Require(model.EntityComment[0] == '\0', "an unreadable file gives no comment");
      const std::string before = fuzz::ReadBytes(path);
      fuzz::Require(!WriteComment(model, ui, kind, 0), "an unreadable file is not written");
      fuzz::Require(fuzz::ReadBytes(path) == before, "an unreadable file is left as it is");
      return 0;
    }
  }
  // A readable file takes a comment and gives it back.
  const char text[] = "comentario";
  std::copy(std::begin(text), std::end(text), model.EntityComment);
  if (model.TeacherCount > 0 && WriteComment(model, ui, EntityKind::Teacher, 0)) {
    fuzz::Require(FindComment(model, ui, EntityKind::Teacher, 0) >= 0, "a written comment is found");
    fuzz::Require(std::string(model.EntityComment) == text, "a written comment reads back");
  }
  return 0;
}
