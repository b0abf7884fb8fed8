#pragma once
// The by-code image of one session as the solution file stores it, in every
// form the file has had. Sessions are stored by the codes of their subject,
// group, teacher and room so that a solution can be read back after the data
// were edited; the reader resolves the codes against the model.

#include <cstddef>
#include <cstdint>

#include "core/model/Records.h"

namespace vestrado {

constexpr std::size_t SessionFileRecordSize = 78;

// The current (78-byte) record. Codes are 4 characters in 5 bytes; an empty
// code means none, "*" a teacher or room still to be chosen.
struct SessionFileRecord {
  char subject[CodeSize] = {};
  char group[CodeSize] = {};
  char teacher[CodeSize] = {};
  char chosenTeacher[CodeSize] = {};
  char room[CodeSize] = {};
  char chosenRoom[CodeSize] = {};
  char group2[CodeSize] = {};
  char teacher2[CodeSize] = {};
  char room2[CodeSize] = {};
  std::int16_t next = 0;
  std::uint8_t flags = 0;
  std::int16_t startSlot = -1;
  std::uint8_t length = 0;
  std::int16_t pupils = 0;
  std::uint8_t type = 0;
  std::int16_t NCON = static_cast<std::int16_t>(NoneIndex);
  std::int16_t offset = 0;
  std::int16_t part = 0;
  std::int16_t count = 1;
  std::int16_t splitId = static_cast<std::int16_t>(NoneIndex);
  std::int16_t NIVELCON = static_cast<std::int16_t>(NoneIndex);
  std::int16_t NCONFLEX = static_cast<std::int16_t>(NoneIndex);
  std::uint8_t splitUp = 0;
  std::uint8_t gridRow = 0;
  std::uint8_t gridColumn = 0;
  // The week the solution was made for (see SolutionWeek.h): bytes 68 and
  // 69, which older readers skip; zero when not recorded.
  std::uint8_t weekDays = 0;
  std::uint8_t weekHours = 0;
  // Only in the "D" form: 'F' when NCON names a flexible connection. Not
  // part of the current record.
  char connectionKind = 0;
};

void EncodeSessionFileRecord(const SessionFileRecord& record, unsigned char* out);
void DecodeSessionFileRecord(const unsigned char* in, SessionFileRecord& record);

// Size of one session record in a solution file of the given version letter;
// 0 for a version this program cannot read ("4" to "9" and "A" to "G").
std::size_t SessionRecordSizeFor(char version);

// Decodes one record of the given version (SessionRecordSizeFor bytes) into
// record, which keeps its defaults in the fields the old form lacks. Applies
// what the old forms need: start and length in hours doubled, 255 as "not
// placed", NCON outside 1..999 as none in "B" to "D", the codes of the forms
// before "B" converted from OEM. Text fields are
// forced to end inside themselves. False for an unknown version.
bool DecodeSessionRecordOfVersion(char version, const unsigned char* in, SessionFileRecord& record);

}  // namespace vestrado
