/*
 * Presents a dbf table through Qt's model/view: AnadirTableModel copies the chosen columns of
 * every row into memory, AnadirDelegate builds the cell editors, AnadirGrid keeps its current row
 * on the table's cursor, and MakeNavigator adds buttons that move that row. Reads walk the cursor
 * and then put it back; writes move the cursor to the row, edit, post and read again. A pending
 * row exists only in the model, after the table's rows, until its first value is posted. An edit
 * that changes the table's order leaves the rows in place until Goto leaves the edited row, when
 * Resort applies the new order.
 */
#include "gui/dataentry/AnadirTableModel.h"

#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cstdlib>

#include "core/base/UserInterface.h"
#include "core/tables/InputMasks.h"
#include "gui/common/CellEntry.h"
#include "gui/common/StoredText.h"
#include "gui/common/Text.h"

namespace vestrado {

AnadirTableModel::AnadirTableModel(dbf::Table& table, std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns)) {
  // Fills rows_ and cells_ at once, so the model holds the table's rows before any view asks for
  // them.
  Reload();
}

void AnadirTableModel::SetTitle(const std::string& field, const QString& title) {
  // Every column bound to the field gets the title, each with its own header signal; an unknown
  // field changes nothing.
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].field != field) continue;
    columns_[i].title = title;
    emit headerDataChanged(Qt::Horizontal, static_cast<int>(i), static_cast<int>(i));
  }
}

// Reads the cursor's current record: a lookup column takes its function's result, a column whose
// field the table lacks shows an empty string, and the others show the field's text converted from
// Windows-1252.
std::vector<QString> AnadirTableModel::ReadRow() {
  std::vector<QString> row;
  for (const GridColumn& c : columns_) {
    if (c.lookup) {
      row.push_back(c.lookup(table_));
      continue;
    }
    const dbf::Field f = table_.FindField(c.field);
    row.push_back(f.IsValid() ? FromAnsi(f.AsString()) : QString());
  }
  return row;
}

// Collects every row from First to Eof as a bookmark plus its cells, in the table's order; an
// inactive table leaves both vectors empty. CheckBrowseMode runs before the cursor leaves its
// record.
void AnadirTableModel::ReadRows(std::vector<dbf::Bookmark>& rows, std::vector<std::vector<QString>>& cells) {
  rows.clear();
  cells.clear();
  if (!table_.Active()) return;
  table_.CheckBrowseMode();
  const dbf::Bookmark keep = table_.GetBookmark();
  for (bool more = table_.First(); more && !table_.Eof(); more = table_.Next()) {
    rows.push_back(table_.GetBookmark());
    cells.push_back(ReadRow());
  }
  // The cursor returns to the record it was on; this is skipped when there was none or that record
  // is no longer valid.
  if (!keep.Empty() && table_.BookmarkValid(keep)) table_.GotoBookmark(keep);
}

void AnadirTableModel::Reload() {
  beginResetModel();
  // A reset lays the rows out in the table's order, so no deferred resort remains.
  resortPending_ = false;
  ReadRows(rows_, cells_);
  // The pending row follows the table's rows, so its index equals rows_.size() and cells_ holds
  // one entry more than rows_.
  if (pending_) cells_.push_back(pendingCells_);
  endResetModel();
}

namespace {

// Only the record and table members decide whether two bookmarks mean the same row.
bool SameRecord(const dbf::Bookmark& a, const dbf::Bookmark& b) { return a.record == b.record && a.table == b.table; }

}  // namespace

