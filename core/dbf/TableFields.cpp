// Field access of a cursor and the way grids show its fields.
#include "core/base/Paths.h"
#include "core/dbf/FieldValue.h"
#include "core/dbf/Table.h"

namespace vestrado::dbf {

// With no data attached the count is zero, so every index check against it fails and every Field
// of such a table is invalid.
int Table::FieldCount() const { return data_ ? static_cast<int>(data_->Fields().size()) : 0; }

const std::vector<FieldDef>& Table::FieldDefs() const {
  // A static empty vector, so that the returned reference stays valid when no data is attached.
  static const std::vector<FieldDef> none;
  return data_ ? data_->Fields() : none;
}

Field Table::FieldAt(int index) {
  // Indices outside [0, FieldCount()) are reported through Fail, and an empty Field is returned.
  if (index < 0 || index >= FieldCount()) {
    Fail("no field number " + std::to_string(index) + " in " + tableName_);
    return {};
  }
  return {this, index};
}

Field Table::FindField(std::string_view name) {
  // Unlike FieldByName, an unknown name is not reported; a negative index from FieldIndex, or no
  // data, gives an empty Field.
  const int i = data_ ? data_->FieldIndex(name) : -1;
  return i < 0 ? Field{} : Field{this, i};
}

Field Table::FieldByName(std::string_view name) {
  Field f = FindField(name);
  if (!f.IsValid()) Fail("no field " + std::string(name) + " in " + tableName_);
  return f;
}

std::string* Table::WritableBuffer() {
  // Only the Edit and Insert states hand out the record buffer; any other state fails and returns
  // null, which Field::Write treats as a refusal.
  if (state_ != TableState::Edit && state_ != TableState::Insert) {
    Fail("table " + tableName_ + " is not in edit or insert mode");
    return nullptr;
  }
  return &buffer_;
}

// Configured displays come first, in displays_ order, each resolved case-insensitively against the
// defined fields. It takes the field's spelling of the name, its name as the label when no label
// is set, and its length when the width is not positive. Every field that no display names
// follows, in definition order. Example: displays_ {"NAME", width 0} and fields {ID len 4, Name
// len 20} give {Name, Name, 20, ...} and then {ID, ID, 4, true, ""}. Displays that name no field
// are left out.
std::vector<FieldDisplay> Table::DisplayFields() const {
  std::vector<FieldDisplay> out;
  const auto& defs = FieldDefs();
  for (const FieldDisplay& d : displays_) {
    for (const FieldDef& f : defs) {
      if (SameNameNoCase(f.name, d.name)) {
        FieldDisplay shown = d;
        shown.name = f.name;
        if (shown.label.empty()) shown.label = f.name;
        if (shown.width <= 0) shown.width = f.length;
        out.push_back(std::move(shown));
      }
    }
  }
  for (const FieldDef& f : defs) {
    bool listed = false;
    // The flag gathers the result over every display, so any case-insensitive match counts the
    // field as listed.
    for (const FieldDisplay& d : displays_) listed = listed || SameNameNoCase(d.name, f.name);
    if (!listed) out.push_back({f.name, f.name, f.length, true, ""});
  }
  return out;
}

FieldDisplay Table::DisplayOf(std::string_view name) const {
  // A display that matches a defined field is found here already resolved; only displays naming no
  // field reach the raw list below.
  for (const FieldDisplay& d : DisplayFields()) {
    if (SameNameNoCase(d.name, name)) return d;
  }
  for (const FieldDisplay& d : displays_) {
    if (SameNameNoCase(d.name, name)) return d;
  }
  // The name is unknown to both lists: it becomes its own label, with width 0.
  return {std::string(name), std::string(name), 0, false, ""};
}

// The field count is checked on every call, so a Field stops being valid once the table has fewer
// fields.
bool Field::IsValid() const { return table_ != nullptr && index_ >= 0 && index_ < table_->FieldCount(); }

std::string Field::Name() const { return IsValid() ? table_->FieldDefs()[static_cast<std::size_t>(index_)].name : ""; }

char Field::Type() const { return IsValid() ? table_->FieldDefs()[static_cast<std::size_t>(index_)].type : '\0'; }

int Field::Size() const { return IsValid() ? table_->FieldDefs()[static_cast<std::size_t>(index_)].length : 0; }

// The out parameters are set only when this returns true. With no current record (CurrentBytes
// null), the readers below give an empty string, 0, false, or null.
bool Field::Raw(const FieldDef*& def, std::string_view& raw) const {
  if (!IsValid()) return false;
  const std::string* bytes = table_->CurrentBytes();
  if (bytes == nullptr) return false;
  def = &table_->FieldDefs()[static_cast<std::size_t>(index_)];
  // The FieldDef and the raw bytes are taken from the same index, so the converters read the bytes
  // by the field's own type and length.
  raw = table_->data_->FieldRaw(*bytes, index_);
  return true;
}

std::string Field::AsString() const {
  const FieldDef* def = nullptr;
  std::string_view raw;
  return Raw(def, raw) ? FieldString(*def, raw) : std::string();
}

double Field::AsFloat() const {
  const FieldDef* def = nullptr;
  std::string_view raw;
  return Raw(def, raw) ? FieldNumber(*def, raw) : 0.0;
}

// Integers are read through the float value and rounded by RoundToInt, so each field type that
// FieldNumber reads also gives an integer.
int Field::AsInteger() const { return RoundToInt(AsFloat()); }

bool Field::AsBoolean() const {
  const FieldDef* def = nullptr;
  std::string_view raw;
  return Raw(def, raw) && FieldBoolean(*def, raw);
}

bool Field::IsNull() const {
  const FieldDef* def = nullptr;
  std::string_view raw;
  // A field that cannot be read counts as null.
  return !Raw(def, raw) || FieldIsNull(*def, raw);
}

// Checks run in order: a table, a valid field, then a writable buffer. The store callback writes
// in place into the record buffer and reports its fault through the table's error_. The table is
// marked modified, and DataChanged is called, only after a successful store.
bool Field::Write(const std::function<bool(const FieldDef&, char*, std::string&)>& store) {
  if (table_ == nullptr) return false;
  if (!IsValid()) return table_->Fail("no such field in " + table_->tableName_);
  std::string* buffer = table_->WritableBuffer();
  if (buffer == nullptr) return false;
  const FieldDef& def = table_->FieldDefs()[static_cast<std::size_t>(index_)];
  // The +1 skips the record's first byte, since header offsets count from the first field's bytes.
  char* out = buffer->data() + 1 + table_->data_->Header().offsets[static_cast<std::size_t>(index_)];
  if (!store(def, out, table_->error_)) return false;
  table_->modified_ = true;
  table_->DataChanged(index_);
  return true;
}

bool Field::SetAsString(std::string_view value) {
  return Write([&](const FieldDef& d, char* out, std::string& e) { return StoreString(d, value, out, e); });
}

bool Field::SetAsInteger(long long value) {
  return Write([&](const FieldDef& d, char* out, std::string& e) { return StoreInteger(d, value, out, e); });
}

bool Field::SetAsFloat(double value) {
  return Write([&](const FieldDef& d, char* out, std::string& e) { return StoreNumber(d, value, out, e); });
}

bool Field::SetAsBoolean(bool value) {
  return Write([&](const FieldDef& d, char* out, std::string& e) { return StoreBoolean(d, value, out, e); });
}

bool Field::Clear() {
  // Blanking cannot fail, so Clear fails only when Write's own checks do.
  return Write([&](const FieldDef& d, char* out, std::string&) {
    StoreBlank(d, out);
    return true;
  });
}

}  // namespace vestrado::dbf
