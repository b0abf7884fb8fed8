#pragma once
// Conversions between the Windows code pages that the stored files use and
// the UTF-8 that the user interface shows. Texts are kept as Windows-1252
// bytes everywhere in the model; these are used only at the edges.

#include <string>
#include <string_view>

namespace vestrado {

// Windows-1252 bytes to UTF-8. Bytes that 1252 leaves undefined are kept as
// the C1 control characters of the same value, so nothing is lost.
std::string Cp1252ToUtf8(std::string_view text);

// UTF-8 to Windows-1252. A character that 1252 cannot hold becomes '?';
// malformed UTF-8 bytes are taken as Windows-1252 bytes.
std::string Utf8ToCp1252(std::string_view text);

// True when Windows-1252 holds the character (as a byte of its own).
bool Cp1252Holds(char32_t cp);

// OEM code page 850 bytes to UTF-8, and to Windows-1252 (old files).
std::string Cp850ToUtf8(std::string_view text);
std::string Cp850ToCp1252(std::string_view text);
std::string Cp1252ToCp850(std::string_view text);

// Any single-byte code page known by number (437, 850, 1250 ... 10000) to
// Windows-1252 and back. A character that the target cannot hold becomes
// '?'. Code page 1252 itself is passed through unchanged.
bool IsConvertibleCodePage(int codePage);
std::string CodePageToCp1252(std::string_view text, int codePage);
std::string Cp1252ToCodePage(std::string_view text, int codePage);

// The same conversion in place on a NUL-terminated field of a record.
void ConvertFieldCp850ToCp1252(char* field, std::size_t size);

// One Unicode code point of a single Windows-1252 or code page 850 byte.
char32_t Cp1252ToUnicode(unsigned char byte);
char32_t Cp850ToUnicode(unsigned char byte);

}  // namespace vestrado