void AnadirTableModel::ReadEditedRow() {
  std::vector<dbf::Bookmark> rows;
  std::vector<std::vector<QString>> cells;
  ReadRows(rows, cells);
  // sameSet holds when both hold the same records in any order: model A,B,C against table C,A,B is
  // true, while a record added or removed makes it false.
  const bool sameSet = rows.size() == rows_.size() && std::is_permutation(rows.begin(), rows.end(), rows_.begin(), SameRecord);
  // A changed set of rows, or a pending row, calls for a full reset instead of an update in place.
  if (!sameSet || pending_) {
    Reload();
    return;
  }
  // The row edited stays where the user sees it until the cursor leaves it.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The search always finds the record, since sameSet proved both hold the same ones; each row's
    // new cells go to the position the model already shows.
    const auto at = std::find_if(rows_.begin(), rows_.end(), [&](const auto& m) { return SameRecord(m, rows[r]); });
    cells_[static_cast<std::size_t>(at - rows_.begin())] = cells[r];
  }
  // Example: shown A,B,C, table now B,A,C after the edit; the cells are updated in place and
  // resortPending_ becomes true, so Goto reorders once the cursor leaves the row.
  resortPending_ = !std::equal(rows.begin(), rows.end(), rows_.begin(), SameRecord);
  // One signal covers all cells, as any of them may have changed.
  if (!cells_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Brings rows_ and cells_ to the table's order between the layout signals; each persistent index
// follows its record to the new row and keeps its column, or becomes invalid when the record is
// gone.
void AnadirTableModel::Resort() {
  resortPending_ = false;
  std::vector<dbf::Bookmark> rows;
  std::vector<std::vector<QString>> cells;
  ReadRows(rows, cells);
  emit layoutAboutToBeChanged();
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  for (const QModelIndex& i : before) {
    const dbf::Bookmark mark = rows_[static_cast<std::size_t>(i.row())];
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return SameRecord(r, mark); });
    after.push_back(it == rows.end() ? QModelIndex() : index(static_cast<int>(it - rows.begin()), i.column()));
  }
  rows_ = std::move(rows);
  cells_ = std::move(cells);
  changePersistentIndexList(before, after);
  emit layoutChanged();
}

void AnadirTableModel::SetHighlightedField(const std::string& field) {
  highlighted_ = field;
  // std::max keeps the last section at 0 when there are no columns.
  emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
}

// The row is inserted only to read the defaults the table fills in and is then cancelled, so
// nothing is stored yet, and the cursor goes back where it was. A read-only model or inactive
// table refuses; an earlier pending row is dropped first, so at most one exists.
bool AnadirTableModel::BeginPendingInsert() {
  if (readOnly_ || !table_.Active()) return false;
  CancelPending();
  const dbf::Bookmark keep = table_.GetBookmark();
  if (!table_.Insert()) return false;
  pendingCells_ = ReadRow();
  table_.Cancel();
  if (!keep.Empty() && table_.BookmarkValid(keep)) table_.GotoBookmark(keep);
  pending_ = true;
  pendingEdits_.clear();
  Reload();
  return true;
}

void AnadirTableModel::CancelPending() {
  if (!pending_) return;
  pending_ = false;
  pendingEdits_.clear();
  Reload();
}

// Each call merges the value with the earlier ones by field, then inserts a new record and sets
// all collected values before posting. Success clears the pending state; a refused set or post
// keeps it, stores the table's reason and, while the insert is still open, reads the row back so
// the grid shows the defaults with the typed values.
bool AnadirTableModel::SetPending(const GridColumn& column, const QString& value) {
  bool replaced = false;
  for (auto& [field, text] : pendingEdits_) {
    if (field == column.field) {
      text = value;
      replaced = true;
    }
  }
  if (!replaced) pendingEdits_.emplace_back(column.field, value);
  bool ok = table_.Insert();
  for (const auto& [field, text] : pendingEdits_) {
    dbf::Field f = table_.FindField(field);
    // Once a set fails, ok stays false and the remaining edits are skipped.
    if (!ok || !f.IsValid()) continue;
    const std::string bytes = ToAnsi(text);
    // Fields of type N or F take an empty text as a cleared field and otherwise the integer
    // std::atoll reads from the text's start; other fields take the text as it is.
    ok = (f.Type() == 'N' || f.Type() == 'F') ? (bytes.empty() ? f.Clear() : f.SetAsInteger(std::atoll(bytes.c_str())))
                                              : f.SetAsString(bytes);
  }
  if (ok && table_.Post()) {
    pending_ = false;
    pendingEdits_.clear();
    Reload();
    return true;
  }
  error_ = table_.LastError();
  if (table_.State() == dbf::TableState::Insert) {
    pendingCells_ = ReadRow();
    table_.Cancel();
  }
  Reload();
  return false;
}

