#pragma once
// Reading and writing one field of a record held as raw bytes. Texts are
// Windows-1252; numbers are written without regard to the user's locale.

#include <string>
#include <string_view>

#include "core/dbf/DbfFormat.h"

namespace vestrado::dbf {

// The field's bytes with trailing blanks removed (leading blanks of numbers too).
std::string FieldString(const FieldDef& f, std::string_view raw);
// True when the field holds only blanks (or a logical '?').
bool FieldIsNull(const FieldDef& f, std::string_view raw);
// The field as a floating-point number: numbers parsed, memo block numbers,
// logicals 1/0, dates as yyyymmdd, texts parsed when they are numbers; 0 otherwise.
double FieldNumber(const FieldDef& f, std::string_view raw);
// The number rounded to the nearest integer and clamped to 32 bits.
int RoundToInt(double value);
bool FieldBoolean(const FieldDef& f, std::string_view raw);

// Writers fill out (the field's own bytes); false with a reason leaves out unchanged.
// Texts longer than a character field are cut; numbers are parsed for numeric fields.
bool StoreString(const FieldDef& f, std::string_view text, char* out, std::string& error);
bool StoreNumber(const FieldDef& f, double value, char* out, std::string& error);
bool StoreInteger(const FieldDef& f, long long value, char* out, std::string& error);
bool StoreBoolean(const FieldDef& f, bool value, char* out, std::string& error);
void StoreBlank(const FieldDef& f, char* out);

// Parses a number as written in a dBase field or typed by a caller.
bool ParseNumber(std::string_view text, double& value);

}  // namespace vestrado::dbf
