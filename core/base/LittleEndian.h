/*
 * Reads and writes fixed-layout records over a caller's byte buffer through a cursor that Seek
 * moves and each call advances. Values of several bytes are split and joined little-endian by
 * shifting, whatever the host's byte order. A copy never goes past the end of the buffer, but the
 * cursor still moves by the full count. The reader fills any bytes it lacks with zeros.
 */
#pragma once
// Little-endian reading and writing of the fixed-layout records that the
// program stores byte for byte, independent of the host's layout.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vestrado {

class ByteWriter {
 public:
  // Zeroing the whole buffer first leaves any gaps skipped by Seek as zeros.
  ByteWriter(unsigned char* data, std::size_t size) : data_(data), size_(size) {
    std::memset(data_, 0, size_);
  }
  void Seek(std::size_t offset) { pos_ = offset; }
  std::size_t Position() const { return pos_; }
  void U8(std::uint8_t v) { Put(&v, 1); }
  void I16(std::int16_t v) { PutLE(static_cast<std::uint16_t>(v), 2); }
  void I32(std::int32_t v) { PutLE(static_cast<std::uint32_t>(v), 4); }
  void Bytes(const void* src, std::size_t n) { Put(src, n); }
  void Zeros(std::size_t n) {
    for (std::size_t i = 0; i < n && pos_ < size_; ++i) data_[pos_++] = 0;
  }

 private:
  // Lowest byte first: I16(0x1234) writes 0x34 then 0x12, and I16(-2) writes 0xFE 0xFF.
  void PutLE(std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) {
      const auto b = static_cast<std::uint8_t>(v >> (8 * i));
      Put(&b, 1);
    }
  }
  void Put(const void* src, std::size_t n) {
    const std::size_t room = pos_ < size_ ? size_ - pos_ : 0;
    const std::size_t k = n < room ? n : room;
    std::memcpy(data_ + pos_, src, k);
    // The cursor moves by the full n even when fewer bytes fit, so the offsets of later fields
    // stay as the layout gives them.
    pos_ += n;
  }
  unsigned char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

class ByteReader {
 public:
  ByteReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
  void Seek(std::size_t offset) { pos_ = offset; }
  std::size_t Position() const { return pos_; }
  std::uint8_t U8() {
    std::uint8_t v = 0;
    Get(&v, 1);
    return v;
  }
  // The cast restores the sign, so the bytes FF FF read back as -1.
  std::int16_t I16() { return static_cast<std::int16_t>(GetLE(2)); }
  std::int32_t I32() { return static_cast<std::int32_t>(GetLE(4)); }
  void Bytes(void* dst, std::size_t n) { Get(dst, n); }
  void Skip(std::size_t n) { pos_ += n; }

 private:
  std::uint32_t GetLE(int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint32_t>(U8()) << (8 * i);
    return v;
  }
  void Get(void* dst, std::size_t n) {
    const std::size_t room = pos_ < size_ ? size_ - pos_ : 0;
    const std::size_t k = n < room ? n : room;
    std::memcpy(dst, data_ + pos_, k);
    // Bytes past the end of the buffer read as zero, so a short record gives zero fields instead
    // of stale memory.
    std::memset(static_cast<unsigned char*>(dst) + k, 0, n - k);
    pos_ += n;
  }
  const unsigned char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace vestrado
