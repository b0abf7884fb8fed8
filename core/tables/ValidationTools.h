#pragma once
// Small helpers of the validation: trimming and padding of the fixed-layout
// text fields, the sums of session patterns, the pool lookup and a guard that
// keeps the errors grid from repainting row by row.

#include <cstddef>
#include <cstring>
#include <string_view>

#include "core/base/FixedText.h"
#include "core/dbf/Table.h"
#include "core/model/Hours.h"
#include "core/model/Records.h"

namespace vestrado::validation {

// Removes the trailing blanks of a field in place.
inline void TrimFieldBlanks(char* field, std::size_t size) {
  std::size_t n = strnlen(field, size);
  while (n > 0 && field[n - 1] == ' ') field[--n] = '\0';
}
template <std::size_t N>
void TrimFieldBlanks(char (&field)[N]) {
  TrimFieldBlanks(field, N);
}

// The text without its trailing blanks (the field itself is left alone).
inline std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Sets a field's characters from its end up to index last (inclusive, and
// inside the field) to NUL.
inline void PadWithNul(char* field, std::size_t size, int last) {
  for (std::size_t k = strnlen(field, size); k < size && static_cast<int>(k) <= last; ++k) field[k] = '\0';
}

// The half-hours of a pattern counted character by character: the half sign
// 1, the characters in skipped 0, every other character c 2 x (c - '0').
inline int CharacterSum(std::string_view pattern, std::string_view skipped = "") {
  int sum = 0;
  for (char c : pattern) {
    if (c == HalfSign) {
      sum += 1;
    } else if (skipped.find(c) == std::string_view::npos) {
      sum += 2 * (static_cast<unsigned char>(c) - '0');
    }
  }
  return sum;
}

// The sum of a pattern's elements until the first that reads as 0 (the
// parentheses and dots count with their character values), as the assignment
// keys read it; with lengthsOnly only the session lengths count.
inline int ElementSum(std::string_view pattern, bool lengthsOnly = false) {
  int sum = 0;
  for (int n = 0;; ++n) {
    const int e = SessionPatternAt(pattern, n);
    if (e == 0) return sum;
    if (!lengthsOnly || IsLengthElement(e)) sum += e;
  }
}

inline int ElementCount(std::string_view pattern) {
  int n = 0;
  while (SessionPatternAt(pattern, n) != 0) ++n;
  return n;
}

// The pool row that the assignment keys give an assignment of this subject
// in this group: the same subject, level and course, compared as the keys
// compare them.
inline bool PoolServes(const TeacherPool& pool, std::string_view subject, const Entity& group) {
  return FieldText(pool.ASIG) == subject && FieldText(pool.NIVEL) == FieldText(group.NIVEL(), Entity::NivelSize) &&
         FieldText(pool.CURSO) == FieldText(group.CURSO(), Entity::CursoSize);
}

// Keeps the errors grid from repainting row by row while a check writes.
class ControlsOff {
 public:
  explicit ControlsOff(dbf::Table& table) : table_(table) { table_.DisableControls(); }
  ~ControlsOff() { table_.EnableControls(); }
  ControlsOff(const ControlsOff&) = delete;
  ControlsOff& operator=(const ControlsOff&) = delete;

 private:
  dbf::Table& table_;
};

}  // namespace vestrado::validation
