/*
 * Builds the list school with SchoolBuilder, numbers and stacks its sessions, then places some
 * session rings at fixed week slots so that the reports find a known timetable. The ring heads
 * found after stacking are stored in the school for the tests. The build returns false if a step
 * fails or if the head counts differ from 3, 2, 1, 1 and 1 for MAT, FIS, LEN, ING and DIB.
 */
#include "tests/support/ListSchool.h"

#include "core/model/Apila.h"
#include "core/model/Numerar.h"
#include "core/model/Placement.h"
#include "tests/model/StackFixture.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {

bool BuildListSchool(Model& model, ListSchool& school) {
  SchoolBuilder b(model);
  b.Week(5, 6);
  for (const char* subject : {"MAT", "FIS", "LEN", "ING", "DIB"}) b.Subject(subject);
  school.g1A = b.Group("1A", "ESO", "1");
  school.g1B = b.Group("1B", "ESO", "1");
  school.ana = b.Teacher("ANA");
  school.bea = b.Teacher("BEA");
  school.car = b.Teacher("CAR");
  school.r1 = b.Room("R1");
  school.r2 = b.Room("R2");
  school.mat = b.Assign("MAT", "1A", "ANA", "R1", "3", "111");
  school.fis = b.Assign("FIS", "1B", "ANA", "R1", "2", "11");
  school.len = b.Assign("LEN", "1B", "BEA", "R2", "3", "3");
  b.Pool("ING", "ESO", "1", {{"BEA", 2}, {"CAR", 2}});
  school.ing = b.Assign("ING", "1A", "*", "R2", "1", "1");
  school.dib = b.Assign("DIB", "1A", "BEA", "R1", "2", "2");
  b.Connect(school.dib, 7, "2");
  ClearSessions(model, true);
  FakeUserInterface ui;
  QuietChecks quiet(model);
  // Apila runs only when Numerar succeeded; the ring head lookups below rely on both having run on
  // the cleared sessions.
  if (!Numerar(model, ui, quiet.checks) || !Apila(model, ui)) return false;
  school.matHeads = RingHeads(model, school.mat);
  school.fisHeads = RingHeads(model, school.fis);
  const std::vector<int> len = RingHeads(model, school.len);
  const std::vector<int> ing = RingHeads(model, school.ing);
  const std::vector<int> dib = RingHeads(model, school.dib);
  if (school.matHeads.size() != 3 || school.fisHeads.size() != 2 || len.size() != 1 || ing.size() != 1 ||
      dib.size() != 1) {
    return false;
  }
  school.lenHead = len[0];
  school.ingHead = ing[0];
  school.dibHead = dib[0];
  bool placed = true;
  // Each PlaceRing call comes before && placed, so a failed placement does not skip the later ones
  // while the result still reports it. MAT goes to hour 0 of days 0, 1 and 2, FIS to hour 1 of
  // days 0 and 3, and DIB to hour 2 of day 4; LEN and ING stay unplaced.
  for (int day = 0; day < 3; ++day) placed = PlaceRing(model, school.matHeads[static_cast<std::size_t>(day)], WeekSlot(model, day, 0)) && placed;
  placed = PlaceRing(model, school.fisHeads[0], WeekSlot(model, 0, 1)) && placed;
  placed = PlaceRing(model, school.fisHeads[1], WeekSlot(model, 3, 1)) && placed;
  placed = PlaceRing(model, school.dibHead, WeekSlot(model, 4, 2)) && placed;
  // Flags the model as holding a solution that is unmodified and whose sessions are up to date.
  model.SolutionExists = true;
  model.SolutionModified = false;
  model.SessionsUpToDate = true;
  return placed;
}

}  // namespace vestrado::test
