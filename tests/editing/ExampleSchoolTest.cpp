// The example school shipped for new users opens through the program's
// reader, is a secondary school with legible subject colours, passes the
// checks before generating without a warning, and the default run places
// every session; its shipped solution opens and passes the placement checks.
// The real school beside the checkout generates too. The invariant holds
// after every run.

#include <cstdlib>
#include <cstring>
#include <set>
#include <fstream>
#include <string>

#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "core/editing/PlacementChecks.h"
#include "core/model/Placement.h"
#include "tests/editing/EditingFixture.h"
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

const std::string kExampleFolder = std::string(VESTRADO_SOURCE_DIR) + "/resources/examples/";
const std::string kExample = kExampleFolder + "Ejemplo.DAT";

// Perceived brightness, 0 to 255, of a colour 0x00BBGGRR.
int Brightness(std::int32_t colour) {
  return ((colour & 0xFF) * 299 + ((colour >> 8) & 0xFF) * 587 + ((colour >> 16) & 0xFF) * 114) / 1000;
}

// Asks for the checks before generating, answers No to everything else.
class ChecksWanted final : public SilentUserInterface {
 public:
  ChecksWanted() : SilentUserInterface(Answer::No) {}
  Answer Message(const std::string& text, Caption caption, Buttons buttons) override {
    if (text.find("COMPROBACIONES") != std::string::npos) return Answer::Yes;
    return SilentUserInterface::Message(text, caption, buttons);
  }
};

TEST_F(SchoolFileTest, ShippedExampleIsASecondarySchoolWithLegibleColours) {
  Model m;
  ASSERT_TRUE(Read(m, kExample));
  EXPECT_GE(m.GroupCount, 30);
  EXPECT_GE(m.TeacherCount, 50);
  int hours = 0;
  for (int i = 0; i < m.AssignmentCount; ++i) hours += std::atoi(m.AssignmentAt(i)->NHORAS);
  EXPECT_GE(hours, 900);
  std::set<std::string> levels;
  for (int g = 0; g < m.GroupCount; ++g) {
    const Entity& e = *m.EntityAt(EntityKind::Group, g);
    levels.insert(std::string(e.NIVEL(), strnlen(e.NIVEL(), Entity::NivelSize)));
  }
  EXPECT_EQ(levels, (std::set<std::string>{"BACH", "ESO"}));
  for (int i = 0; i < m.SubjectNameCount; ++i) {
    const SubjectName& s = m.SubjectNames[static_cast<std::size_t>(i)];
    EXPECT_GE(std::abs(Brightness(s.COLORFUENT) - Brightness(s.COLORFONDO)), 100) << s.ABREV;
  }
}

TEST_F(SchoolFileTest, ShippedExamplePassesTheChecksWithoutWarningsAndEveryRunPlacesEverySession) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    Model m;
    ASSERT_TRUE(Read(m, kExample));
    ChecksWanted checks;
    settings.Seed = seed;
    HeadlessHost host(checks, settings);
    GeneratorRun run(clock, settings);
    RunHeadless(m, run, host, services, GeneratorMode::PlaceAll);
    EXPECT_EQ(host.DataErrorRequests(), 0);
    // Only the two headings: no error and no warning.
    EXPECT_EQ(errors.rows, (std::vector<std::string>{"ERRORES:", "ADVERTENCIAS"})) << "seed " << seed;
    EXPECT_TRUE(CheckSolutionInvariants(m));
    int unplaced = 0;
    for (int i = 0; i <= m.LastSession; ++i) {
      const Session& s = *m.SessionAt(i);
      if (s.assignment >= 0 && !s.Placed()) ++unplaced;
    }
    EXPECT_EQ(unplaced, 0) << "seed " << seed;
    EXPECT_GE(m.LastSession, 900);
  }
}

TEST_F(SchoolFileTest, ShippedSolutionOpensCompleteAndPassesThePlacementChecks) {
  Model m;
  ASSERT_TRUE(Read(m, kExample));
  ASSERT_TRUE(ReadSolutionFile(m, ui, kExampleFolder + "Ejemplo.R01"));
  ASSERT_TRUE(m.SolutionExists);
  EXPECT_TRUE(CheckSolutionInvariants(m));
  FakeEditingHost host(ui);
  int rings = 0;
  std::vector<bool> done(static_cast<std::size_t>(m.LastSession + 1), false);
  for (int i = 0; i <= m.LastSession; ++i) {
    const Session& s = *m.SessionAt(i);
    if (s.assignment < 0 || done[static_cast<std::size_t>(i)]) continue;
    ASSERT_TRUE(s.Placed()) << "session " << i;
    for (int j = i; j <= m.LastSession; ++j) {
      if (SameRing(m, i, j)) done[static_cast<std::size_t>(j)] = true;
    }
    // Taken off and asked back into its own place: nothing in the way, no
    // rule broken that a manual change would refuse.
    const int slot = RingStartSlot(m, i);
    RemoveRing(m, i);
    DisplacementList list;
    ClearDisplacementList(list);
    const int verdict = EvaluatePlacement(m, host, i, slot, list);
    EXPECT_FALSE(VerdictBlocks(verdict)) << "session " << i;
    EXPECT_EQ(VerdictCount(verdict), 0) << "session " << i;
    EXPECT_EQ(VerdictBits(verdict) & (VerdictTeacherDayMax | VerdictOverBreak), 0) << "session " << i;
    ASSERT_TRUE(PlaceRing(m, i, slot));
    ++rings;
  }
  EXPECT_GT(rings, 500);
  EXPECT_TRUE(CheckSolutionInvariants(m));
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
  EXPECT_GE(placed, 3478) << "of " << sessions;
}

}  // namespace
}  // namespace vestrado::test
