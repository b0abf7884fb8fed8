#pragma once
// What makes the sessions of a solution file no timetable at all, whatever
// the data: rings that do not close or run through each other, a class
// whose parts do not match its ring, a connection's ring that does not hold
// its grid's rows together, two classes of a connection on one grid cell, a
// start in no week, a length no day has, a placed class of no length. The
// reader refuses such a file whole.

#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"

namespace vestrado {

// Why the sessions read from a file of the given version letter cannot be a
// timetable, naming the first session at fault; "" when they can.
std::string SessionsFault(const UserInterface& ui, const std::vector<Session>& sessions, char version);

}  // namespace vestrado
