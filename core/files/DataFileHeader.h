#pragma once
// The text header of a data file: the magic word, whose ninth character is
// the version letter, and fifteen decimal numbers, each followed by one
// blank. The first and fifth breaks share one number, and so do the second
// and sixth (radix 21), since a break position is an hour from 0 to 20.

#include <cstddef>
#include <string>

#include "core/model/Model.h"

namespace vestrado {

inline constexpr char DataFileMagic[] = "QUIMAR-VG.00E";
inline constexpr char CurrentDataFileVersion = 'G';
inline constexpr int BreakRadix = 21;

struct DataFileHeader {
  std::string magic;
  char version = 0;
  int days = 0;
  int hoursPerDay = 0;
  int breaks[6] = {};
  int maxHoursPerDay = 0;
  int minHoursPerDay = 0;
  int subjectNames = 0;
  int groups = 0;
  int teachers = 0;
  int rooms = 0;
  int assignments = 0;
  int halfHourMode = 0;
  int pools = 0;

  // The magic's eleventh character, which tells the two subject-name forms
  // of versions "5" to "B" apart ('\0' when the magic is shorter).
  char FormMark() const { return magic.size() > 10 ? magic[10] : '\0'; }
};

// True for the version letters that the reader converts: "2" to "9" and "A" to "G".
bool IsKnownDataFileVersion(char version);

// The header text of the model as the writer stores it.
std::string FormatDataFileHeader(const Model& model);

// Reads the header from the start of bytes. False when the text is not a
// header at all (no word, a missing or malformed number, no blank after the
// last number); otherwise binaryStart is the offset of the first record.
bool ParseDataFileHeader(const std::string& bytes, DataFileHeader& header, std::size_t& binaryStart);

enum class HeaderVerdict { Accepted, NotDataFile, UnknownVersion, Incompatible, TooLarge };

// Checks the magic, the version, the parameters and the counts against the
// model's capacities: NotDataFile for another magic, UnknownVersion for a
// version letter the reader does not know, Incompatible for parameters or
// counts that no data set has.
HeaderVerdict CheckDataFileHeader(const DataFileHeader& header, const Model& model);


}  // namespace vestrado
