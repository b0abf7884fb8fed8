#pragma once
// Teachers chosen from a teacher pool for the sessions of an assignment
// whose teacher is still to be chosen ("*"). Each pool teacher may take at
// most NGR groups; the pool row's use counters count them while a run goes
// on. A use belongs to an assignment: it is taken when a teacher is chosen
// for the assignment and given back when the last session of the assignment
// lets go of that teacher, so that a failed ring, a new attempt or the end of
// a run never leaves a counter too high or too low.

#include "core/model/Model.h"

namespace vestrado {

// The pool choice for the ring of `session`. Attempt 0 clears the choices of
// the unplaced sessions concerned (the sessions of the ring's assignment, or
// of every assignment of its connection) and gives each of their assignments
// the first pool teacher with groups left; a teacher already chosen for a
// placed session of an assignment stays its teacher. Later attempts have no
// other choice to offer. True when a choice was made. Also used by the
// session editor with attempt 0.
bool AssignPoolTeachers(Model& model, int session, int attempt);

// Lets the session go of its chosen pool teacher (chosen teacher none),
// giving the use back when no other session of its assignment holds that
// teacher any more. Nothing for a session whose teacher is not still to be
// chosen (other than clearing a chosen teacher it may have).
void DropPoolTeacher(Model& model, int session);

// Gives every unplaced session of the assignment `teacher` as its chosen
// teacher (placed sessions keep theirs), letting each go of its old one first.
void ShareChosenTeacher(Model& model, int assignment, int teacher);

// DropPoolTeacher for every member of the ring whose teacher is still to be
// chosen: the pool uses of a ring that was not placed.
void GiveRingPoolUsesBack(Model& model, int ring);

// The use counter of the pool row's position that names `teacher`, or -1.
int PoolPositionOf(const Model& model, int poolRow, int teacher);

}  // namespace vestrado
