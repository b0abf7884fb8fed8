/*
 * Converts text between Windows-1252, code page 850 (or any page CodePageUpperHalf has a table
 * for) and UTF-8, one byte or code point at a time. Each table gives the characters of bytes
 * 0x80–0xFF, and bytes below 0x80 pass as themselves. Mapping into 1252 searches only its
 * 0x80–0x9F row, since its bytes 0xA0–0xFF equal their code points. A character the target cannot
 * hold becomes '?', and malformed UTF-8 bytes are copied unchanged.
 */
#include "core/base/CodePage.h"

#include <cstring>

#include "core/base/CodePageTables.h"

namespace vestrado {
namespace {

// Emits 1 to 4 bytes by range; e.g. U+00E9 is under 0x800, so it gives 0xC0|(0xE9>>6)=0xC3 and
// then 0x80|0x29=0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, 0 when malformed.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  std::size_t len = 0;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  // The lead byte fixes the length and keeps its payload bits; a lone continuation byte (10xxxxxx)
  // falls to the else and is malformed.
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text counts as malformed, so no read goes past
  // text.size().
  if (i + len > text.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms are refused: C0 80 decodes to 0 with length 2 and returns 0.
  if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return 0;
  return len;
}

int UnicodeToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  const char16_t* high = CodePageUpperHalf(1252);
  for (int k = 0; k < 32; ++k) {
    if (high[k] != 0 && high[k] == cp) return 0x80 + k;
  }
  // Reached only by C1 controls that no table entry claims; they stay a byte of the same value, as
  // Cp1252ToUnicode keeps the undefined bytes.
  if (cp >= 0x80 && cp <= 0x9F) return static_cast<int>(cp);  // kept C1 controls
  return -1;
}

}  // namespace

bool Cp1252Holds(char32_t cp) { return UnicodeToCp1252(cp) >= 0; }

// Bytes that Windows-1252 leaves undefined are kept as the C1 controls of the same value.
char32_t Cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) {
    const char16_t u = CodePageUpperHalf(1252)[byte - 0x80];
    return u != 0 ? u : byte;
  }
  return byte;
}

char32_t Cp850ToUnicode(unsigned char byte) { return byte < 0x80 ? byte : CodePageUpperHalf(850)[byte - 0x80]; }

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (const char c : text) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t len = DecodeUtf8(text, i, cp);
    // A malformed byte is copied raw, and decoding resumes at the very next byte rather than
    // skipping the claimed length.
    if (len == 0) {
      out.push_back(text[i]);
      ++i;
      continue;
    }
    const int b = UnicodeToCp1252(cp);
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
    i += len;
  }
  return out;
}

std::string Cp850ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (const char c : text) AppendUtf8(out, Cp850ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Cp850ToCp1252(std::string_view text) { return CodePageToCp1252(text, 850); }

std::string Cp1252ToCp850(std::string_view text) { return Cp1252ToCodePage(text, 850); }

bool IsConvertibleCodePage(int codePage) { return CodePageUpperHalf(codePage) != nullptr; }

std::string CodePageToCp1252(std::string_view text, int codePage) {
  const char16_t* upper = CodePageUpperHalf(codePage);
  if (codePage == 1252 || upper == nullptr) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const char32_t cp = byte < 0x80 ? byte : upper[byte - 0x80];
    // A zero entry for a nonzero byte marks a byte the source page leaves without a character; it
    // becomes '?' instead of a NUL.
    const int b = cp == 0 && byte != 0 ? -1 : UnicodeToCp1252(cp);
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

std::string Cp1252ToCodePage(std::string_view text, int codePage) {
  const char16_t* upper = CodePageUpperHalf(codePage);
  if (codePage == 1252 || upper == nullptr) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out.push_back(c);
      continue;
    }
    const char32_t cp = Cp1252ToUnicode(byte);
    char mapped = '?';
    // First match in the 128-entry table wins; no match leaves '?'.
    for (int k = 0; k < 128; ++k) {
      if (upper[k] == cp) {
        mapped = static_cast<char>(0x80 + k);
        break;
      }
    }
    out.push_back(mapped);
  }
  return out;
}

// Converts in place: the 850-to-1252 mapping is byte for byte, so the result has len bytes, and
// bytes from the first NUL on are left as they are.
void ConvertFieldCp850ToCp1252(char* field, std::size_t size) {
  if (size == 0) return;
  const std::size_t len = strnlen(field, size);
  const std::string converted = Cp850ToCp1252(std::string_view(field, len));
  std::memcpy(field, converted.data(), converted.size());
}

}  // namespace vestrado
