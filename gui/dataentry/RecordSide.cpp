/*
 * Builds the record editors of a list page. Each listed field gets a line edit or, for the fields
 * named as lookups, a lookup editor; both are kept by field name. The editors are filled from the
 * grid model's current row by Load, which runs when the current row moves, when the table is
 * edited and when the model is reset. An edited value goes back through Store, or through
 * WriteBack for lookup choices, to the model's setData. When setData fails, Load shows the stored
 * text again. MakeNavigator, InsertListRow and DeleteListRow move over the grid's rows, add them
 * and delete them, asking the grid's permission first.
 */
#include "gui/dataentry/RecordSide.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "gui/common/DbfTableModel.h"
#include "gui/common/EditEntry.h"
#include "gui/common/LookupComboDlg.h"
#include "gui/common/StoredText.h"
#include "gui/common/Text.h"
#include "gui/dataentry/DataGrid.h"

namespace vestrado {
namespace {

// An editor's label, named after it so that the language file reaches it.
QLabel* Label(QWidget* parent, const RecordField& f) {
  auto* label = new QLabel(FromAnsi(f.label), parent);
  // The label's object name is "L" followed by the editor's object name.
  label->setObjectName(QStringLiteral("L") + QString::fromLatin1(f.editor));
  return label;
}

}  // namespace

RecordEditors::RecordEditors(DataGrid& grid, QFormLayout& form, const std::vector<RecordField>& fields,
                             const std::vector<std::string>& lookups)
    : QObject(&grid), grid_(grid) {
  QWidget* parent = form.parentWidget();
  for (const RecordField& f : fields) {
    const std::string field = f.field;
    QLineEdit* edit = nullptr;
    // A field named in the lookups gets a lookup editor; its inner line edit is also stored in
    // edits_, so Load fills both kinds in the same way.
    if (std::find(lookups.begin(), lookups.end(), field) != lookups.end()) {
      auto* lookup = new LookupComboDlg(QString::fromLatin1(f.editor), parent);
      form.addRow(Label(parent, f), lookup);
      lookups_[field] = lookup;
      edit = lookup->Edit();
      connect(lookup, &LookupComboDlg::Chosen, this, [this, field, lookup] {
        // loading_ keeps a choice that is signalled while Load is filling the editors from being
        // written back.
        if (!loading_) WriteBack(field, lookup->Text());
      });
    } else {
      edit = new QLineEdit(parent);
      edit->setObjectName(QString::fromLatin1(f.editor));
      form.addRow(Label(parent, f), edit);
    }
    // Each field has one entry in the map, so a field listed twice keeps only its last editor.
    edits_[field] = edit;
    // The table opens after its editors are made: its width is asked for
    // as the user types.
    DbfTableModel* model = grid.Model();
    // Without a user interface, an editor only stores its text when editing finishes. It has no
    // refusal check and no Escape handling.
    if (grid.Ui() == nullptr) {
      connect(edit, &QLineEdit::editingFinished, this, [this, field, edit] {
        if (!loading_) Store(field, edit->text());
      });
      continue;
    }
    EditEntryWays ways;
    ways.stored = [this, field] { return StoredText(field); };
    ways.refusal = [this, field](const QString& text) {
      DbfTableModel& rows = *grid_.Model();
      const int row = rows.CurrentRow();
      // When no row is current there is nothing to refuse, so the empty reason is returned.
      return row < 0 ? std::string() : rows.Refusal(row, field, text);
    };
    ways.commit = [this, field](const QString& text) {
      if (!loading_) Store(field, text);
    };
    // A row just added and still as its defaults made it is taken back,
    // as in the list.
    ways.escape = [this] { return grid_.TakeBackNewRow(); };
    HoldEditEntry(*edit, *grid.Ui(), field, [model, field] { return model->TextWidth(field); }, std::move(ways));
  }
  // All three signals reload the editors, so the editors always follow the current row of the
  // model, however it changed.
  connect(&grid, &DataGrid::CurrentRowMoved, this, [this] { Load(); });
  connect(grid.Model(), &DbfTableModel::TableEdited, this, [this] { Load(); });
  connect(grid.Model(), &QAbstractItemModel::modelReset, this, [this] { Load(); });
}

QLineEdit* RecordEditors::Editor(const std::string& field) const {
  const auto it = edits_.find(field);
  return it == edits_.end() ? nullptr : it->second;
}

LookupComboDlg* RecordEditors::Lookup(const std::string& field) const {
  const auto it = lookups_.find(field);
  return it == lookups_.end() ? nullptr : it->second;
}

void RecordEditors::Load() {
  loading_ = true;
  DbfTableModel& model = *grid_.Model();
  const int row = model.CurrentRow();
  for (auto& [field, edit] : edits_) {
    // A current row that is negative or past the end shows empty editors.
    const QString text = row >= 0 && row < model.rowCount() ? FromAnsi(model.CellText(row, field)) : QString();
    // Only changed texts are set, so an editor whose text already matches keeps its cursor and
    // selection.
    if (edit->text() != text) edit->setText(text);
  }
  loading_ = false;
}

QString RecordEditors::StoredText(const std::string& field) const {
  DbfTableModel& model = *grid_.Model();
  const int row = model.CurrentRow();
  return row >= 0 && row < model.rowCount() ? FromAnsi(model.CellText(row, field)) : QString();
}

void RecordEditors::WriteBack(const std::string& field, const QString& text) {
  DbfTableModel& model = *grid_.Model();
  const int row = model.CurrentRow();
  // With no current row, or a field the table lacks, the choice is dropped silently.
  if (row < 0 || model.ColumnOf(field) < 0) return;
  QLineEdit* edit = Editor(field);
  // A text equal to the stored one is never checked for a refusal.
  const std::string why = text == StoredText(field) ? std::string() : model.Refusal(row, field, text);
  // A refusal is only reported when the editor has the focus and a user interface exists. In every
  // other case the text goes to Store, where the model's setData decides.
  if (!why.empty() && edit != nullptr && edit->hasFocus() && grid_.Ui() != nullptr) {
    // Chosen where it was typed: the text stays for the user to correct,
    // and the message says why it is not kept.
    TellRefusal(*edit, *grid_.Ui(), why);
    return;
  }
  Store(field, text);
}

void RecordEditors::Store(const std::string& field, const QString& text) {
  DbfTableModel& model = *grid_.Model();
  const int row = model.CurrentRow();
  const int column = model.ColumnOf(field);
  if (row < 0 || column < 0) return;
  // A value the table refuses is not left showing as if it were kept.
  if (text != StoredText(field) && !model.setData(model.index(row, column), text)) Load();
  if (Left) Left(field);
}

QWidget* MakeNavigator(QWidget* parent, DataGrid& grid, const QString& name, bool moveOnly,
                       const QString& insertName, const QString& deleteName, std::function<void()> beforeInsert) {
  auto* bar = new QWidget(parent);
  bar->setObjectName(name);
  auto* line = new QHBoxLayout(bar);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(1);
  auto button = [bar, line](const QString& object, const QString& caption) {
    auto* b = new QToolButton(bar);
    b->setObjectName(object);
    b->setText(caption);
    line->addWidget(b);
    return b;
  };
  DataGrid* g = &grid;
  // An empty table does nothing. Other rows are clamped, so Prior on row 0 stays on row 0 and Next
  // on the last row stays there. The current column is kept.
  auto moveTo = [g](int row) {
    DbfTableModel& model = *g->Model();
    if (model.rowCount() == 0) return;
    row = std::clamp(row, 0, model.rowCount() - 1);
    g->setCurrentIndex(model.index(row, std::max(0, g->currentIndex().column())));
  };
  QObject::connect(button(name + QStringLiteral("First"), QStringLiteral("|<")),
                   &QToolButton::clicked, bar, [moveTo] { moveTo(0); });
  QObject::connect(button(name + QStringLiteral("Prior"), QStringLiteral("<")),
                   &QToolButton::clicked, bar, [g, moveTo] { moveTo(g->Model()->CurrentRow() - 1); });
  QObject::connect(button(name + QStringLiteral("Next"), QStringLiteral(">")),
                   &QToolButton::clicked, bar, [g, moveTo] { moveTo(g->Model()->CurrentRow() + 1); });
  QObject::connect(button(name + QStringLiteral("Last"), QStringLiteral(">|")),
                   &QToolButton::clicked, bar, [g, moveTo] { moveTo(g->Model()->rowCount() - 1); });
  if (!moveOnly) {
    QObject::connect(button(insertName, QStringLiteral("+")), &QToolButton::clicked, bar,
                     [g, beforeInsert] { InsertListRow(*g, beforeInsert); });
    QObject::connect(button(deleteName, QStringLiteral("-")), &QToolButton::clicked, bar,
                     [g] { DeleteListRow(*g); });
  }
  line->addStretch(1);
  return bar;
}

namespace {

// Returns true when the grid takes no insert or delete now. In that case it first tells the grid's
// InsertDeleteRefused, when set, which of the two was asked.
bool Refused(DataGrid& grid, bool insert) {
  if (grid.AllowInsertDelete()) return false;
  if (grid.InsertDeleteRefused) grid.InsertDeleteRefused(insert);
  return true;
}

}  // namespace

void InsertListRow(DataGrid& grid, const std::function<void()>& beforeInsert) {
  if (Refused(grid, true)) return;
  if (beforeInsert) beforeInsert();
  DbfTableModel& model = *grid.Model();
  // With no current row the new row goes at position 0.
  const int row = std::max(0, model.CurrentRow());
  const int rows = model.rowCount();
  // The table's handlers store the new row with its defaults themselves:
  // a row more is the row added. The table keeps it in its index's order,
  // wherever that is, and stands on it: the grid shows that row, so that
  // what the user types next goes into the new record and no other.
  model.insertRows(std::min(row, rows), 1);
  // When no row was added, the function returns after beforeInsert has run only once.
  if (model.rowCount() <= rows) return;
  const int added = model.CurrentRow();
  if (added < 0) return;
  grid.setCurrentIndex(model.index(added, std::max(0, grid.currentIndex().column())));
  grid.scrollTo(grid.currentIndex());
  // beforeInsert runs again so that it acts on the new row the grid now stands on.
  if (beforeInsert) beforeInsert();
}

void DeleteListRow(DataGrid& grid) {
  DbfTableModel& model = *grid.Model();
  const int row = model.CurrentRow();
  // The refusal check comes first, so the refusal is reported even when no row is current.
  if (Refused(grid, false) || row < 0 || row >= model.rowCount()) return;
  // When ConfirmDelete is unset, the row is deleted without a question.
  if (grid.ConfirmDelete && !grid.ConfirmDelete()) return;
  model.removeRows(row, 1);
}

}  // namespace vestrado

#include "moc_RecordSide.cpp"
