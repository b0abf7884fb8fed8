/*
 * Builds the crosstab page. The table has the codes of one kind down its rows and another kind
 * across its columns, and each cell shows one assignment. The side editors show the current cell's
 * assignment and write it back. The CrosstabModel, the table's signals and the page all work on
 * the one cross_ object, using 1-based rows and columns where the Qt model is 0-based. The current
 * cell changes only through SetCurrentCell, after a press, a drop, a rebuild or TabPGAShow.
 * SetCurrentCell calls ShowCell, which fills the editors with showing_ set so the fill is not
 * taken as an edit. A confirmed editor value reaches the assignment through WriteBack or
 * LookupLeft.
 */
#include "gui/dataentry/CrosstabPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/base/UserInterface.h"
#include "gui/common/EditEntry.h"
#include "gui/common/LookupComboDlg.h"
#include "gui/common/StoredText.h"
#include "gui/common/Text.h"
#include "gui/dataentry/CodeLookups.h"
#include "gui/dataentry/ColorDialog.h"

namespace vestrado {
namespace {

struct EditorDesc {
  CrosstabField field;
  const char* name;
  const char* label;
  const char* stored;  // the assignment's field, whose mask the editor takes
  // width is the maximum number of characters the editor accepts, given to HoldEditEntry.
  int width;
};

// The side editors in their order on the page.
constexpr std::pair<EditorDesc, LookupKind> LookupSpecs[] = {
    {{CrosstabField::Asig, "wwDBLookupComboDlgAsig2", "Asig.", "ASIG", 4}, LookupKind::Subjects},
    {{CrosstabField::Prof, "wwDBLookupComboDlgProf2", "Prof.", "PROF", 4}, LookupKind::Teachers},
    {{CrosstabField::Grup, "wwDBLookupComboDlgGrup2", "Grupo", "GRUP", 4}, LookupKind::Groups},
    {{CrosstabField::Aula, "wwDBLookupComboDlgAulas2", "Aula", "AULA", 4}, LookupKind::Rooms},
};
constexpr EditorDesc EditSpecs[] = {
    {CrosstabField::NAlum, "EdNAlum", "N\xBA alum.", "NALUM", 3},
    {CrosstabField::NHoras, "EdNHoras", "N\xBA horas", "NHORAS", 3},
    {CrosstabField::Sesi, "EdSesion", "Sesiones", "SESI", 14},
    {CrosstabField::Edificio, "EdEdificio", "Edif.", "EDIFICIO", 1},
    {CrosstabField::NCon, "EdNCon", "Conex.", "NCON", 3},
    {CrosstabField::NConFlex, "EdNConFlex", "Conex. flex.", "NCONFLEX", 3},
    {CrosstabField::SesiCon, "EdSesicon", "Sesiones conex.", "SESICON", 14},
};
constexpr EditorDesc ChoiceSpecs[] = {
    {CrosstabField::Tipo, "wwDBComboTipoHora2", "Tipo", "TIPO", 1},
    {CrosstabField::NivelCon, "wwDBComboBoxNivelCon2", "Nivel con.", "NIVELCON", 1},
};

// A label's object name is "L" followed by its editor's name.
QLabel* Label(QWidget* parent, const EditorDesc& desc) {
  auto* label = new QLabel(FromAnsi(desc.label), parent);
  label->setObjectName(QStringLiteral("L") + QString::fromLatin1(desc.name));
  return label;
}

CrosstabField KindField(char kind) {
  // 'P' gives the teacher field and 'G' the group field. Every other kind, 'A' included, gives the
  // subject field.
  return kind == 'P' ? CrosstabField::Prof : kind == 'G' ? CrosstabField::Grup : CrosstabField::Asig;
}

}  // namespace

void CrosstabModel::Rebuilt() {
  // A full reset makes the views ask again for the row and column counts after cross_.Build has
  // changed them.
  beginResetModel();
  endResetModel();
}

void CrosstabModel::Repaint() {
  // All cells are marked changed because their colours depend on the active cell. An empty table
  // is skipped because index(-1, -1) is not a valid range.
  if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int CrosstabModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cross_.Rows(); }
int CrosstabModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cross_.Columns(); }

