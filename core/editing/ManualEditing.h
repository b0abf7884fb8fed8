#pragma once
// The operations that change a solution by hand, in the pick-up and put-down
// style: removing a ring from a cell makes it the current session (a free
// text becomes the pending one), placing puts it at a cell after the
// placement report has been consulted. Fixing keeps a session where it is;
// marking selects it for the generator's mode that moves marked sessions.
// A change is all or nothing: when it cannot be completed every ring goes
// back where it was.

#include "core/editing/EditingHost.h"
#include "core/model/Model.h"

namespace vestrado {

// The session in the entity's cell (day, half-hour of the day), -1 when the
// cell is free or lies outside the week.
int SessionAtCell(const Model& model, EntityKind kind, int entity, int day, int halfHour);

// Toggle the fixed (marked) bit of every member of the cell's ring; a marked
// (fixed) ring loses that first.
void ToggleFixed(Model& model, EntityKind kind, int entity, int day, int halfHour);
void ToggleMarked(Model& model, EntityKind kind, int entity, int day, int halfHour);
// Every ring of the entity's timetable gets the cell's fixed (marked) state
// and loses marked (fixed).
void FixTimetable(Model& model, EntityKind kind, int entity, int day, int halfHour);
void MarkTimetable(Model& model, EntityKind kind, int entity, int day, int halfHour);
// Every placed session gets the cell's fixed state and loses marked.
void FixSolution(Model& model, EntityKind kind, int entity, int day, int halfHour);

// Picks up the ring of the cell (flags cleared, taken off, made current) or
// else the cell's free text (made pending, its record cleared).
void RemoveAtCell(Model& model, UserInterface& ui, EntityKind kind, int entity, int day, int halfHour);

// Puts the current session, or the pending free text, at the cell: 1 placed
// (or nothing to place), 0 every session of the assignment or connection is
// placed already, 2 refused or not confirmed (nothing changed), 6 placed
// and the displaced sessions are to be placed by the generator.
int PlaceAtCell(Model& model, EditingHost& host, int day, int halfHour);

// After a hand change made through host: deletes the free texts that its
// placement reports named as covered (host.ReportedFreeTexts) and that now
// lie under a session of their teacher, group or room; a text that a run
// covered before stays underneath. The list of named texts is emptied.
void DropCoveredFreeTexts(Model& model, EditingHost& host);

// Where a downward scan of the sessions goes on after session n: n - 1, or
// below the run of sessions of n's connection that start where n starts.
int ConnectionBlockStart(const Model& model, int n);

// Clears the locked bit of every session.
void ClearLockedFlags(Model& model);

}  // namespace vestrado
