#pragma once
// A small school built directly in a model for the solution-file tests, and
// builders of solution files byte by byte.

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/Model.h"

namespace vestrado::test {

// 5 days of 6 hours. Subjects MAT, LEN, FIS; groups 1A, 1B; teachers ANA,
// LUIS, PEP; rooms A1, LAB; assignments 0 (MAT 1A ANA A1, NCON 7),
// 1 (LEN 1B * *), 2 (MAT 1A ANA A1, NCON 29999), 3 (FIS 1B LUIS LAB).
void BuildSchool(Model& model);

// Sessions with every feature the file stores: a ring of two, a pool
// session with chosen teacher and room, a half-hour session, a filler, a
// reassigned session, a fixed and a marked one.
void AddSessions(Model& model);

// Where a field of a session's record stands in a solution file of the
// current version (field: its offset in the record, 46 next, 50 start
// slot, 75 grid row), and a 16-bit field read and written in place.
std::size_t RecordFieldAt(const std::string& solution, int session, std::size_t field);
int RecordField16(const std::string& solution, int session, std::size_t field);
void SetRecordField16(std::string& solution, int session, std::size_t field, int value);

// Little-endian pieces of a hand-made file.
struct Bytes {
  std::string data;
  Bytes& Text(const std::string& text) {
    data += text;
    return *this;
  }
  Bytes& Code(const std::string& code) {  // char[5]
    std::string field = code;
    field.resize(5, '\0');
    data += field;
    return *this;
  }
  Bytes& Field(const std::string& text, std::size_t size) {
    std::string field = text;
    field.resize(size, '\0');
    data += field;
    return *this;
  }
  Bytes& U8(int v) {
    data += static_cast<char>(v & 0xFF);
    return *this;
  }
  Bytes& I16(int v) {
    U8(v);
    return U8(v >> 8);
  }
  Bytes& Zeros(std::size_t n) {
    data.append(n, '\0');
    return *this;
  }
};

}  // namespace vestrado::test
