// The example school shipped for new users opens through the program's
// reader, is as large as promised, and generates; so does the real school
// beside the checkout. The invariant holds after both runs.

#include <cstdlib>
#include <fstream>
#include <string>

#include "core/files/DataFile.h"
#include "tests/generation/GenerationFixture.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SharedSchools.h"

namespace vestrado::test {
namespace {

class SchoolFileTest : public GenerationTest {
 protected:
  bool Read(Model& m, const std::string& path) {
    if (!m.Allocated() && !AllocateModel(m)) return false;
    m.DataPath = path;
    return ReadDataFile(m, ui, path);
  }
  // PonerTodas at the default depth, answering through `asked`; the number
  // of placed sessions.
  int Generate(Model& m) { return Generate(m, ui); }
  int Generate(Model& m, UserInterface& asked) {
    HeadlessHost host(asked, settings);
    GeneratorRun run(clock, settings);
    RunHeadless(m, run, host, services, GeneratorMode::PlaceAll);
    EXPECT_TRUE(CheckSolutionInvariants(m));
    int placed = 0;
    for (int i = 0; i <= m.LastSession; ++i) placed += m.SessionAt(i)->Placed() ? 1 : 0;
    return placed;
  }
};

const std::string kExample = std::string(VESTRADO_SOURCE_DIR) + "/resources/examples/Ejemplo.DAT";

TEST_F(SchoolFileTest, ShippedExampleReadsAndIsLarge) {
  Model m;
  ASSERT_TRUE(Read(m, kExample));
  EXPECT_GE(m.GroupCount, 30);
  EXPECT_GE(m.TeacherCount, 60);
  int hours = 0;
  for (int i = 0; i < m.AssignmentCount; ++i) hours += std::atoi(m.AssignmentAt(i)->NHORAS);
  EXPECT_GE(hours, 1500);
}

TEST_F(SchoolFileTest, ShippedExampleGenerates) {
  Model m;
  ASSERT_TRUE(Read(m, kExample));
  const int placed = Generate(m);
  EXPECT_GT(placed, (m.LastSession + 1) * 9 / 10);
}

// The real school, run as the headless runner runs it (the checks before
// generating asked for, nothing saved) at the default power and seed 1,
// places at least as many sessions as the search placed when this bound was
// set; a faster search must not place fewer.
TEST_F(SchoolFileTest, RealSchoolGenerates) {
  const std::string path = RealSchoolPath();
  if (!std::ifstream(path)) GTEST_SKIP() << "no real school at " << path;
  Model m;
  ASSERT_TRUE(Read(m, path));
  settings.Seed = 1;
  settings.SearchPower = 2;
  settings.AdvancedGeneration = false;
  FakeUserInterface asked;
  asked.answers = {Answer::Yes, Answer::No, Answer::No, Answer::No, Answer::No};
  Generate(m, asked);
  EXPECT_TRUE(asked.Showed("HACER COMPROBACIONES"));
  int sessions = 0;
  int placed = 0;
  for (int i = 0; i <= m.LastSession; ++i) {
    const Session& s = *m.SessionAt(i);
    if (s.assignment < 0) continue;
    ++sessions;
    placed += s.Placed() ? 1 : 0;
  }
  EXPECT_EQ(sessions, 3602);
  EXPECT_GE(placed, 3484) << "of " << sessions;
}

}  // namespace
}  // namespace vestrado::test
