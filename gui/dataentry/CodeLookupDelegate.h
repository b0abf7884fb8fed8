#pragma once
// The delegate of a data grid whose code columns are edited by lookups: a
// cell of such a column opens a field of at most 4 characters whose button
// (or F4) lists the model's codes of its kind; typing works as in a plain
// cell, and a code chosen in the list is written to the row at once.

#include <QDialog>
#include <functional>
#include <map>
#include <string>

#include "gui/dataentry/CodeLookups.h"
#include "gui/dataentry/DataGrid.h"

namespace vestrado {

class LookupComboDlg;

class CodeLookupDelegate : public DataGridDelegate {
  Q_OBJECT
 public:
  struct Column {
    LookupKind kind;
    QString editorName;
  };
  CodeLookupDelegate(DataGrid& grid, Model& model, UserInterface& ui, std::map<std::string, Column> columns);

  // Runs the list dialogs as the window's other dialogs run.
  std::function<int(QDialog&)> RunDialog;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  const Column* ColumnOf(const QModelIndex& index) const;
  DataGrid& grid_;
  Model& model_;
  UserInterface& ui_;
  std::map<std::string, Column> columns_;
};

}  // namespace vestrado
