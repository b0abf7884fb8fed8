/*
 * Reads and writes the text header of a data file. ParseDataFileHeader takes the magic word,
 * fifteen numbers and the single blank after them, and gives the offset where the records begin.
 * CheckDataFileHeader then judges the values against the model. FormatDataFileHeader writes the
 * same fifteen numbers in the order the parser's indices expect.
 */
#include "core/files/DataFileHeader.h"

#include <cstdio>

#include "core/base/Paths.h"

namespace vestrado {
namespace {

constexpr std::size_t MagicLimit = 31;   // longest magic word read
constexpr int DigitLimit = 9;            // a number of more digits is no header number

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

void SkipBlanks(const std::string& s, std::size_t& pos) {
  while (pos < s.size() && IsBlank(s[pos])) ++pos;
}

// Reads an optional sign and one to nine digits after leading blanks. Nine digits stay below 2^31,
// so the value fits an int; a tenth digit, or a sign with no digits, fails.
bool ReadNumber(const std::string& s, std::size_t& pos, int& value) {
  SkipBlanks(s, pos);
  bool negative = false;
  if (pos < s.size() && (s[pos] == '-' || s[pos] == '+')) {
    negative = s[pos] == '-';
    ++pos;
  }
  long long v = 0;
  int digits = 0;
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
    if (++digits > DigitLimit) return false;
    v = v * 10 + (s[pos] - '0');
    ++pos;
  }
  if (digits == 0) return false;
  value = static_cast<int>(negative ? -v : v);
  return true;
}

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

}  // namespace

// The characters between '9' and 'A' in ASCII are not versions.
bool IsKnownDataFileVersion(char version) {
  return (version >= '2' && version <= '9') || (version >= 'A' && version <= CurrentDataFileVersion);
}

std::string FormatDataFileHeader(const Model& m) {
  // Each packed number holds one break plus 21 times another: breaks 3 and 5 give 3 + 21 × 5 =
  // 108.
  const int numbers[15] = {m.Days,
                           m.HoursPerDay,
                           m.Breaks[0] + BreakRadix * m.Breaks[4],
                           m.Breaks[1] + BreakRadix * m.Breaks[5],
                           m.MaxHoursPerDay,
                           m.MinHoursPerDay,
                           m.SubjectNameCount,
                           m.GroupCount,
                           m.TeacherCount,
                           m.RoomCount,
                           m.AssignmentCount,
                           m.Breaks[2],
                           m.Breaks[3],
                           m.HalfHourMode,
                           m.PoolCount};
  std::string text = std::string(DataFileMagic) + " ";
  // Each number is followed by a blank, and the last one marks where the records begin.
  for (int n : numbers) text += std::to_string(n) + " ";
  return text;
}

bool ParseDataFileHeader(const std::string& s, DataFileHeader& h, std::size_t& binaryStart) {
  std::size_t pos = 0;
  SkipBlanks(s, pos);
  const std::size_t wordStart = pos;
  while (pos < s.size() && !IsBlank(s[pos])) {
    if (pos - wordStart >= MagicLimit) return false;
    ++pos;
  }
  if (pos == wordStart) return false;
  h.magic = s.substr(wordStart, pos - wordStart);
  // The version is the ninth character; a shorter word leaves it zero, and the check then refuses
  // it.
  h.version = h.magic.size() > 8 ? h.magic[8] : '\0';

  int n[15] = {};
  for (int& value : n) {
    if (!ReadNumber(s, pos, value)) return false;
  }
  // The binary part begins after the one blank that follows the last number.
  if (pos >= s.size() || !IsBlank(s[pos])) return false;
  // Exactly one blank is consumed, since a record's first byte may itself look blank.
  binaryStart = pos + 1;

  h.days = n[0];
  h.hoursPerDay = n[1];
  // 108 unpacks to 108 % 21 = 3 and 108 / 21 = 5. A negative value is kept whole in its break, so
  // the range check refuses it.
  const bool packedOk = n[2] >= 0 && n[3] >= 0;
  h.breaks[0] = packedOk ? n[2] % BreakRadix : n[2];
  h.breaks[4] = packedOk ? n[2] / BreakRadix : 0;
  h.breaks[1] = packedOk ? n[3] % BreakRadix : n[3];
  h.breaks[5] = packedOk ? n[3] / BreakRadix : 0;
  h.maxHoursPerDay = n[4];
  h.minHoursPerDay = n[5];
  h.subjectNames = n[6];
  h.groups = n[7];
  h.teachers = n[8];
  h.rooms = n[9];
  h.assignments = n[10];
  h.breaks[2] = n[11];
  h.breaks[3] = n[12];
  h.halfHourMode = n[13];
  h.pools = n[14];
  return true;
}

HeaderVerdict CheckDataFileHeader(const DataFileHeader& h, const Model& m) {
  // The first eight characters are compared without case, and a ninth must exist to carry the
  // version.
  if (h.magic.size() < 9 || !SameNameNoCase(h.magic.substr(0, 8), std::string_view(DataFileMagic, 8))) {
    return HeaderVerdict::NotDataFile;
  }
  if (!IsKnownDataFileVersion(h.version)) return HeaderVerdict::UnknownVersion;
  // Before 'A' the pools number and its capacity are ignored.
  const bool hasPools = h.version >= 'A';
  const int counts[] = {h.subjectNames, h.groups, h.teachers, h.rooms, h.assignments,
                        hasPools ? h.pools : 0};
  for (int c : counts) {
    if (c < 0) return HeaderVerdict::Incompatible;
  }
  if (h.subjectNames > m.SubjectNameCapacity || h.groups > m.GroupCapacity ||
      h.teachers > m.TeacherCapacity || h.rooms > m.RoomCapacity ||
      h.assignments > m.AssignmentCapacity || (hasPools && h.pools > Model::PoolCapacity)) {
    return HeaderVerdict::TooLarge;
  }
  if (!InRange(h.days, 1, DaysLimit) || !InRange(h.hoursPerDay, 1, HoursPerDayLimit)) {
    return HeaderVerdict::Incompatible;
  }
  // Each of the six breaks must be an hour from 0 to hoursPerDay.
  for (int b : h.breaks) {
    if (!InRange(b, 0, h.hoursPerDay)) return HeaderVerdict::Incompatible;
  }
  if (h.maxHoursPerDay < 0 || h.minHoursPerDay < 0 || !InRange(h.halfHourMode, 0, 1)) {
    return HeaderVerdict::Incompatible;
  }
  return HeaderVerdict::Accepted;
}

}  // namespace vestrado
