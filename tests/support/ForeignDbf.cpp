/*
 * Assembles dBase table files from a spec with ByteBuilder: a 32-byte header, one 32-byte
 * descriptor per field, a 0x0D terminator, fixed-width records each led by a deletion mark, then
 * 0x1A. The reader functions reopen a written file and look at single header bytes.
 */
#include "tests/support/ForeignDbf.h"

#include <fstream>

#include "tests/support/ByteBuilder.h"
#include "tests/support/TempFolder.h"

namespace vestrado::test {
namespace {

bool IsNumber(char type) { return type == 'N' || type == 'F'; }

std::string Padded(const ForeignField& f, const std::string& value) {
  const auto width = static_cast<std::size_t>(f.length);
  std::string v = value.substr(0, width);
  // Numbers and memo fields are right-aligned with spaces and the rest left-aligned; longer values
  // are cut to the field length.
  if (IsNumber(f.type) || f.type == 'M') return std::string(width - v.size(), ' ') + v;
  v.resize(width, ' ');
  return v;
}

// The whole file is read; callers look only at its first bytes.
std::string HeaderOf(const std::filesystem::path& table) { return ReadBytes(table); }

}  // namespace

std::string ForeignDbfBytes(const ForeignDbfSpec& desc) {
  // One byte for the deletion mark that leads each record.
  int recordLength = 1;
  for (const ForeignField& f : desc.fields) recordLength += f.length;
  // The header plus 32 bytes per field plus the terminator: three fields give 32 + 96 + 1 = 129.
  const int headerLength = 32 + 32 * static_cast<int>(desc.fields.size()) + 1;
  ByteBuilder b;
  b.U8(desc.version).U8(124).U8(9).U8(15);  // last update 2024-09-15
  b.I32(static_cast<std::int32_t>(desc.rows.size())).I16(headerLength).I16(recordLength);
  b.Fill(16);  // reserved, transaction and encryption flags
  b.U8(desc.productionIndex ? 1 : 0).U8(desc.languageDriver).Fill(2);
  for (const ForeignField& f : desc.fields) {
    // The descriptor holds an 11-byte name, the type, 4 reserved bytes, the length, the decimals
    // and 13 reserved bytes, then the index flag at offset 31.
    b.Text(f.name, 11).U8(static_cast<unsigned char>(f.type)).Fill(4);
    b.U8(static_cast<unsigned>(f.length)).U8(static_cast<unsigned>(f.decimals)).Fill(13);
    b.U8(f.indexed ? 1 : 0);
  }
  b.U8(0x0D);
  for (const ForeignRow& row : desc.rows) {
    b.Raw(row.deleted ? "*" : " ");
    for (std::size_t i = 0; i < desc.fields.size(); ++i) {
      b.Raw(Padded(desc.fields[i], i < row.values.size() ? row.values[i] : std::string()));
    }
  }
  b.U8(0x1A);
  return b.Bytes();
}

std::filesystem::path WriteForeignDbf(const std::filesystem::path& folder, const std::string& fileName,
                                      const ForeignDbfSpec& desc) {
  const auto path = folder / fileName;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << ForeignDbfBytes(desc);
  if (desc.productionIndex) {
    // The index file takes the table's name up to its last dot.
    std::string index = fileName.substr(0, fileName.rfind('.')) + ".MDX";
    // Only its presence matters here: nothing of ours reads an index file.
    std::ofstream(folder / index, std::ios::binary | std::ios::trunc) << std::string(1024, '\x02');
  }
  return path;
}

bool DeclaresProductionIndex(const std::filesystem::path& table) {
  const std::string h = HeaderOf(table);
  return h.size() > 28 && h[28] != 0;
}

bool AnyFieldIndexFlag(const std::filesystem::path& table) {
  const std::string h = HeaderOf(table);
  // Walks the descriptors from offset 32 until the 0x0D terminator or the end of the file, testing
  // byte 31 of each one.
  for (std::size_t pos = 32; pos + 32 <= h.size() && h[pos] != 0x0D; pos += 32) {
    if (h[pos + 31] != 0) return true;
  }
  return false;
}

unsigned char LanguageDriverOf(const std::filesystem::path& table) {
  const std::string h = HeaderOf(table);
  return h.size() > 29 ? static_cast<unsigned char>(h[29]) : 0;
}

}  // namespace vestrado::test
