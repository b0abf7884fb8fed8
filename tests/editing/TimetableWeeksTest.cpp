// The example school used as a school uses its timetable over weeks: seeded,
// bounded random sequences of data edits under the open timetable (teacher,
// group, subject, room and session pattern of a class), drags, exchanges,
// permutations, fixing, free texts, regenerations, "Poner no colocadas",
// changes of the week and saves read back. After every step the program's
// own invariant check finds nothing, each timetable's count of placed
// half-hours is the cells its sessions cover, no free text is gone without
// a word, and the saved pair reads back as the timetable in memory.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/FixedText.h"
#include "core/editing/DragMove.h"
#include "core/editing/FreeTextEditing.h"
#include "core/editing/ManualEditing.h"
#include "core/editing/PermuteExchange.h"
#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "core/generation/Random.h"
#include "core/model/GeneralParameters.h"
#include "core/model/Placement.h"
#include "core/model/Regenerate.h"
#include "core/model/RegenerationSteps.h"
#include "core/model/SolutionInvariants.h"
#include "core/model/TimetableStatistics.h"
#include "tests/editing/EditingFixture.h"
#include "tests/generation/GenerationFixture.h"
#include "tests/support/TempFolder.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

// Keeps the free texts and never saves at the end of a run; answers Yes to
// every other question (a placement report's own answers come from the
// editing host).
class WeekUser final : public FakeUserInterface {
 public:
  Answer Message(const std::string& text, Caption caption, Buttons buttons) override {
    FakeUserInterface::Message(text, caption, buttons);
    if (text.find("Salvar") != std::string::npos) return Answer::No;
    return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
  }
};

// A free text by its cell and what it says.
using TextKey = std::tuple<int, std::string, std::string, std::string, std::string>;

std::multiset<TextKey> FreeTextsOf(const Model& m) {
  std::multiset<TextKey> texts;
  for (const FreeText& t : m.FreeTexts) {
    if (t.slot < 0) continue;
    std::string lines;
    for (const auto& line : t.lines) lines += std::string(FieldText(line)) + "|";
    texts.emplace(t.slot, std::string(FieldText(t.teacher)), std::string(FieldText(t.group)),
                  std::string(FieldText(t.room)), lines);
  }
  return texts;
}

// What the timetable in memory says of each session: its subject, where it
// stands, what it occupies and whether it is fixed (the file names a class
// by its codes: two classes of the same codes are one to it).
using Standing = std::tuple<int, int, int, int, int, int>;

std::vector<Standing> StandingsOf(const Model& m) {
  std::vector<Standing> all;
  for (int i = 0; i <= m.LastSession; ++i) {
    const Session& s = *m.SessionAt(i);
    if (s.assignment < 0) continue;
    all.emplace_back(s.subject, s.startSlot, EffectiveGroup(s), EffectiveTeacher(s), EffectiveRoom(s),
                     s.flags & SessionFixed);
  }
  std::sort(all.begin(), all.end());
  return all;
}

std::string Text(const Standing& s) {
  const auto [subject, slot, group, teacher, room, fixed] = s;
  return "(" + std::to_string(subject) + " at " + std::to_string(slot) + ": " + std::to_string(group) + " " +
         std::to_string(teacher) + " " + std::to_string(room) + (fixed != 0 ? " fixed)" : ")");
}

// The sessions that one side has and the other lacks.
std::string Difference(const std::vector<Standing>& read, const std::vector<Standing>& memory) {
  std::vector<Standing> onlyRead, onlyMemory;
  std::set_difference(read.begin(), read.end(), memory.begin(), memory.end(), std::back_inserter(onlyRead));
  std::set_difference(memory.begin(), memory.end(), read.begin(), read.end(), std::back_inserter(onlyMemory));
  std::string text;
  for (const Standing& s : onlyRead) text += "read back only " + Text(s) + "\n";
  for (const Standing& s : onlyMemory) text += "in memory only " + Text(s) + "\n";
  return text;
}

