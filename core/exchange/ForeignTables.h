#pragma once
// The tables of the other school-management products, read whole into
// memory before anything of ours is changed, so that a table that cannot be
// read, lacks a field we need or holds a number that is none is refused
// before the first write. The texts come out in Windows-1252 whatever code
// page the table's header names (the table layer converts OEM tables).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/dbf/Database.h"

namespace vestrado {

struct ForeignTable {
  std::string name;                           // as the user knows it, for the messages
  std::vector<dbf::FieldDef> fields;
  std::vector<std::vector<std::string>> rows;  // live rows in natural order, trailing blanks removed

  // The field's position, -1 when the table has no such field.
  int FieldIndex(std::string_view field) const;
  // The text of a field of a row; empty when the table has no such field.
  const std::string& Text(std::size_t row, std::string_view field) const;
  std::size_t RowCount() const { return rows.size(); }
};

// Reads every live row of a table of db. False, with a message for the user
// in error, when the table cannot be read or lacks one of the required fields.
bool ReadForeignTable(dbf::Database& db, std::string_view table, const std::vector<std::string>& required,
                      ForeignTable& out, const UserInterface& ui, std::string& error);

// The number a field of a row holds: a blank numeric field is 0; a character
// field must hold a decimal number, which may end in the half mark "\xBD".
// False, with a message naming the table, row and field, otherwise.
bool ForeignNumber(const ForeignTable& table, std::size_t row, std::string_view field, double& value,
                   const UserInterface& ui, std::string& error);

// The hours text of a working assignment (NHORAS, three characters) for a
// number of hours: whole hours as digits, a half hour with "\xBD" ("2\xBD"),
// other fractions to the nearest half hour. False for a negative number or
// one that does not fit the field.
bool HoursText(double hours, std::string& text);

// The hours a field of a row holds (ForeignNumber) with their NHORAS text
// (HoursText); false with a message when there is no number or it does not fit.
bool ForeignHours(const ForeignTable& table, std::size_t row, std::string_view field, double& hours,
                  std::string& text, const UserInterface& ui, std::string& error);

// A text upper-cased in Windows-1252 (ASCII and the accented letters), for
// keys compared without regard to letter case.
std::string UpperCase1252(std::string_view text);

// Messages of the exchange that name a table and what is wrong with it.
std::string TableUnreadableText(const UserInterface& ui, const std::string& table, const std::string& reason);
std::string TableWriteText(const UserInterface& ui, const std::string& table, const std::string& reason);
// "No se puede usar la carpeta X." and the reason.
std::string FolderUnusableText(const UserInterface& ui, const std::string& folder, const std::string& reason);
// A reason that is a whole sentence ("no se puede crear la carpeta X: ...")
// begun with a capital and ended with a full stop.
std::string AsSentence(std::string text);

}  // namespace vestrado
