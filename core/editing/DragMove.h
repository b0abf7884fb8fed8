#pragma once
// Moving a session ring or a free text by dragging it from one timetable
// cell to another: the same pick-up and put-down as Quitar and Poner, and a
// drop that is refused or cancelled leaves everything where it was.

#include "core/model/Model.h"

namespace vestrado {

class EditingHost;

// The cell pressed and what it holds.
struct DragOrigin {
  int day = -1;
  int slot = -1;  // half-hour of the day
  int entity = -1;
  int session = -1;
  int freeText = -1;
};

// The origin of a drag from the entity's cell (day, half-hour).
DragOrigin DragOriginAt(const Model& model, EntityKind kind, int entity, int day, int slot);

// Drops what the origin held at the cell (day, half-hour): -1 when nothing
// moves (same day and slot, or nothing at the origin), else PlaceAtCell's
// result. On a refusal (2) the ring goes back to where it stood, or the free
// text to its cell; 6 leaves the displaced sessions to the generator.
int DropAtCell(Model& model, EditingHost& host, EntityKind kind, const DragOrigin& origin, int day, int slot);

}  // namespace vestrado