class TimetableWeeksTest : public GenerationTest {
 protected:
  void Open() {
    const std::string examples = std::string(VESTRADO_SOURCE_DIR) + "/resources/examples/";
    ASSERT_TRUE(AllocateModel(model));
    model.DataPath = examples + "Ejemplo.DAT";
    ASSERT_TRUE(ReadDataFile(model, user, model.DataPath));
    ASSERT_TRUE(ReadSolutionFile(model, user, examples + "Ejemplo.R01"));
    model.SolutionPath = (folder.Path() / "SEMANA.R01").string();
    ASSERT_TRUE(Regenerate(model, user, Checks()));
    settings.SearchPower = 1;
    for (int t = 0; t < model.TeacherCount; ++t) {
      const std::string code(FieldText(model.Teachers[static_cast<std::size_t>(t)].ABREV));
      teacherCodes.push_back(code);
    }
  }

  GenerationChecks Checks() { return GenerationChecks{errors, validation, false}; }

  int Pick(int n) { return random.RandomBelow(n); }

  // A placed taught session, or -1.
  int PlacedSession() {
    for (int tries = 0; tries < 50; ++tries) {
      const int i = Pick(model.LastSession + 1);
      const Session& s = *model.SessionAt(i);
      if (s.assignment >= 0 && s.Placed() && IsEntityIndex(EffectiveTeacher(s))) return i;
    }
    return -1;
  }

  // The data frame's commit of an edited class: the keys are built again
  // and the sessions regenerated when the timetable is shown again.
  void EditClass() {
    const int a = Pick(model.AssignmentCount);
    Assignment& row = model.Assignments[static_cast<std::size_t>(a)];
    std::ostringstream what;
    switch (Pick(5)) {
      case 0: {  // teacher: another one, or none
        const std::string code = Pick(6) == 0 ? std::string() : teacherCodes[static_cast<std::size_t>(Pick(model.TeacherCount))];
        SetField(row.PROF, code);
        what << "PROF=" << code;
        break;
      }
      case 1: {  // room: another one, a pattern, or none
        const int r = Pick(model.RoomCount);
        const std::string code(FieldText(model.Rooms[static_cast<std::size_t>(r)].ABREV));
        const int form = Pick(3);
        const std::string typed = form == 0 ? std::string() : form == 1 ? code : code.substr(0, 2) + "*";
        SetField(row.AULA, typed);
        what << "AULA=" << typed;
        break;
      }
      case 2: {  // group
        const int g = Pick(model.GroupCount);
        SetField(row.GRUP, FieldText(model.Groups[static_cast<std::size_t>(g)].ABREV));
        what << "GRUP=" << FieldText(row.GRUP);
        break;
      }
      case 3: {  // subject
        const int s = Pick(model.SubjectNameCount);
        SetField(row.ASIG, FieldText(model.SubjectNames[static_cast<std::size_t>(s)].ABREV));
        what << "ASIG=" << FieldText(row.ASIG);
        break;
      }
      default: {  // the sessions of the week: one more or one fewer
        std::string pattern(FieldText(row.SESI));
        if (pattern.size() > 1 && Pick(2) == 0) {
          pattern.pop_back();
        } else if (pattern.size() < 5) {
          pattern += "1";
        }
        int hours = 0;
        for (char c : pattern) hours += c >= '1' && c <= '9' ? c - '0' : 0;
        SetField(row.SESI, pattern);
        SetField(row.NHORAS, std::to_string(hours));
        what << "SESI=" << pattern;
        break;
      }
    }
    step << "edit class " << a << " " << what.str();
    model.AssignmentKeysStale = true;
    model.SessionsUpToDate = false;
    model.DataModified = true;
    Regenerate(model, user, Checks());
  }

  void Drag() {
    const int i = PlacedSession();
    if (i < 0) return;
    const Session& s = *model.SessionAt(i);
    const int teacher = EffectiveTeacher(s);
    const int perDay = model.SlotsPerDay();
    const DragOrigin origin =
        DragOriginAt(model, EntityKind::Teacher, teacher, s.startSlot / perDay, s.startSlot % perDay);
    const int day = Pick(model.Days);
    const int half = 2 * Pick(model.HoursPerDay);
    step << "drag " << i << " to " << day << "/" << half;
    DropAtCell(model, host, EntityKind::Teacher, origin, day, half);
  }