QVariant CrosstabModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Qt's row 0 and column 0 are cross_'s row 1 and column 1.
  const int row = index.row() + 1, column = index.column() + 1;
  switch (role) {
    case Qt::DisplayRole: return FromAnsi(cross_.CellText(row, column));
    case Qt::BackgroundRole:
      return ColourOfValue(cross_.Colours(row, column, activeRow_, activeColumn_).background);
    case Qt::ForegroundRole: return ColourOfValue(cross_.Colours(row, column, activeRow_, activeColumn_).text);
    case OtherHintRole: return cross_.OtherAssignmentHint(row, column, activeRow_, activeColumn_);
    default: return {};
  }
}

QVariant CrosstabModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  return FromAnsi(orientation == Qt::Horizontal ? cross_.ColumnCode(section + 1) : cross_.RowCode(section + 1));
}

namespace {

// Draws the "Otra Asig." hint of the current cell in its own colours, over
// the selection's.
class OtherHintDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Clearing the selected state lets the cell's own background and foreground from data() show
    // through the selection.
    if (index.data(CrosstabModel::OtherHintRole).toBool()) option->state &= ~QStyle::State_Selected;
  }
};

}  // namespace

CrosstabTable::CrosstabTable(QWidget* parent) : QTableView(parent) {
  setObjectName(QStringLiteral("OvcTablePGA"));
  setItemDelegate(new OtherHintDelegate(this));
  // Cells are never edited in place; all editing goes through the side editors. The custom menu
  // policy leaves the popup to the page.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setContextMenuPolicy(Qt::CustomContextMenu);
  // The codes heading the rows and columns choose nothing; a click on them
  // is a click all the same, and spends the lock.
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setSectionsClickable(false);
    header->viewport()->installEventFilter(this);
  }
}

bool CrosstabTable::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      (watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport())) {
    mouseLock_ = false;
  }
  // The header still gets the release, because the event is passed on after the lock is cleared.
  return QTableView::eventFilter(watched, event);
}

// The keys never move the current cell: only a press does.
QModelIndex CrosstabTable::moveCursor(CursorAction, Qt::KeyboardModifiers) { return currentIndex(); }

void CrosstabTable::mousePressEvent(QMouseEvent* event) {
  const QModelIndex at = indexAt(event->position().toPoint());
  dragging_ = false;
  event->accept();
  // A locked table spends one click without choosing a cell. For a left press, the lock is cleared
  // by the matching release.
  if (mouseLock_) {
    // A menu opened by another button takes the release: the lock ends here.
    if (event->button() != Qt::LeftButton) mouseLock_ = false;
    return;
  }
  if (!at.isValid()) return;
  // origin_ is kept even when no drag starts, but it is used only by a release that follows a
  // drag.
  origin_ = at;
  // A cell cut by the right or bottom edge starts no drag.
  const QRect cell = visualRect(at);
  dragging_ = event->button() == Qt::LeftButton && cell.right() <= viewport()->width() &&
              cell.bottom() <= viewport()->height() && !at.data().toString().isEmpty();
  emit CellPressed(at.row() + 1, at.column() + 1);
}

void CrosstabTable::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (mouseLock_) {
    mouseLock_ = false;
    return;
  }
  // dragging_ is cleared before the checks, so each press starts afresh.
  const bool dragging = dragging_;
  dragging_ = false;
  if (!dragging) return;
  const QModelIndex at = indexAt(event->position().toPoint());
  // A release outside the cells or on the pressed cell itself moves nothing.
  if (!at.isValid() || at == origin_) return;
  emit CellDropped(origin_.row() + 1, origin_.column() + 1, at.row() + 1, at.column() + 1);
}

// A drag over the cells selects nothing; the release decides.
void CrosstabTable::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

// Typing a code does not jump to a cell.
void CrosstabTable::keyboardSearch(const QString&) {}

