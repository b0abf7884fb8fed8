#pragma once
// A cell where a group has several options of one connection at once: the
// first placed session whose ring puts at least minOptions sessions of its
// group at its start slot.

#include "core/model/Model.h"

namespace vestrado::test {

struct ConnectedCell {
  int group = -1;
  int slot = -1;     // the week slot where the options start
  int options = 0;   // how many sessions of the group stand there
};

// group -1 when the model has no such cell.
ConnectedCell FindConnectedCell(const Model& model, int minOptions);

}  // namespace vestrado::test
