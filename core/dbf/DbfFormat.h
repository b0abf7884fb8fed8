#pragma once
// The layout of a dBase III/IV table file: a 32-byte header, one 32-byte
// descriptor per field, the 0x0D terminator, then fixed-length records, each
// led by its deletion flag (' ' live, '*' deleted), and the 0x1A end mark.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vestrado::dbf {

// The field types the layer reads and writes. Memo fields are kept as their
// block number and never followed; any other type letter is kept as raw text.
enum class FieldType : char {
  Character = 'C',
  Numeric = 'N',
  Float = 'F',
  Logical = 'L',
  Date = 'D',
  Memo = 'M',
};

struct FieldDef {
  std::string name;  // at most 10 characters
  char type = 'C';   // the type letter as stored
  int length = 1;    // bytes in the record
  int decimals = 0;

  bool IsNumeric() const { return type == 'N' || type == 'F'; }
  bool IsCharacter() const { return type == 'C'; }
};

// Field definitions as the working tables name their types.
FieldDef CharField(std::string name, int length);
FieldDef Int16Field(std::string name);   // N(6,0): holds -32768..32767
FieldDef Int32Field(std::string name);   // N(11,0)
FieldDef FloatField(std::string name);   // F(20,4)
FieldDef LogicalField(std::string name);
FieldDef DateField(std::string name);

// The code-page mark (language driver) of byte 29 of the header.
constexpr std::uint8_t kMarkNone = 0x00;
constexpr std::uint8_t kMarkWindows1252 = 0x03;
constexpr std::uint8_t kMarkOem437 = 0x01;
constexpr std::uint8_t kMarkOem850 = 0x02;
// The code page a mark names (437, 850, 1252, 932 ...); 0 for a table that
// names none (mark 0x00, or a value that no dBase format defines).
int CodePageOfMark(std::uint8_t mark);
// The usual mark of a code page; kMarkNone when no mark names it.
std::uint8_t MarkOfCodePage(int codePage);

// Byte 28 of the header: a production index (.mdx) belongs to the table.
constexpr int kProductionIndexByte = 28;
constexpr int kCodePageByte = 29;
// Byte 31 of a field descriptor: the field has a tag in the production index.
constexpr int kFieldIndexFlagByte = 31;

struct DbfHeader {
  std::uint8_t version = 0x03;
  int year = 100, month = 1, day = 1;  // last update (year since 1900)
  std::uint32_t recordCount = 0;
  int headerLength = 0;
  int recordLength = 0;
  std::uint8_t codePageMark = kMarkWindows1252;
  bool productionIndex = false;  // byte 28 set
  std::vector<FieldDef> fields;
  std::vector<int> offsets;  // offset of each field inside a record (after the flag)
};

constexpr char kDeletedFlag = '*';
constexpr char kLiveFlag = ' ';
constexpr char kEndOfFile = 0x1A;
constexpr int kMaxFields = 255;

// Reads the header and the field descriptors from the start of a file of
// fileSize bytes. False with a reason when they are malformed or the file is
// shorter than the records the header announces.
bool ParseHeader(std::string_view bytes, std::uint64_t fileSize, DbfHeader& header,
                 std::string& error);

// Checks a field list for a new table (names, types, lengths) and fills in the
// header lengths and offsets. False with a reason when the list is unusable.
bool LayoutHeader(DbfHeader& header, std::string& error);

// The header bytes (header length bytes) of the header as it stands.
std::string EncodeHeader(const DbfHeader& header);

// Clears the production-index flag of a header and the index flags of its
// field descriptors, in the header bytes of a table file.
void ClearIndexFlags(std::string& headerBytes, int headerLength);

// Today's date into the header's update fields.
void StampToday(DbfHeader& header);

}  // namespace vestrado::dbf
