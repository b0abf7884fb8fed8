#pragma once
// The blocks of a day: the stretches between breaks, in half-hours.

namespace vestrado {

class Model;

// Recomputes DayBlockCount and DayBlockStart from the breaks and the hours
// per day: with breaks b1..bn the starts read 0, 2 x b1, ..., 2 x bn, then
// the end of the day, then -1; with no break, 0 and then -1.
void ComputeDayBlocks(Model& model);

// Start and end (exclusive) of block b of a day, in half-hours of the day.
int DayBlockBegin(const Model& model, int block);
int DayBlockEnd(const Model& model, int block);

}  // namespace vestrado