bool AnadirTableModel::Goto(int row) {
  // Rows past the table's rows, such as the pending one, have no bookmark and are refused.
  if (row < 0 || row >= static_cast<int>(rows_.size()) || !table_.Active()) return false;
  table_.CheckBrowseMode();
  const dbf::Bookmark mark = rows_[static_cast<std::size_t>(row)];
  if (!table_.BookmarkValid(mark)) return false;
  // Whether the cursor leaves its record is decided before it moves, since afterwards the two
  // always match.
  const bool leaving = !SameRecord(table_.GetBookmark(), mark);
  if (!table_.GotoBookmark(mark)) return false;
  // The rows take the table's order once the user leaves the row edited.
  if (leaving && resortPending_) Resort();
  return true;
}

// Matched by record only; the pending row has no bookmark, so it is never the cursor's row.
int AnadirTableModel::CursorRow() const {
  if (!table_.Active()) return -1;
  const dbf::Bookmark here = table_.GetBookmark();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].record == here.record) return static_cast<int>(i);
  }
  return -1;
}

// Returns the cell of the first column bound to field; an unknown field or row gives an empty
// string.
QString AnadirTableModel::Text(int row, const std::string& field) const {
  if (row < 0 || row >= static_cast<int>(cells_.size())) return {};
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].field == field) return cells_[row][i];
  }
  return {};
}

int AnadirTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(cells_.size());
}

int AnadirTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant AnadirTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  // Both roles give the same cached text, so editing starts from what is shown.
  if (role == Qt::DisplayRole || role == Qt::EditRole) return cells_[index.row()][index.column()];
  return {};
}

QVariant AnadirTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only the highlighted field's title is red; with no highlight every header keeps its default
  // colour.
  if (role == Qt::ForegroundRole && orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
    return !highlighted_.empty() && columns_[section].field == highlighted_ ? QVariant(QColor(Qt::red)) : QVariant();
  }
  if (role != Qt::DisplayRole) return {};
  // Rows are numbered from 1.
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= columnCount()) return {};
  QString title = columns_[section].title;
  // Every '~' becomes a line break; the grid's header is made two lines high for this.
  return title.replace(QLatin1Char('~'), QLatin1Char('\n'));
}

Qt::ItemFlags AnadirTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Lookup columns are never editable, since their value is computed and bound to no field.
  if (!readOnly_ && index.column() < columnCount() && !columns_[index.column()].readOnly &&
      !columns_[index.column()].lookup) {
    f |= Qt::ItemIsEditable;
  }
  return f;
}

int AnadirTableModel::TextWidth(std::string_view field) const { return table_.TextWidth(field); }

std::string AnadirTableModel::Refusal(const UserInterface& ui, const std::string& field, const QString& text) const {
  return StoredTextRefusal(ui, field, TextWidth(field), text);
}

bool AnadirTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Editability is tested first, then whether the text can be stored at all, and only then is the
  // pending row or the table touched.
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  const GridColumn& c = columns_[index.column()];
  // What the table would keep otherwise than shown never reaches it.
  static const SilentUserInterface silent;
  if (!Refusal(silent, c.field, value.toString()).empty()) return false;
  // The row just past the table's rows is the pending one.
  if (pending_ && index.row() == static_cast<int>(rows_.size())) return SetPending(c, value.toString());
  if (!Goto(index.row())) return false;
  dbf::Field f = table_.FindField(c.field);
  // A column whose field the table lacks fails before Edit is called.
  bool ok = f.IsValid() && table_.Edit();
  if (ok) {
    const std::string text = ToAnsi(value.toString());
    ok = (f.Type() == 'N' || f.Type() == 'F') ? (text.empty() ? f.Clear() : f.SetAsInteger(std::atoll(text.c_str()))) : f.SetAsString(text);
  }
  ok = ok && table_.Post();
  if (!ok) {
    error_ = table_.LastError();
    // A refused edit is cancelled, leaving the record as it was, and its reason stays for
    // LastError.
    table_.Cancel();
  }
  // The cells are read again whether or not the post succeeded, so the grid shows what the table
  // holds.
  ReadEditedRow();
  return ok;
}

void AnadirDelegate::SetChoices(int column, Choices choices, bool editable) {
  // Entries are appended and ChoicesOf returns the first one for a column, so a later call for the
  // same column has no effect.
  choices_.push_back({column, std::move(choices), editable});
}

