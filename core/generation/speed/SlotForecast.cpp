/*
 * Tells whether a ring's evaluation leaves the model untouched, fills a RingShape from a ring's
 * members, and runs ForecastThrough over the model as it stands. ModelView is that view: a cell's
 * value becomes an occupant, and the same-subject lookup goes to SameSubjectSession for the
 * member's day.
 */
#include "core/generation/speed/SlotForecast.h"

namespace vestrado {

bool MembersWithoutEffects(const Model& model, EvaluationCache& cache, int ring) {
  bool without = true;
  // A member has effects when it holds a chosen room, or names a pool teacher (AnyIndex) with none
  // chosen yet; the answer needs both the walk's own result and the last member's flag.
  const bool whole = cache.ForEachMember(model, ring, [&](int i) {
    const Session& p = *model.SessionAt(i);
    without = p.chosenRoom == NoneIndex && !(p.teacher == AnyIndex && p.chosenTeacher == NoneIndex);
    return without;
  });
  return whole && without;
}

namespace {

class ModelView {
 public:
  ModelView(const Model& model, EvaluationCache& cache) : model_(model), cache_(cache) {}
  CellOccupant Cell(const std::int32_t* cells, int cell) const { return Occupant(cells[cell]); }
  CellOccupant SameSubject(int member, const std::int32_t*, int day) const {
    return Occupant(SameSubjectSession(model_, cache_, member, day));
  }

 private:
  CellOccupant Occupant(std::int32_t v) const {
    // Any negative value marks a free cell; a taken cell also tells whether its session is fixed
    // or searched, which turns Occupied into Blocked.
    if (v < 0) return CellOccupant{};
    return CellOccupant{v, IsFixedOrSearched(*model_.SessionAt(v))};
  }
  const Model& model_;
  EvaluationCache& cache_;
};

}  // namespace

bool RingShape::Load(const Model& model, int ring) {
  // Points back at the shape's own array first, so a shape that referred to other members
  // overwrites its copy, never the members it referred to.
  data_ = members_.data();
  count_ = 0;
  bool fits = true;
  const bool whole = ForEachRingMember(model, ring, [&](int i) {
    const Session& p = *model.SessionAt(i);
    if (IsFiller(p)) return true;
    if (count_ >= members_.size()) {
      fits = false;
      return false;
    }
    Member& member = members_[count_++];
    member.session = i;
    member.shift = MemberSlot(model, p, 0);
    member.span = MemberSpan(model, p);
    member.cells[0] = OccupancyCells(model, EntityKind::Group, EffectiveGroup(p));
    member.cells[1] = OccupancyCells(model, EntityKind::Teacher, EffectiveTeacher(p));
    member.cells[2] = OccupancyCells(model, EntityKind::Room, EffectiveRoom(p));
    member.sameSubjectRule = member.cells[0] != nullptr && p.type != 'B';
    return true;
  });
  // A broken or overfull ring leaves the shape empty, never holding part of the ring: the 129th
  // non-filler member ends the load.
  if (!whole || !fits) count_ = 0;
  return whole && fits;
}

SlotForecast ForecastSlot(const Model& model, const ForecastRules& rules, const RingShape& shape, int startSlot) {
  return ForecastThrough(model, rules, shape, startSlot, ModelView(model, rules.cache));
}

}  // namespace vestrado
