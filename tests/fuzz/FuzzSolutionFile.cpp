// A solution file and its free-text companion over the example school: read
// or refused, and a refused solution leaves no solution, nothing modified and
// every occupancy free. A solution read has rings that close, each on
// consecutive sessions, placed classes of some length that fit the data's
// week (none past the end of its day or outside the week), free texts on
// cells of that week, and occupancies that name only sessions standing
// there; a damaged companion never keeps it from being read. The input is
// the solution file; what follows a line "--T01--" in it is the companion.
#include <cstring>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/files/DataFile.h"
#include "core/files/FreeTextFile.h"
#include "core/files/SolutionFile.h"
#include "core/files/SolutionWeek.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vestrado;

namespace {

constexpr char Separator[] = "\n--T01--\n";

Model& ExampleSchool() {
  static Model* model = [] {
    auto* m = new Model();
    SilentUserInterface ui;
    fuzz::Require(AllocateModel(*m), "model allocated");
    m->DataPath = VESTRADO_SOURCE_DIR "/resources/examples/Ejemplo.DAT";
    fuzz::Require(ReadDataFile(*m, ui), "the example school is read");
    return m;
  }();
  return *model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Model& model = ExampleSchool();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find(Separator);
  const std::string solution = input.substr(0, split);
  const auto path = fuzz::WorkFolder() / "FUZZ.R01";
  fuzz::WriteBytes(path, reinterpret_cast<const std::uint8_t*>(solution.data()), solution.size());
  const auto companion = std::filesystem::path(FreeTextPathFor(path.string()));
  std::filesystem::remove(companion);
  if (split != std::string::npos) {
    const std::string texts = input.substr(split + std::strlen(Separator));
    fuzz::WriteBytes(companion, reinterpret_cast<const std::uint8_t*>(texts.data()), texts.size());
  }
  // Every input meets the example as it is: an earlier input of half hours
  // takes the data to half hours.
  model.HalfHourMode = 0;
  SilentUserInterface ui;
  if (ReadSolutionFile(model, ui, path.string())) {
    fuzz::Require(model.SolutionExists && model.LastSession >= -1, "a read solution exists");
    const SolutionWeek week = WeekOf(model);
    std::vector<int> named(static_cast<std::size_t>(model.LastSession + 1), 0);
    for (int i = 0; i <= model.LastSession; ++i) {
      const Session& s = *model.SessionAt(i);
      fuzz::Require(s.length > 0 || s.startSlot < 0 || (s.assignment < 0 && s.subject == NoneIndex),
                    "a class placed has a length");
      fuzz::Require(s.next >= 0 && s.next <= model.LastSession, "a session read is followed by one read");
      fuzz::Require(FitsWeek(s, week), "a class placed fits the data's week");
      ++named[static_cast<std::size_t>(s.next)];
    }
    for (int n : named) fuzz::Require(n == 1, "every ring read closes");
    for (int first = 0; first <= model.LastSession;) {
      const int last = model.SessionAt(first)->next;
      fuzz::Require(last >= first, "a ring starts at its first member");
      for (int m = first + 1; m <= last; ++m) {
        fuzz::Require(model.SessionAt(m)->next == m - 1, "a ring lies on consecutive sessions");
      }
      first = last + 1;
    }
    for (int t = 0; t < model.FreeTextCount; ++t) {
      const int slot = model.FreeTexts[static_cast<std::size_t>(t)].slot;
      fuzz::Require(slot >= 0 && slot < model.SlotCount(), "a free text stands on a cell of the week");
    }
    for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
      for (int e = 0; e < model.EntityCountOf(kind); ++e) {
        const auto& cells = model.EntityAt(kind, e)->occupancy;
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
          if (cells[cell] < 0) continue;
          const Session* s = model.SessionAt(cells[cell]);
          fuzz::Require(s != nullptr && s->Placed() && static_cast<int>(cell) >= s->startSlot &&
                            static_cast<int>(cell) < s->startSlot + s->length,
                        "an occupied cell names a session standing there");
        }
      }
    }
    return 0;
  }
  fuzz::Require(!model.SolutionExists && !model.SolutionModified, "a refused solution leaves none");
  fuzz::Require(model.FreeTextCount == 0, "a refused solution leaves no free text");
  for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
    for (int i = 0; i < model.EntityCountOf(kind); ++i) {
      for (std::int32_t cell : model.EntityAt(kind, i)->occupancy) {
        fuzz::Require(cell < 0, "a refused solution leaves every occupancy free");
      }
    }
  }
  return 0;
}