TCrosstabPage::TCrosstabPage(Model& model, UserInterface& ui, QWidget* parent)
    : QWidget(parent), model_(model), ui_(ui), cross_(model) {
  setObjectName(QStringLiteral("PanelPGA"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  table_ = new CrosstabTable(this);
  cells_ = new CrosstabModel(cross_, table_);
  table_->setModel(cells_);
  layout->addWidget(table_, 1);
  auto* side = new QWidget(this);
  side->setObjectName(QStringLiteral("PanelPGAEditores"));
  layout->addWidget(side);
  side_ = side;
  BuildEditors(side);
  // A side editor that had the focus: the click that leaves it for the
  // table keeps the cell whose assignment it shows.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // Buttons are left out: pressing "Otra Asig." or a kind button does not lock the next click on
    // the table.
    if (now != nullptr && side_->isAncestorOf(now) && qobject_cast<QAbstractButton*>(now) == nullptr) {
      table_->LockMouse();
    }
  });
  // The current cell changes only by a press: any other move of the
  // table's cell (keys, a drag across the cells) is taken back.
  connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& now) {
    // settingCell_ is set only around the page's own setCurrentIndex, which is what tells the
    // page's own moves apart from the ones to take back.
    if (settingCell_ || !now.isValid() || (now.row() == row_ - 1 && now.column() == column_ - 1)) return;
    SetCurrentCell(row_, column_);
  });

  connect(table_, &CrosstabTable::CellPressed, this, [this](int row, int column) { SetCurrentCell(row, column); });
  connect(table_, &CrosstabTable::CellDropped, this, [this](int fromRow, int fromColumn, int toRow, int toColumn) {
    // Edited is called before the move is tried. A refused move changes neither the current cell
    // nor the pending code.
    if (Edited) Edited();
    if (!cross_.Move(fromRow, fromColumn, toRow, toColumn)) return;
    // The pending code belonged to the empty cell the user was on, so a successful move drops it.
    pendingCode_.clear();
    SetCurrentCell(toRow, toColumn);
  });

  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("PopupMenu2"));
  const std::pair<const char*, void (TCrosstabPage::*)()> items[] = {
      {"MCortar0", &TCrosstabPage::CutCell},
      {"MCopiar0", &TCrosstabPage::CopyCell},
      {"MPegar0", &TCrosstabPage::PasteCell},
      {"MBorrar0", &TCrosstabPage::DeleteCell},
  };
  const char* captions[] = {"Cor&tar", "&Copiar", "&Pegar", "&Borrar"};
  for (std::size_t i = 0; i < std::size(items); ++i) {
    QAction* action = popup_->addAction(QString::fromLatin1(captions[i]));
    // The object names let EnableCellCommands find these actions with findChild.
    action->setObjectName(QString::fromLatin1(items[i].first));
    connect(action, &QAction::triggered, this, items[i].second);
  }
  connect(table_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(table_->viewport()->mapToGlobal(at)); });
}

// The editors go before the page: their focus moving away must not reach it.
TCrosstabPage::~TCrosstabPage() { disconnect(focusWatch_); }

