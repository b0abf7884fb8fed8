/*
 * Reads, checks and writes the header of a dBase table file and translates its code-page marks.
 * ParseHeader fills a DbfHeader from file bytes and rejects any layout that would place fields or
 * rows beyond the data. LayoutHeader validates a new definition and computes its offsets and
 * lengths. EncodeHeader turns that result into bytes, so LayoutHeader must run before
 * EncodeHeader. Field offsets start at 0, and the record length adds one byte to the sum of the
 * field widths.
 */
#include "core/dbf/DbfFormat.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "core/base/LittleEndian.h"
#include "core/base/Paths.h"

namespace vestrado::dbf {
namespace {

// The header is 32 fixed bytes, then one 32-byte descriptor per field, then the terminator byte.
constexpr int kHeaderFixed = 32;
constexpr int kDescriptorSize = 32;
constexpr char kTerminator = 0x0D;

bool ValidFieldName(const std::string& name) {
  // One to ten characters; a descriptor holds the name in 11 bytes, which leaves room for its NUL.
  if (name.empty() || name.size() > 10) return false;
  for (const char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool ValidLength(const FieldDef& f, std::string& error) {
  const auto bad = [&](const char* why) {
    error = "campo " + f.name + ": " + why;
    return false;
  };
  switch (f.type) {
    case 'C':
      if (f.length < 1 || f.length > 254) return bad("el ancho de un campo de caracteres va de 1 a 254");
      break;
    case 'N':
    case 'F':
      if (f.length < 1 || f.length > 20) return bad("el ancho de un campo num\xE9rico va de 1 a 20");
      // At most length - 2 decimals, so length 10 allows up to 8. Zero decimals fits any width.
      if (f.decimals < 0 || (f.decimals > 0 && f.decimals > f.length - 2)) return bad("decimales no v\xE1lidos");
      break;
    case 'L':
      if (f.length != 1) return bad("el ancho de un campo l\xF3gico es 1");
      break;
    case 'D':
      if (f.length != 8) return bad("el ancho de un campo de fecha es 8");
      break;
    case 'M':
      if (f.length != 10) return bad("el ancho de un campo memo es 10");
      break;
    default:
      return bad("tipo de campo no admitido");
  }
  return true;
}

}  // namespace

FieldDef CharField(std::string name, int length) { return {std::move(name), 'C', length, 0}; }
FieldDef Int16Field(std::string name) { return {std::move(name), 'N', 6, 0}; }
FieldDef Int32Field(std::string name) { return {std::move(name), 'N', 11, 0}; }
FieldDef FloatField(std::string name) { return {std::move(name), 'F', 20, 4}; }
FieldDef LogicalField(std::string name) { return {std::move(name), 'L', 1, 0}; }
FieldDef DateField(std::string name) { return {std::move(name), 'D', 8, 0}; }

namespace {

struct LanguageDriver {
  std::uint8_t mark;
  int codePage;
};

// Every language driver of the dBase formats (dBase III+, IV, 5, Visual
// FoxPro) with the code page it stands for; the first mark of a code page is
// the one written for it.
constexpr LanguageDriver kDrivers[] = {
    {0x01, 437},   {0x02, 850},   {0x03, 1252},  {0x04, 10000}, {0x08, 865},   {0x09, 437},   {0x0A, 850},
    {0x0B, 437},   {0x0D, 437},   {0x0E, 850},   {0x0F, 437},   {0x10, 850},   {0x11, 437},   {0x12, 850},
    {0x13, 932},   {0x14, 850},   {0x15, 437},   {0x16, 850},   {0x17, 865},   {0x18, 437},   {0x19, 437},
    {0x1A, 850},   {0x1B, 437},   {0x1C, 863},   {0x1D, 850},   {0x1F, 852},   {0x22, 852},   {0x23, 852},
    {0x24, 860},   {0x25, 850},   {0x26, 866},   {0x37, 850},   {0x40, 852},   {0x4D, 936},   {0x4E, 949},
    {0x4F, 950},   {0x50, 874},   {0x57, 1252},  {0x58, 1252},  {0x59, 1252},  {0x64, 852},   {0x65, 866},
    {0x66, 865},   {0x67, 861},   {0x68, 895},   {0x69, 620},   {0x6A, 737},   {0x6B, 857},   {0x6C, 863},
    {0x78, 950},   {0x79, 949},   {0x7A, 936},   {0x7B, 932},   {0x7C, 874},   {0x7D, 1255},  {0x7E, 1256},
    {0x86, 737},   {0x87, 852},   {0x88, 857},   {0x96, 10007}, {0x97, 10029}, {0x98, 10006}, {0xC8, 1250},
    {0xC9, 1251},  {0xCA, 1254},  {0xCB, 1253},  {0xCC, 1257},
};

}  // namespace

int CodePageOfMark(std::uint8_t mark) {
  // A linear scan; a mark not in the table gives 0, which callers treat as naming no code page.
  for (const LanguageDriver& d : kDrivers) {
    if (d.mark == mark) return d.codePage;
  }
  return 0;
}

std::uint8_t MarkOfCodePage(int codePage) {
  for (const LanguageDriver& d : kDrivers) {
    // Several marks share a code page and the first in the table wins, so 437 gives 0x01.
    if (d.codePage == codePage) return d.mark;
  }
  return kMarkNone;
}

void ClearIndexFlags(std::string& headerBytes, int headerLength) {
  // Never reaches past either the bytes given or the header length, and a negative length clears
  // nothing.
  const auto length = std::min(headerBytes.size(), static_cast<std::size_t>(std::max(headerLength, 0)));
  if (length > kProductionIndexByte) headerBytes[kProductionIndexByte] = 0;
  // Walks the descriptors until the terminator or the header's end, clearing each field's index
  // flag.
  for (std::size_t pos = kHeaderFixed; pos + kDescriptorSize <= length && headerBytes[pos] != kTerminator;
       pos += kDescriptorSize) {
    headerBytes[pos + kFieldIndexFlagByte] = 0;
  }
}

bool ParseHeader(std::string_view bytes, std::uint64_t fileSize, DbfHeader& header,
                 std::string& error) {
  header = DbfHeader{};
  if (bytes.size() < kHeaderFixed + 1) {
    error = "el archivo es demasiado corto para ser una tabla dBase";
    return false;
  }
  ByteReader r(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  header.version = r.U8();
  // Only the low three bits are tested, so 0x03 and 0x83 both pass as 3. 0x30 and 0x31 are
  // accepted by their full value.
  const int low = header.version & 0x07;
  if (low != 3 && low != 4 && low != 5 && header.version != 0x30 && header.version != 0x31) {
    error = "no es una tabla dBase (byte de versi\xF3n " + std::to_string(header.version) + ")";
    return false;
  }
  header.year = r.U8();
  header.month = r.U8();
  header.day = r.U8();
  header.recordCount = static_cast<std::uint32_t>(r.I32());
  header.headerLength = static_cast<std::uint16_t>(r.I16());
  header.recordLength = static_cast<std::uint16_t>(r.I16());
  r.Seek(kProductionIndexByte);
  header.productionIndex = r.U8() != 0;
  // The code-page mark is read from the byte right after the production-index flag.
  header.codePageMark = r.U8();
  // Requires at least the fixed part plus the terminator and never more than the bytes given, so
  // the descriptor reads below stay inside the data.
  if (header.headerLength < kHeaderFixed + 1 || static_cast<std::size_t>(header.headerLength) > bytes.size()) {
    error = "longitud de cabecera no v\xE1lida: " + std::to_string(header.headerLength);
    return false;
  }
  int offset = 0;
  for (int pos = kHeaderFixed;; pos += kDescriptorSize) {
    // Checked before reading the byte at pos, so a header without a terminator fails instead of
    // reading past its end.
    if (pos >= header.headerLength) {
      error = "las descripciones de los campos pasan del final de la cabecera";
      return false;
    }
    if (bytes[static_cast<std::size_t>(pos)] == kTerminator) break;
    if (pos + kDescriptorSize > header.headerLength) {
      error = "las descripciones de los campos pasan del final de la cabecera";
      return false;
    }
    if (static_cast<int>(header.fields.size()) >= kMaxFields) {
      error = "demasiados campos";
      return false;
    }
    FieldDef f;
    const char* d = bytes.data() + pos;
    // The name ends at its first NUL or after 11 bytes.
    f.name.assign(d, strnlen(d, 11));
    f.type = d[11];
    f.length = static_cast<unsigned char>(d[16]);
    f.decimals = static_cast<unsigned char>(d[17]);
    if (f.name.empty() || f.length == 0) {
      error = "descripci\xF3n de campo no v\xE1lida: " + std::to_string(header.fields.size() + 1);
      return false;
    }
    header.offsets.push_back(offset);
    offset += f.length;
    header.fields.push_back(std::move(f));
  }
  if (header.fields.empty()) {
    error = "tabla sin campos";
    return false;
  }
  // The record holds the fields plus one byte, so widths 10 and 8 need a record length of 19.
  if (offset + 1 != header.recordLength) {
    error = "la longitud de registro " + std::to_string(header.recordLength) +
            " no corresponde a los campos (" + std::to_string(offset + 1) + ")";
    return false;
  }
  // Computed in 64 bits so the row count times the row length cannot wrap. For example, 100 rows
  // of 19 bytes after a 97-byte header need 1997 bytes.
  const std::uint64_t needed = static_cast<std::uint64_t>(header.headerLength) +
                               static_cast<std::uint64_t>(header.recordCount) * header.recordLength;
  if (fileSize < needed) {
    error = "archivo incompleto: anuncia " + std::to_string(header.recordCount) + " registros, tiene " +
            std::to_string(fileSize) + " bytes y necesita " + std::to_string(needed);
    return false;
  }
  return true;
}

bool LayoutHeader(DbfHeader& header, std::string& error) {
  if (header.fields.empty()) {
    error = "tabla sin campos";
    return false;
  }
  if (static_cast<int>(header.fields.size()) > kMaxFields) {
    error = "demasiados campos";
    return false;
  }
  header.offsets.clear();
  int offset = 0;
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    const FieldDef& f = header.fields[i];
    if (!ValidFieldName(f.name)) {
      error = "bad field name '" + f.name + "'";
      return false;
    }
    // Each name is compared with every earlier one ignoring case, so "Nombre" after "NOMBRE" is
    // rejected.
    for (std::size_t j = 0; j < i; ++j) {
      if (SameNameNoCase(header.fields[j].name, f.name)) {
        error = "field " + f.name + " given twice";
        return false;
      }
    }
    if (!ValidLength(f, error)) return false;
    header.offsets.push_back(offset);
    offset += f.length;
  }
  // The header stores the record length in 16 bits.
  if (offset + 1 > 65535) {
    error = "record too long";
    return false;
  }
  header.recordLength = offset + 1;
  // Fixed part, descriptors and terminator, so two fields give 32 + 64 + 1 = 97 bytes.
  header.headerLength = kHeaderFixed + kDescriptorSize * static_cast<int>(header.fields.size()) + 1;
  return true;
}

std::string EncodeHeader(const DbfHeader& header) {
  // Zero-filled, so every byte not written below stays NUL.
  std::string out(static_cast<std::size_t>(header.headerLength), '\0');
  auto* data = reinterpret_cast<unsigned char*>(out.data());
  ByteWriter w(data, out.size());
  w.U8(header.version);
  w.U8(static_cast<std::uint8_t>(header.year));
  w.U8(static_cast<std::uint8_t>(header.month));
  w.U8(static_cast<std::uint8_t>(header.day));
  w.I32(static_cast<std::int32_t>(header.recordCount));
  w.I16(static_cast<std::int16_t>(header.headerLength));
  w.I16(static_cast<std::int16_t>(header.recordLength));
  // The code-page mark goes to byte 29; the bytes skipped to reach it stay zero.
  w.Seek(29);
  w.U8(header.codePageMark);
  int pos = kHeaderFixed;
  for (const FieldDef& f : header.fields) {
    // At most 10 name bytes are copied, so the 11th byte stays NUL.
    std::memcpy(data + pos, f.name.data(), f.name.size() < 10 ? f.name.size() : 10);
    data[pos + 11] = static_cast<unsigned char>(f.type);
    data[pos + 16] = static_cast<unsigned char>(f.length);
    data[pos + 17] = static_cast<unsigned char>(f.decimals);
    pos += kDescriptorSize;
  }
  // Header lengths from LayoutHeader always leave this one byte for the terminator.
  if (pos < header.headerLength) data[pos] = kTerminator;
  return out;
}

void StampToday(DbfHeader& header) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // std::tm counts years from 1900 and months from 0, hence the stored year and month + 1.
  header.year = tm.tm_year;
  header.month = tm.tm_mon + 1;
  header.day = tm.tm_mday;
}

}  // namespace vestrado::dbf
