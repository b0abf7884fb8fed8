/*
 * Provides small text helpers: trimming blanks in place, copying text into a fixed buffer, and
 * matching codes against a wildcard pattern with at most one effective star. It also provides a
 * Shell sort driven by caller-supplied compare and swap callbacks on indices.
 */
#include "core/model/TextTools.h"

#include <cctype>
#include <cstring>

namespace vestrado {

std::string& TrimTrailingBlanks(std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  // A text of blanks only becomes empty.
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

std::string& TrimLeadingBlanks(std::string& text) {
  const std::size_t start = text.find_first_not_of(' ');
  text.erase(0, start == std::string::npos ? text.size() : start);
  return text;
}

void PutTextAt(char* buffer, std::size_t size, std::string_view text, std::size_t offset) {
  if (buffer == nullptr || offset >= size) return;
  // At most the space left after offset is copied, and no terminator is written.
  const std::size_t n = text.size() < size - offset ? text.size() : size - offset;
  std::memcpy(buffer + offset, text.data(), n);
}

namespace {
constexpr std::size_t WildTextLimit = 127;

std::string Prepared(std::string_view text, bool upper) {
  // Both texts are cut to WildTextLimit characters before matching.
  std::string out(text.substr(0, WildTextLimit));
  if (upper) {
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}
}  // namespace

namespace {
bool MatchPrepared(std::string_view pattern, std::string_view name) {
  if (pattern == name) return true;
  if (pattern == "*") return true;
  // Only the last star counts: a pattern starting with it matches any name containing the rest,
  // and one ending with it matches any name with that prefix. "*1" matches "P1X" and "MAT*"
  // matches "MATE".
  const std::size_t star = pattern.rfind('*');
  if (star == std::string_view::npos) return false;
  if (star == 0) return name.find(pattern.substr(1)) != std::string_view::npos;
  if (star == pattern.size() - 1) return name.compare(0, star, pattern, 0, star) == 0 && name.size() >= star;
  // A star anywhere else never matches, unless the pattern equals the name.
  return false;
}
}  // namespace

bool WildMatch(std::string_view patternText, std::string_view nameText, bool upper) {
  // Lookups by code match every entity against a pattern: without the
  // upper-casing the texts are compared where they are.
  if (!upper) return MatchPrepared(patternText.substr(0, WildTextLimit), nameText.substr(0, WildTextLimit));
  return MatchPrepared(Prepared(patternText, true), Prepared(nameText, true));
}

void ShellSort(int n, const std::function<int(int, int)>& compare,
               const std::function<void(int, int)>& swap) {
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = 1; i <= n - gap; ++i) {
      // Elements gap apart are swapped while compare returns a positive value, that is, while the
      // earlier one should come after the later.
      for (int j = i; j > 0 && compare(j - 1, j - 1 + gap) > 0; j -= gap) swap(j - 1, j - 1 + gap);
    }
  }
}

}  // namespace vestrado
