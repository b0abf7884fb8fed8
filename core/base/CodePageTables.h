#pragma once
// The single-byte code pages that the tables of other programs may be
// written in, as tables of their upper halves (the lower half is ASCII).

namespace vestrado {

// The 128 code points of bytes 0x80..0xFF (0 for an undefined byte), or
// nullptr for a code page that has no such table here.
const char16_t* CodePageUpperHalf(int codePage);

}  // namespace vestrado
