#pragma once
// Builds dBase files byte by byte from the published layout, as another
// writer would, so the tests do not depend on our own writer.

#include <cstdint>
#include <string>
#include <vector>

namespace vestrado::test {

struct FixtureField {
  std::string name;
  char type;
  int length;
  int decimals;
};

// A dBase III file: header, descriptors, 0x0D, the records (each given with
// its flag byte first) and the 0x1A end mark. recordCount < 0 writes the
// number of records given.
inline std::string BuildDbf(const std::vector<FixtureField>& fields, const std::vector<std::string>& records,
                            std::uint8_t codePage, std::uint8_t version = 0x03, int recordCount = -1) {
  int recordLength = 1;
  for (const auto& f : fields) recordLength += f.length;
  const int headerLength = 32 + 32 * static_cast<int>(fields.size()) + 1;
  std::string out(32, '\0');
  out[0] = static_cast<char>(version);
  out[1] = 99;  // 1999
  out[2] = 12;
  out[3] = 31;
  const std::uint32_t count = recordCount < 0 ? static_cast<std::uint32_t>(records.size())
                                              : static_cast<std::uint32_t>(recordCount);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
  out[8] = static_cast<char>(headerLength & 0xFF);
  out[9] = static_cast<char>(headerLength >> 8);
  out[10] = static_cast<char>(recordLength & 0xFF);
  out[11] = static_cast<char>(recordLength >> 8);
  out[29] = static_cast<char>(codePage);
  for (const auto& f : fields) {
    std::string d(32, '\0');
    d.replace(0, f.name.size(), f.name);
    d[11] = f.type;
    d[16] = static_cast<char>(f.length);
    d[17] = static_cast<char>(f.decimals);
    out += d;
  }
  out += '\x0D';
  for (const auto& r : records) out += r;
  out += '\x1A';
  return out;
}

}  // namespace vestrado::test