const AnadirDelegate::ChoiceColumn* AnadirDelegate::ChoicesOf(int column) const {
  for (const ChoiceColumn& c : choices_) {
    if (c.column == column) return &c;
  }
  return nullptr;
}

std::string AnadirDelegate::Refusal(const QModelIndex& cell, const QString& text) const {
  const auto* model = qobject_cast<const AnadirTableModel*>(cell.model());
  // Without this model or a user interface nothing is refused.
  if (model == nullptr || ui_ == nullptr) return {};
  // The stored-text refusal comes first; the column's checks run only while no reason has been
  // found, so the first non-empty reason wins.
  std::string why = model->Refusal(*ui_, model->Columns()[cell.column()].field, text);
  for (const auto& [column, check] : checks_) {
    if (why.empty() && column == cell.column()) why = check(cell.row(), text);
  }
  return why;
}

QWidget* AnadirDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  const auto* model = qobject_cast<const AnadirTableModel*>(index.model());
  const std::string field = model != nullptr ? model->Columns()[index.column()].field : std::string();
  const int width = model != nullptr ? model->TextWidth(field) : 0;
  // The list is built from the choices function each time an editor opens, so it shows the choices
  // of that moment.
  if (const ChoiceColumn* c = ChoicesOf(index.column())) {
    auto* box = new QComboBox(parent);
    box->setEditable(c->editable);
    box->addItems(c->choices());
    // Only an editable combo has a line edit to guard.
    if (box->lineEdit() != nullptr && ui_ != nullptr) GuardStoredText(*box->lineEdit(), *ui_, field, width);
    MarkCellEditor(*box, index);
    return box;
  }
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (editor == nullptr) return editor;
  MarkCellEditor(*editor, index);
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (edit != nullptr && ui_ != nullptr && model != nullptr) GuardStoredText(*edit, *ui_, field, width);
  // Only half-mark columns get this delegate as the editor's event filter.
  if (std::find(halfMarkColumns_.begin(), halfMarkColumns_.end(), index.column()) != halfMarkColumns_.end()) {
    editor->installEventFilter(const_cast<AnadirDelegate*>(this));
  }
  return editor;
}

void AnadirDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    const QString text = index.data(Qt::EditRole).toString();
    // A value that is not in the list selects nothing, so that confirming
    // the cell never writes the first choice in its place.
    box->setCurrentIndex(box->findText(text));
    if (box->isEditable()) {
      box->setEditText(text);
      // What is typed replaces the code, as in any other cell.
      box->lineEdit()->selectAll();
    }
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void AnadirDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  // A combo's value passes the column's checks here: the first refusal is told to the user, when
  // one is set, and nothing is written.
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    const QString value = box->currentText();
    for (const auto& [column, check] : checks_) {
      if (column != index.column()) continue;
      const std::string refusal = check(index.row(), value);
      if (refusal.empty()) continue;
      if (ui_ != nullptr) ui_->Notify(refusal, Caption::Attention);
      return;
    }
    model->setData(index, value, Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

bool AnadirDelegate::eventFilter(QObject* object, QEvent* event) {
  if (auto* editor = qobject_cast<QWidget*>(object)) {
    const auto refusal = [this](const QModelIndex& cell, const QString& text) { return Refusal(cell, text); };
    // HoldCellEntry either decides the event, whose result is returned, or leaves it to the tests
    // below.
    if (const auto held = HoldCellEntry(*editor, *event, ui_, refusal)) return *held;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    auto* edit = qobject_cast<QLineEdit*>(object);
    // A double quote typed in a line edit inserts the half-hour mark instead and is consumed.
    if (edit != nullptr && key->text() == QStringLiteral("\"")) {
      edit->insert(QString(QChar(0xBD)));
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

AnadirGrid::AnadirGrid(const QString& name, AnadirTableModel* model, QWidget* parent)
    : QTableView(parent), model_(model), delegate_(new AnadirDelegate(this)) {
  setObjectName(name);
  setModel(model);
  setItemDelegate(delegate_);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Rows are one text line plus 6 pixels; the header has room for two lines, as a '~' in a title
  // breaks it.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setMinimumHeight(2 * fontMetrics().height() + 8);
  const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  for (int i = 0; i < static_cast<int>(model->Columns().size()); ++i) {
    // Widths count characters of '0', at least 3: width 8 with a 7-pixel digit gives 8*7+12 = 68
    // pixels.
    setColumnWidth(i, std::max(3, model->Columns()[i].width) * charWidth + 12);
  }
  // After a reset not started by Reload, the current cell returns to the cursor's row and keeps
  // its column.
  connect(model, &QAbstractItemModel::modelReset, this, [this] {
    if (reloading_) return;
    const int row = model_->CursorRow();
    if (row >= 0) setCurrentIndex(model_->index(row, std::max(0, currentIndex().column())));
  });
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            // Every new current row moves the table's cursor there, except while Reload sets it.
            if (reloading_ || !current.isValid()) return;
            model_->Goto(current.row());
            emit CurrentRowChanged(current.row());
          });
}

void AnadirGrid::Reload() {
  // reloading_ keeps both handlers from acting while the current cell is set here, so no Goto, and
  // with it no resort, follows, and the column becomes 0.
  reloading_ = true;
  model_->Reload();
  const int row = model_->CursorRow();
  if (row >= 0) setCurrentIndex(model_->index(row, 0));
  reloading_ = false;
}

void AnadirGrid::SyncCursor() {
  // Without a current cell the cursor stays where it is.
  if (currentIndex().isValid()) model_->Goto(currentIndex().row());
}

void AnadirGrid::keyPressEvent(QKeyEvent* event) {
  // Enter outside an editor moves right; from the last column it goes to the first column of the
  // next row, staying on the last row. With 3 columns and 5 rows, (2,2) goes to (3,0) and (4,2) to
  // (4,0).
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
    const QModelIndex here = currentIndex();
    if (here.isValid()) {
      const int next = here.column() + 1;
      setCurrentIndex(next < model_->columnCount() ? model_->index(here.row(), next)
                                                    : model_->index(std::min(here.row() + 1, model_->rowCount() - 1), 0));
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

QWidget* MakeNavigator(const QString& name, AnadirGrid* grid, std::function<void()> insert,
                       std::function<void()> remove, QWidget* parent) {
  auto* bar = new QWidget(parent);
  bar->setObjectName(name);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  // Each button runs its action and then gives the focus back to the grid.
  auto add = [&](const QString& text, const QString& tip, std::function<void()> action) {
    auto* b = new QToolButton(bar);
    b->setText(text);
    b->setToolTip(tip);
    b->setMinimumWidth(26);
    QObject::connect(b, &QToolButton::clicked, bar, [grid, action] {
      action();
      grid->setFocus();
    });
    layout->addWidget(b);
  };
  // to is -2 for the first row, 2 for the last, and 1 or -1 for a step clamped to the rows: with 5
  // rows on row 4, a step of 1 stays at 4. With no current row, steps count from row 0; an empty
  // grid does nothing.
  auto move = [grid](int to) {
    const int rows = grid->Model()->rowCount();
    if (rows == 0) return;
    const int here = std::max(0, grid->currentIndex().row());
    const int row = to == -2 ? 0 : to == 2 ? rows - 1 : std::clamp(here + to, 0, rows - 1);
    grid->setCurrentIndex(grid->Model()->index(row, std::max(0, grid->currentIndex().column())));
  };
  add(QStringLiteral("|\u25C0"), QStringLiteral("Primero"), [move] { move(-2); });
  add(QStringLiteral("\u25C0"), QStringLiteral("Anterior"), [move] { move(-1); });
  add(QStringLiteral("\u25B6"), QStringLiteral("Siguiente"), [move] { move(1); });
  add(QStringLiteral("\u25B6|"), QStringLiteral("\u00DAltimo"), [move] { move(2); });
  // Insert and delete buttons appear only when their functions are given.
  if (insert) add(QStringLiteral("+"), QStringLiteral("Insertar"), insert);
  if (remove) add(QStringLiteral("\u2212"), QStringLiteral("Borrar"), remove);
  layout->addStretch();
  return bar;
}

// Replaces every double quote, as typing does in the half-mark columns.
QString WithHalfMarks(QString text) { return text.replace(QLatin1Char('"'), QChar(0xBD)); }

}  // namespace vestrado

#include "moc_AnadirTableModel.cpp"
