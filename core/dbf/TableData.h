#pragma once
// One table file held in memory and shared by every cursor open on it. Each
// change is written to the file at once (record, end mark and header count),
// so a later open or another cursor sees it. Indexes are kept in memory only:
// sorted lists of live record numbers, built on first use and kept up to date.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/dbf/DbfFormat.h"

namespace vestrado::dbf {

// A named index: its expression is one field name or several joined by "+"
// (the key is the fields side by side, as a dBase expression index of
// character fields orders them).
struct IndexDef {
  std::string name;
  std::string expression;
};

// Search values for the leading fields of an index key.
struct KeyValues {
  std::vector<std::string> text;  // character-like fields, blank-padded to the field width
  std::vector<double> number;     // numeric fields
  std::size_t count = 0;
};

class TableData {
 public:
  // Reads a whole table file; its texts are taken in the code page its
  // header names, or in unmarkedCodePage when it names none. Nothing (with a
  // reason) when it cannot be read, is malformed or names a code page whose
  // texts cannot be converted.
  static std::shared_ptr<TableData> Load(const std::filesystem::path& path, std::string& error,
                                         int unmarkedCodePage = 1252);

  const std::filesystem::path& Path() const { return path_; }
  const DbfHeader& Header() const { return header_; }
  const std::vector<FieldDef>& Fields() const { return header_.fields; }
  int FieldIndex(std::string_view name) const;  // -1 when none
  // The code page of the texts in the file (1252 for our own tables).
  int CodePage() const { return codePage_; }

  std::uint32_t PhysicalCount() const { return static_cast<std::uint32_t>(records_.size()); }
  bool IsLive(std::uint32_t rec) const { return rec < records_.size() && records_[rec][0] != kDeletedFlag; }
  std::uint32_t LiveCount() const { return live_; }
  // A record's bytes, deletion flag first, texts in Windows-1252.
  const std::string& Record(std::uint32_t rec) const { return records_[rec]; }
  std::string_view FieldRaw(const std::string& record, int field) const;
  std::string BlankRecord() const;
  // Bumped at every change, so cursors know to look again.
  std::uint64_t Version() const { return version_; }

  // Changes, each written to the file before it is taken in memory; false with
  // a reason (memory unchanged) when the file could not be written.
  bool Append(const std::string& record, std::uint32_t& rec, std::string& error);
  bool Update(std::uint32_t rec, const std::string& record, std::string& error);
  bool Remove(std::uint32_t rec, std::string& error);
  bool Empty(std::string& error);

  // Named indexes known for this table (besides one per field).
  void DefineIndex(const IndexDef& def);
  const std::vector<IndexDef>& IndexDefs() const { return defs_; }
  // The fields of an index given by name, by field name or by an expression
  // "A+B"; false with a reason when the name means nothing here.
  bool ResolveIndex(std::string_view name, std::vector<int>& fields, std::string& error) const;

  // The live records in the order of the key made of fields (record number
  // order for no fields); built on first use.
  const std::vector<std::uint32_t>& Order(const std::vector<int>& fields);
  // -1, 0, 1: the key of record a against that of record b, then record numbers.
  int CompareRecords(const std::vector<int>& fields, std::uint32_t a, std::uint32_t b) const;
  int CompareRecords(const std::vector<int>& fields, const std::string& a, std::uint32_t recA,
                     const std::string& b, std::uint32_t recB) const;
  // -1, 0, 1: the leading key fields of a record against search values.
  int CompareToValues(const std::vector<int>& fields, const std::string& record, const KeyValues& values) const;
  // Search values from texts, one per leading field of the index (or one text
  // for several character fields side by side).
  KeyValues MakeKey(const std::vector<int>& fields, const std::vector<std::string>& values) const;
  // First position in an order whose record is not below values (upper: above).
  std::size_t LowerBound(const std::vector<int>& fields, const KeyValues& values) ;
  std::size_t UpperBound(const std::vector<int>& fields, const KeyValues& values);
  // Position of a record (live or as a snapshot of its bytes) in an order.
  std::size_t PositionOf(const std::vector<int>& fields, const std::string& record, std::uint32_t rec);

 private:
  struct Index {
    std::vector<int> fields;
    std::vector<std::uint32_t> order;
  };
  TableData() = default;
  Index& IndexFor(const std::vector<int>& fields);
  void IndexRemove(std::uint32_t rec);
  void IndexInsert(std::uint32_t rec);
  bool WriteAt(std::uint64_t offset, const std::string& bytes, std::string& error) const;
  bool WriteCount(std::uint32_t count, std::string& error);
  std::string ToDisk(const std::string& record) const;

  std::filesystem::path path_;
  DbfHeader header_;
  std::vector<std::string> records_;
  std::uint32_t live_ = 0;
  std::vector<IndexDef> defs_;
  std::vector<Index> indexes_;
  std::uint64_t version_ = 0;
  int codePage_ = 1252;
};

}  // namespace vestrado::dbf
