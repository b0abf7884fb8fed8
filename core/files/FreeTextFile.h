#pragma once
// The free-text companion of a solution file: the texts placed on timetable
// cells, stored beside the solution under the same name with the first
// letter of the extension changed ("T" beside an "R" file, "L" beside an
// "S" file).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Model.h"

namespace vestrado {

// The companion's path: the first letter of the extension becomes "L" when
// it is "S", else "T", in the letter case of the letter it replaces; the rest
// of the path keeps its spelling. A path without extension gets ".T".
std::string FreeTextPathFor(const std::string& solutionPath);

// Size of one record in a free-text file of the given version letter: 146 up
// to "8", 147 for "A", 148 for "9" and from "B" on; 0 for an unknown version.
std::size_t FreeTextRecordSizeFor(char version);

// Decodes one record of the given version: the old one-byte slot 255 becomes
// -1; texts of the forms before "B" are converted from OEM; every text is
// forced to end inside its field. False for an unknown version.
bool DecodeFreeTextOfVersion(char version, const unsigned char* in, FreeText& record);

// The whole file for the free texts in use (slot not -1), in index order.
std::string EncodeFreeTextFile(const Model& model);
// Number of free texts in use.
int FreeTextsInUse(const Model& model);

// Why a free-text file could not be read (Ok when it was).
enum class FreeTextParse { Ok, NotFreeTextFile, UnknownVersion, BadCount, Length };

struct FreeTextFileContents {
  char version = 0;
  std::vector<FreeText> texts;  // the texts kept, in file order
  // Bytes more (or, negative, fewer) than the count announces.
  long long lengthDifference = 0;
  // Records whose slot lies outside the week, and records past the
  // capacity, left out.
  int outsideWeek = 0;
  long long beyondCapacity = 0;
};

// Parses a free-text file: its count tells its length exactly. Only the
// first capacity records are read, and a record whose slot lies outside the
// week's slotCount half-hours is dropped; both are counted.
FreeTextParse ParseFreeTextFile(std::string_view bytes, int capacity, int slotCount,
                                FreeTextFileContents& out);

}  // namespace vestrado
