#pragma once
// The members of a ring as a look ahead read them, to tell later, without
// reading the ring again, whether they still name and stand as they did.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/model/Model.h"

namespace vestrado {

// A member (its session), the member after it on its ring, what it names and
// how it stands: all that tells where its removal scans, whether it stands
// nowhere, where its putting back writes and the shape a forecast reads.
using MemberFields = std::array<std::int32_t, 12>;

inline MemberFields FieldsOf(int i, const Session& s) {
  return {i,       s.next,          s.group2, s.group, s.teacher2,  s.teacher,
          s.chosenTeacher, s.room2, s.room,   s.chosenRoom, s.startSlot, s.flags};
}

// Whether a member names and stands as its kept fields say: every field
// compared without a branch or a call, as the members of a wide ring are
// compared at nearly every look ahead.
inline bool SameFields(const Session& s, const MemberFields& f) {
  const std::int32_t differ = (s.next ^ f[1]) | (s.group2 ^ f[2]) | (s.group ^ f[3]) | (s.teacher2 ^ f[4]) |
                              (s.teacher ^ f[5]) | (s.chosenTeacher ^ f[6]) | (s.room2 ^ f[7]) | (s.room ^ f[8]) |
                              (s.chosenRoom ^ f[9]) | (s.startSlot ^ f[10]) | (s.flags ^ f[11]);
  return differ == 0;
}

// Whether the members walked from head are those of `fields` (walked from
// head when kept), naming and standing as they did, and whether each of
// them passes `also`. Each member is read where the fields say it is, not
// one after the other along the ring: the kept links to the next members
// tell that the ring is walked as it was.
template <typename Also>
bool SameMembers(const Model& model, int head, std::span<const MemberFields> fields, Also&& also) {
  if (fields.empty() || fields.front()[0] != head) return false;
  std::int32_t differ = 0;
  for (const MemberFields& f : fields) {
    const Session* s = model.SessionAt(f[0]);
    if (s == nullptr) return false;
    differ |= SameFields(*s, f) && also(*s) ? 0 : 1;
  }
  return differ == 0;
}
inline bool SameMembers(const Model& model, int head, std::span<const MemberFields> fields) {
  return SameMembers(model, head, fields, [](const Session&) { return true; });
}

}  // namespace vestrado
