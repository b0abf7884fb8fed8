#pragma once
// Answers found by a scan of one day of one entity's occupancy, kept per row
// (whatever the answers are asked for: a member, a teacher) and day. An
// answer depends on nothing but the cells of the day it scanned (and on the
// sessions' fixed fields, forgotten with the whole table), so it is kept with
// the generation of those cells: the day's cells are kept too, and a
// generation lasts while they are found as they were, whatever changed
// elsewhere in the timetable. Within one Model::OccupancyVersion the cells
// cannot change, which spares the comparison.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/model/Model.h"

namespace vestrado {

class DayMemos {
 public:
  struct Memo {
    std::uint64_t version = 0;     // the occupancies' version it was last found to hold under (0 never)
    std::uint32_t generation = 0;  // the generation of the day's cells it was found from (0 none)
    std::int32_t value = 0;
  };

  // Forgets every answer and every cell.
  void Forget();

  // The memo of row on day when it holds under the model's occupancies'
  // version as it stands; nothing otherwise. Without a call: it is asked at
  // every evaluation of a member.
  const Memo* Current(const Model& model, int row, int day) const {
    const auto days = static_cast<std::size_t>(model.Days);
    const std::size_t i = static_cast<std::size_t>(row) * days + static_cast<std::size_t>(day);
    if (static_cast<unsigned>(day) >= days || i >= memos_.size()) return nullptr;
    const Memo& memo = memos_[i];
    return memo.version == model.OccupancyVersion ? &memo : nullptr;
  }

  // The memo of row on day, found from the day of entity's cells; nothing
  // outside the rows, the entities or the week. The table is made on first
  // use, for `rows` rows and the entities of kind.
  Memo* At(const Model& model, EntityKind kind, std::size_t rows, int row, int entity, int day) {
    if (memos_.empty()) Make(model, kind, rows);
    const auto days = static_cast<std::size_t>(model.Days);
    if (static_cast<unsigned>(day) >= days || static_cast<std::size_t>(static_cast<unsigned>(row)) >= rows_ ||
        static_cast<std::size_t>(static_cast<unsigned>(entity)) >= entities_ || days != days_) {
      return nullptr;
    }
    return &memos_[static_cast<std::size_t>(row) * days + static_cast<std::size_t>(day)];
  }

  // Whether memo (an At answer for entity and day) still holds for the
  // day's cells as they stand; when so it holds under the version as it
  // stands, and Current gives it without another comparison.
  bool Holds(const Model& model, Memo& memo, int entity, int day, const std::int32_t* cells) {
    const std::uint32_t generation = Generation(model, entity, day, cells);
    if (memo.generation != generation) return false;
    memo.version = model.OccupancyVersion;
    return true;
  }
  // Keeps value as memo's answer for the day's cells as they stand.
  void Keep(const Model& model, Memo& memo, int entity, int day, const std::int32_t* cells, std::int32_t value) {
    memo = {model.OccupancyVersion, Generation(model, entity, day, cells), value};
  }

 private:
  struct DayCells {
    std::uint64_t version = 0;     // the version under which the cells were last compared (0 never)
    std::uint32_t generation = 0;  // 0 until the cells were first kept
  };
  void Make(const Model& model, EntityKind kind, std::size_t rows);
  // The generation of the day of entity's cells: raised whenever they are
  // found other than when last looked at, at most once per version.
  std::uint32_t Generation(const Model& model, int entity, int day, const std::int32_t* cells) {
    const std::size_t at = static_cast<std::size_t>(entity) * days_ + static_cast<std::size_t>(day);
    DayCells& kept = cells_[at];
    if (kept.version != model.OccupancyVersion) Compare(model, kept, at, day, cells);
    return kept.generation;
  }
  void Compare(const Model& model, DayCells& kept, std::size_t at, int day, const std::int32_t* cells);

  std::size_t rows_ = 0;
  std::size_t entities_ = 0;
  std::size_t days_ = 0;
  std::size_t perDay_ = 0;
  std::vector<Memo> memos_;           // by row and day
  std::vector<DayCells> cells_;       // by entity and day
  std::vector<std::int32_t> copies_;  // by entity and day, the day's cells as last looked at
};

}  // namespace vestrado