  void Exchange() {
    model.Editing.Exchange = ExchangeRequest{};
    model.Editing.Exchange.day1 = Pick(model.Days);
    model.Editing.Exchange.hour1 = Pick(model.HoursPerDay);
    model.Editing.Exchange.day2 = Pick(model.Days);
    model.Editing.Exchange.hour2 = Pick(model.HoursPerDay);
    step << "exchange " << model.Editing.Exchange.day1 << "/" << model.Editing.Exchange.hour1 << " "
         << model.Editing.Exchange.day2 << "/" << model.Editing.Exchange.hour2;
    ExchangeCells(model, host);
  }

  void PermuteSome() {
    ClearPermutation(model);
    const int count = 2 + Pick(2);
    step << "permute";
    for (int k = 0; k < count; ++k) {
      const int i = PlacedSession();
      if (i < 0) continue;
      step << " " << i;
      MarkForPermutation(model, i, RingStartSlot(model, i));
    }
    Permute(model, host);
    ClearPermutation(model);
  }

  void Fix() {
    const int i = PlacedSession();
    if (i < 0) return;
    const Session& s = *model.SessionAt(i);
    const int perDay = model.SlotsPerDay();
    step << "fix " << i;
    ToggleFixed(model, EntityKind::Teacher, EffectiveTeacher(s), s.startSlot / perDay, s.startSlot % perDay);
  }

  void Remove() {
    const int i = PlacedSession();
    if (i < 0) return;
    const Session& s = *model.SessionAt(i);
    const int perDay = model.SlotsPerDay();
    step << "remove " << i;
    RemoveAtCell(model, user, EntityKind::Teacher, EffectiveTeacher(s), s.startSlot / perDay, s.startSlot % perDay);
  }

  // A note on a free cell of a teacher, a guard duty.
  void Note() {
    const int t = Pick(model.TeacherCount);
    const Entity& e = model.Teachers[static_cast<std::size_t>(t)];
    const int day = Pick(model.Days);
    const int half = 2 * Pick(model.HoursPerDay);
    if (e.occupancy[static_cast<std::size_t>(day * model.SlotsPerDay() + half)] >= 0) return;
    FreeTextEntry entry;
    entry.lines[0] = "GUARDIA";
    entry.lines[1] = "Patio " + std::to_string(++notes);
    entry.teacher = teacherCodes[static_cast<std::size_t>(t)];
    step << "note " << entry.teacher << " " << day << "/" << half;
    StoreFreeText(model, user, -1, day, half, entry);
  }

  void PlaceUnplaced() {
    step << "place unplaced";
    HeadlessHost run(user, settings);
    GeneratorRun generator(clock, settings);
    RunHeadless(model, generator, run, services, GeneratorMode::PlaceUnplaced);
  }

  // The week changed in the general parameters: the solution is saved, the
  // new week applied with no solution open, and the solution opened again
  // onto it.
  void ChangeWeek() {
    GeneralParameters values = CurrentParameters(model);
    values.HoursPerDay = model.HoursPerDay + (model.HoursPerDay > 6 && Pick(2) == 0 ? -1 : 1);
    if (values.HoursPerDay > 9) values.HoursPerDay = 8;
    step << "week of " << values.HoursPerDay << " hours";
    ASSERT_TRUE(WriteSolutionFile(model, user, model.SolutionPath));
    model.SolutionExists = false;
    ApplyGeneralParameters(model, user, values, [] { return true; });
    ASSERT_TRUE(ReadSolutionFile(model, user, model.SolutionPath));
    Regenerate(model, user, Checks());
  }

