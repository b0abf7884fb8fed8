/*
 * Reads and writes the text header of solution files and orders version letters.
 * ParseSolutionHeader splits the bytes into a magic word, the version letter inside it, a count
 * and the offset where records begin. The magic checks then test the prefix and whether the letter
 * lies between '4' and CurrentSolutionVersion by VersionRank.
 */
#include "core/files/SolutionHeader.h"

#include <cctype>

#include "core/base/Paths.h"

namespace vestrado {
namespace {

bool IsSpace(unsigned char c) { return std::isspace(c) != 0; }

}  // namespace

// Digits rank 0 to 9 and capitals from 10 on, so 'A' is 10 and 'G' is 16; lowercase letters rank
// -1 and so are never known.
int VersionRank(char version) {
  if (version >= '0' && version <= '9') return version - '0';
  if (version >= 'A' && version <= 'Z') return 10 + (version - 'A');
  return -1;
}

bool IsKnownSolutionVersion(char version) {
  const int rank = VersionRank(version);
  return rank >= VersionRank('4') && rank <= VersionRank(CurrentSolutionVersion);
}

bool VersionBefore(char version, char other) { return VersionRank(version) < VersionRank(other); }

std::optional<SolutionHeader> ParseSolutionHeader(std::string_view bytes) {
  SolutionHeader header;
  std::size_t pos = 0;
  while (pos < bytes.size() && IsSpace(static_cast<unsigned char>(bytes[pos]))) ++pos;
  const std::size_t wordStart = pos;
  // The word ends at a blank, a NUL byte, the end of the bytes or after 31 characters; a longer
  // word leaves pos inside it, so the parse fails unless the 32nd character starts a number.
  while (pos < bytes.size() && pos - wordStart < 31 &&
         !IsSpace(static_cast<unsigned char>(bytes[pos])) && bytes[pos] != '\0') {
    ++pos;
  }
  header.magic.assign(bytes.substr(wordStart, pos - wordStart));
  if (header.magic.empty()) return std::nullopt;
  // The version letter is the ninth character, right after the eight of "QUIMAR-V"; a magic of
  // eight characters or fewer gets '\0', which ranks -1.
  header.version = header.magic.size() > 8 ? header.magic[8] : '\0';

  while (pos < bytes.size() && IsSpace(static_cast<unsigned char>(bytes[pos]))) ++pos;
  bool negative = false;
  if (pos < bytes.size() && (bytes[pos] == '-' || bytes[pos] == '+')) {
    negative = bytes[pos] == '-';
    ++pos;
  }
  const std::size_t digitsStart = pos;
  long long value = 0;
  while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9') {
    // Once value reaches 1000000000 further digits are consumed but ignored, so "12345678901"
    // gives 1234567890 instead of overflowing.
    if (value < 1000000000LL) value = value * 10 + (bytes[pos] - '0');  // saturates
    ++pos;
  }
  if (pos == digitsStart) return std::nullopt;
  header.count = negative ? -value : value;
  // Exactly one byte after the digits is skipped, whatever it holds; digits that run to the end of
  // the bytes leave no such byte and fail.
  if (pos >= bytes.size()) return std::nullopt;  // the blank after the count
  header.dataOffset = pos + 1;
  return header;
}

bool SolutionMagicPrefix(const SolutionHeader& header) {
  return header.magic.size() > 8 && SameNameNoCase(header.magic.substr(0, 8), "QUIMAR-V");
}

bool AcceptableSolutionMagic(const SolutionHeader& header) {
  return SolutionMagicPrefix(header) && IsKnownSolutionVersion(header.version);
}

std::string FormatSolutionHeader(long long count) {
  return std::string(SolutionMagic) + " " + std::to_string(count) + " ";
}

}  // namespace vestrado
