/*
 * Builds and runs the floating preference editor: a condition text box, cut, copy and paste
 * buttons, a totals label, and a grid of hours by half-day columns that PrefGridModel shows over
 * the PreferenceGrid kept in grid_. The data frame calls Load and then Reload, which pulls the
 * grid from the model and fills the text, caption and totals. Keys on the grid pass through
 * eventFilter into TypeKey, which sets cells in grid_ and signals dataChanged, so gridTyped_ is
 * set and the totals are redrawn. Leaving the grid, the text or the window runs gridPrefExit and
 * EditPrefExit, which write CUAD1, CUAD2 and PREF into the record's row and into the model. The
 * window's place is kept in the host's PreferenceWindowRect in client coordinates.
 */
#include "gui/dataentry/PrefEditor.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/dbf/Table.h"
#include "core/model/Hours.h"
#include "core/model/ConditionCodes.h"
#include "core/model/Model.h"
#include "gui/common/StoredText.h"
#include "gui/common/Text.h"
#include "gui/dataentry/PrefEditorHost.h"
#include "gui/dataentry/PrefGridModel.h"
#include "gui/dataentry/PrefPlacement.h"

namespace vestrado {
namespace {

// The memo refuses input past the model's limit on condition text.
constexpr int TextBoxLimit = ConditionTextLimit;

QPushButton* NamedLatinButton(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// Totals arrive as half hours in a double and are rounded to the nearest whole count before
// formatting (6.4 gives 6, while 6.5 gives 7 because lround rounds halves away from zero).
std::string HalfHoursAsDecimal(double halfHours) { return ReadableHourText(static_cast<int>(std::lround(halfHours))); }

// True when the table stands on the row of that record: the row's field
// holds the short name. A row of another record is never written.
bool OnRecord(dbf::Table* table, const char* field, const std::string& abrev) {
  // A null, inactive or empty table counts as not standing on the record, so the caller writes
  // nothing to it.
  if (table == nullptr || !table->Active() || table->IsEmpty()) return false;
  const dbf::Field f = table->FindField(field);
  // A table without the field also answers false.
  return f.IsValid() && f.AsString() == abrev;
}

}  // namespace

TFormPref::TFormPref(PreferenceEditorHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), host_(host) {
  setObjectName(QStringLiteral("FormPref"));
  setWindowTitle(QStringLiteral("Preferencias"));
  setProperty("helpContext", 1036);
  setMinimumSize(150, 200);

  // The condition text takes what its field keeps: a key or a paste past
  // it, or a character the data file cannot hold, is refused with a word.
  EditPref = new StoredMemo(this, TextBoxLimit, host_.Ui(), StoredMemo::LineBreaks::CountOne);
  EditPref->setObjectName(QStringLiteral("EditPref"));
  EditPref->setFixedSize(98, 104);
  QFont courier(QStringLiteral("Courier New"));
  courier.setBold(true);
  EditPref->setFont(courier);
  EditPref->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  EditPref->installEventFilter(this);
  // Any change counts as typing, so Reload blocks this signal while it sets the text.
  connect(EditPref, &QPlainTextEdit::textChanged, this, [this] { textTyped_ = true; });

  BCortar = NamedLatinButton(this, "BCortar", "Cortar");
  BCopiar = NamedLatinButton(this, "BCopiar", "Copiar");
  BPegar = NamedLatinButton(this, "BPegar", "Pegar");
  // Paste stays disabled until Copy or Cut has filled the clipboard.
  BPegar->setEnabled(false);
  connect(BCortar, &QPushButton::clicked, this, &TFormPref::BCortarClick);
  connect(BCopiar, &QPushButton::clicked, this, &TFormPref::BCopiarClick);
  connect(BPegar, &QPushButton::clicked, this, &TFormPref::BPegarClick);

  stRecuento = new QLabel(this);
  stRecuento->setObjectName(QStringLiteral("stRecuento"));
  MarkRunTimeText(*stRecuento);
  stRecuento->setWordWrap(true);
  stRecuento->setFixedWidth(83);
  stRecuento->setMinimumHeight(45);
  QFont arial(QStringLiteral("Arial"));
  arial.setBold(true);
  stRecuento->setFont(arial);
  stRecuento->setStyleSheet(QStringLiteral("color: navy"));

  gridPref = new QTableView(this);
  gridPref->setObjectName(QStringLiteral("gridPref"));
  // The cells are a letter wide: a small font keeps the letters inside them.
  QFont small = gridPref->font();
  small.setPointSize(7);
  gridPref->setFont(small);
  gridPref->horizontalHeader()->setFont(small);
  gridPref->verticalHeader()->setFont(small);
  gridModel_ = new PrefGridModel(host_.TheModel(), grid_, host_.Ui(), this);
  gridPref->setModel(gridModel_);
  // A cell changes only when the user types or sets it (a reload resets);
  // the totals under the grid follow it at once.
  connect(gridModel_, &QAbstractItemModel::dataChanged, this, [this] {
    gridTyped_ = true;
    UpdateTotals();
  });
  // With no edit triggers the view never opens an editor, and every key reaches TypeKey through
  // eventFilter.
  gridPref->setEditTriggers(QAbstractItemView::NoEditTriggers);  // keys are handled here
  gridPref->setSelectionMode(QAbstractItemView::SingleSelection);
  gridPref->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  gridPref->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  gridPref->horizontalHeader()->setMinimumSectionSize(8);
  gridPref->verticalHeader()->setMinimumSectionSize(8);
  gridPref->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gridPref->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gridPref->installEventFilter(this);
  // The viewport is repainted whenever the current cell moves, so the old and new current cells
  // are redrawn at once.
  connect(gridPref->selectionModel(), &QItemSelectionModel::currentChanged, gridPref->viewport(),
          [this] { gridPref->viewport()->update(); });

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(BCortar);
  buttons->addWidget(BCopiar);
  buttons->addWidget(BPegar);
  buttons->addWidget(stRecuento);
  buttons->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(EditPref, 0, Qt::AlignTop);
  top->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(top);
  layout->addWidget(gridPref);

  FitGrid();
  host_.TranslateForm(this);
  // The title is read after translation, so every caption Reload builds starts with the translated
  // word.
  prefTitle_ = windowTitle();
  Reload();
}

// Column i (counted from 1) is hidden past 2 × Days, and every even column is hidden without half
// hours. With Days 5 and HalfHourMode 0, columns 1, 3, 5, 7 and 9 show: 20 + 13 + 12 + 10 + 12 +
// 12 gives width 79 and a grid 84 wide. With HoursPerDay 8 the grid is 15 × 9 + 5 = 140 high.
void TFormPref::FitGrid() {
  const Model& model = host_.TheModel();
  gridModel_->Refresh();
  QHeaderView* columns = gridPref->horizontalHeader();
  QHeaderView* rows = gridPref->verticalHeader();
  rows->setFixedWidth(ColumnWidths[0]);
  rows->setDefaultSectionSize(RowHeight);
  columns->setFixedHeight(RowHeight);
  int width = ColumnWidths[0];
  for (int i = 1; i <= PrefGridModel::Columns; ++i) {
    // Without half hours each day shows its first half-hour only.
    const bool hidden = i > 2 * model.Days || (model.HalfHourMode == 0 && i % 2 == 0);
    gridPref->setColumnHidden(i - 1, hidden);
    columns->resizeSection(i - 1, ColumnWidths[i]);
    if (!hidden) width += ColumnWidths[i];
  }
  const int gridHeight = RowHeight * (model.HoursPerDay + 1) + 5;
  gridPref->setFixedSize(width + 5, gridHeight);

  std::array<int, 4>& remembered = host_.PreferenceWindowRect();
  // The window is at least 10 wider than the grid, with 165 as the smallest grid width counted (79
  // gives 175), and it never shrinks below the width or height remembered from the user's last
  // move.
  const int windowWidth = std::max(std::max(width, 165) + 10, remembered[2] - remembered[0]);
  const int needed = sizeHint().height();
  const int windowHeight = std::max(needed, remembered[3] - remembered[1]);
  resize(windowWidth, windowHeight);
  MoveInClient(PlaceOnLayout(remembered, host_.DataFrameGeometry(), host_.MainClientSize(), frameGeometry().size()));
}

void TFormPref::Load(char kind, std::string_view abrev, std::string_view storedCells, std::string_view text,
                     int assignment) {
  grid_.Load(kind, abrev, storedCells, text, assignment);
  // Flags are cleared so nothing typed for the previous record is written against this one; the
  // widgets only change on Reload.
  gridTyped_ = textTyped_ = false;
}

void TFormPref::Reload() {
  const Model& model = host_.TheModel();
  grid_.Reload(model);
  QString caption = prefTitle_ + QStringLiteral(": ");
  // With kind 0 there is no record: the text box keeps its contents and the caption is the title
  // followed by ": ".
  if (grid_.Kind() != 0) {
    EditPref->blockSignals(true);
    EditPref->setPlainText(FromAnsi(grid_.Text()));
    EditPref->blockSignals(false);
    caption += FromAnsi(grid_.Abrev());
  }
  setWindowTitle(caption);
  UpdateTotals();
  gridModel_->Refresh();
}

void TFormPref::UpdateTotals() {
  const UserInterface& ui = host_.Ui();
  const PreferenceTotals totals = grid_.Totals(host_.TheModel());
  // The language texts are labels only, never formats.
  const std::string text = ui.LangText("STot", "Tot") + ":" + HalfHoursAsDecimal(totals.Demanded) + " " +
                           ui.LangText("SReal", "Real") + ":" + HalfHoursAsDecimal(totals.Real) + " " +
                           ui.LangText("SDisp", "Disp") + ":" + HalfHoursAsDecimal(totals.Available) + " ";
  stRecuento->setText(FromAnsi(text));
}

QPoint TFormPref::CurrentCell() const {
  const QModelIndex current = gridPref->currentIndex();
  // With no current index, the first cell is used, so typing lands at hour 0, column 0.
  return current.isValid() ? QPoint(current.column(), current.row()) : QPoint(0, 0);
}

void TFormPref::SetCurrentCell(int hour, int column) { gridPref->setCurrentIndex(gridModel_->index(hour, column)); }

void TFormPref::TypeKey(QChar key) {
  Model& model = host_.TheModel();
  if (key == QLatin1Char('\r') || key == QLatin1Char('\n')) {
    MoveToNextCell();
    return;
  }
  // Nothing to edit (an assignment's merged grid, or no record): no change is made.
  if (!grid_.Editable()) return;
  model.DataModified = true;
  const QPoint at = CurrentCell();
  const int cell = PreferenceGrid::CellIndex(model, at.y(), at.x());
  if (cell < 0) return;
  // Characters outside ASCII are passed to SetCell as '?'.
  const char typed = key.unicode() < 0x80 ? key.toLatin1() : '?';
  const bool cycle = typed == ' ';
  grid_.SetCell(model, cell, cycle ? PreferenceGrid::NextCode(grid_.ShownAt(cell)) : typed);
  // The whole row is signalled as changed; through the constructor's connection this sets
  // gridTyped_ and updates the totals.
  emit gridModel_->dataChanged(gridModel_->index(at.y(), 0), gridModel_->index(at.y(), PrefGridModel::Columns - 1));
  // Space stays on the cell, so repeated presses cycle through the codes.
  if (!cycle) MoveToNextCell();
}

void TFormPref::MoveToNextCell() {
  const Model& model = host_.TheModel();
  const QPoint at = CurrentCell();
  // Without half hours the step of 2 skips the hidden even columns. With Days 5, the last column
  // is 9 in half-hour mode and 8 otherwise; past it the cursor wraps to column 0 of the next hour,
  // and on the last hour it stays put.
  const int step = model.HalfHourMode != 0 ? 1 : 2;
  const int last = model.HalfHourMode != 0 ? 2 * model.Days - 1 : 2 * model.Days - 2;
  if (at.x() < last) {
    SetCurrentCell(at.y(), at.x() + step);
  } else if (at.y() + 1 < model.HoursPerDay) {
    SetCurrentCell(at.y() + 1, 0);
  }
}

void TFormPref::gridPrefExit() {
  gridTyped_ = false;
  // Only teacher, group and room records have their cells written here; an assignment's merged
  // grid is not.
  if (!EditingRecord()) return;
  Model& model = host_.TheModel();
  // Whatever WriteGrid does to the flag is replaced: it ends true only if it was true before or
  // the row's stored cells differed.
  const bool remembered = model.DataModified;
  bool different = false;
  const auto [first, second] = grid_.StoredFields(model);
  dbf::Table* table = host_.CurrentRecordTable();
  if (OnRecord(table, "ABREV", grid_.Abrev())) {
    different = table->FieldByName("CUAD1").AsString() != first || table->FieldByName("CUAD2").AsString() != second;
    // If the row cannot be edited it stays as it was, but the model is still written below.
    if (table->Edit()) {
      table->FieldByName("CUAD1").SetAsString(first);
      table->FieldByName("CUAD2").SetAsString(second);
      table->Post();
    }
  }
  grid_.WriteGrid(model);
  model.DataModified = remembered || different;
}

bool TFormPref::StoreText() {
  Model& model = host_.TheModel();
  bool different = false;
  const bool assignment = grid_.Kind() == PrefAssignment;
  // An assignment's text goes to the assignments table, matched on ASIG; any other record's text
  // goes to the current record's table, matched on ABREV.
  dbf::Table* table = assignment ? host_.AssignmentsTable() : host_.CurrentRecordTable();
  if (OnRecord(table, assignment ? "ASIG" : "ABREV", grid_.Abrev())) {
    different = table->FieldByName("PREF").AsString() != grid_.Text();
    if (table->Edit()) {
      table->FieldByName("PREF").SetAsString(grid_.Text());
      table->Post();
    }
  }
  grid_.WriteCodes(model);
  return different;
}

void TFormPref::EditPrefExit() {
  // The flag is taken and cleared first, so the warning appears only for text typed since the
  // record was loaded, not on every deactivation.
  const bool typed = textTyped_;
  textTyped_ = false;
  if (grid_.Kind() == 0) return;
  Model& model = host_.TheModel();
  // An item that cannot be read is named, and the text stays as typed (in
  // the record's table) until the user corrects or deletes it: the items
  // before it take effect, it and those after it do not.
  const std::string text = ToAnsi(EditPref->toPlainText());
  const std::string unread = UnreadConditionItem(model, text);
  if (!unread.empty() && typed) {
    UserInterface& ui = host_.Ui();
    const char* fallback = "No se entiende la condici\xF3n %s: ni ella ni las que la siguen se aplican mientras no "
                           "se corrija.";
    TellLater(*this, tellingUnread_, ui, SafeFormat(ui.LangText("SCondicionNoLeida", fallback), fallback, {unread}));
  }
  // Readable text is stored normalised; text with an unread item is kept exactly as typed.
  grid_.SetText(unread.empty() ? PreferenceGrid::Normalised(model, text) : text);
  const bool remembered = model.DataModified;
  const bool different = StoreText();
  // Reload rebuilds grid_ from the model, so the grid and totals reflect the codes the new text
  // gives.
  Reload();
  model.DataModified = remembered || different;
}

void TFormPref::FormDeactivate() {
  // The text is written before the grid on every deactivation and close.
  EditPrefExit();
  gridPrefExit();
}

void TFormPref::CommitTyped() {
  // Only the parts flagged as typed since the load are written.
  if (textTyped_) EditPrefExit();
  if (gridTyped_) gridPrefExit();
}

void TFormPref::BCopiarClick() {
  grid_.Copy();
  BPegar->setEnabled(true);
}

void TFormPref::BCortarClick() {
  grid_.Cut();
  gridTyped_ = textTyped_ = true;
  BPegar->setEnabled(true);
  // An assignment's text is stored at once, since gridPrefExit never writes an assignment.
  if (grid_.Kind() == PrefAssignment) {
    Model& model = host_.TheModel();
    const bool remembered = model.DataModified;
    model.DataModified = StoreText() || remembered;
  }
  Reload();
}

void TFormPref::BPegarClick() {
  // A failed paste changes nothing and leaves the flags as they were.
  if (!grid_.Paste()) return;
  gridTyped_ = textTyped_ = true;
  if (grid_.Kind() == PrefAssignment) {
    Model& model = host_.TheModel();
    const bool remembered = model.DataModified;
    model.DataModified = StoreText() || remembered;
  }
  Reload();
}

bool TFormPref::eventFilter(QObject* watched, QEvent* event) {
  if (watched == gridPref && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      TypeKey(QLatin1Char('\r'));
      return true;
    }
    const QString text = key->text();
    // Other keys, such as arrows, fall through to the view's own navigation.
    if (text.size() == 1 && text[0].isPrint()) {
      TypeKey(text[0]);
      return true;
    }
  } else if (watched == gridPref && event->type() == QEvent::FocusOut) {
    gridPrefExit();
  } else if (watched == EditPref && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Moving focus to the grid ends the text box's focus, so EditPrefExit runs through the
      // FocusOut branch.
      gridPref->setFocus();
      return true;
    }
    if (key->text() == QStringLiteral("\"")) {  // the half-hour mark
      // A typed double quote is entered as the character 0xBD (½).
      EditPref->Type(QString(QChar(0xBD)));
      return true;
    }
  } else if (watched == EditPref && event->type() == QEvent::FocusOut) {
    EditPrefExit();
  }
  return QWidget::eventFilter(watched, event);
}

