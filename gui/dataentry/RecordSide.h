#pragma once
// The record side of a list page of the data window: editors of the
// current row's fields (loaded when the row moves, written back through
// the grid's model when left or confirmed, Escape showing the stored value
// again) and a navigator over the list.

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QAbstractButton;
class QFormLayout;
class QLineEdit;
class QWidget;

namespace vestrado {

class DataGrid;
class LookupComboDlg;

struct RecordField {
  const char* field;
  const char* editor;  // the editor's object name
  const char* label;
};

class RecordEditors : public QObject {
  Q_OBJECT
 public:
  // One line edit per field, in the form; fields named in `lookups` get a
  // lookup editor instead (its rows set by the caller).
  RecordEditors(DataGrid& grid, QFormLayout& form, const std::vector<RecordField>& fields,
                const std::vector<std::string>& lookups = {});

  QLineEdit* Editor(const std::string& field) const;
  LookupComboDlg* Lookup(const std::string& field) const;
  // The current row's texts into the editors.
  void Load();
  // After an editor was left and written back: its field.
  std::function<void(const std::string& field)> Left;

 private:
  // The current row's text of the field.
  QString StoredText(const std::string& field) const;
  // Writes a code chosen in a lookup to the current row; a value the row
  // cannot keep is refused with a word.
  void WriteBack(const std::string& field, const QString& text);
  // Writes a value that can be stored to the current row.
  void Store(const std::string& field, const QString& text);
  DataGrid& grid_;
  std::map<std::string, QLineEdit*> edits_;
  std::map<std::string, LookupComboDlg*> lookups_;
  bool loading_ = false;
};

// The navigator of a list: first, prior, next, last and, unless
// `moveOnly`, insert and delete (their object names given: they are hidden
// while a solution exists). Insert runs `beforeInsert` first (the focus to
// the code's editor); delete asks the grid's question.
QWidget* MakeNavigator(QWidget* parent, DataGrid& grid, const QString& name, bool moveOnly,
                       const QString& insertName = {}, const QString& deleteName = {},
                       std::function<void()> beforeInsert = {});

// What the navigator's insert and delete do, also for the keys and the menu
// while the list has the focus: a new row at the current one (beforeInsert
// run before and after it), or the current row deleted after the grid's
// question. Where the grid takes no new rows now, it says why instead.
void InsertListRow(DataGrid& grid, const std::function<void()>& beforeInsert);
void DeleteListRow(DataGrid& grid);

}  // namespace vestrado
