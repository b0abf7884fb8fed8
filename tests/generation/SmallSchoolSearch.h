#pragma once
// The small school of the search's regression test (or another school),
// generated part of the way (power 1), with a run of its own at the start of
// a search: the state in which the tests of the search's shortcuts and
// threads meet rings to place.

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/DataFile.h"
#include "core/generation/GeneratorRun.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/SlotEvaluation.h"
#include "core/model/Placement.h"
#include "tests/generation/GenerationFixture.h"

namespace vestrado::test {

class SmallSchoolSearchTest : public GenerationTest {
 protected:
  // The school the search starts on; another fixture may take a school that
  // is not always at hand (the test is then skipped).
  virtual std::string SchoolFile() const { return std::string(VESTRADO_TEST_DATA) + "/small-school.DAT"; }
  virtual bool SchoolAtHand() const { return true; }

  void SetUp() override {
    const std::string file = SchoolFile();
    if (!SchoolAtHand() && !std::filesystem::exists(file)) GTEST_SKIP() << "no school at " << file;
    ASSERT_TRUE(ReadDataFile(model, ui, file));
    settings.SearchPower = 1;
    Run();
    run.BeginRun(GeneratorMode::PlaceAll, model.TeacherCount);
    run.PlacingMode = true;
  }

  // The heads of the rings placed so far.
  std::vector<int> PlacedRingHeads() const {
    std::vector<int> heads;
    for (int i = 0; i <= model.LastSession; ++i) {
      const Session& s = *model.SessionAt(i);
      if (s.assignment >= 0 && s.Placed() && RingHead(model, i) == i) heads.push_back(i);
    }
    return heads;
  }

  ConditionLevels Strictest() const {
    return {run.Settings.PondMax, run.Settings.AlterMax, run.Settings.ContigMax, run.Settings.PreferMax};
  }

  FakeClock runClock;
  GeneratorRun run{runClock, GenerationSettings{}};
  HeadlessHost host{ui, GenerationSettings{}};
};

}  // namespace vestrado::test
