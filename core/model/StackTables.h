#pragma once
// Work arrays of the difficulty order: filled by the checks before
// generating and by Numerar, read by Apila and by the generator. Numerar
// releases and allocates them at each run; the ones the generator reads stay
// until the next run.

#include <array>
#include <cstdint>
#include <vector>

namespace vestrado {

// One assignment in the difficulty order.
struct DifficultyEntry {
  std::int32_t assignment = 0;  // index of the assignment
  std::int32_t freeCells = 0;   // usable cells of its merged grid
  float difficulty = 0.0F;
};

struct StackTables {
  // Per assignment (AssignmentCount + 5 entries), sorted by ascending
  // difficulty; lives from Numerar to the end of the Apila that follows.
  std::vector<DifficultyEntry> NumerarOrder;
  // Per room (RoomCount + 5 entries): the generator's room choice.
  std::vector<std::array<std::int32_t, 3>> RoomChoiceTable;
  // Per teacher: filled by the generator.
  std::vector<std::int32_t> TeacherPupils;
  // The teachers whose TeacherPupils entry the generator last added to:
  // every other entry is 0, so only these are set back to 0.
  std::vector<std::int32_t> TeacherPupilsWritten;
  // Weekly class half-hours per teacher, group and room.
  std::vector<std::int32_t> TeacherHoursTable;
  std::vector<std::int32_t> GroupHoursTable;
  std::vector<std::int32_t> RoomHoursTable;
  // Per group: its weighted load factor (read by the weighting check of the search).
  std::vector<std::uint8_t> GroupWeightFactor;
  // Class hours / free cells per group, teacher and room (count + 5
  // entries); filled only when the warnings run, else 0. Released by Numerar.
  std::vector<float> GroupLoadRatios;
  std::vector<float> TeacherLoadRatios;
  std::vector<float> RoomLoadRatios;
  // Per connection number 0..999: ConnectionSizeTerm. Released by Numerar.
  std::vector<float> ConnectionSizeTerms;

  // Releases every array.
  void Release() { *this = StackTables(); }
  // Releases the arrays that live only while the order is computed.
  void ReleaseOrderTerms() {
    std::vector<float>().swap(GroupLoadRatios);
    std::vector<float>().swap(TeacherLoadRatios);
    std::vector<float>().swap(RoomLoadRatios);
    std::vector<float>().swap(ConnectionSizeTerms);
  }
};

}  // namespace vestrado
