#pragma once
// The rings that one manual change takes off and places, so that a change
// that cannot be completed is undone as a whole: the rings it placed are
// taken off again and the rings it took off go back to their start slots
// with the chosen rooms they had.

#include <vector>

#include "core/model/Model.h"

namespace vestrado {

class RingJournal {
 public:
  explicit RingJournal(Model& model) : model_(model) {}

  // Takes the ring of session off (nothing for an unplaced ring), keeping
  // its start slot and its members' chosen rooms.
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

 private:
  struct Removal {
    int session;
    int slot;
    std::vector<std::pair<int, std::int32_t>> rooms;  // member, chosen room
  };
  Model& model_;
  std::vector<Removal> removed_;
  std::vector<int> placed_;
};

}  // namespace vestrado
