#pragma once
// The filter of the assignments table: criteria on its fields, each a value
// its field's text must start with (letters compared without regard to
// case), joined with "and" or "or". No criteria means no filter.

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vestrado {

namespace dbf {
class Table;
}

struct FilterCriterion {
  std::string field;
  std::string value;  // Windows-1252
};

struct AssignmentFilter {
  std::vector<FilterCriterion> criteria;
  bool anyOf = false;  // "or" when set, else "and"
  bool Empty() const { return criteria.empty(); }
};

// True when the table's current row meets the filter.
bool MeetsFilter(const AssignmentFilter& filter, dbf::Table& table);

// A field the filter offers, under the title its grid column shows.
struct FilterField {
  std::string field;
  QString title;
};

// The dialog: a few rows of a field and a value, and the joining word.
// Rows with an empty value are no criteria.
class AssignmentFilterDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int CriterionRows = 4;
  AssignmentFilterDialog(const std::vector<FilterField>& fields, const AssignmentFilter& current,
                         QWidget* parent = nullptr);
  AssignmentFilter Filter() const;
  QComboBox* FieldBox(int row) const { return fields_[static_cast<std::size_t>(row)]; }
  QLineEdit* ValueEdit(int row) const { return values_[static_cast<std::size_t>(row)]; }
  QRadioButton* OrButton() const { return or_; }

 private:
  std::vector<QComboBox*> fields_;
  std::vector<QLineEdit*> values_;
  QRadioButton* and_ = nullptr;
  QRadioButton* or_ = nullptr;
};

}  // namespace vestrado
