// Opening, closing and moving a cursor; ranges, master links, filters, bookmarks.
#include <algorithm>

#include "core/base/Paths.h"
#include "core/dbf/FieldValue.h"
#include "core/dbf/Table.h"

namespace vestrado::dbf {

Table::Table(Database* database, std::string tableName, std::string indexName)
    : database_(database), tableName_(std::move(tableName)), indexName_(std::move(indexName)) {}

Table::~Table() {
  Unlink();
  // Details stay open but lose their master pointer, so their bounds no longer follow this table.
  for (Table* d : details_) d->master_ = nullptr;
}

// Removes this cursor from its master's detail list, so a relinked or destroyed detail is no
// longer notified.
void Table::Unlink() {
  if (master_ != nullptr) {
    auto& list = master_->details_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    master_ = nullptr;
  }
}

bool Table::Fail(std::string message) {
  error_ = std::move(message);
  return false;
}

bool Table::RunHook(const Hook& hook) {
  // Clears any earlier Abort before the handler runs. Returns false only when this handler called
  // Abort.
  aborted_ = false;
  if (hook) hook(*this);
  return !aborted_;
}

bool Table::Open() {
  if (Active()) return true;
  error_.clear();
  if (database_ == nullptr) return Fail("table " + tableName_ + " has no database");
  // The TableData is shared by each cursor on the same file. On any failure below it is released
  // again and the table stays inactive.
  data_ = database_->Acquire(tableName_);
  if (!data_) return Fail(database_->LastError());
  indexFields_.clear();
  if (!indexName_.empty() && !data_->ResolveIndex(indexName_, indexFields_, error_)) {
    data_.reset();
    return false;
  }
  if (!filterText_.empty() && !filter_.Parse(filterText_, *data_, error_)) {
    data_.reset();
    return false;
  }
  // The state must be Browse before First is called, since First refuses an inactive table. The
  // outcome of AfterOpen is ignored.
  state_ = TableState::Browse;
  modified_ = false;
  ClearCurrent();
  First();
  RunHook(AfterOpen);
  NotifyDetails();
  return true;
}

void Table::Close() {
  if (!Active()) return;
  if (state_ != TableState::Browse) Cancel();
  state_ = TableState::Inactive;
  data_.reset();
  ClearCurrent();
  // Details re-position. With this table inactive, their bounds drop the master link.
  NotifyDetails();
}

bool Table::SetActive(bool active) {
  if (active) return Open();
  Close();
  return true;
}

bool Table::SetIndexName(std::string_view name) {
  if (Active()) {
    // A pending edit is posted or cancelled first. If the name cannot be resolved, the old index
    // stays in use.
    if (!CheckBrowseMode()) return false;
    std::vector<int> fields;
    if (!name.empty() && !data_->ResolveIndex(name, fields, error_)) return false;
    indexFields_ = std::move(fields);
    indexName_ = std::string(name);
    MasterChanged();  // the range of a detail follows the new key
    return true;
  }
  indexName_ = std::string(name);
  return true;
}

bool Table::SetRange(const std::vector<std::string>& start, const std::vector<std::string>& end) {
  if (Active() && !CheckBrowseMode()) return false;
  hasRange_ = true;
  rangeStart_ = start;
  rangeEnd_ = end;
  if (Active()) First();
  return true;
}

void Table::CancelRange() {
  hasRange_ = false;
  if (Active()) First();
}

void Table::SetMaster(Table* master, std::string masterFields) {
  Unlink();
  masterFieldsText_ = std::move(masterFields);
  masterFields_.clear();
  std::size_t start = 0;
  // Splits on ';' and skips empty pieces: "A;;B" gives A and B. An empty text gives none; then no
  // link is made and MasterChanged only re-positions the table.
  while (start <= masterFieldsText_.size()) {
    std::size_t semi = masterFieldsText_.find(';', start);
    if (semi == std::string::npos) semi = masterFieldsText_.size();
    if (semi > start) masterFields_.push_back(masterFieldsText_.substr(start, semi - start));
    start = semi + 1;
  }
  if (master != nullptr && !masterFields_.empty()) {
    master_ = master;
    master->details_.push_back(this);
  }
  MasterChanged();
}

bool Table::SetFilter(std::string text) {
  if (Active()) {
    if (!CheckBrowseMode()) return false;
    // Parsed into a temporary so that a bad text leaves the current filter and its text unchanged.
    // While the table is closed, the text is only stored and is parsed at Open.
    FilterExpression parsed;
    if (!parsed.Parse(text, *data_, error_)) return false;
    filter_ = std::move(parsed);
  }
  filterText_ = std::move(text);
  if (Active() && filtered_) First();
  return true;
}

void Table::SetFiltered(bool on) {
  filtered_ = on;
  if (Active()) {
    CheckBrowseMode();
    First();
  }
}

void Table::ClearCurrent() {
  rec_ = kNone;
  snapshot_.clear();
  eof_ = bof_ = true;
}

void Table::SetCurrent(std::uint32_t rec) {
  rec_ = rec;
  // A copy of the row is kept so that its place in the order can still be found after the row is
  // deleted.
  snapshot_ = data_->Record(rec);
  eof_ = bof_ = false;
}

const std::string* Table::CurrentBytes() const {
  // Order of precedence: the candidate row while OnFilterRecord runs, then the edit buffer while
  // editing, then the live row, then the snapshot once the row is gone.
  if (filterRecord_ != nullptr) return filterRecord_;
  if (state_ == TableState::Edit || state_ == TableState::Insert) return &buffer_;
  if (!data_ || rec_ == kNone) return nullptr;
  return data_->IsLive(rec_) ? &data_->Record(rec_) : &snapshot_;
}

void Table::Bounds(std::size_t& lo, std::size_t& hi) {
  const auto& order = data_->Order(indexFields_);
  lo = 0;
  hi = order.size();
  std::vector<std::string> start, end;
  bool ranged = false;
  // A master link takes precedence over SetRange. Each master field gives its value as both start
  // and end key; a field the master lacks gives an empty text.
  if (master_ != nullptr && master_->Active()) {
    for (const std::string& name : masterFields_) {
      const Field f = master_->FindField(name);
      start.push_back(f.IsValid() ? f.AsString() : std::string());
    }
    end = start;
    ranged = true;
  } else if (hasRange_) {
    start = rangeStart_;
    end = rangeEnd_;
    ranged = true;
  }
  // Without a current index no bounds apply, and the whole order is searched.
  if (!ranged || indexFields_.empty()) return;
  if (!start.empty()) lo = data_->LowerBound(indexFields_, data_->MakeKey(indexFields_, start));
  if (!end.empty()) hi = data_->UpperBound(indexFields_, data_->MakeKey(indexFields_, end));
  if (hi < lo) hi = lo;
}

bool Table::Visible(std::uint32_t rec) {
  // Deleted rows are never visible. The filter text is checked before the handler, and both apply
  // only while Filtered is set.
  if (!data_->IsLive(rec)) return false;
  if (!filtered_) return true;
  const std::string& bytes = data_->Record(rec);
  if (!filter_.Empty() && !filter_.Matches(*data_, bytes)) return false;
  if (OnFilterRecord) {
    // Points CurrentBytes at the candidate, so Field reads inside the handler see it rather than
    // the current row.
    filterRecord_ = &bytes;
    const bool keep = OnFilterRecord(*this);
    filterRecord_ = nullptr;
    if (!keep) return false;
  }
  return true;
}

bool Table::InView(std::uint32_t rec) {
  if (!Visible(rec)) return false;
  std::size_t lo = 0, hi = 0;
  Bounds(lo, hi);
  const std::size_t p = data_->PositionOf(indexFields_, data_->Record(rec), rec);
  return p >= lo && p < hi;
}

std::size_t Table::CurrentPosition() {
  if (rec_ == kNone) return 0;
  // A row deleted since it became current is placed by its snapshot.
  const std::string& bytes = data_->IsLive(rec_) ? data_->Record(rec_) : snapshot_;
  return data_->PositionOf(indexFields_, bytes, rec_);
}

// Moves to the first visible row at or after from (step 1) or at or before it
// (step -1) inside the bounds; false when there is none (the row stays).
bool Table::Seek(std::size_t from, int step) {
  std::size_t lo = 0, hi = 0;
  Bounds(lo, hi);
  const auto& order = data_->Order(indexFields_);
  if (step > 0) {
    for (std::size_t p = std::max(from, lo); p < hi; ++p) {
      if (Visible(order[p])) {
        SetCurrent(order[p]);
        return true;
      }
    }
  } else {
    // Going backward, from is first clamped to the last position in bounds, and the loop then
    // visits from down to lo. With lo 2, hi 5 and from SIZE_MAX, it tries 4, 3 and 2.
    if (from >= hi) from = hi == 0 ? 0 : hi - 1;
    for (std::size_t p = from + 1; p-- > lo;) {
      if (p >= hi) continue;
      if (Visible(order[p])) {
        SetCurrent(order[p]);
        return true;
      }
    }
  }
  return false;
}

bool Table::First() {
  if (!Active()) return Fail("table " + tableName_ + " is not open");
  if (!CheckBrowseMode()) return false;
  Leaving();
  if (Seek(0, 1)) {
    // SetCurrent clears both flags, so bof_ is set again after landing on the first row.
    bof_ = true;
  } else {
    ClearCurrent();
  }
  Scrolled();
  return rec_ != kNone;
}

bool Table::Last() {
  if (!Active()) return Fail("table " + tableName_ + " is not open");
  if (!CheckBrowseMode()) return false;
  Leaving();
  if (Seek(SIZE_MAX, -1)) {
    eof_ = true;
  } else {
    ClearCurrent();
  }
  Scrolled();
  return rec_ != kNone;
}

bool Table::Next() {
  if (!Active()) return Fail("table " + tableName_ + " is not open");
  if (!CheckBrowseMode()) return false;
  Leaving();
  if (rec_ == kNone) {
    eof_ = true;
    return false;
  }
  // A row still present is skipped by starting one past its position. A deleted row starts the
  // search at the position its snapshot gives.
  const bool here = data_->IsLive(rec_);
  const std::size_t p = CurrentPosition() + (here ? 1 : 0);
  if (Seek(p, 1)) {
    Scrolled();
    return true;
  }
  eof_ = true;
  return false;
}

bool Table::Prior() {
  if (!Active()) return Fail("table " + tableName_ + " is not open");
  if (!CheckBrowseMode()) return false;
  Leaving();
  if (rec_ == kNone) return false;
  const std::size_t p = CurrentPosition();
  // The p > 0 test keeps p - 1 from wrapping below zero. On failure the row stays where it is and
  // bof_ is set.
  if (p > 0 && Seek(p - 1, -1)) {
    Scrolled();
    return true;
  }
  bof_ = true;
  return false;
}

int Table::MoveBy(int distance) {
  int moved = 0;
  // Returns the signed number of steps taken and stops at the first one that fails. With three
  // visible rows after the current one, MoveBy(5) returns 3.
  while (distance > 0 && Next()) {
    --distance;
    ++moved;
  }
  while (distance < 0 && Prior()) {
    ++distance;
    --moved;
  }
  return moved;
}

bool Table::IsEmpty() {
  if (!Active()) return true;
  std::size_t lo = 0, hi = 0;
  Bounds(lo, hi);
  const auto& order = data_->Order(indexFields_);
  for (std::size_t p = lo; p < hi; ++p) {
    if (Visible(order[p])) return false;
  }
  return true;
}

int Table::RecordCount() {
  if (!Active()) return 0;
  std::size_t lo = 0, hi = 0;
  Bounds(lo, hi);
  // Without a filter, each position inside the bounds is counted without calling Visible.
  if (!filtered_) return static_cast<int>(hi - lo);
  const auto& order = data_->Order(indexFields_);
  int n = 0;
  for (std::size_t p = lo; p < hi; ++p) n += Visible(order[p]) ? 1 : 0;
  return n;
}

int Table::RecNo() {
  if (!Active() || rec_ == kNone || state_ == TableState::Insert || !data_->IsLive(rec_)) return 0;
  std::size_t lo = 0, hi = 0;
  Bounds(lo, hi);
  const std::size_t at = CurrentPosition();
  const auto& order = data_->Order(indexFields_);
  int n = 0;
  // Counts the visible rows from lo up to and including the current row's position.
  for (std::size_t p = lo; p < hi && p <= at; ++p) n += Visible(order[p]) ? 1 : 0;
  return n;
}

bool Table::FindKey(const std::vector<std::string>& values) {
  if (!Active()) return Fail("table " + tableName_ + " is not open");
  if (indexFields_.empty()) return Fail("table " + tableName_ + " has no current index");
  if (!CheckBrowseMode()) return false;
  Leaving();
  const KeyValues key = data_->MakeKey(indexFields_, values);
  const std::size_t from = data_->LowerBound(indexFields_, key);
  const std::size_t to = data_->UpperBound(indexFields_, key);
  std::size_t lo = 0, hi = 0;
  Bounds(lo, hi);
  const auto& order = data_->Order(indexFields_);
  // Only the part of the key's equal run [from, to) that lies inside the bounds is searched. On a
  // miss the row does not change.
  for (std::size_t p = std::max(from, lo); p < std::min(to, hi); ++p) {
    if (Visible(order[p])) {
      SetCurrent(order[p]);
      Scrolled();
      return true;
    }
  }
  return false;
}

bool Table::FindNearest(const std::vector<std::string>& values) {
  if (!Active()) return Fail("table " + tableName_ + " is not open");
  if (indexFields_.empty()) return Fail("table " + tableName_ + " has no current index");
  if (!CheckBrowseMode()) return false;
  Leaving();
  const std::size_t from = data_->LowerBound(indexFields_, data_->MakeKey(indexFields_, values));
  // Moves to the first visible row at or after the key, else the last visible row, else no row.
  if (!Seek(from, 1) && !Seek(SIZE_MAX, -1)) ClearCurrent();
  Scrolled();
  return rec_ != kNone;
}

bool Table::Locate(std::string_view field, std::string_view value, bool caseInsensitive, bool partial) {
  if (!Active()) return Fail("table " + tableName_ + " is not open");
  const int f = data_->FieldIndex(field);
  if (f < 0) return Fail("no field " + std::string(field) + " in " + tableName_);
  if (!CheckBrowseMode()) return false;
  Leaving();
  const FieldDef& def = data_->Fields()[static_cast<std::size_t>(f)];
  std::string wanted(value);
  while (!wanted.empty() && wanted.back() == ' ') wanted.pop_back();
  std::size_t lo = 0, hi = 0;
  Bounds(lo, hi);
  const auto& order = data_->Order(indexFields_);
  for (std::size_t p = lo; p < hi; ++p) {
    if (!Visible(order[p])) continue;
    std::string have = FieldString(def, data_->FieldRaw(data_->Record(order[p]), f));
    // A partial match compares only the first wanted.size() characters: with "MAT", a stored
    // "MATEMAT" matches.
    if (partial && have.size() > wanted.size()) have.resize(wanted.size());
    if (caseInsensitive ? SameNameNoCase(have, wanted) : have == wanted) {
      SetCurrent(order[p]);
      Scrolled();
      return true;
    }
  }
  return false;
}

Bookmark Table::GetBookmark() const {
  // No bookmark is given while inserting, since the new row has no record number yet.
  if (!data_ || rec_ == kNone || state_ == TableState::Insert) return {};
  return {rec_, data_.get()};
}

bool Table::BookmarkValid(const Bookmark& mark) const {
  // A bookmark holds only for the same shared TableData object and while its row stays live.
  return data_ && mark.table == data_.get() && data_->IsLive(mark.record);
}

bool Table::GotoBookmark(const Bookmark& mark) {
  if (!BookmarkValid(mark)) return Fail("the bookmarked row no longer exists");
  if (!CheckBrowseMode()) return false;
  // BeforeScroll runs only when the bookmark leads to another row.
  if (mark.record != rec_) Leaving();
  SetCurrent(mark.record);
  Scrolled();
  return true;
}

void Table::Leaving() {
  // leaving_ keeps a BeforeScroll handler that moves the cursor from running BeforeScroll again.
  // An Abort it calls is cleared, since the move cannot be refused.
  if (rec_ == kNone || leaving_ || !BeforeScroll) return;
  leaving_ = true;
  BeforeScroll(*this);
  leaving_ = false;
  aborted_ = false;
}

void Table::Scrolled() {
  // AfterScroll runs first, then the views are told the whole row changed, then the details follow
  // the new row.
  RunHook(AfterScroll);
  aborted_ = false;
  DataChanged(-1);
  NotifyDetails();
}

void Table::DataChanged(int field) {
  if (controlsDisabled_ == 0 && OnDataChange) OnDataChange(*this, field);
}

void Table::EnableControls() {
  // Calls nest. Only the last EnableControls refreshes the views and sends any detail notification
  // held back in the meantime.
  if (controlsDisabled_ > 0 && --controlsDisabled_ == 0) {
    DataChanged(-1);
    if (detailsPending_) NotifyDetails();
  }
}

void Table::NotifyDetails() {
  if (controlsDisabled_ > 0) {
    detailsPending_ = true;
    return;
  }
  detailsPending_ = false;
  // The list is copied because handlers that a detail runs through First may relink tables and
  // change details_.
  const std::vector<Table*> details = details_;
  for (Table* d : details) d->MasterChanged();
}

void Table::MasterChanged() {
  if (!Active()) return;
  // A pending edit is posted or cancelled. If posting fails, the detail stays in Edit and is not
  // re-positioned.
  if (state_ != TableState::Browse) CheckBrowseMode();
  if (state_ == TableState::Browse) First();
}

int Table::TextWidth(std::string_view field) const {
  if (!data_) return 0;
  const int f = data_->FieldIndex(field);
  if (f < 0) return 0;
  const FieldDef& def = data_->Fields()[static_cast<std::size_t>(f)];
  return def.IsCharacter() ? def.length : 0;
}

}  // namespace vestrado::dbf