  // The solution and its free texts saved and read back into a copy of the
  // data: the same timetable, the same texts.
  void SaveAndReopen() {
    step << "save and reopen";
    ASSERT_TRUE(WriteSolutionFile(model, user, model.SolutionPath));
    Model reopened = model;
    FakeUserInterface quiet;
    ASSERT_TRUE(ReadSolutionFile(reopened, quiet, model.SolutionPath));
    EXPECT_EQ(Difference(StandingsOf(reopened), StandingsOf(model)), "") << Trace();
    EXPECT_EQ(FreeTextsOf(reopened), FreeTextsOf(model)) << Trace();
    const SolutionFaults faults = FindSolutionFaults(reopened);
    EXPECT_TRUE(faults.Sound()) << Trace() << faults.text;
  }

  // Each timetable's placed half-hours, as its header counts them, are the
  // cells that its placed sessions cover.
  void CheckCounts() {
    const EntityKind kinds[] = {EntityKind::Group, EntityKind::Teacher, EntityKind::Room};
    for (EntityKind kind : kinds) {
      std::vector<int> covered(static_cast<std::size_t>(model.EntityCountOf(kind)), 0);
      std::vector<std::set<int>> cells(covered.size());
      for (int i = 0; i <= model.LastSession; ++i) {
        const Session& s = *model.SessionAt(i);
        if (s.assignment < 0 || !s.Placed()) continue;
        const int e = EffectiveEntity(s, kind);
        if (!IsEntityIndex(e) || e >= model.EntityCountOf(kind)) continue;
        for (int cell : SessionCells(model, s)) cells[static_cast<std::size_t>(e)].insert(cell);
      }
      for (int e = 0; e < model.EntityCountOf(kind); ++e) {
        const int counted = TimetableStatistics(model, kind, e).placed;
        ASSERT_EQ(counted, static_cast<int>(cells[static_cast<std::size_t>(e)].size()))
            << Trace() << "entity " << e << " of kind " << static_cast<int>(kind);
      }
    }
  }

  std::string Trace() const { return "after: " + history + "\n"; }

  void Walk(std::uint64_t seed, int steps) {
    random.SeedRandom(seed);
    history.clear();
    for (int n = 0; n < steps && !HasFatalFailure(); ++n) {
      step.str("");
      const std::multiset<TextKey> textsBefore = FreeTextsOf(model);
      const std::size_t said = user.messages.size() + host.reports.size();
      switch (Pick(13)) {
        case 0:
        case 1:
        case 2: EditClass(); break;
        case 3:
        case 4: Drag(); break;
        case 5: Exchange(); break;
        case 6: PermuteSome(); break;
        case 7: Fix(); break;
        case 8: Remove(); break;
        case 9: Note(); break;
        case 10: PlaceUnplaced(); break;
        case 11: SaveAndReopen(); break;
        default: n % 3 == 0 ? ChangeWeek() : (void)Regenerate(model, user, Checks()); break;
      }
      history += std::to_string(n) + ": " + step.str() + "\n";
      const SolutionFaults faults = FindSolutionFaults(model);
      ASSERT_TRUE(faults.Sound()) << Trace() << faults.text;
      CheckCounts();
      // A free text goes only with a message or a report that says so.
      const std::multiset<TextKey> textsAfter = FreeTextsOf(model);
      const bool toldSomething = user.messages.size() + host.reports.size() > said;
      for (const TextKey& text : textsBefore) {
        if (textsAfter.count(text) < textsBefore.count(text)) {
          ASSERT_TRUE(toldSomething) << Trace() << "a free text at " << std::get<0>(text) << " went without a word";
        }
      }
    }
    SaveAndReopen();
  }

  TempFolder folder;
  WeekUser user;
  FakeEditingHost host{user};
  RandomGenerator random;
  std::ostringstream step;
  std::string history;
  std::vector<std::string> teacherCodes;
  int notes = 0;
};

TEST_F(TimetableWeeksTest, RandomWeeksOfEditsKeepTheTimetableWhole) {
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    model = Model{};
    teacherCodes.clear();
    Open();
    Walk(seed, 60);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace vestrado::test
