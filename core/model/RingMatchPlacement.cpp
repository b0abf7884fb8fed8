// Comparisons of two placed rings, as the solution views and printouts use
// them to tell whether two cells show the same thing.
#include <algorithm>
#include <functional>

#include "core/model/Placement.h"
#include "core/model/RingMatch.h"

namespace vestrado {

namespace {

// The non-filler members of the ring of `session` that start at `slot` and
// pass the filter. Empty for a broken ring.
std::vector<int> MembersAt(const Model& model, int session, int slot, const std::function<bool(const Session&)>& keep) {
  std::vector<int> ring;
  std::vector<int> members;
  // A ring that does not close yields no members, so both comparisons then see an empty side.
  if (!CollectRing(model, session, ring)) return members;
  for (int m : ring) {
    const Session& s = *model.SessionAt(m);
    // Only members with an assignment, starting exactly at the given slot and passing the filter,
    // are kept.
    if (s.assignment >= 0 && s.startSlot == slot && keep(s)) members.push_back(m);
  }
  return members;
}

// A field at AnyIndex or above never names an entity, even when index has the same value.
bool Names(int field, int index) { return field < AnyIndex && field == index; }

bool Involves(const Session& s, EntityKind kind, int index) {
  switch (kind) {
    case EntityKind::Teacher:
      return Names(s.teacher2, index) || Names(s.teacher, index) ||
             (s.teacher == AnyIndex && Names(s.chosenTeacher, index));
    case EntityKind::Group:
      return Names(s.group2, index) || Names(s.group, index);
    case EntityKind::Room:
      return Names(s.room2, index) || Names(s.room, index) || (s.room == AnyIndex && Names(s.chosenRoom, index));
  }
  return false;
}

bool SameTeaching(const Session& x, const Session& y) {
  // Groups, teachers and rooms are compared through their Effective values, so a chosen teacher or
  // room counts like the one it stands for.
  return x.assignment == y.assignment && EffectiveGroup(x) == EffectiveGroup(y) &&
         EffectiveTeacher(x) == EffectiveTeacher(y) && EffectiveRoom(x) == EffectiveRoom(y);
}

// Every member of `from` has a member of `in` teaching the same.
bool AllHaveCounterpart(const Model& model, const std::vector<int>& from, const std::vector<int>& in) {
  // This is one direction only; SameEntityPlacement calls it both ways and checks the sizes first.
  return std::all_of(from.begin(), from.end(), [&](int x) {
    return std::any_of(in.begin(), in.end(),
                       [&](int y) { return SameTeaching(*model.SessionAt(x), *model.SessionAt(y)); });
  });
}

}  // namespace

bool SameRingPlacement(const Model& model, int a, int b, int slotA, int slotB) {
  if (a < 0 || b < 0 || slotA < 0 || slotB < 0) return false;
  const auto all = [](const Session&) { return true; };
  std::vector<int> assignmentsA;
  std::vector<int> assignmentsB;
  for (int m : MembersAt(model, a, slotA, all)) assignmentsA.push_back(model.SessionAt(m)->assignment);
  for (int m : MembersAt(model, b, slotB, all)) assignmentsB.push_back(model.SessionAt(m)->assignment);
  // Sizes are compared before mutual containment. A = {5,5,7} and B = {5,7,7} are the same size
  // and contain each other, so they count as the same.
  if (assignmentsA.size() != assignmentsB.size()) return false;
  const auto within = [](const std::vector<int>& from, const std::vector<int>& in) {
    return std::all_of(from.begin(), from.end(),
                       [&](int x) { return std::find(in.begin(), in.end(), x) != in.end(); });
  };
  return within(assignmentsA, assignmentsB) && within(assignmentsB, assignmentsA);
}

bool SameEntityPlacement(const Model& model, int a, int b, int slotA, int slotB, EntityKind kind, int index) {
  if (a < 0 || b < 0 || slotA < 0 || slotB < 0) return false;
  // Only members that involve the given entity are kept on either side, so other members of the
  // rings play no part.
  const auto involved = [&](const Session& s) { return Involves(s, kind, index); };
  const std::vector<int> membersA = MembersAt(model, a, slotA, involved);
  const std::vector<int> membersB = MembersAt(model, b, slotB, involved);
  // Equal counts plus a counterpart in each direction is what makes two placements equal here.
  if (membersA.size() != membersB.size()) return false;
  return AllHaveCounterpart(model, membersA, membersB) && AllHaveCounterpart(model, membersB, membersA);
}

}  // namespace vestrado
