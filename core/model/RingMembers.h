#pragma once
// The members of one ring, in ring order, and what a membership test needs.
// Placing and removing rings is the search's innermost step: the members are
// kept in place (a ring of more members than that spills to the heap), and a
// ring on consecutive session indices, as the stack builds every ring, is
// tested by its bounds alone. A caller that places and removes the same ring
// in turn loads it once (the ring links do not change while a search runs).

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "core/model/Model.h"

namespace vestrado {

class RingMembers {
 public:
  // The ring of `session`; false, holding nothing, when the ring is broken
  // (`session` or a next index lies outside 0..LastSession, or the walk does
  // not come back within as many steps as there are sessions). With findHead
  // the walk finds the ring's head too (see Head).
  bool Load(const Model& m, int session, bool findHead = false) {
    size_ = 0;
    spill_.clear();
    // The highest index a member may have (a valid session index, as
    // Model::SessionAt takes it, within 0..LastSession): settled once, so
    // that each member of the walk costs one comparison.
    const int last = std::min({m.LastSession, m.SessionCapacity - 1, static_cast<int>(m.Sessions.size()) - 1});
    if (session < 0 || session > last) return false;
    const Session* const sessions = m.Sessions.data();
    int current = session;
    head_ = session;
    int best = 1000;
    int low = session;
    int high = session;
    for (int steps = 0; steps <= m.LastSession; ++steps) {
      Add(current);
      const Session& s = sessions[current];
      // The first member with the smallest offset + part, as RingHead walks.
      if (findHead && s.assignment >= 0 && s.offset + s.part < best) {
        best = s.offset + s.part;
        head_ = current;
      }
      low = std::min(low, current);
      high = std::max(high, current);
      const int next = s.next;
      if (next == session) {
        low_ = low;
        high_ = high;
        // A closed ring never repeats a member, so size and bounds settle it.
        consecutive_ = static_cast<std::size_t>(high_ - low_) + 1 == size_;
        return true;
      }
      if (next < 0 || next > last) break;
      current = next;
    }
    size_ = 0;
    spill_.clear();
    return false;
  }
  std::span<const int> Order() const {
    if (!spill_.empty()) return spill_;
    return std::span<const int>(inline_.data(), size_);
  }
  bool Contains(int session) const {
    // Most cells hold sessions far from the ring: the bounds settle them.
    if (size_ == 0 || session < low_ || session > high_) return false;
    if (consecutive_) return true;
    const std::span<const int> order = Order();
    return std::find(order.begin(), order.end(), session) != order.end();
  }
  // With Consecutive(), the members are exactly Low() .. Low() + Size() - 1.
  bool Consecutive() const { return consecutive_; }
  int Low() const { return low_; }
  std::size_t Size() const { return size_; }
  // The ring's head, RingHead of the session it was loaded from, when it
  // was loaded with findHead.
  int Head() const { return head_; }

 private:
  void Add(int session) {
    if (size_ < inline_.size()) {
      inline_[size_] = session;
    } else {
      if (spill_.empty()) spill_.assign(inline_.begin(), inline_.end());
      spill_.push_back(session);
    }
    ++size_;
  }
  std::array<int, 32> inline_;  // written before read
  std::vector<int> spill_;
  std::size_t size_ = 0;
  int low_ = 0;
  int high_ = -1;
  int head_ = -1;
  bool consecutive_ = false;
};

}  // namespace vestrado
