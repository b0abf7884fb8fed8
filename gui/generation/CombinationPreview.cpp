/*
 * Builds, from a combination, two parallel lists: the moves it keeps and the members of each
 * move's ring. It then answers, for each entity and half-hour, by replaying every kept move
 * against the model. A member counts for an entity when its effective entity of that kind matches.
 * It covers a cell when its own span, set at the ring's old or new slot, includes it. CellAt
 * merges these answers with the entity's current occupancy. The model is held by reference and
 * must outlive the preview.
 */
#include "gui/generation/CombinationPreview.h"

#include <algorithm>
#include <set>

#include "core/model/Placement.h"

namespace vestrado {
CombinationPreview::CombinationPreview(const Model& model, const PlacementCombination& combination)
    : model_(model) {
  // A negative count yields no moves; a count above capacity stops at capacity.
  const int count = std::clamp(combination.moveCount, 0, PlacementCombination::MoveCapacity);
  for (int m = 0; m < count; ++m) {
    const PlacementMove& move = combination.moves[static_cast<std::size_t>(m)];
    if (move.session < 0) break;
    if (move.session == FreeTextMoveSession) continue;
    std::vector<int> members;
    // A move whose ring cannot be collected is dropped together with its ring, so moves_[m] and
    // rings_[m] stay paired.
    if (!CollectRing(model_, move.session, members)) continue;
    moves_.push_back(move);
    rings_.push_back(std::move(members));
  }
}

bool CombinationPreview::BelongsTo(int member, EntityKind kind, int entity) const {
  const Session* s = model_.SessionAt(member);
  return s != nullptr && s->assignment != -1 && EffectiveEntity(*s, kind) == entity;
}

// The cells that placing the ring at ringSlot writes for this member: from
// its own start (offset and part in session units) for its length, never
// past the end of the ring's day.
bool CombinationPreview::Covers(int member, int ringSlot, int slot) const {
  const Session* s = model_.SessionAt(member);
  const int perDay = model_.SlotsPerDay();
  if (s == nullptr || ringSlot < 0 || perDay <= 0) return false;
  // Example: ringSlot 10, offset 1, part 0 and a unit of 2 give first 12; a length of 2 covers 12
  // and 13, and a zero length still covers 12.
  const int first = ringSlot + (s->offset + s->part) * SessionUnit(model_);
  const int length = std::max<int>(s->length, 1);
  return slot >= first && slot < first + length && slot / perDay == ringSlot / perDay;
}

std::vector<int> CombinationPreview::TouchedEntities(EntityKind kind) const {
  std::set<int> touched;
  const int count = model_.EntityCountOf(kind);
  for (const auto& ring : rings_) {
    for (int member : ring) {
      const Session* s = model_.SessionAt(member);
      if (s == nullptr || s->assignment == -1) continue;
      const int entity = EffectiveEntity(*s, kind);
      if (IsEntityIndex(entity) && entity < count) touched.insert(entity);
    }
  }
  return {touched.begin(), touched.end()};
}

int CombinationPreview::SlotMoveAt(EntityKind kind, int entity, int slot) const {
  int result = -1;
  for (std::size_t m = 0; m < moves_.size(); ++m) {
    const PlacementMove& move = moves_[m];
    for (int member : rings_[m]) {
      if (!BelongsTo(member, kind, entity)) continue;
      // An old position only marks the cell as vacated and scanning goes on, since a later member
      // or move may land there; a new position wins at once.
      if (Covers(member, move.oldSlot, slot)) result = -2;
      if (Covers(member, move.newSlot, slot)) return move.session;
    }
  }
  return result;
}

PreviewCell CombinationPreview::CellAt(EntityKind kind, int entity, int slot) const {
  PreviewCell cell;
  for (std::size_t m = 0; m < moves_.size(); ++m) {
    for (int member : rings_[m]) {
      if (!BelongsTo(member, kind, entity)) continue;
      cell.origin = cell.origin || Covers(member, moves_[m].oldSlot, slot);
      cell.destination = cell.destination || Covers(member, moves_[m].newSlot, slot);
    }
  }
  const int moved = SlotMoveAt(kind, entity, slot);
  // -2 (vacated, nothing arriving) leaves session at -1; -1 (no move involved) falls back to the
  // entity's current occupant, when that is a real session.
  if (moved >= 0) {
    cell.session = moved;
  } else if (moved == -1) {
    const Entity* e = model_.EntityAt(kind, entity);
    if (e != nullptr && slot >= 0 && slot < static_cast<int>(e->occupancy.size())) {
      const int occupant = e->occupancy[static_cast<std::size_t>(slot)];
      cell.session = model_.SessionAt(occupant) != nullptr ? occupant : -1;
    }
  }
  return cell;
}

int CombinationPreview::MemberOf(int session, EntityKind kind, int entity) const {
  std::vector<int> members;
  if (!CollectRing(model_, session, members)) return session;
  for (int member : members) {
    if (BelongsTo(member, kind, entity)) return member;
  }
  return session;
}

}  // namespace vestrado