void TFormPref::changeEvent(QEvent* event) {
  // Losing activation writes back both the text and the grid.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) FormDeactivate();
  QWidget::changeEvent(event);
}

void TFormPref::closeEvent(QCloseEvent* event) {
  FormDeactivate();
  QWidget::closeEvent(event);
  // The host is told only after both write-backs and the base close handling.
  host_.PreferenceEditorClosed();
}

void TFormPref::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  KeepReachable();
}

void TFormPref::KeepReachable() {
  MoveInClient(PlaceOnShow(host_.PreferenceWindowRect(), host_.DataFrameGeometry(), host_.MainClientSize(),
                           frameGeometry().size()));
}

void TFormPref::MoveInClient(const QPoint& place) { move(host_.MainClientOrigin() + place); }

void TFormPref::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Moves made while hidden, such as the placement before showing, are not remembered.
  if (!isVisible()) return;
  const QPoint place = pos() - host_.MainClientOrigin();
  std::array<int, 4>& remembered = host_.PreferenceWindowRect();
  const QSize whole = frameGeometry().size();
  // Stored as left, top, right, bottom in client coordinates; FitGrid reads the width as [2] − [0]
  // and the height as [3] − [1].
  remembered = {place.x(), place.y(), place.x() + whole.width(), place.y() + whole.height()};
}

}  // namespace vestrado

#include "moc_PrefEditor.cpp"
