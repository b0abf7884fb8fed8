#pragma once
// dBase tables as the other programs write them, built byte by byte: any
// version byte and language driver, the production-index flag in the header
// and in the field descriptors, memo fields, deleted rows. The values are
// given as the bytes the file holds (already in the table's code page).

#include <filesystem>
#include <string>
#include <vector>

namespace vestrado::test {

struct ForeignField {
  std::string name;
  char type = 'C';
  int length = 1;
  int decimals = 0;
  bool indexed = false;  // a tag of the production index
};

struct ForeignRow {
  std::vector<std::string> values;  // one per field, padded as the type asks (texts left, numbers right)
  bool deleted = false;
};

struct ForeignDbfSpec {
  unsigned char version = 0x8B;  // dBase IV with memo
  unsigned char languageDriver = 0x00;
  bool productionIndex = false;
  std::vector<ForeignField> fields;
  std::vector<ForeignRow> rows;
};

// The bytes of the table file.
std::string ForeignDbfBytes(const ForeignDbfSpec& desc);
// Writes the table file, and an index file beside it (same name, ".MDX")
// when the header declares one; returns the table's path.
std::filesystem::path WriteForeignDbf(const std::filesystem::path& folder, const std::string& fileName,
                                      const ForeignDbfSpec& desc);

// Byte 28 of a table file: whether it declares a production index; and
// whether any of its field descriptors is flagged as indexed.
bool DeclaresProductionIndex(const std::filesystem::path& table);
bool AnyFieldIndexFlag(const std::filesystem::path& table);
// Byte 29: the language driver.
unsigned char LanguageDriverOf(const std::filesystem::path& table);

}  // namespace vestrado::test
