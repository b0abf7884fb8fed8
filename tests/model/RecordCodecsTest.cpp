/*
 * Checks the fixed-size record codecs against byte layouts, one per record type, each a list of
 * spans. A span is text that must end in a zero byte, raw bytes carried through unchanged, or
 * bytes the encoder must write as zero. The layouts are first checked to tile their record
 * exactly. Then a decode followed by an encode must reproduce seeded random bytes that obey the
 * layout. Dirty input must come out with zeros where the layout demands them, and a few named
 * fields are checked at known offsets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "core/base/FixedText.h"
#include "core/model/RecordCodecs.h"

namespace vestrado {
namespace {

// Text spans end in a zero byte inside the span, Raw spans are copied as they are, and Zero spans
// must be written as zero whatever was read.
enum class Kind { Text, Raw, Zero };
struct Span {
  std::size_t offset;
  std::size_t size;
  Kind kind;
};

struct CodecCase {
  const char* name;
  std::size_t size;
  std::vector<Span> layout;
  std::function<std::vector<unsigned char>(const std::vector<unsigned char>&)> roundTrip;
};

template <typename Record>
std::function<std::vector<unsigned char>(const std::vector<unsigned char>&)> Through(
    void (*decode)(const unsigned char*, Record&), void (*encode)(const Record&, unsigned char*),
    std::size_t size) {
  // Decodes the input into a value-initialised record and encodes it into a buffer prefilled with
  // 0xEE. Any byte the encoder skips stays 0xEE and breaks the comparison with the input.
  return [=](const std::vector<unsigned char>& in) {
    Record record{};
    decode(in.data(), record);
    std::vector<unsigned char> out(size, 0xEE);
    encode(record, out.data());
    return out;
  };
}

std::vector<Span> TeacherPoolLayout() {
  // Three text fields at 0, 5 and 11, then ten five-byte text fields from 15 up to 15 + 5 × 10 =
  // 65, then 20 raw bytes ending at 85.
  std::vector<Span> l = {{0, 5, Kind::Text}, {5, 6, Kind::Text}, {11, 4, Kind::Text}};
  for (std::size_t i = 0; i < 10; ++i) l.push_back({15 + 5 * i, 5, Kind::Text});
  l.push_back({65, 20, Kind::Raw});
  return l;
}

std::vector<Span> FreeTextLayout() {
  std::vector<Span> l = {{0, 2, Kind::Raw}, {2, 5, Kind::Text}, {7, 5, Kind::Text}, {12, 5, Kind::Text}};
  // Five 26-byte text fields run from 17 to 17 + 26 × 5 = 147, and a single zero byte follows at
  // 147.
  for (std::size_t i = 0; i < 5; ++i) l.push_back({17 + 26 * i, 26, Kind::Text});
  l.push_back({147, 1, Kind::Zero});
  return l;
}

std::vector<CodecCase> Cases() {
  return {
      {"SubjectName", SubjectNameRecordSize,
       {{0, 41, Kind::Text}, {41, 5, Kind::Text}, {46, 9, Kind::Text}, {55, 13, Kind::Raw}},
       Through<SubjectName>(DecodeSubjectName, EncodeSubjectName, SubjectNameRecordSize)},
      {"Entity", EntityRecordSize,
       {{0, 2, Kind::Raw}, {2, 41, Kind::Text}, {43, 5, Kind::Text}, {48, 2, Kind::Raw},
        {50, 41, Kind::Text}, {91, 1, Kind::Raw}, {92, 41, Kind::Text}, {133, 11, Kind::Zero}},
       Through<Entity>(DecodeEntity, EncodeEntity, EntityRecordSize)},
      {"Assignment", AssignmentRecordSize,
       {{0, 5, Kind::Text}, {5, 5, Kind::Text}, {10, 5, Kind::Text}, {15, 5, Kind::Text},
        {20, 1, Kind::Raw}, {21, 4, Kind::Text}, {25, 29, Kind::Text}, {54, 3, Kind::Raw},
        {57, 1, Kind::Zero}, {58, 8, Kind::Raw}, {66, 29, Kind::Text}, {95, 41, Kind::Text}},
       Through<Assignment>(DecodeAssignment, EncodeAssignment, AssignmentRecordSize)},
      {"TeacherPool", TeacherPoolRecordSize, TeacherPoolLayout(),
       Through<TeacherPool>(DecodeTeacherPool, EncodeTeacherPool, TeacherPoolRecordSize)},
      {"FreeText", FreeTextRecordSize, FreeTextLayout(),
       Through<FreeText>(DecodeFreeText, EncodeFreeText, FreeTextRecordSize)},
      {"Connection", ConnectionRecordSize,
       {{0, 4, Kind::Zero}, {4, 12, Kind::Raw}, {16, 16, Kind::Zero}},
       Through<Connection>(DecodeConnection, EncodeConnection, ConnectionRecordSize)},
  };
}

// Builds bytes a decode and encode must give back unchanged. Zero spans are left zero, other spans
// get random bytes from the seed, and each text span's last byte is forced to zero.
std::vector<unsigned char> CanonicalBytes(const CodecCase& c, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<unsigned char> bytes(c.size, 0);
  for (const Span& s : c.layout) {
    for (std::size_t i = 0; i < s.size; ++i) {
      bytes[s.offset + i] = s.kind == Kind::Zero ? 0 : static_cast<unsigned char>(random() & 0xFF);
    }
    // A text field can only round-trip if its terminator lies inside the field, so random text
    // must not run to the end of the span.
    if (s.kind == Kind::Text) bytes[s.offset + s.size - 1] = 0;
  }
  return bytes;
}

// Each span must start where the previous one ended, and the last must end at the record size, so
// there are no gaps, overlaps or uncovered tail.
TEST(RecordCodecs, LayoutsCoverEveryByte) {
  for (const CodecCase& c : Cases()) {
    std::size_t next = 0;
    for (const Span& s : c.layout) {
      EXPECT_EQ(s.offset, next) << c.name;
      next = s.offset + s.size;
    }
    EXPECT_EQ(next, c.size) << c.name;
  }
}

TEST(RecordCodecs, RoundTripByteForByte) {
  for (const CodecCase& c : Cases()) {
    // Twenty seeds give each codec twenty different random fillings of the same layout.
    for (unsigned seed = 1; seed <= 20; ++seed) {
      const auto bytes = CanonicalBytes(c, seed);
      EXPECT_EQ(c.roundTrip(bytes), bytes) << c.name << " seed " << seed;
    }
  }
}

TEST(RecordCodecs, ReferenceSlotsAndPaddingAreWrittenAsZero) {
  for (const CodecCase& c : Cases()) {
    // 0xA5 everywhere, including text terminators and zero spans, so every zero in the output was
    // written by the encoder.
    std::vector<unsigned char> dirty(c.size, 0xA5);
    const auto out = c.roundTrip(dirty);
    for (const Span& s : c.layout) {
      for (std::size_t i = 0; i < s.size; ++i) {
        if (s.kind == Kind::Zero) {
          EXPECT_EQ(out[s.offset + i], 0) << c.name << " byte " << s.offset + i;
        } else if (s.kind == Kind::Text && i == s.size - 1) {
          // A text field read from a file ends inside itself.
          EXPECT_EQ(out[s.offset + i], 0) << c.name << " byte " << s.offset + i;
        }
      }
    }
  }
}

TEST(RecordCodecs, FieldsLandAtTheirOffsets) {
  Assignment a{};
  SetField(a.ASIG, "MAT");
  SetField(a.SESI, "2 1");
  // A 16-bit value chosen so that its two bytes differ, which shows the little-endian order at
  // offsets 54 and 55.
  a.NALUM = 0x1234;
  a.TIPO = 'G';
  a.NCON = 7;
  a.NIVELCON = static_cast<std::int16_t>(NoneIndex);
  SetField(a.PREF, "M1");
  unsigned char out[AssignmentRecordSize];
  EncodeAssignment(a, out);
  EXPECT_EQ(out[0], 'M');
  EXPECT_EQ(out[25], '2');
  EXPECT_EQ(out[54], 0x34);
  EXPECT_EQ(out[55], 0x12);
  EXPECT_EQ(out[56], 'G');
  EXPECT_EQ(out[58], 7);
  // The field at offsets 64–65 is read back little-endian and must equal NoneIndex.
  EXPECT_EQ(out[64] | (out[65] << 8), NoneIndex);
  EXPECT_EQ(out[95], 'M');

  Entity e{};
  e.N = 30;
  SetField(e.ABREV, "PR1");
  e.SetMAXHDIA(5);
  e.SetMINHDIA(2);
  // The grid is filled to MaxSlots so that encoding has a full grid to write.
  e.grid.assign(MaxSlots, '.');
  unsigned char entity[EntityRecordSize];
  EncodeEntity(e, entity);
  EXPECT_EQ(entity[0], 30);
  EXPECT_EQ(entity[43], 'P');
  EXPECT_EQ(entity[48], 5);
  EXPECT_EQ(entity[49], 2);
  Entity back{};
  // A three-cell grid that no file record could give. It shows whether decoding replaced the grid
  // or left it alone.
  back.grid.assign(3, 'x');
  DecodeEntity(entity, back);
  EXPECT_EQ(back.grid.size(), 3u);  // reading keeps the entity's own grid
  EXPECT_EQ(FieldText(back.ABREV), "PR1");
}

}  // namespace
}  // namespace vestrado
