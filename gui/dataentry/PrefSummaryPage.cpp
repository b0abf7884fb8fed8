/*
 * Builds the preference summary page. Four code filters (subjects, groups, teachers, rooms) sit
 * over four buttons, with a read-only table below them. A button passes its kind, numbered 1 to 4,
 * to BResPrefClick. That call counts the slots through SlotPermitCounts using the four filter
 * texts, turns the counts into cells with PreferenceSummaryCells, and rebuilds the table.
 * TabResPrefShow resets every filter to "*". DayNames should be set before the first click, or the
 * day captions stay empty.
 */
#include "gui/dataentry/PrefSummaryPage.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "core/model/PreferenceSummary.h"
#include "gui/common/LookupComboDlg.h"
#include "gui/common/Text.h"
#include "gui/dataentry/CodeLookups.h"

namespace vestrado {

TPrefSummaryPage::TPrefSummaryPage(Model& model, UserInterface& ui, QWidget* parent)
    : QWidget(parent), model_(model), ui_(ui) {
  setObjectName(QStringLiteral("PanelResPref"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  auto* filters = new QGridLayout;
  column->addLayout(filters);
  struct Spec {
    const char* lookup;
    const char* label;
    const char* caption;
    const char* button;
    const char* buttonCaption;
    LookupKind kind;
  };
  const Spec specs[] = {
      {"wwDBLookupComboDlgNomAsg1", "LPrefAsig", "Asig.", "BPrefAsig", "Asignaturas", LookupKind::Subjects},
      {"wwDBLookupComboDlgGrupos1", "LPrefGrup", "Grupo", "BPrefGrup", "Grupos", LookupKind::Groups},
      {"wwDBLookupComboDlgProfes1", "LPrefProf", "Prof.", "BPrefProf", "Profesores", LookupKind::Teachers},
      {"wwDBLookupComboDlgAulas1", "LPrefAula", "Aula", "BPrefAula", "Aulas", LookupKind::Rooms},
  };
  // Column i holds label, lookup and button for the same kind, in rows 0, 1 and 2 of the grid
  // layout.
  for (int i = 0; i < 4; ++i) {
    const Spec& s = specs[i];
    auto* label = new QLabel(FromAnsi(s.caption), this);
    label->setObjectName(QString::fromLatin1(s.label));
    // "*" heads each list: it stands for every code.
    LookupComboDlg* lookup = NewCodeLookup(QString::fromLatin1(s.lookup), model_, ui_, s.kind, true, this);
    lookups_[static_cast<std::size_t>(i)] = lookup;
    filters->addWidget(label, 0, i);
    filters->addWidget(lookup, 1, i);
  }
  for (int i = 0; i < 4; ++i) {
    auto* button = new QPushButton(FromAnsi(specs[i].buttonCaption), this);
    button->setObjectName(QString::fromLatin1(specs[i].button));
    filters->addWidget(button, 2, i);
    // The tag is one more than the column index, so button 0 asks for kind 1 and SlotPermitCounts
    // later receives tag - 1.
    connect(button, &QPushButton::clicked, this, [this, tag = i + 1] { BResPrefClick(tag); });
  }
  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("SGResPref"));
  // The table only shows counts, so no edit trigger is enabled.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  column->addWidget(grid_, 1);
}

void TPrefSummaryPage::TabResPrefShow() {
  for (LookupComboDlg* lookup : lookups_) lookup->SetText(QStringLiteral("*"));
}

std::string TPrefSummaryPage::Filter(const LookupComboDlg* lookup) const {
  // Only the first four characters are used, trimmed of spaces, so "PROF 1" filters by "PROF".
  return ToAnsi(lookup->Text().left(4).trimmed());
}

void TPrefSummaryPage::BResPrefClick(int tag) {
  // A tag outside 1 to 4, such as 0, repeats the last kind asked for; before any click that kind
  // is 1.
  if (tag < 1 || tag > 4) tag = lastTag_;
  lastTag_ = tag;
  PermitCounts counts;
  SlotPermitCounts(model_, ui_, Filter(lookups_[0]), Filter(lookups_[1]), Filter(lookups_[2]), Filter(lookups_[3]),
                   tag - 1, counts);
  // Without DayNames every day name is empty.
  const std::array<std::string, 7> days = DayNames ? DayNames() : std::array<std::string, 7>{};
  const PreferenceSummaryTable table = PreferenceSummaryCells(model_, counts, days, ui_.LangText("SHora", "Hora"));
  // The whole table is cleared and filled again on each click, so counts from an earlier kind
  // never remain.
  grid_->clear();
  grid_->setColumnCount(table.columns);
  grid_->setRowCount(table.rows);
  // Every shown column gets the same width, that of an eight-character sample plus a margin of 8.
  const int width = grid_->fontMetrics().horizontalAdvance(QStringLiteral("O0000000")) + 8;
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  for (int c = 0; c < table.columns; ++c) {
    // A hidden column is also given width 0.
    grid_->setColumnWidth(c, table.hidden[static_cast<std::size_t>(c)] ? 0 : width);
    grid_->setColumnHidden(c, table.hidden[static_cast<std::size_t>(c)]);
    // Cell takes the column first, then the row.
    for (int r = 0; r < table.rows; ++r) grid_->setItem(r, c, new QTableWidgetItem(FromAnsi(table.Cell(c, r))));
  }
}

}  // namespace vestrado

#include "moc_PrefSummaryPage.cpp"
