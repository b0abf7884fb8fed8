/*
 * Holds a table file's records in memory with texts in Windows-1252, and keeps the file and the
 * in-memory indexes in step with each change. Load parses the header, settles the code page and
 * copies every record, setting its first byte to the live or deleted flag and converting its
 * character fields. Append, Update and Remove write through WriteAt first, and only after that
 * change records_, the index orders and version_; Empty rewrites the whole file atomically.
 * Indexes are sorted vectors of live record numbers, built lazily by IndexFor and kept sorted by
 * IndexRemove before a record's bytes change and IndexInsert after. Searches compare a record's
 * leading key fields with KeyValues built by MakeKey.
 */
#include "core/dbf/TableData.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/base/AtomicFile.h"
#include "core/base/FileFailure.h"
#include "core/base/CodePage.h"
#include "core/base/Paths.h"
#include "core/dbf/FieldValue.h"

namespace vestrado::dbf {
namespace {

// Compares with memcmp over the shared length, and on a tie the shorter text sorts first, so "AB"
// against "ABC" gives -1; results are clamped to -1, 0 or 1.
int CompareBytes(std::string_view a, std::string_view b) {
  const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (c != 0) return c < 0 ? -1 : 1;
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

// A NaN on either side is neither below nor above, so it compares 0.
int CompareNumbers(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Converts the character fields of a record between the file's code page and 1252.
void ConvertTexts(const DbfHeader& h, int codePage, std::string& record, bool toMemory) {
  for (std::size_t i = 0; i < h.fields.size(); ++i) {
    if (!h.fields[i].IsCharacter()) continue;
    // Field offsets count from just after the one-byte deletion flag, hence the 1 +.
    const std::size_t at = 1 + static_cast<std::size_t>(h.offsets[i]);
    const std::size_t n = static_cast<std::size_t>(h.fields[i].length);
    const std::string part = record.substr(at, n);
    const std::string conv = toMemory ? CodePageToCp1252(part, codePage) : Cp1252ToCodePage(part, codePage);
    // A conversion that changes the byte length is dropped and the field keeps its bytes, so later
    // fields never shift in the record.
    if (conv.size() == n) record.replace(at, n, conv);
  }
}

}  // namespace

std::shared_ptr<TableData> TableData::Load(const std::filesystem::path& path, std::string& error,
                                           int unmarkedCodePage) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    error = "no se puede leer la tabla " + path.string();
    return nullptr;
  }
  std::shared_ptr<TableData> t(new TableData());
  t->path_ = path;
  if (!ParseHeader(bytes, bytes.size(), t->header_, error)) {
    error = path.filename().string() + ": " + error;
    return nullptr;
  }
  // When the mark maps to no code page (0), the caller's unmarkedCodePage is used.
  const int marked = CodePageOfMark(t->header_.codePageMark);
  t->codePage_ = marked != 0 ? marked : unmarkedCodePage;
  if (!IsConvertibleCodePage(t->codePage_)) {
    // Multi-byte and rare code pages: refused rather than read as garbage.
    error = path.filename().string() + ": code page " + std::to_string(t->codePage_) + " is not supported";
    return nullptr;
  }
  const std::size_t len = static_cast<std::size_t>(t->header_.recordLength);
  t->records_.reserve(t->header_.recordCount);
  // Memory always holds 1252 texts, so only other code pages are converted here and back again in
  // ToDisk.
  const bool convert = t->codePage_ != 1252;
  for (std::uint32_t r = 0; r < t->header_.recordCount; ++r) {
    // Record r starts at headerLength + r * recordLength; a header of 98 bytes and records of 40
    // put record 2 at 178.
    std::string rec = bytes.substr(static_cast<std::size_t>(t->header_.headerLength) + r * len, len);
    // Any flag byte other than the deleted mark becomes the live mark and is counted in live_.
    if (rec[0] != kDeletedFlag) {
      rec[0] = kLiveFlag;
      ++t->live_;
    }
    if (convert) ConvertTexts(t->header_, t->codePage_, rec, true);
    t->records_.push_back(std::move(rec));
  }
  return t;
}

// Case-insensitive linear search; the first matching field wins.
int TableData::FieldIndex(std::string_view name) const {
  for (std::size_t i = 0; i < header_.fields.size(); ++i) {
    if (SameNameNoCase(header_.fields[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

// The view points into record past its flag byte and is valid only while record is.
std::string_view TableData::FieldRaw(const std::string& record, int field) const {
  return std::string_view(record).substr(1 + static_cast<std::size_t>(header_.offsets[static_cast<std::size_t>(field)]),
                                         static_cast<std::size_t>(header_.fields[static_cast<std::size_t>(field)].length));
}

// All spaces, flag byte included; Append and Update set the flag to kLiveFlag before writing.
std::string TableData::BlankRecord() const { return std::string(static_cast<std::size_t>(header_.recordLength), ' '); }

// Returns a copy with character fields converted back to the file's code page, leaving the 1252
// record untouched.
std::string TableData::ToDisk(const std::string& record) const {
  if (codePage_ == 1252) return record;
  std::string out = record;
  ConvertTexts(header_, codePage_, out, false);
  return out;
}

// Opens the file for each write, then seeks, writes and flushes; the errno of the first failing
// step is reported, and a failing close supplies the reason only when every step before it
// succeeded.
bool TableData::WriteAt(std::uint64_t offset, const std::string& bytes, std::string& error) const {
  // Cleared so the reason given comes from this open and not from an earlier call.
  errno = 0;
  std::FILE* f = std::fopen(path_.c_str(), "r+b");
  if (f == nullptr) {
    error = "no se puede abrir para escribir " + path_.string() + ReasonSuffix(errno);
    return false;
  }
  bool ok = std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 &&
            std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
  int failure = ok ? 0 : errno;
  if (std::fclose(f) != 0) {
    if (ok) failure = errno;
    ok = false;
  }
  if (!ok) error = "no se puede escribir " + path_.string() + ReasonSuffix(failure);
  return ok;
}

// Writes header bytes 1 to 7, the date stamp and the record count, into the file; header_ takes
// the new date only after the write succeeds, and recordCount is left for the caller to set.
bool TableData::WriteCount(std::uint32_t count, std::string& error) {
  DbfHeader h = header_;
  StampToday(h);
  std::string head(7, '\0');
  head[0] = static_cast<char>(h.year);
  head[1] = static_cast<char>(h.month);
  head[2] = static_cast<char>(h.day);
  // Little-endian: a count of 300 (0x12C) is stored as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) head[3 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
  if (!WriteAt(1, head, error)) return false;
  header_.year = h.year;
  header_.month = h.month;
  header_.day = h.day;
  return true;
}

bool TableData::Append(const std::string& record, std::uint32_t& rec, std::string& error) {
  if (record.size() != static_cast<std::size_t>(header_.recordLength)) {
    error = "record of the wrong length";
    return false;
  }
  const auto n = static_cast<std::uint32_t>(records_.size());
  // The new record goes right after the last physical record, over the old end-of-file mark; with
  // a 98-byte header, 40-byte records and 3 records it lands at offset 218.
  const std::uint64_t at = static_cast<std::uint64_t>(header_.headerLength) +
                           static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(header_.recordLength);
  std::string bytes = ToDisk(record);
  bytes[0] = kLiveFlag;
  // The end-of-file mark is written in the same call, directly after the record, so the file stays
  // terminated.
  bytes.push_back(kEndOfFile);
  // Memory, counts and indexes change only after both the record and the header count are written.
  if (!WriteAt(at, bytes, error) || !WriteCount(n + 1, error)) return false;
  records_.push_back(record);
  records_.back()[0] = kLiveFlag;
  header_.recordCount = n + 1;
  ++live_;
  ++version_;
  // The record is already in records_ so IndexInsert can compare its key.
  IndexInsert(n);
  rec = n;
  return true;
}

bool TableData::Update(std::uint32_t rec, const std::string& record, std::string& error) {
  if (!IsLive(rec) || record.size() != static_cast<std::size_t>(header_.recordLength)) {
    error = "record no longer exists";
    return false;
  }
  std::string bytes = ToDisk(record);
  bytes[0] = kLiveFlag;
  const std::uint64_t at = static_cast<std::uint64_t>(header_.headerLength) +
                           static_cast<std::uint64_t>(rec) * static_cast<std::uint64_t>(header_.recordLength);
  if (!WriteAt(at, bytes, error)) return false;
  // IndexRemove must run while records_ still holds the old bytes, since it finds the record by
  // its old key; IndexInsert then places it by the new one.
  IndexRemove(rec);
  records_[rec] = record;
  records_[rec][0] = kLiveFlag;
  IndexInsert(rec);
  ++version_;
  return true;
}

bool TableData::Remove(std::uint32_t rec, std::string& error) {
  if (!IsLive(rec)) {
    error = "record no longer exists";
    return false;
  }
  const std::uint64_t at = static_cast<std::uint64_t>(header_.headerLength) +
                           static_cast<std::uint64_t>(rec) * static_cast<std::uint64_t>(header_.recordLength);
  // Only the flag byte is rewritten; the rest of the record stays in the file and in records_.
  if (!WriteAt(at, std::string(1, kDeletedFlag), error)) return false;
  IndexRemove(rec);
  records_[rec][0] = kDeletedFlag;
  --live_;
  ++version_;
  return true;
}

// Rewrites the file as its first headerLength bytes plus an end mark, with a zero count and
// today's stamp, through WriteFileAtomically; memory is cleared only after that write succeeds.
bool TableData::Empty(std::string& error) {
  DbfHeader h = header_;
  h.recordCount = 0;
  StampToday(h);
  std::string bytes;
  if (!ReadWholeFile(path_, bytes) || bytes.size() < static_cast<std::size_t>(h.headerLength)) {
    error = "no se puede leer " + path_.string();
    return false;
  }
  // Keep the header as the file has it (other writers' reserved bytes), with the new count.
  std::string head = bytes.substr(0, static_cast<std::size_t>(h.headerLength));
  const std::string fresh = EncodeHeader(h);
  // Only the first 8 bytes, which hold the date and count written by WriteCount, come from
  // EncodeHeader; every later header byte is kept as read.
  head.replace(0, 8, fresh, 0, 8);
  head.push_back(kEndOfFile);
  int writeError = 0;
  if (!WriteFileAtomically(path_, head.data(), head.size(), &writeError)) {
    error = "no se puede escribir " + path_.string() + ReasonSuffix(writeError);
    return false;
  }
  header_ = h;
  records_.clear();
  live_ = 0;
  // Indexes keep their field lists and are only emptied, so later appends go into them without a
  // rebuild.
  for (Index& ix : indexes_) ix.order.clear();
  ++version_;
  return true;
}

// Names match without regard to case; an existing name gets the new expression and keeps its place
// in defs_.
void TableData::DefineIndex(const IndexDef& def) {
  for (IndexDef& d : defs_) {
    if (SameNameNoCase(d.name, def.name)) {
      d = def;
      return;
    }
  }
  defs_.push_back(def);
}

bool TableData::ResolveIndex(std::string_view name, std::vector<int>& fields, std::string& error) const {
  fields.clear();
  std::string expression(name);
  for (const IndexDef& d : defs_) {
    // A name that is no defined index is taken as the expression itself, so a plain field name or
    // "A+B" resolves directly.
    if (SameNameNoCase(d.name, name)) expression = d.expression;
  }
  std::size_t start = 0;
  while (start <= expression.size()) {
    // Parts are split at '+' or ';' and trimmed of spaces, so "NAME + CITY" gives NAME, then CITY.
    std::size_t plus = expression.find_first_of("+;", start);
    if (plus == std::string::npos) plus = expression.size();
    std::string part = expression.substr(start, plus - start);
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    const int f = FieldIndex(part);
    // One unknown part fails the whole lookup and leaves fields empty.
    if (f < 0) {
      error = "no index or field '" + std::string(name) + "' in " + path_.filename().string();
      fields.clear();
      return false;
    }
    fields.push_back(f);
    // After the last part plus equals size(), so start passes the end and the loop stops.
    start = plus + 1;
  }
  return true;
}

// When every field ties, record numbers decide, so no two records compare equal and each has one
// exact place in an order; IndexRemove and IndexInsert rely on this.
int TableData::CompareRecords(const std::vector<int>& fields, const std::string& a, std::uint32_t recA,
                              const std::string& b, std::uint32_t recB) const {
  for (const int f : fields) {
    const FieldDef& def = header_.fields[static_cast<std::size_t>(f)];
    // Numeric fields compare by the value FieldNumber parses; other fields compare their raw
    // bytes.
    const int c = def.IsNumeric() ? CompareNumbers(FieldNumber(def, FieldRaw(a, f)), FieldNumber(def, FieldRaw(b, f)))
                                  : CompareBytes(FieldRaw(a, f), FieldRaw(b, f));
    if (c != 0) return c;
  }
  return recA < recB ? -1 : (recA > recB ? 1 : 0);
}

int TableData::CompareRecords(const std::vector<int>& fields, std::uint32_t a, std::uint32_t b) const {
  return CompareRecords(fields, records_[a], a, records_[b], b);
}

int TableData::CompareToValues(const std::vector<int>& fields, const std::string& record,
                               const KeyValues& values) const {
  // Only the first values.count fields take part, so a shorter key matches every record sharing
  // that prefix, and a count of 0 matches all.
  for (std::size_t i = 0; i < values.count && i < fields.size(); ++i) {
    const int f = fields[i];
    const FieldDef& def = header_.fields[static_cast<std::size_t>(f)];
    const int c = def.IsNumeric() ? CompareNumbers(FieldNumber(def, FieldRaw(record, f)), values.number[i])
                                  : CompareBytes(FieldRaw(record, f), values.text[i]);
    if (c != 0) return c;
  }
  return 0;
}

KeyValues TableData::MakeKey(const std::vector<int>& fields, const std::vector<std::string>& values) const {
  // One text for a key of several character fields is the fields side by side,
  // as an expression index joins them: it is cut at the field widths.
  bool joined = values.size() == 1 && fields.size() > 1;
  // Joining applies only when every field of the key is a character field.
  for (const int f : fields) joined = joined && !header_.fields[static_cast<std::size_t>(f)].IsNumeric();
  // And only when the text is longer than the first field: widths 10 and 5 with a 13-character
  // text give parts of 10 and 3 characters, the second then padded to 5.
  if (joined && values[0].size() > static_cast<std::size_t>(header_.fields[static_cast<std::size_t>(fields[0])].length)) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t i = 0; i < fields.size() && at < values[0].size(); ++i) {
      const auto width = static_cast<std::size_t>(header_.fields[static_cast<std::size_t>(fields[i])].length);
      parts.push_back(values[0].substr(at, width));
      at += width;
    }
    return MakeKey(fields, parts);
  }
  KeyValues k;
  k.count = std::min(values.size(), fields.size());
  for (std::size_t i = 0; i < k.count; ++i) {
    const FieldDef& def = header_.fields[static_cast<std::size_t>(fields[i])];
    // Each text is blank-padded or cut to its field width so CompareBytes sees equal lengths; a
    // number is parsed from the same text for numeric fields.
    std::string padded(static_cast<std::size_t>(def.length), ' ');
    padded.replace(0, std::min(values[i].size(), padded.size()), values[i], 0, padded.size());
    double number = 0;
    ParseNumber(values[i], number);
    k.text.push_back(std::move(padded));
    k.number.push_back(number);
  }
  return k;
}

// Orders are found by their exact field list; a new one takes live records in record-number order
// and stable-sorts them, and with no fields that order stays as is.
TableData::Index& TableData::IndexFor(const std::vector<int>& fields) {
  for (Index& ix : indexes_) {
    if (ix.fields == fields) return ix;
  }
  Index ix;
  ix.fields = fields;
  ix.order.reserve(live_);
  for (std::uint32_t r = 0; r < records_.size(); ++r) {
    if (IsLive(r)) ix.order.push_back(r);
  }
  if (!fields.empty()) {
    std::stable_sort(ix.order.begin(), ix.order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return CompareRecords(fields, a, b) < 0; });
  }
  indexes_.push_back(std::move(ix));
  return indexes_.back();
}

const std::vector<std::uint32_t>& TableData::Order(const std::vector<int>& fields) { return IndexFor(fields).order; }

// Finds rec by binary search on its current bytes and number, so it must run before those bytes
// change; an order without rec is left alone.
void TableData::IndexRemove(std::uint32_t rec) {
  for (Index& ix : indexes_) {
    const auto it = std::lower_bound(ix.order.begin(), ix.order.end(), rec, [&](std::uint32_t a, std::uint32_t r) {
      return CompareRecords(ix.fields, a, r) < 0;
    });
    if (it != ix.order.end() && *it == rec) ix.order.erase(it);
  }
}

// Each order gets rec where its key and number sort; with no fields that is by number, so an
// appended record goes last.
void TableData::IndexInsert(std::uint32_t rec) {
  for (Index& ix : indexes_) {
    const auto it = std::lower_bound(ix.order.begin(), ix.order.end(), rec, [&](std::uint32_t a, std::uint32_t r) {
      return CompareRecords(ix.fields, a, r) < 0;
    });
    ix.order.insert(it, rec);
  }
}

// The value handed to lower_bound is unused, each record's key being compared with values; with
// UpperBound this gives the half-open range of positions in Order(fields) whose leading key equals
// values.
std::size_t TableData::LowerBound(const std::vector<int>& fields, const KeyValues& values) {
  const auto& order = Order(fields);
  const auto it = std::lower_bound(order.begin(), order.end(), 0, [&](std::uint32_t a, int) {
    return CompareToValues(fields, records_[a], values) < 0;
  });
  return static_cast<std::size_t>(it - order.begin());
}

std::size_t TableData::UpperBound(const std::vector<int>& fields, const KeyValues& values) {
  const auto& order = Order(fields);
  // upper_bound passes the value first, so this finds the first record whose key is above values.
  const auto it = std::upper_bound(order.begin(), order.end(), 0, [&](int, std::uint32_t a) {
    return CompareToValues(fields, records_[a], values) > 0;
  });
  return static_cast<std::size_t>(it - order.begin());
}

// Compares against the given bytes and rec rather than records_[rec], so a snapshot of a record
// that has since changed or gone still finds its place; an unchanged live record gets its own
// position.
std::size_t TableData::PositionOf(const std::vector<int>& fields, const std::string& record, std::uint32_t rec) {
  const auto& order = Order(fields);
  const auto it = std::lower_bound(order.begin(), order.end(), rec, [&](std::uint32_t a, std::uint32_t r) {
    return CompareRecords(fields, records_[a], a, record, r) < 0;
  });
  return static_cast<std::size_t>(it - order.begin());
}

}  // namespace vestrado::dbf
