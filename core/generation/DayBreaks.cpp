/*
 * Turns the model's six break entries into half-hour positions (entry b marks 2b) and answers
 * block queries; only packed breaks split the day into blocks.
 */
#include "core/generation/DayBreaks.h"

namespace vestrado {

DayBreaks::DayBreaks(const Model& model) : perDay_(model.SlotsPerDay()) {
  bool ended = false;
  for (int i = 0; i < 6; ++i) {
    const int b = model.Breaks[i];
    if (b == 0) {
      ended = true;
      continue;
    }
    // A set entry after a 0, or a negative one, unpacks the breaks; for example, 2, 0, 3 records
    // positions 4 and 6, but the day stays one block.
    if (ended || b < 0) packed_ = false;
    if (b > 0) positions_[count_++] = b * 2;
  }
}

bool DayBreaks::StartsBlock(int h) const {
  for (int i = 0; i < count_; ++i) {
    if (positions_[i] == h) return true;
  }
  return false;
}

int DayBreaks::Begin(int block) const {
  if (!packed_ || block <= 0) return 0;
  return positions_[block - 1];
}

int DayBreaks::End(int block) const {
  if (!packed_ || block >= count_) return perDay_;
  return positions_[block];
}

int DayBreaks::BlockOf(int h) const {
  if (!packed_) return 0;
  int block = 0;
  while (block < count_ && h >= positions_[block]) ++block;
  return block;
}

bool DayBreaks::SpanFitsABlock(int span) const {
  for (int b = 0; b < BlockCount(); ++b) {
    if (End(b) - Begin(b) >= span) return true;
  }
  return false;
}

}  // namespace vestrado
