/*
 * Builds the small view school with a SchoolBuilder, then numbers and stacks its assignments
 * through a fake user interface and quiet checks. It then finds the first session of each ring and
 * places those rings at fixed week slots. Placement depends on StackSessions having run first,
 * because RingHeads reads the sessions that stacking creates. MarkSolutionPlaced comes last, so
 * the model reports a current, saved solution.
 */
#include "tests/support/ViewSchool.h"

#include "core/model/Apila.h"
#include "core/model/Numerar.h"
#include "core/model/Placement.h"
#include "tests/model/StackFixture.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado::test {

std::vector<int> RingHeads(const Model& model, int assignment) {
  std::vector<int> heads;
  // LastSession is an inclusive index, hence the <= bound.
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& s = model.Sessions[static_cast<std::size_t>(i)];
    if (s.assignment == assignment && s.part == 0) heads.push_back(i);
  }
  return heads;
}

// Hours count as two slots each, so hour 2 of day 1 is slot SlotsPerDay + 4.
int WeekSlot(const Model& model, int day, int hour) { return day * model.SlotsPerDay() + 2 * hour; }

bool StackSessions(Model& model) {
  ClearSessions(model, true);
  FakeUserInterface ui;
  QuietChecks quiet(model);
  // Apila runs only when Numerar has succeeded.
  return Numerar(model, ui, quiet.checks) && Apila(model, ui);
}

void MarkSolutionPlaced(Model& model) {
  model.SolutionExists = true;
  model.SolutionModified = false;
  model.SessionsUpToDate = true;
}

bool BuildViewSchool(Model& model, ViewSchool& school) {
  SchoolBuilder b(model);
  b.Week(5, 6);
  school.mat = b.Subject("MAT");
  school.len = b.Subject("LEN");
  model.SubjectNames[static_cast<std::size_t>(school.mat)].COLORFONDO = 0x00FFFF;  // yellow
  model.SubjectNames[static_cast<std::size_t>(school.mat)].COLORFUENT = 0x000080;
  model.SubjectNames[static_cast<std::size_t>(school.len)].COLORFONDO = 0xFFCC99;
  school.g1A = b.Group("1A", "ESO", "1");
  school.g1B = b.Group("1B", "ESO", "1");
  school.ana = b.Teacher("ANA");
  school.bea = b.Teacher("BEA");
  school.r1 = b.Room("R1");
  school.r2 = b.Room("R2");
  school.matA = b.Assign("MAT", "1A", "ANA", "R1", "2", "11");
  school.lenB = b.Assign("LEN", "1B", "BEA", "R2", "2", "2");
  school.lenA = b.Assign("LEN", "1A", "BEA", "R2", "1", "1");
  if (!StackSessions(model)) return false;
  const std::vector<int> mat = RingHeads(model, school.matA);
  const std::vector<int> lenB = RingHeads(model, school.lenB);
  const std::vector<int> lenA = RingHeads(model, school.lenA);
  // The session patterns "11", "2" and "1" give two rings, one ring and one ring.
  if (mat.size() != 2 || lenB.size() != 1 || lenA.size() != 1) return false;
  // PlaceRing is written before && placed, so every placement runs even after an earlier one
  // fails; the result is true only when all four succeed.
  bool placed = PlaceRing(model, mat[0], WeekSlot(model, 0, 1));
  placed = PlaceRing(model, mat[1], WeekSlot(model, 2, 0)) && placed;
  placed = PlaceRing(model, lenB[0], WeekSlot(model, 1, 2)) && placed;
  placed = PlaceRing(model, lenA[0], WeekSlot(model, 0, 3)) && placed;
  // The solution is marked even when a placement failed; the false return is what tells the
  // caller.
  MarkSolutionPlaced(model);
  return placed;
}

}  // namespace vestrado::test