void TCrosstabPage::BuildEditors(QWidget* side) {
  auto* column = new QVBoxLayout(side);
  auto* form = new QFormLayout;
  column->addLayout(form);
  // Every side editor takes its value one way: each key and paste judged
  // against the assignment's field, a value written back only once
  // confirmed whole, Escape showing the cell's value again.
  auto hold = [this](QLineEdit& edit, const EditorDesc& desc, std::function<void()> commit) {
    EditEntryWays ways;
    // The editor's stored value, used again by Escape, is read fresh from the current cell each
    // time.
    ways.stored = [this, field = desc.field] { return Shown(field); };
    ways.commit = [this, commit = std::move(commit)](const QString&) {
      // While ShowCell is filling the editors, showing_ is set, so a commit from that fill writes
      // nothing.
      if (!showing_) commit();
    };
    HoldEditEntry(edit, ui_, desc.stored, [width = desc.width] { return width; }, std::move(ways));
  };
  for (const auto& [desc, kind] : LookupSpecs) {
    // anyFirst is false: these editors take only real codes, with no "*" row.
    LookupComboDlg* lookup = NewCodeLookup(QString::fromLatin1(desc.name), model_, ui_, kind, false, side);
    form->addRow(Label(side, desc), lookup);
    lookups_[desc.field] = lookup;
    auto left = [this, field = desc.field] { LookupLeft(field); };
    hold(*lookup->Edit(), desc, left);
    // A code chosen in the list is taken at once, as when the field is left.
    connect(lookup, &LookupComboDlg::Chosen, this, [this, left] {
      if (!showing_) left();
    });
  }
  // Plain editors and combos write the whole cell back through WriteBack. Only the lookups go
  // through LookupLeft.
  auto left = [this] {
    if (Edited) Edited();
    WriteBack();
  };
  for (const EditorDesc& desc : EditSpecs) {
    auto* edit = new QLineEdit(side);
    edit->setObjectName(QString::fromLatin1(desc.name));
    form->addRow(Label(side, desc), edit);
    edits_[desc.field] = edit;
    hold(*edit, desc, left);
  }
  const QStringList tipos = {QStringLiteral(" "), QStringLiteral("G"), QStringLiteral("B")};
  const QStringList levels = {QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4"),  QStringLiteral("5")};
  for (const EditorDesc& desc : ChoiceSpecs) {
    auto* combo = new QComboBox(side);
    combo->setObjectName(QString::fromLatin1(desc.name));
    // The combos are editable, so their line edit can take HoldEditEntry with the field's mask and
    // width.
    combo->setEditable(true);
    combo->addItems(desc.field == CrosstabField::Tipo ? tipos : levels);
    form->addRow(Label(side, desc), combo);
    combos_[desc.field] = combo;
    hold(*combo->lineEdit(), desc, left);
    // A typed text that names an item is "activated" when the combo is
    // left, also for the message of a refusal: that is no confirmation.
    connect(combo, &QComboBox::activated, this, [this, combo, left] {
      if (!showing_ && !TellingRefusal(*combo)) left();
    });
  }

  auto button = [side, column](const char* name, const char* caption) {
    auto* b = new QPushButton(FromAnsi(caption), side);
    b->setObjectName(QString::fromLatin1(name));
    column->addWidget(b);
    return b;
  };
  connect(button("BOtraAsig", "&Otra Asig."), &QPushButton::clicked, this, [this] {
    // The next assignment at the cell becomes the one shown. A pending code from the previous one
    // no longer applies.
    cross_.NextAssignmentAtCell(row_, column_);
    pendingCode_.clear();
    ShowCell();
  });
  connect(button("BNuevaAsig", "&Nueva Asig."), &QPushButton::clicked, this, [this] {
    // Only a cell that holds an assignment is changed. SetCell is given -1, the value the page
    // reads as no assignment, and the editors are refilled.
    if (cross_.CellAssignment(row_, column_) < 0) return;
    cross_.SetCell(-1, row_, column_);
    ShowCell();
  });
  const std::pair<const char*, char> kinds[] = {{"Prof", 'P'}, {"Grup", 'G'}, {"Asig", 'A'}};
  for (bool rows : {true, false}) {
    auto* label = new QLabel(FromAnsi(rows ? "Filas" : "Columnas"), side);
    label->setObjectName(QString::fromLatin1(rows ? "LFilasPGA" : "LColumPGA"));
    column->addWidget(label);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    auto* line = new QHBoxLayout;
    column->addLayout(line);
    int tag = 1;
    for (const auto& [stem, kind] : kinds) {
      const QString name = QString::fromLatin1(stem) + QString::fromLatin1(rows ? "Filas" : "Colum");
      auto* b = new QPushButton(FromAnsi(kind == 'P' ? "Prof." : kind == 'G' ? "Grupos" : "Asig."), side);
      b->setObjectName(QStringLiteral("B") + name);
      b->setCheckable(true);
      // The ids 1, 2 and 3 for P, G and A are the ids BuildCrosstab uses to check the button of
      // each kind.
      group->addButton(b, tag++);
      line->addWidget(b);
      connect(b, &QPushButton::clicked, this, [this, rows, kind = kind] { KindClicked(rows, kind); });
    }
    (rows ? rowButtons_ : columnButtons_) = group;
  }
  column->addStretch(1);
}

QLineEdit* TCrosstabPage::Editor(CrosstabField field) const {
  const auto edit = edits_.find(field);
  if (edit != edits_.end()) return edit->second;
  const auto lookup = lookups_.find(field);
  // The lookup, the edit or the combo's line edit is returned, whichever holds the field. A field
  // with no editor gives nullptr.
  if (lookup != lookups_.end()) return lookup->second->Edit();
  const auto combo = combos_.find(field);
  return combo != combos_.end() ? combo->second->lineEdit() : nullptr;
}

LookupComboDlg* TCrosstabPage::Lookup(CrosstabField field) const {
  const auto lookup = lookups_.find(field);
  return lookup != lookups_.end() ? lookup->second : nullptr;
}

void TCrosstabPage::TabPGAShow() {
  cross_.Reset();
  BuildCrosstab();
  // Focus on the Aula lookup, plus the explicit lock, make the first click on the table only end
  // the lock.
  lookups_[CrosstabField::Aula]->setFocus();
  table_->LockMouse();
}

void TCrosstabPage::BuildCrosstab() {
  ui_.SetBusy(true);
  cross_.Build();
  // Any kind other than P or G checks button 3, the subject button.
  rowButtons_->button(cross_.RowKind() == 'P' ? 1 : cross_.RowKind() == 'G' ? 2 : 3)->setChecked(true);
  columnButtons_->button(cross_.ColumnKind() == 'P' ? 1 : cross_.ColumnKind() == 'G' ? 2 : 3)->setChecked(true);
  // Only the third kind's code can be chosen.
  for (char kind : {'P', 'G', 'A'}) lookups_[KindField(kind)]->setEnabled(kind == cross_.ThirdKind());
  pendingCode_.clear();
  // The column width is five "O"s plus 4 pixels, and the minimum section size never exceeds that
  // width.
  const int width = table_->fontMetrics().horizontalAdvance(QStringLiteral("OOOOO")) + 4;
  cells_->Rebuilt();
  table_->horizontalHeader()->setDefaultSectionSize(width);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  table_->horizontalHeader()->setMinimumSectionSize(std::min(width, 20));
  // The old cell is kept within the new bounds. For example, row 12 with 8 rows becomes 8, and an
  // empty crosstab gives row 1.
  row_ = std::clamp(row_, 1, std::max(1, cross_.Rows()));
  column_ = std::clamp(column_, 1, std::max(1, cross_.Columns()));
  SetCurrentCell(row_, column_);
  ui_.SetBusy(false);
}

void TCrosstabPage::KindClicked(bool rows, char kind) {
  const bool taken = rows ? cross_.SetRowKind(kind) : cross_.SetColumnKind(kind);
  (void)taken;  // a refused kind springs back below
  BuildCrosstab();
}

void TCrosstabPage::SetCurrentCell(int row, int column) {
  row_ = row;
  column_ = column;
  cells_->SetActive(row, column);
  // An empty crosstab has no index to select, but the editors are still refilled.
  if (cross_.Rows() > 0 && cross_.Columns() > 0) {
    const QModelIndex at = cells_->index(row - 1, column - 1);
    settingCell_ = true;
    table_->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    settingCell_ = false;
  }
  ShowCell();
}

QString TCrosstabPage::Shown(CrosstabField field) const {
  const int a = cross_.CellAssignment(row_, column_);
  // An assignment's own field texts come first. The rest of this function applies only to an empty
  // cell.
  if (a >= 0) return FromAnsi(cross_.FieldText(a, field));
  // An empty cell: the key editors of the row and column show their codes.
  if (field == KindField(cross_.RowKind())) return FromAnsi(cross_.RowCode(row_));
  if (field == KindField(cross_.ColumnKind())) return FromAnsi(cross_.ColumnCode(column_));
  // On an empty cell, the third kind and every other field show empty.
  return {};
}

void TCrosstabPage::ShowCell() {
  // showing_ stays set until all editors are filled, so none of the setText calls counts as an
  // edit.
  showing_ = true;
  for (auto& [field, edit] : edits_) edit->setText(Shown(field));
  for (auto& [field, combo] : combos_) combo->setEditText(Shown(field));
  for (auto& [field, lookup] : lookups_) lookup->SetText(Shown(field));
  EnableCellCommands(cross_.CellAssignment(row_, column_) >= 0);
  showing_ = false;
  Repaint();
}

void TCrosstabPage::EnableCellCommands(bool hasAssignment) {
  // Paste is not touched here: CopyCell enables it according to the clipboard, not the current
  // cell.
  for (const char* name : {"MCortar0", "MCopiar0", "MBorrar0"}) {
    if (QAction* action = popup_->findChild<QAction*>(QString::fromLatin1(name))) action->setEnabled(hasAssignment);
  }
  // The window's menu items and speed buttons are updated only when SetItemEnabled is set.
  if (!SetItemEnabled) return;
  for (const char* name : {"MCortar", "MCopiar", "MBorrar", "SpeedButtonCorta", "SpeedButtonCopia"}) {
    SetItemEnabled(name, hasAssignment);
  }
}

void TCrosstabPage::Repaint() {
  cells_->Repaint();
  table_->viewport()->update();
}

void TCrosstabPage::LookupLeft(CrosstabField field) {
  if (Edited) Edited();
  const std::string code = ToAnsi(lookups_[field]->Text().trimmed());
  const int a = cross_.CellAssignment(row_, column_);
  // Only the third kind's code is taken from a lookup. An empty cell keeps it as pendingCode_
  // until WriteBack creates the assignment. For example, with teachers down the rows and groups
  // across the columns, a subject chosen on an empty cell becomes pending.
  if (field == KindField(cross_.ThirdKind())) {
    if (a < 0) {
      pendingCode_ = code;
    } else {
      cross_.SetFieldText(a, field, code);
    }
  }
  WriteBack();
}

// The current cell's assignment takes the side editors; an empty cell
// takes a new assignment once a third-kind code has been chosen for it.
void TCrosstabPage::WriteBack() {
  int a = cross_.CellAssignment(row_, column_);
  if (a < 0) {
    // An empty cell with no pending code takes nothing from the editors.
    if (pendingCode_.empty()) return;
    a = cross_.CreateAt(row_, column_, pendingCode_);
    pendingCode_.clear();
    // The pending code has already been cleared, so a refused CreateAt leaves the cell empty and
    // the code forgotten.
    if (a < 0) return;
  }
  // Among the lookups only Aula is written here. The third kind's code is set by LookupLeft or
  // CreateAt.
  cross_.SetFieldText(a, CrosstabField::Aula, ToAnsi(lookups_[CrosstabField::Aula]->Text().trimmed()));
  for (auto& [field, edit] : edits_) cross_.SetFieldText(a, field, ToAnsi(edit->text()));
  for (CrosstabField field : {CrosstabField::Tipo, CrosstabField::NivelCon}) {
    // currentText of an editable combo is the text in its line edit, so typed values are stored as
    // well as chosen ones.
    cross_.SetFieldText(a, field, ToAnsi(combos_[field]->currentText()));
  }
  model_.DataModified = true;
  ShowCell();
}

void TCrosstabPage::CopyCell() {
  cross_.Copy(row_, column_);
  // Paste is enabled only once the clipboard holds something. A copy of an empty cell leaves Paste
  // as it was.
  if (SetItemEnabled && cross_.ClipboardHolds()) {
    SetItemEnabled("MPegar", true);
    SetItemEnabled("SpeedButtonPega", true);
  }
}

void TCrosstabPage::CutCell() {
  // The cell is copied first so the cut assignment can be pasted. A refused cut still leaves the
  // copy on the clipboard.
  CopyCell();
  if (!cross_.Cut(row_, column_)) return;
  if (Edited) Edited();
  ShowCell();
}

void TCrosstabPage::PasteCell() {
  if (Edited) Edited();
  if (cross_.Paste(row_, column_)) ShowCell();
}

void TCrosstabPage::DeleteCell() {
  if (Edited) Edited();
  cross_.Delete(row_, column_);
  // The editors are not refilled here; only the table is repainted.
  Repaint();
}

}  // namespace vestrado

#include "moc_CrosstabPage.cpp"
