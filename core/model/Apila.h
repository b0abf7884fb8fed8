#pragma once
// The session stack: every session of every assignment, in the difficulty
// order, grouped into rings. The generator walks it from the last session
// down, so the most difficult rings are placed first.

namespace vestrado {

class Model;
class UserInterface;

// Builds the sessions 0..LastSession from model.Stack.NumerarOrder: for each
// assignment, once per connection, the block rings of its connection grid
// (fillers included), then the assignment's own sessions not taught inside
// the connection. Refuses data whose sessions would not fit in
// SessionCapacity ("MEMORIA INSUFICIENTE EN APILA") before creating any;
// then nothing is written. On success every occupancy is free and
// SolutionExists is set; the order is released either way.
bool Apila(Model& model, UserInterface& ui);

// The number of sessions Apila would create from the current order.
int StackSessionCount(const Model& model);

// For a placed, non-filler session read from a solution file whose teacher
// is still to be chosen: restores its teacher-pool row and counts its chosen
// teacher in that pool's use counters. Fits SolutionReadHooks::linkTeacherPool.
void LinkTeacherPool(Model& model, int session);

}  // namespace vestrado
