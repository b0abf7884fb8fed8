/*
 * Runs a modeless tool window that finds and replaces text in one column of whatever grid and
 * table the target callback returns at each button press, so the dialog follows the window's
 * current page. Finding moves the table's cursor row by row from the current row in the chosen
 * direction. Replacing works through the grid's model by bookmarks. It checks every new value
 * against the model's refusal before it writes any value, and it calls edited after a change was
 * stored. Closing the window only hides it.
 */
#include "gui/dataentry/FormBuscar.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/dbf/Table.h"
#include "gui/common/DbfTableModel.h"
#include "gui/common/StoredText.h"
#include "gui/common/Text.h"
#include "gui/dataentry/DataGrid.h"

namespace vestrado {

TFormBuscar::TFormBuscar(UserInterface& ui, std::function<Target()> target, std::function<void()> edited,
                         QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), ui_(ui), target_(std::move(target)),
      edited_(std::move(edited)) {
  setObjectName(QStringLiteral("FormBuscar"));
  setProperty("helpContext", 1027);
  setModal(false);
  auto* layout = new QGridLayout(this);
  // Each label and button gets an object name, so it can be found by that name.
  auto label = [this](const char* name, const char* text) {
    auto* l = new QLabel(FromAnsi(text), this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  textoBuscar_ = new QLineEdit(this);
  textoBuscar_->setObjectName(QStringLiteral("TextoBuscar"));
  textoReemplazar_ = new QLineEdit(this);
  // Only the replacement field is guarded; the text sought is only compared and is never stored.
  textoReemplazar_->setObjectName(QStringLiteral("TextoReemplazar"));
  // The replacement is written into the data as it stands.
  GuardStoredText(*textoReemplazar_, ui_);
  layout->addWidget(label("LBuscar", "Buscar:"), 0, 0);
  layout->addWidget(textoBuscar_, 0, 1);
  layout->addWidget(label("LReemplazar", "Reemplazar:"), 1, 0);
  layout->addWidget(textoReemplazar_, 1, 1);
  palabraCompleta_ = new QCheckBox(QStringLiteral("Palabra completa"), this);
  palabraCompleta_->setObjectName(QStringLiteral("CBPalabraCompleta"));
  mayoMin_ = new QCheckBox(FromAnsi("May\xFAsculas o min\xFAsculas"), this);
  mayoMin_->setObjectName(QStringLiteral("CBMayoMin"));
  // Checked from the start, which makes Matches compare upper-cased texts and Replaced ignore
  // case.
  mayoMin_->setChecked(true);
  layout->addWidget(palabraCompleta_, 2, 0, 1, 2);
  layout->addWidget(mayoMin_, 3, 0, 1, 2);
  auto* direction = new QGroupBox(FromAnsi("Direcci\xF3n"), this);
  direction->setObjectName(QStringLiteral("RBDireccion"));
  auto* row = new QHBoxLayout(direction);
  forwards_ = new QRadioButton(QString(QChar(0x2192)), direction);
  backwards_ = new QRadioButton(QString(QChar(0x2190)), direction);
  // Forwards is the default; the search code reads only backwards_, so an unchecked backwards
  // button means forwards.
  forwards_->setChecked(true);
  row->addWidget(forwards_);
  row->addWidget(backwards_);
  layout->addWidget(direction, 4, 0, 1, 2);
  auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(FromAnsi(text), this);
    b->setObjectName(QString::fromLatin1(name));
    // No button becomes the default, so Enter typed in a text field does not press one of them.
    b->setAutoDefault(false);
    return b;
  };
  auto* buttons = new QHBoxLayout;
  QPushButton* busca = button("BBusca", "&Buscar");
  QPushButton* reemplazar = button("BReemplazar", "&Reemplazar");
  QPushButton* todo = button("BReemplazaTodo", "Reemplazar &todo");
  buttons->addWidget(busca);
  buttons->addWidget(reemplazar);
  buttons->addWidget(todo);
  layout->addLayout(buttons, 5, 0, 1, 2);
  connect(busca, &QPushButton::clicked, this, [this] { BBuscaClick(); });
  connect(reemplazar, &QPushButton::clicked, this, [this] { BReemplazarClick(); });
  connect(todo, &QPushButton::clicked, this, [this] { ReemplazaTodo0Click(); });
}

std::string TFormBuscar::SelectedField(const Target& t) const {
  if (t.grid == nullptr || t.dataSet == nullptr || !t.dataSet->Active()) return {};
  // Without a current index the column is -1, which becomes 0, so the first column's field is
  // used.
  const int column = std::max(0, t.grid->currentIndex().column());
  return t.grid->Model()->FieldName(column);
}

bool TFormBuscar::Matches(const std::string& value, const std::string& text) const {
  QString v = FromAnsi(value), s = FromAnsi(text);
  if (mayoMin_->isChecked()) {
    v = v.toUpper();
    s = s.toUpper();
  }
  // Under Palabra completa the whole value must equal the text; otherwise it must contain it. For
  // example, "xAby" holds "ab" once both are upper-cased. An empty text is found only as an empty
  // whole value.
  return palabraCompleta_->isChecked() ? v == s : (!s.isEmpty() && v.contains(s));
}

bool TFormBuscar::FindNext() {
  const Target t = target_();
  const std::string field = SelectedField(t);
  if (field.empty()) return false;
  dbf::Table& set = *t.dataSet;
  const std::string text = ToAnsi(textoBuscar_->text());
  const bool back = backwards_->isChecked();
  // Both ends of the walk disable and enable controls. The loop leaves only through break or its
  // condition, so EnableControls is always reached.
  set.DisableControls();
  bool hit = false;
  // The current row itself is never tested.
  bool moved = back ? set.Prior() : set.Next();
  // The walk stops on a match, at Bof or Eof, or when a move fails. When nothing matches, the
  // cursor stays where the walk ended and does not go back to the starting row.
  while (moved && !(back ? set.Bof() : set.Eof())) {
    if (Matches(set.FieldByName(field).AsString(), text)) {
      hit = true;
      break;
    }
    moved = back ? set.Prior() : set.Next();
  }
  set.EnableControls();
  // The grid is reloaded so that it shows the row the cursor now stands on.
  t.grid->Reload();
  // What follows the grid's row (a list's editors and the grid of its
  // record's assignments) follows the row found.
  if (hit) emit t.grid->CurrentRowMoved(t.grid->Model()->CurrentRow());
  return hit;
}

void TFormBuscar::BBuscaClick() {
  const Target t = target_();
  // Without a selected field the press does nothing; the end-of-list message appears only when a
  // real search finds no row.
  if (SelectedField(t).empty()) return;
  if (!FindNext()) {
    ui_.Message(ui_.LangText("SFinalLista", "Se ha llegado al final de la lista"), Caption::Attention, Buttons::Ok);
  }
}

QString TFormBuscar::Replaced(const QString& value) const {
  // Under Palabra completa, Matches let through only values equal to the text, so the whole value
  // is replaced.
  if (palabraCompleta_->isChecked()) return textoReemplazar_->text();
  QString out = value;
  // For example, with "lengua" sought in "Lengua lengua" and "Mat" as the replacement, a
  // case-insensitive replace gives "Mat Mat" and a case-sensitive one gives "Lengua Mat".
  return out.replace(textoBuscar_->text(), textoReemplazar_->text(),
                     mayoMin_->isChecked() ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

bool TFormBuscar::ReplaceRows(const Target& t, const std::string& field, const std::vector<dbf::Bookmark>& marks) {
  DbfTableModel& model = *t.grid->Model();
  const int column = model.ColumnOf(field);
  const std::string text = ToAnsi(textoBuscar_->text());
  // Every row's new value is judged before any changes: a replacement
  // that one row's field cannot keep as it stands changes no row.
  std::vector<std::pair<dbf::Bookmark, QString>> changes;
  for (const dbf::Bookmark& mark : marks) {
    const int row = model.RowOf(mark);
    const std::string value = model.CellText(row, field);
    // A bookmark whose row is no longer in the model gives a negative row and is skipped, and so
    // is a value that does not match.
    if (row < 0 || !Matches(value, text)) continue;
    const QString now = Replaced(FromAnsi(value));
    // A replacement that leaves the value as it was is not counted as a change.
    if (now == FromAnsi(value)) continue;
    if (const std::string why = model.Refusal(row, field, now); !why.empty()) {
      ui_.Message(why, Caption::Attention, Buttons::Ok);
      // The first refusal ends the whole replacement. Nothing has been written yet, so no row
      // changes.
      return false;
    }
    changes.emplace_back(mark, now);
  }
  // When no row would change, the same end-of-list message as a failed search is shown.
  if (changes.empty()) {
    ui_.Message(ui_.LangText("SFinalLista", "Se ha llegado al final de la lista"), Caption::Attention, Buttons::Ok);
    return false;
  }
  // A single row is changed without asking. For several rows, the count fills the %d of the
  // question.
  if (changes.size() > 1) {
    const std::string ask = SafeFormat(ui_.LangText("SReemplazarFilas", "Se van a cambiar %d filas. \xBF" "Continuar?"),
                                       "Se van a cambiar %d filas. \xBF" "Continuar?",
                                       {static_cast<long long>(changes.size())});
    if (ui_.Ask(ask, Caption::Attention, Buttons::YesNo) != Answer::Yes) return false;
  }
  // The data set's position is taken before any write, so that the current row can be restored
  // afterwards.
  const dbf::Bookmark here = t.dataSet->GetBookmark();
  bool changed = false;
  for (const auto& [mark, now] : changes) {
    // Each row is found again by its bookmark at the moment of writing instead of reusing the row
    // from the first pass.
    const int row = model.RowOf(mark);
    // setData is called first, so every row is written even after one write has already succeeded.
    changed = model.setData(model.index(row, column), now) || changed;
  }
  // The user stays on the row the replacement started from.
  model.SetCurrentRow(model.RowOf(here));
  t.grid->Reload();
  emit t.grid->CurrentRowMoved(model.CurrentRow());
  // edited is called only when at least one write was stored.
  if (changed && edited_) edited_();
  return changed;
}

void TFormBuscar::BReemplazarClick() {
  const Target t = target_();
  const std::string field = SelectedField(t);
  if (field.empty()) return;
  // A row that does not hold the text sought is not changed: the next one
  // that does is found instead, to be replaced by the next press.
  DbfTableModel& model = *t.grid->Model();
  const int row = model.CurrentRow();
  // No current row, or a current row without the text, turns the press into a search.
  if (row < 0 || !Matches(model.CellText(row, field), ToAnsi(textoBuscar_->text()))) {
    BBuscaClick();
    return;
  }
  // A single bookmark never leads to the row-count question.
  ReplaceRows(t, field, {model.RowBookmark(row)});
}

void TFormBuscar::ReemplazaTodo0Click() {
  const Target t = target_();
  const std::string field = SelectedField(t);
  if (field.empty()) return;
  // The current row and every row after it (before it, backwards).
  DbfTableModel& model = *t.grid->Model();
  // Without a current row the rows are taken from the first one.
  const int from = std::max(0, model.CurrentRow());
  std::vector<dbf::Bookmark> marks;
  if (backwards_->isChecked()) {
    // Backwards takes the current row down to the first row; forwards takes it up to the last.
    for (int r = from; r >= 0; --r) marks.push_back(model.RowBookmark(r));
  } else {
    for (int r = from; r < model.rowCount(); ++r) marks.push_back(model.RowBookmark(r));
  }
  ReplaceRows(t, field, marks);
}

void TFormBuscar::closeEvent(QCloseEvent* event) {
  // The event is refused, so the dialog and its fields live on while hidden.
  event->ignore();
  hide();
}

}  // namespace vestrado

#include "moc_FormBuscar.cpp"
