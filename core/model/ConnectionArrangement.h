#pragma once
// "Otra combinación" of the data window's page of connections: the next
// arrangement of a flexible connection's grid, back to the first after the
// last.

namespace vestrado {

class Model;
class UserInterface;

// The next arrangement of connection n's grid; after the last one the
// arrangement counters start over and the grid is built again in its first
// arrangement. True when a further arrangement was reached, false when it
// went back to the first (and for a number that names no connection).
bool NextConnectionArrangement(Model& model, UserInterface& ui, int connection);

}  // namespace vestrado
