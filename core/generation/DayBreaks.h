#pragma once
// The breaks of a day as the search uses them, in half-hours of the day.

#include "core/model/Model.h"

namespace vestrado {

class DayBreaks {
 public:
  explicit DayBreaks(const Model& model);

  // True when a break (any of the six that is set) falls at half-hour h:
  // a block of the day starts there.
  bool StartsBlock(int h) const;

  // True when the used breaks are packed to the left (Break1 .. Break n set,
  // the others 0), so that they cut the day into blocks.
  bool Packed() const { return packed_; }
  // The blocks of a packed day: [Begin(b), End(b)); one block without breaks.
  int BlockCount() const { return packed_ ? count_ + 1 : 1; }
  int Begin(int block) const;
  int End(int block) const;
  // The block of a packed day that holds h; 0 when the breaks are not packed.
  int BlockOf(int h) const;
  // A member of `span` half-hours fits inside at least one block.
  bool SpanFitsABlock(int span) const;
  // A member over [h, h + span) crosses a used break of a packed day.
  bool Crosses(int h, int span) const {
    if (!packed_) return false;
    for (int i = 0; i < count_; ++i) {
      if (h < positions_[i] && positions_[i] < h + span) return true;
    }
    return false;
  }

 private:
  int perDay_ = 0;
  int positions_[6] = {};
  int count_ = 0;  // breaks set, in order (packed) or not
  bool packed_ = true;
};

}  // namespace vestrado
