// The walk of the session stack and the end of a run.

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/SafeFormat.h"
#include "core/generation/RunModes.h"
#include "core/generation/StackWalk.h"
#include "core/model/Placement.h"
#include "tests/generation/GenerationFixture.h"
#include "tests/support/FakeUserInterface.h"

namespace vestrado::test {
namespace {

// Rings of 1, 3 and 2 members at 0, 1..3 and 4..5: each member's next is the
// index below it, the lowest member's next the top one.
TEST(StackWalkTest, StepsRingByRingAndBack) {
  Model model;
  ASSERT_TRUE(AllocateModel(model));
  const int next[] = {0, 3, 1, 2, 5, 4};
  for (int i = 0; i < 6; ++i) model.SessionAt(i)->next = next[i];
  model.LastSession = 5;
  EXPECT_EQ(IndexBelowRing(model, 5), 3);
  EXPECT_EQ(IndexBelowRing(model, 4), 3);
  EXPECT_EQ(IndexBelowRing(model, 3), 0);
  EXPECT_EQ(IndexBelowRing(model, 2), 0);
  EXPECT_EQ(IndexBelowRing(model, 0), -1);
  EXPECT_EQ(IndexBelowRing(model, -111), -111);
  for (int top : {0, 3}) EXPECT_EQ(IndexBelowRing(model, ResumeIndexAbove(model, top)), top);
  EXPECT_EQ(ResumeIndexAbove(model, -1), -1);
}

// A two-day week of six hours and one group; `blocked` of its subjects have
// a teacher who can never teach.
class ReviewPassTest : public GenerationTest {
 protected:
  void Build(int placeable, int blocked) {
    school.Week(2, 6);
    school.Group("1A");
    for (int i = 0; i < placeable + blocked; ++i) {
      const std::string code = JoinTexts({"S", std::to_string(i)});
      const std::string teacher = JoinTexts({"P", std::to_string(i)});
      school.Subject(code);
      const int t = Teacher(teacher);
      if (i >= placeable) OpenOnly(EntityKind::Teacher, t, {});
      school.Assign(code, "1A", teacher, "", "1", "1");
    }
  }
};

// With at most a tenth of the sessions unplaced the rings that failed are
// tried once more in a review pass; with one more unplaced, they are not.
TEST_F(ReviewPassTest, RunsWhenAtMostATenthStayedUnplaced) {
  Build(11, 1);  // LastSession 11: one unplaced is allowed
  Run();
  EXPECT_EQ(Unplaced(), 1);
  EXPECT_EQ(lastCounters.ringsTried, 13);
}

TEST_F(ReviewPassTest, DoesNotRunWithMoreUnplaced) {
  Build(10, 2);  // LastSession 11: two unplaced are too many
  Run();
  EXPECT_EQ(Unplaced(), 2);
  EXPECT_EQ(lastCounters.ringsTried, 12);
}

// Without an edited session, or with one past the last session (a stale
// list row after the stack was rebuilt), both edited modes refuse.
TEST_F(ReviewPassTest, EditedModesRefuseWithoutASession) {
  Build(2, 0);
  BuildStack();
  const int last = model.LastSession;
  for (GeneratorMode mode : {GeneratorMode::MoveEdited, GeneratorMode::PlaceEdited}) {
    for (int current : {-1, last + 1}) {
      SCOPED_TRACE(std::string(GeneratorModeWord(mode)) + " " + std::to_string(current));
      model.CurrentSession = current;
      FakeUserInterface fake;
      HeadlessHost host(fake, settings);
      GeneratorRun run(clock, settings);
      RunHeadless(model, run, host, services, mode);
      EXPECT_TRUE(fake.Showed("No hay sesi\xF3n editada"));
      EXPECT_TRUE(run.UserStopped);
      EXPECT_EQ(host.CloseRequests(), 0);
      EXPECT_EQ(model.LastSession, last);
      EXPECT_EQ(Unplaced(), last + 1);
      EXPECT_TRUE(CheckSolutionInvariants(model));
    }
  }
}

TEST_F(ReviewPassTest, RunEndsWithTheWindowClosedAndTheSolutionModified) {
  Build(3, 0);
  FakeUserInterface fake;
  fake.answers = {Answer::Yes};  // save at the end
  HeadlessHost host(fake, settings);
  GeneratorRun run(clock, settings);
  RunHeadless(model, run, host, services, GeneratorMode::PlaceAll);
  EXPECT_EQ(host.CloseRequests(), 1);
  EXPECT_EQ(host.SaveRequests(), 1);
  EXPECT_TRUE(model.SolutionModified);
  EXPECT_EQ(model.SolutionPath, "escuela.R##");
  EXPECT_NE(host.Label(GenerationLabel::Banner).find("F I N"), std::string::npos);
  EXPECT_TRUE(CheckSolutionInvariants(model));
}

// A teacher without an occupancy would read as free under every session:
// every mode refuses to start with a message naming her, and nothing is placed.
TEST_F(ReviewPassTest, AnEntityWithoutOccupancyStopsEveryRunAtItsStart) {
  Build(3, 0);
  std::vector<std::int32_t>().swap(model.Teachers[1].occupancy);
  for (GeneratorMode mode : {GeneratorMode::PlaceAll, GeneratorMode::PlaceUnplaced}) {
    SCOPED_TRACE(GeneratorModeWord(mode));
    model.SolutionExists = mode != GeneratorMode::PlaceAll;
    FakeUserInterface fake;
    HeadlessHost host(fake, settings);
    GeneratorRun run(clock, settings);
    RunHeadless(model, run, host, services, mode);
    EXPECT_TRUE(fake.Showed("No se puede generar: el profesor P1 no tiene ocupaci\xF3n de la semana."));
    EXPECT_EQ(host.CloseRequests(), 1);
    EXPECT_EQ(run.Counters.ringsTried, 0);
    EXPECT_EQ(run.Counters.runsFinished, 0);
  }
}

// The check after a run tells a clash to the user as an error, and is
// silent on a sound timetable.
TEST_F(ReviewPassTest, AClashLeftInTheTimetableIsToldAfterTheRun) {
  Build(2, 0);
  Run();
  ASSERT_EQ(Unplaced(), 0);
  FakeUserInterface fake;
  EXPECT_TRUE(ReportSolutionFaults(model, fake));
  EXPECT_TRUE(fake.messages.empty());
  // The second session put over the first without its cells written.
  model.Sessions[1].startSlot = model.Sessions[0].startSlot;
  EXPECT_FALSE(ReportSolutionFaults(model, fake));
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].caption, Caption::Attention);
  EXPECT_NE(fake.messages[0].text.find("no es v\xE1lida"), std::string::npos);
  EXPECT_NE(fake.messages[0].text.find("coinciden en el grupo 1A"), std::string::npos) << fake.messages[0].text;
}

