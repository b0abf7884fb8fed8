/*
 * Builds a one-group school with three subjects, places one ring of each, and adds two free texts,
 * all in the model passed in.
 */
#include "tests/support/HalfHourSchool.h"

#include "core/base/FixedText.h"
#include "core/model/Placement.h"
#include "tests/support/SchoolBuilder.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

int AddFreeText(Model& model, int slot, const char* first, const char* second) {
  // Appends at FreeTextCount and resets the entry before filling it, so no earlier content
  // remains.
  const int index = model.FreeTextCount++;
  FreeText& text = model.FreeTexts[static_cast<std::size_t>(index)];
  text = FreeText{};
  text.slot = static_cast<std::int16_t>(slot);
  SetField(text.group, "1A");
  SetField(text.lines[0], first);
  SetField(text.lines[1], second);
  return index;
}

}  // namespace

bool BuildHalfHourSchool(Model& model, HalfHourSchool& school) {
  SchoolBuilder b(model);
  b.Week(5, 4, true).Breaks({2});
  b.Subject("MAT");
  b.Subject("LEN");
  b.Subject("HIS");
  b.Group("1A", "ESO", "1");
  b.Teacher("ANA");
  b.Room("R1");
  school.mat = b.Assign("MAT", "1A", "ANA", "R1", "1\xBD", "1\xBD");
  school.len = b.Assign("LEN", "1A", "ANA", "R1", "0\xBD", "0\xBD");
  school.his = b.Assign("HIS", "1A", "ANA", "R1", "2", "2");
  if (!StackSessions(model)) return false;
  const std::vector<int> mat = RingHeads(model, school.mat);
  const std::vector<int> len = RingHeads(model, school.len);
  const std::vector<int> his = RingHeads(model, school.his);
  // Each assignment must have stacked into exactly one ring.
  if (mat.size() != 1 || len.size() != 1 || his.size() != 1) return false;
  bool placed = PlaceRing(model, mat[0], WeekSlot(model, 0, 0));
  // placed sits on the right of &&, so every PlaceRing runs even after an earlier one failed.
  placed = PlaceRing(model, len[0], WeekSlot(model, 1, 0) + 1) && placed;
  placed = PlaceRing(model, his[0], WeekSlot(model, 3, 0)) && placed;
  school.guardia = AddFreeText(model, WeekSlot(model, 2, 0), "Guardia", "patio");
  school.broken = AddFreeText(model, WeekSlot(model, 3, 1), "Aviso", "");
  // The free texts and the solution mark are set even when a placement failed; the false result
  // then reports that failure.
  MarkSolutionPlaced(model);
  return placed;
}

}  // namespace vestrado::test
