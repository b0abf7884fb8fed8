/*
 * Decides whether the assignments table's current row passes a filter, and edits that filter in a
 * dialog. MeetsFilter compares each criterion's value with the start of its field's text,
 * upper-casing Windows-1252 letters on both sides. The dialog shows CriterionRows pairs of a field
 * list and a value, filled from the current filter; Filter reads them back, dropping rows whose
 * value is empty.
 */
#include "gui/dataentry/AssignmentFilter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "core/dbf/Table.h"
#include "gui/common/Text.h"

namespace vestrado {
namespace {

char Upper(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Windows-1252 letters: a-z and the accented ones from 0xE0 (but 0xF7).
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  if (u >= 0xE0 && u != 0xF7 && u != 0xFF) return static_cast<char>(u - 32);
  return c;
}

// A start longer than the text never matches and an empty start always does; "mat" matches
// "MATES".
bool StartsWith(const std::string& text, const std::string& start) {
  if (start.size() > text.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (Upper(text[i]) != Upper(start[i])) return false;
  }
  return true;
}

}  // namespace

// An empty filter passes every row. With "and" the first unmet criterion fails the row, with "or"
// the first met one passes it; when the loop ends, "and" passes and "or" fails. A field the table
// lacks counts as unmet.
bool MeetsFilter(const AssignmentFilter& filter, dbf::Table& table) {
  if (filter.Empty()) return true;
  for (const FilterCriterion& c : filter.criteria) {
    dbf::Field field = table.FindField(c.field);
    const bool met = field.IsValid() && StartsWith(field.AsString(), c.value);
    if (met && filter.anyOf) return true;
    if (!met && !filter.anyOf) return false;
  }
  return !filter.anyOf;
}

AssignmentFilterDialog::AssignmentFilterDialog(const std::vector<FilterField>& fields,
                                               const AssignmentFilter& current, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("wwFilterDialogAsig"));
  auto* grid = new QGridLayout(this);
  auto* fieldTitle = new QLabel(QStringLiteral("Campo"), this);
  fieldTitle->setObjectName(QStringLiteral("LCampoFiltro"));
  auto* valueTitle = new QLabel(QStringLiteral("Empieza por"), this);
  valueTitle->setObjectName(QStringLiteral("LValorFiltro"));
  grid->addWidget(fieldTitle, 0, 0);
  grid->addWidget(valueTitle, 0, 1);
  for (int r = 0; r < CriterionRows; ++r) {
    auto* box = new QComboBox(this);
    // The user reads the column's title; the criterion keeps the field.
    for (const FilterField& f : fields) box->addItem(f.title, QString::fromLatin1(f.field));
    // The subject code is the field asked for first.
    const int asig = box->findData(QStringLiteral("ASIG"));
    if (asig >= 0) box->setCurrentIndex(asig);
    auto* edit = new QLineEdit(this);
    // Rows beyond the current criteria keep the default field and an empty value.
    if (r < static_cast<int>(current.criteria.size())) {
      const FilterCriterion& c = current.criteria[static_cast<std::size_t>(r)];
      // A saved field missing from the list falls back to the first entry, since findData then
      // gives -1.
      box->setCurrentIndex(std::max(0, box->findData(QString::fromLatin1(c.field))));
      edit->setText(FromAnsi(c.value));
    }
    grid->addWidget(box, r + 1, 0);
    grid->addWidget(edit, r + 1, 1);
    fields_.push_back(box);
    values_.push_back(edit);
  }
  and_ = new QRadioButton(QStringLiteral("Todas (y)"), this);
  and_->setObjectName(QStringLiteral("RBFiltroY"));
  or_ = new QRadioButton(QStringLiteral("Alguna (o)"), this);
  or_->setObjectName(QStringLiteral("RBFiltroO"));
  (current.anyOf ? or_ : and_)->setChecked(true);
  grid->addWidget(and_, CriterionRows + 1, 0);
  grid->addWidget(or_, CriterionRows + 1, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(buttons, CriterionRows + 2, 0, 1, 2);
}

AssignmentFilter AssignmentFilterDialog::Filter() const {
  AssignmentFilter filter;
  filter.anyOf = or_->isChecked();
  for (int r = 0; r < CriterionRows; ++r) {
    const std::string value = ToAnsi(values_[static_cast<std::size_t>(r)]->text());
    // A row with no value is no criterion, whatever field it shows.
    if (value.empty()) continue;
    // The field comes from the item's data, not from its shown title.
    filter.criteria.push_back({fields_[static_cast<std::size_t>(r)]->currentData().toString().toStdString(), value});
  }
  return filter;
}

}  // namespace vestrado

#include "moc_AssignmentFilter.cpp"