// "Mover sesiones que no cumplen las condiciones" takes the sessions of a
// teacher with a gap in the week, moves them, says how many moved and asks
// to save as a placing run does; where nothing breaks a condition it moves
// nothing, says so and asks nothing.
class MovingRunTest : public GenerationTest {
 protected:
  // One teacher's classes of two groups on one day, an hour apart or side
  // by side.
  void MoveOnADay(bool gap) {
    school.Week(1, 4);
    school.Group("1A");
    school.Group("1B");
    school.Subject("MAT");
    Teacher("P0");
    school.Assign("MAT", "1A", "P0", "", "1", "1");
    school.Assign("MAT", "1B", "P0", "", "1", "1");
    BuildStack();
    std::vector<int> slots;
    for (int i = 0; i <= model.LastSession; ++i) {
      slots.push_back(2 * i * (gap ? 2 : 1));
      ASSERT_TRUE(PlaceRing(model, i, slots.back()));
    }
    model.SolutionExists = true;
    FakeUserInterface fake;  // Yes to every question
    HeadlessHost host(fake, settings);
    GeneratorRun run(clock, settings);
    RunHeadless(model, run, host, services, GeneratorMode::MoveBreaking);
    int moved = 0;
    for (int i = 0; i <= model.LastSession; ++i) moved += model.SessionAt(i)->startSlot != slots[static_cast<std::size_t>(i)];
    std::string said;
    for (const ShownMessage& m : fake.messages) said += m.text + "|";
    EXPECT_EQ(moved > 0, gap) << said << host.Label(GenerationLabel::Banner);
    ASSERT_FALSE(fake.messages.empty());
    EXPECT_TRUE(fake.Showed("Sesiones movidas: " + std::to_string(moved) + "\n")) << fake.messages.front().text;
    EXPECT_TRUE(fake.Showed("con huecos en su horario"));
    EXPECT_EQ(fake.Showed("modificada. \xBFSalvar?"), gap);
    EXPECT_EQ(host.SaveRequests(), gap ? 1 : 0);
    EXPECT_TRUE(CheckSolutionInvariants(model));
  }
};

TEST_F(MovingRunTest, ATeacherWithAGapHasHerClassesMovedCountedAndTheSaveAsked) { MoveOnADay(true); }

TEST_F(MovingRunTest, NothingBreakingAConditionMovesNothingAndAsksNothing) { MoveOnADay(false); }

// The window drives the run through the engine after applying the press.
TEST_F(ReviewPassTest, EngineRunsTheModeForTheWindow) {
  Build(3, 0);
  ModeRunEngine engine(services);
  HeadlessHost host(ui, settings);
  GeneratorRun run(clock, settings);
  run.BeginRun(GeneratorMode::PlaceAll, model.TeacherCount);
  run.OpenWindow(model.LastSession);
  RunEngine& asWindowSeesIt = engine;
  asWindowSeesIt.Generate(model, run, host, run.StartPressed(model.LastSession));
  EXPECT_EQ(host.CloseRequests(), 1);
  EXPECT_EQ(Unplaced(), 0);
  EXPECT_EQ(model.LastSession, 2);
  EXPECT_TRUE(CheckSolutionInvariants(model));
}

}  // namespace
}  // namespace vestrado::test
