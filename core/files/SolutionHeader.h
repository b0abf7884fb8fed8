#pragma once
// The text header shared by the solution file and its free-text companion:
// the magic word, one blank, a count in decimal, one blank. The magic is
// "QUIMAR-V" followed by the version letter and ".00E".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vestrado {

inline constexpr char SolutionMagic[] = "QUIMAR-VG.00E";
constexpr char CurrentSolutionVersion = 'G';

// Order of the version letters: "0" to "9", then "A" to "Z"; -1 for any
// other character.
int VersionRank(char version);
// True for the versions whose records this program reads: "4" to "9", "A" to "G".
bool IsKnownSolutionVersion(char version);
// True when version comes before other in the order above.
bool VersionBefore(char version, char other);

struct SolutionHeader {
  std::string magic;
  char version = 0;
  long long count = 0;
  std::size_t dataOffset = 0;  // first byte after the blank that ends the count
};

// Parses the header as the reader of the format always did: blanks, a word of
// at most 31 characters, blanks, a decimal integer, then one byte skipped.
// Nothing when the bytes do not hold such a header.
std::optional<SolutionHeader> ParseSolutionHeader(std::string_view bytes);

// True when the magic starts with "QUIMAR-V" (without regard to case) and
// has a version letter.
bool SolutionMagicPrefix(const SolutionHeader& header);
// ... and that version letter is known.
bool AcceptableSolutionMagic(const SolutionHeader& header);

// "QUIMAR-VG.00E <count> ".
std::string FormatSolutionHeader(long long count);

}  // namespace vestrado
