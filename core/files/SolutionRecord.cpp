/*
 * Converts session records between raw bytes and SessionFileRecord. The current 78-byte form is
 * written and read at fixed offsets, while the older forms from "4" to "D" are read in sequence,
 * each DecodeForm function following its own layout. DecodeSessionRecordOfVersion picks the layout
 * from the record size of the version letter, then converts the codes of the forms before "B" from
 * code page 850.
 */
#include "core/files/SolutionRecord.h"

#include "core/base/CodePage.h"
#include "core/base/FixedText.h"
#include "core/base/LittleEndian.h"
#include "core/files/SolutionHeader.h"

namespace vestrado {
namespace {

// Offsets of the current record; every byte not named here is zero.
constexpr std::size_t kSubject = 0, kGroup = 5, kTeacher = 10, kChosenTeacher = 15, kRoom = 20,
                      kChosenRoom = 25, kGroup2 = 30, kTeacher2 = 35, kRoom2 = 40, kNext = 46,
                      kFlags = 48, kStart = 50, kLength = 52, kPupils = 54, kType = 56, kNcon = 58,
                      kOffset = 60, kPart = 62, kCount = 64, kSplitId = 66, kWeek = 68, kNivelcon = 70,
                      kNconflex = 72, kSplitUp = 74, kGridRow = 75, kGridColumn = 76;
// The checks tie the offsets to the record size: gridColumn is the one byte at 76, leaving byte 77
// unnamed, and room2's five bytes are followed by one unnamed byte before next.
static_assert(kGridColumn + 1 + 1 == SessionFileRecordSize);
static_assert(kRoom2 + CodeSize + 1 == kNext);

void PutCode(ByteWriter& w, std::size_t offset, const char (&code)[CodeSize]) {
  w.Seek(offset);
  w.Bytes(code, CodeSize);
}

// TerminateField runs after the copy, so a field whose five bytes in the file hold no terminator
// still ends inside itself.
void GetCode(ByteReader& r, char (&code)[CodeSize]) {
  r.Bytes(code, CodeSize);
  TerminateField(code);
}

// Keeps 1..999 and maps every other value, e.g. 0, -1 or 1000, to NoneIndex.
std::int16_t ConnectionOrNone(std::int16_t ncon) {
  return ncon >= 1 && ncon <= 999 ? ncon : static_cast<std::int16_t>(NoneIndex);
}

// "4" to "8": five codes, start and length in whole hours.
void DecodeForm4(ByteReader& r, SessionFileRecord& s) {
  GetCode(r, s.subject);
  GetCode(r, s.group);
  GetCode(r, s.teacher);
  GetCode(r, s.room);
  GetCode(r, s.chosenRoom);
  s.next = r.I16();
  s.flags = r.U8();
  const std::uint8_t start = r.U8();
  // Old forms count in whole hours: start 3 becomes slot 6 and length 2 becomes 4 half-hours; a
  // start of 255 marks an unplaced session.
  s.startSlot = start == 255 ? std::int16_t{-1} : static_cast<std::int16_t>(start * 2);
  s.length = static_cast<std::uint8_t>(r.U8() * 2);
  s.pupils = r.I16();
  s.type = r.U8();
}

// "9": five codes, start slot in half-hours.
void DecodeForm9(ByteReader& r, SessionFileRecord& s) {
  GetCode(r, s.subject);
  GetCode(r, s.group);
  GetCode(r, s.teacher);
  GetCode(r, s.room);
  GetCode(r, s.chosenRoom);
  s.next = r.I16();
  s.flags = r.U8();
  s.startSlot = r.I16();
  s.length = r.U8();
  s.pupils = r.I16();
  s.type = r.U8();
}

void GetSixCodes(ByteReader& r, SessionFileRecord& s) {
  GetCode(r, s.subject);
  GetCode(r, s.group);
  GetCode(r, s.teacher);
  GetCode(r, s.chosenTeacher);
  GetCode(r, s.room);
  GetCode(r, s.chosenRoom);
}

// "A": the chosen teacher added.
void DecodeFormA(ByteReader& r, SessionFileRecord& s) {
  GetSixCodes(r, s);
  s.next = r.I16();
  s.flags = r.U8();
  s.startSlot = r.I16();
  s.length = r.U8();
  s.pupils = r.I16();
  s.type = r.U8();
}

// "B" and "C": connection number, part and split id added.
void DecodeFormB(ByteReader& r, SessionFileRecord& s) {
  GetSixCodes(r, s);
  s.next = r.I16();
  r.Skip(1);
  s.flags = r.U8();
  s.startSlot = r.I16();
  s.length = r.U8();
  s.pupils = r.I16();
  s.type = r.U8();
  s.NCON = ConnectionOrNone(r.I16());
  s.part = r.I16();
  s.splitId = r.I16();
}

// "D": the reassignment codes, the connection kind and NIVELCON added.
void DecodeFormD(ByteReader& r, SessionFileRecord& s) {
  GetSixCodes(r, s);
  GetCode(r, s.group2);
  GetCode(r, s.teacher2);
  GetCode(r, s.room2);
  r.Skip(1);
  s.next = r.I16();
  r.Skip(1);
  s.flags = r.U8();
  s.startSlot = r.I16();
  s.length = r.U8();
  s.pupils = r.I16();
  r.Skip(1);
  s.type = r.U8();
  r.Skip(1);
  s.NCON = ConnectionOrNone(r.I16());
  s.part = r.I16();
  s.splitId = r.I16();
  r.Skip(1);
  s.connectionKind = static_cast<char>(r.U8());
  s.NIVELCON = r.I16();
}

}  // namespace

// Fields written back to back after one Seek (startSlot and length at 50 and 52, pupils and type
// at 54 and 56, NCON through splitId from 58 to 66) rely on those offsets being consecutive, so
// changing one constant means checking its neighbours.
void EncodeSessionFileRecord(const SessionFileRecord& s, unsigned char* out) {
  ByteWriter w(out, SessionFileRecordSize);
  PutCode(w, kSubject, s.subject);
  PutCode(w, kGroup, s.group);
  PutCode(w, kTeacher, s.teacher);
  PutCode(w, kChosenTeacher, s.chosenTeacher);
  PutCode(w, kRoom, s.room);
  PutCode(w, kChosenRoom, s.chosenRoom);
  PutCode(w, kGroup2, s.group2);
  PutCode(w, kTeacher2, s.teacher2);
  PutCode(w, kRoom2, s.room2);
  w.Seek(kNext);
  w.I16(s.next);
  w.Seek(kFlags);
  w.U8(s.flags);
  w.Seek(kStart);
  w.I16(s.startSlot);
  w.U8(s.length);
  w.Seek(kPupils);
  w.I16(s.pupils);
  w.U8(s.type);
  w.Seek(kNcon);
  w.I16(s.NCON);
  w.I16(s.offset);
  w.I16(s.part);
  w.I16(s.count);
  w.I16(s.splitId);
  w.Seek(kWeek);
  w.U8(s.weekDays);
  w.U8(s.weekHours);
  w.Seek(kNivelcon);
  w.I16(s.NIVELCON);
  w.I16(s.NCONFLEX);
  w.U8(s.splitUp);
  w.U8(s.gridRow);
  w.U8(s.gridColumn);
}

// Reads the same offsets the writer uses; connectionKind keeps its default because the current
// form has no place for it.
void DecodeSessionFileRecord(const unsigned char* in, SessionFileRecord& s) {
  ByteReader r(in, SessionFileRecordSize);
  GetSixCodes(r, s);
  GetCode(r, s.group2);
  GetCode(r, s.teacher2);
  GetCode(r, s.room2);
  r.Seek(kNext);
  s.next = r.I16();
  s.flags = r.U8();
  r.Seek(kStart);
  s.startSlot = r.I16();
  s.length = r.U8();
  r.Seek(kPupils);
  s.pupils = r.I16();
  s.type = r.U8();
  r.Seek(kNcon);
  s.NCON = r.I16();
  s.offset = r.I16();
  s.part = r.I16();
  s.count = r.I16();
  s.splitId = r.I16();
  r.Seek(kWeek);
  s.weekDays = r.U8();
  s.weekHours = r.U8();
  r.Seek(kNivelcon);
  s.NIVELCON = r.I16();
  s.NCONFLEX = r.I16();
  s.splitUp = r.U8();
  s.gridRow = r.U8();
  s.gridColumn = r.U8();
}

// By version: "4" to "8" take 33 bytes, "9" 34, "A" 39, "B" and "C" 48, "D" 68, and "E" up to the
// current letter the full 78.
std::size_t SessionRecordSizeFor(char version) {
  if (!IsKnownSolutionVersion(version)) return 0;
  if (VersionBefore(version, '9')) return 33;
  if (version == '9') return 34;
  if (version == 'A') return 39;
  if (version == 'B' || version == 'C') return 48;
  if (version == 'D') return 68;
  return SessionFileRecordSize;
}

bool DecodeSessionRecordOfVersion(char version, const unsigned char* in, SessionFileRecord& s) {
  const std::size_t size = SessionRecordSizeFor(version);
  if (size == 0) return false;
  if (size == SessionFileRecordSize) {
    DecodeSessionFileRecord(in, s);
    return true;
  }
  ByteReader r(in, size);
  // The switch goes by size, not by letter, so the 48-byte case serves both "B" and "C" and the
  // default is reached only by 68, the "D" form.
  switch (size) {
    case 33:
      DecodeForm4(r, s);
      break;
    case 34:
      DecodeForm9(r, s);
      break;
    case 39:
      DecodeFormA(r, s);
      break;
    case 48:
      DecodeFormB(r, s);
      break;
    default:
      DecodeFormD(r, s);
      break;
  }
  // Only the six codes the forms before "B" can hold are converted from code page 850 to 1252;
  // group2, teacher2 and room2 are not touched.
  if (VersionBefore(version, 'B')) {
    for (char* code : {s.subject, s.group, s.teacher, s.chosenTeacher, s.room, s.chosenRoom}) {
      ConvertFieldCp850ToCp1252(code, CodeSize);
    }
  }
  return true;
}

}  // namespace vestrado
