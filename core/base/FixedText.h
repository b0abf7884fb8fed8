#pragma once
// Helpers for the NUL-terminated text fields of fixed-layout records. A field
// of N bytes holds at most N-1 characters; every helper stays inside it.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace vestrado {

// The text of a field up to its terminator, or the whole field when a
// damaged record has none.
inline std::string_view FieldText(const char* field, std::size_t size) {
  return std::string_view(field, strnlen(field, size));
}
template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
  return FieldText(field, N);
}

// Copies text into a field, cut to N-1 characters, and pads with NULs.
inline void SetField(char* field, std::size_t size, std::string_view text) {
  if (size == 0) return;
  const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
  // An empty view may carry no pointer at all, which memcpy must not be given.
  if (n > 0) std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, size - n);
}
template <std::size_t N>
void SetField(char (&field)[N], std::string_view text) {
  SetField(field, N, text);
}

// Forces a field read from a file to end inside itself.
inline void TerminateField(char* field, std::size_t size) {
  if (size > 0) field[size - 1] = '\0';
}
template <std::size_t N>
void TerminateField(char (&field)[N]) {
  TerminateField(field, N);
}

}  // namespace vestrado
