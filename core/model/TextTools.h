#pragma once
// Small text services of the model: trimming of blanks, placing text in a
// buffer, the wildcard comparison of codes and a Shell sort driven by
// callbacks.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vestrado {

// Removes trailing ' ' characters (other white space stays); returns text.
std::string& TrimTrailingBlanks(std::string& text);
// Removes leading ' ' characters; returns text.
std::string& TrimLeadingBlanks(std::string& text);

// Copies text, without a terminator, into buffer from offset on; nothing is
// written at or past size.
void PutTextAt(char* buffer, std::size_t size, std::string_view text, std::size_t offset);

// True when name matches pattern: equal texts, "*", "*text" (text anywhere
// in name) or "text*" (name begins with text); any other star matches only
// by equality. With upper both are compared upper-cased. Only the first 127
// characters of each take part.
bool WildMatch(std::string_view pattern, std::string_view name, bool upper);

// Sorts positions 0..n-1 of the caller's array: compare(i, j) > 0 when the
// element at i must come after the one at j; swap(i, j) exchanges them.
// Ties never swap.
void ShellSort(int n, const std::function<int(int, int)>& compare,
               const std::function<void(int, int)>& swap);

}  // namespace vestrado
