#pragma once
// The page "Pr/Gr/As" of the data window: the assignments as a crosstab of
// two kinds among teachers, groups and subject names, with the side editors
// of the current cell's assignment, the buttons that step through the
// assignments of a cell or free it for a new one, the kind buttons of rows
// and columns, a drag that moves an assignment to another cell, and the
// cell edit commands. It edits the model directly; the data window commits
// the assignments when the page is left.

#include <QAbstractTableModel>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <map>

#include "core/model/Crosstab.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QMenu;

namespace vestrado {

class LookupComboDlg;
class UserInterface;

// The cells of the crosstab; the row and column codes are the headings.
class CrosstabModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit CrosstabModel(Crosstab& cross, QObject* parent = nullptr) : QAbstractTableModel(parent), cross_(cross) {}
  void Rebuilt();
  void Repaint();
  void SetActive(int row, int column) { activeRow_ = row, activeColumn_ = column; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // True on the active cell while it shows the "Otra Asig." hint, which the
  // selection's colour must not cover.
  static constexpr int OtherHintRole = Qt::UserRole + 1;

 private:
  Crosstab& cross_;
  int activeRow_ = 0, activeColumn_ = 0;
};

// The table: a press chooses the current cell (the keys do not move it), a
// release on another cell after a press on an assignment moves it there.
// While locked, the next click only brings the focus back and keeps the
// current cell, so that a click meant to leave a side editor does not also
// choose another assignment.
class CrosstabTable : public QTableView {
  Q_OBJECT
 public:
  explicit CrosstabTable(QWidget* parent = nullptr);
  void LockMouse() { mouseLock_ = true; }
  bool MouseLocked() const { return mouseLock_; }

 signals:
  void CellPressed(int row, int column);
  void CellDropped(int fromRow, int fromColumn, int toRow, int toColumn);

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyboardSearch(const QString& search) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QModelIndex origin_;
  bool dragging_ = false;
  bool mouseLock_ = false;
};

class TCrosstabPage : public QWidget {
  Q_OBJECT
 public:
  TCrosstabPage(Model& model, UserInterface& ui, QWidget* parent = nullptr);
  ~TCrosstabPage() override;

  Crosstab& Engine() { return cross_; }
  CrosstabTable* Table() const { return table_; }
  // Cells counted from 1, as the engine counts them.
  int CurrentRow() const { return row_; }
  int CurrentColumn() const { return column_; }

  // The page shown: rows teachers, columns groups, built from the model.
  void TabPGAShow();
  void BuildCrosstab();
  // The cell commands of the edit menu on the current cell.
  void CutCell();
  void CopyCell();
  void PasteCell();
  void DeleteCell();
  // Side editor texts (Windows-1252) by the fields they show.
  QLineEdit* Editor(CrosstabField field) const;
  LookupComboDlg* Lookup(CrosstabField field) const;

  // What the data window hears: an edit on the page, and a command's state.
  std::function<void()> Edited;
  std::function<void(const char* name, bool enabled)> SetItemEnabled;

 private:
  void BuildEditors(QWidget* side);
  void SetCurrentCell(int row, int column);
  void ShowCell();
  // What the side editor of the field shows for the current cell.
  QString Shown(CrosstabField field) const;
  void WriteBack();
  void LookupLeft(CrosstabField field);
  void KindClicked(bool rows, char kind);
  void Repaint();
  void EnableCellCommands(bool hasAssignment);

  Model& model_;
  UserInterface& ui_;
  Crosstab cross_;
  CrosstabModel* cells_ = nullptr;
  CrosstabTable* table_ = nullptr;
  QWidget* side_ = nullptr;
  QMetaObject::Connection focusWatch_;
  bool settingCell_ = false;
  QButtonGroup* rowButtons_ = nullptr;
  QButtonGroup* columnButtons_ = nullptr;
  QMenu* popup_ = nullptr;
  std::map<CrosstabField, QLineEdit*> edits_;
  std::map<CrosstabField, LookupComboDlg*> lookups_;  // the codes of subject, teacher, group and room
  std::map<CrosstabField, QComboBox*> combos_;         // type and connection level
  std::string pendingCode_;  // the third kind's code chosen for an empty cell
  int row_ = 1, column_ = 1;
  bool showing_ = false;
};

}  // namespace vestrado
