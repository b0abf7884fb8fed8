#pragma once
// What a combination of ring moves would change, entity by entity: the
// teachers, groups and rooms that its rings touch and, for each half-hour of
// their timetables, whether a moved ring leaves it or reaches it and which
// session would stand there after the change. Reads the model only.

#include <vector>

#include "core/model/Model.h"

namespace vestrado {

struct PreviewCell {
  bool origin = false;       // a moved ring leaves the half-hour
  bool destination = false;  // a moved ring reaches it
  int session = -1;          // the session there after the change, -1 none
};

class CombinationPreview {
 public:
  CombinationPreview(const Model& model, const PlacementCombination& combination);

  // Moves of rings, in order: up to the move count, the first move without
  // a session or 200 moves; moves of a free text and of a broken ring are left out.
  const std::vector<PlacementMove>& Moves() const { return moves_; }

  // The entities of a kind that a member of a moved ring belongs to, in
  // ascending order. A member belongs to the group, teacher and room whose
  // timetables its placement writes (the reassigned entity first).
  std::vector<int> TouchedEntities(EntityKind kind) const;

  // The session of a move whose new position covers the half-hour for the
  // entity; -2 when only an old position covers it; -1 when no move does.
  int SlotMoveAt(EntityKind kind, int entity, int slot) const;

  PreviewCell CellAt(EntityKind kind, int entity, int slot) const;

  // The member of the session's ring that belongs to the entity; the
  // session itself when none does.
  int MemberOf(int session, EntityKind kind, int entity) const;

 private:
  // Whether the member placed with its ring at ringSlot covers slot.
  bool Covers(int member, int ringSlot, int slot) const;
  bool BelongsTo(int member, EntityKind kind, int entity) const;

  const Model& model_;
  std::vector<PlacementMove> moves_;
  std::vector<std::vector<int>> rings_;  // the members of each move's ring
};

}  // namespace vestrado
