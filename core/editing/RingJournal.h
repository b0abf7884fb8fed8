#pragma once
// The rings that one manual change takes off and places, so that a change
// that cannot be completed is undone as a whole: the rings it placed are
// taken off again and the rings it took off go back to their start slots
// with the chosen rooms and teachers they had.

#include <functional>
#include <vector>

#include "core/model/Model.h"

namespace vestrado {

// What a manual change may alter in a ring's members besides their places:
// the flags (picking a ring up clears fixed and marked), the chosen room (the
// room dialog of a placement writes it) and the chosen teacher. A change that
// is refused or declined restores them before the ring goes back.
class RingSnapshot {
 public:
  RingSnapshot() = default;
  RingSnapshot(const Model& model, int session);
  void Restore(Model& model) const;

 private:
  struct Member {
    int session;
    std::uint8_t flags;
    std::int32_t chosenRoom;
    std::int32_t chosenTeacher;
  };
  std::vector<Member> members_;
};

class RingJournal {
 public:
  // A change that is undone as a whole leaves the solution as unmodified as
  // it found it.
  explicit RingJournal(Model& model) : model_(model), wasModified_(model.SolutionModified) {}

  // Takes the ring of session off (nothing for an unplaced ring), keeping
  // its start slot and its members' chosen rooms and teachers.
  void TakeOff(int session);
  // Places the ring of session at ring start slot; false when PlaceRing
  // refused (the ring is then off).
  bool Place(int session, int slot);
  // True when the ring of session was placed by Place.
  bool PlacedHere(int session) const;

  // Undoing, in two steps so that a caller can restore other fields of the
  // sessions between them: first the rings placed here come off, then the
  // rings taken off go back.
  void UndoPlacements();
  void RestoreTakenOff();
  void Undo() {
    UndoPlacements();
    RestoreTakenOff();
  }
  // The same undoing on a copy of the model, with between run between the
  // two steps; the journal stays as it is.
  void UndoOn(Model& copy, const std::function<void(Model&)>& between = {}) const;

 private:
  struct Removal {
    int session;
    int slot;
    RingSnapshot members;
  };
  Model& model_;
  bool wasModified_;
  std::vector<Removal> removed_;
  std::vector<int> placed_;
};

}  // namespace vestrado
