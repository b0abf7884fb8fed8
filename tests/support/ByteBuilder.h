#pragma once
// Builds the bytes of a file field by field, for fixtures written straight
// from a documented layout (little-endian integers, NUL-padded texts).

#include <cstdint>
#include <string>

namespace vestrado::test {

class ByteBuilder {
 public:
  ByteBuilder& Raw(const std::string& bytes) {
    bytes_ += bytes;
    return *this;
  }
  // A text field of size bytes: the text (cut to size), then NULs.
  ByteBuilder& Text(const std::string& text, std::size_t size) {
    std::string field = text.substr(0, size);
    field.resize(size, '\0');
    bytes_ += field;
    return *this;
  }
  ByteBuilder& U8(unsigned v) {
    bytes_.push_back(static_cast<char>(v & 0xFF));
    return *this;
  }
  ByteBuilder& I16(int v) { return U8(static_cast<unsigned>(v)).U8(static_cast<unsigned>(v) >> 8); }
  ByteBuilder& I32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return U8(u).U8(u >> 8).U8(u >> 16).U8(u >> 24);
  }
  ByteBuilder& Fill(std::size_t n, char byte = '\0') {
    bytes_.append(n, byte);
    return *this;
  }
  std::size_t Size() const { return bytes_.size(); }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace vestrado::test
