/*
 * Handles the free-text companion of a solution file. It derives the companion's path from the
 * solution path and gives the record size for each version letter. It decodes old records (146
 * bytes with a one-byte slot, 147 with a two-byte slot) field by field and current ones with
 * DecodeFreeText. Encoding writes a solution header carrying the in-use count, followed by those
 * records. Parsing checks the header and the exact length, caps the records at capacity and drops
 * slots outside the week, counting both.
 */
#include "core/files/FreeTextFile.h"

#include <cctype>

#include "core/base/CodePage.h"
#include "core/base/FixedText.h"
#include "core/base/LittleEndian.h"
#include "core/base/Paths.h"
#include "core/files/SolutionHeader.h"
#include "core/model/RecordCodecs.h"

namespace vestrado {
namespace {

// Reads the raw field, then forces it to end inside its size.
void GetFreeText(ByteReader& r, char* field, std::size_t size) {
  r.Bytes(field, size);
  TerminateField(field, size);
}

void ConvertOemTexts(FreeText& f) {
  ConvertFieldCp850ToCp1252(f.teacher, CodeSize);
  ConvertFieldCp850ToCp1252(f.group, CodeSize);
  ConvertFieldCp850ToCp1252(f.room, CodeSize);
  for (auto& line : f.lines) ConvertFieldCp850ToCp1252(line, sizeof line);
}

}  // namespace

std::string FreeTextPathFor(const std::string& solutionPath) {
  const std::string extension = ExtensionOf(solutionPath);
  // No extension, or only a dot: "plan" becomes "plan.T", and "plan." drops its dot to become
  // "plan.T".
  if (extension.size() < 2) {
    const std::string stem =
        extension.empty() ? solutionPath : solutionPath.substr(0, solutionPath.size() - 1);
    return stem + ".T";
  }
  const char first = extension[1];
  const bool lower = std::islower(static_cast<unsigned char>(first)) != 0;
  // The letter after the dot is replaced: "plan.sol" becomes "plan.lol" and "plan.RES" becomes
  // "plan.TES", keeping the case of the replaced letter.
  const char replacement = std::toupper(static_cast<unsigned char>(first)) == 'S' ? 'L' : 'T';
  std::string path = solutionPath;
  path[path.size() - extension.size() + 1] =
      lower ? static_cast<char>(std::tolower(replacement)) : replacement;
  return path;
}

std::size_t FreeTextRecordSizeFor(char version) {
  if (!IsKnownSolutionVersion(version)) return 0;
  // Versions up to "8" use the 146-byte record, "A" uses 147, and the rest use the current size.
  if (!VersionBefore('8', version)) return 146;
  if (version == 'A') return 147;
  return FreeTextRecordSize;
}

bool DecodeFreeTextOfVersion(char version, const unsigned char* in, FreeText& f) {
  const std::size_t size = FreeTextRecordSizeFor(version);
  if (size == 0) return false;
  if (size == FreeTextRecordSize) {
    DecodeFreeText(in, f);
  } else {
    ByteReader r(in, size);
    if (size == 146) {
      // The one-byte slot uses 255 for an unused record, which is mapped to -1 like the newer
      // forms.
      const std::uint8_t slot = r.U8();
      f.slot = slot == 255 ? std::int16_t{-1} : static_cast<std::int16_t>(slot);
    } else {
      f.slot = r.I16();
    }
    GetFreeText(r, f.teacher, CodeSize);
    GetFreeText(r, f.group, CodeSize);
    GetFreeText(r, f.room, CodeSize);
    for (auto& line : f.lines) GetFreeText(r, line, sizeof line);
  }
  // Conversion runs after decoding in every form, so current-size records of versions before "B"
  // are converted too.
  if (VersionBefore(version, 'B')) ConvertOemTexts(f);
  return true;
}

int FreeTextsInUse(const Model& model) {
  int n = 0;
  for (int i = 0; i < model.FreeTextCapacity; ++i) {
    const FreeText* f = model.FreeTextAt(i);
    if (f != nullptr && f->slot != -1) ++n;
  }
  return n;
}

std::string EncodeFreeTextFile(const Model& model) {
  // The header count and the appended records use the same in-use test, so the count matches the
  // records that follow.
  std::string bytes = FormatSolutionHeader(FreeTextsInUse(model));
  unsigned char record[FreeTextRecordSize];
  for (int i = 0; i < model.FreeTextCapacity; ++i) {
    const FreeText* f = model.FreeTextAt(i);
    if (f == nullptr || f->slot == -1) continue;
    EncodeFreeText(*f, record);
    bytes.append(reinterpret_cast<const char*>(record), FreeTextRecordSize);
  }
  return bytes;
}

FreeTextParse ParseFreeTextFile(std::string_view bytes, int capacity, int slotCount,
                                FreeTextFileContents& out) {
  out = {};
  const auto header = ParseSolutionHeader(bytes);
  if (!header || !SolutionMagicPrefix(*header)) return FreeTextParse::NotFreeTextFile;
  out.version = header->version;
  if (!IsKnownSolutionVersion(header->version)) return FreeTextParse::UnknownVersion;
  if (header->count < 0) return FreeTextParse::BadCount;
  const std::size_t size = FreeTextRecordSizeFor(header->version);
  // The count saturates far below what would overflow here.
  const auto expected = static_cast<long long>(header->dataOffset) + header->count * static_cast<long long>(size);
  const auto length = static_cast<long long>(bytes.size());
  if (length != expected) {
    out.lengthDifference = length - expected;
    return FreeTextParse::Length;
  }
  // Records past capacity are neither decoded nor kept, only counted in beyondCapacity.
  const long long count = header->count < capacity ? header->count : capacity;
  out.beyondCapacity = header->count - count;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + header->dataOffset;
  for (long long i = 0; i < count; ++i) {
    FreeText f{};
    // The return value is ignored because the version was already accepted above, so decoding
    // cannot fail on it.
    DecodeFreeTextOfVersion(header->version, data + static_cast<std::size_t>(i) * size, f);
    if (f.slot == -1) continue;  // not in use
    // A slot is kept only in the range 0 to slotCount minus 1; any other non -1 slot is counted as
    // outside the week.
    if (f.slot < 0 || f.slot >= slotCount) {
      ++out.outsideWeek;
      continue;
    }
    out.texts.push_back(f);
  }
  return FreeTextParse::Ok;
}

}  // namespace vestrado
