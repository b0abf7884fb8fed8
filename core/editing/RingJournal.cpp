/*
 * Records the rings a manual change takes off and places, so that the change can be undone.
 * TakeOff snapshots each member's flags and chosen room and teacher before removing the ring, and
 * Place records only successful placements. Undoing must run UndoPlacements before RestoreTakenOff
 * so that restored rings find their slots empty. UndoOn replays the same record on a copy, with a
 * hook between the two steps.
 */
#include "core/editing/RingJournal.h"

#include "core/model/Placement.h"

namespace vestrado {

RingSnapshot::RingSnapshot(const Model& model, int session) {
  std::vector<int> members;
  CollectRing(model, session, members);
  for (int m : members) {
    const Session& s = *model.SessionAt(m);
    members_.push_back({m, s.flags, s.chosenRoom, s.chosenTeacher});
  }
}

void RingSnapshot::Restore(Model& model) const {
  for (const Member& kept : members_) {
    Session& s = *model.SessionAt(kept.session);
    s.flags = kept.flags;
    s.chosenRoom = kept.chosenRoom;
    s.chosenTeacher = kept.chosenTeacher;
  }
}

void RingJournal::TakeOff(int session) {
  const int slot = RingStartSlot(model_, session);
  // A ring that is not placed is neither removed nor recorded.
  if (slot < 0) return;
  Removal removal{session, slot, RingSnapshot(model_, session)};
  RemoveRing(model_, session);
  removed_.push_back(std::move(removal));
}

bool RingJournal::Place(int session, int slot) {
  if (!PlaceRing(model_, session, slot)) return false;
  placed_.push_back(session);
  return true;
}

bool RingJournal::PlacedHere(int session) const {
  for (int p : placed_) {
    if (SameRing(model_, p, session)) return true;
  }
  return false;
}

void RingJournal::UndoPlacements() {
  // Placements are removed newest first.
  for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) RemoveRing(model_, *it);
  placed_.clear();
}

void RingJournal::RestoreTakenOff() {
  for (std::size_t i = removed_.size(); i-- > 0;) {
    const Removal& removal = removed_[i];
    // A ring taken off twice (displaced after it had been moved) goes back
    // once, to the place it had before the change.
    bool earlier = false;
    for (std::size_t j = 0; j < i && !earlier; ++j) earlier = SameRing(model_, removed_[j].session, removal.session);
    if (earlier) continue;
    removal.members.Restore(model_);
    PlaceRing(model_, removal.session, removal.slot);
  }
  removed_.clear();
  // The solution's modified flag goes back to its value from before the change.
  model_.SolutionModified = wasModified_;
}

void RingJournal::UndoOn(Model& copy, const std::function<void(Model&)>& between) const {
  RingJournal replay(copy);
  replay.removed_ = removed_;
  replay.placed_ = placed_;
  replay.UndoPlacements();
  if (between) between(copy);
  replay.RestoreTakenOff();
}

}  // namespace vestrado
