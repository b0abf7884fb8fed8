#pragma once
// The floating availability and preference editor of the data frame: the
// week of the teacher, group or room shown (or the merged grid of the
// assignment shown) as a grid of hours by half-days into which the user
// types or cycles availability codes, the record's condition text, its
// totals, and a clipboard of grid and text. What it edits goes back into
// the record's table row and into the model when the grid, the text or the
// window is left.
//
// The data frame creates it (owner: the frame), loads it with Load and
// Reload whenever the record shown changes, and shows or hides it.

#include <QWidget>
#include <string_view>

#include "core/model/PreferenceGrid.h"
#include "gui/common/MemoText.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace vestrado {

class PreferenceEditorHost;
class PrefGridModel;

class TFormPref : public QWidget {
  Q_OBJECT
 public:
  // Column widths of the grid: the hour numbers, then two per day.
  static constexpr int ColumnWidths[15] = {20, 13, 12, 12, 10, 10, 12, 12, 12, 12, 12, 12, 13, 12, 12};
  static constexpr int RowHeight = 15;

  explicit TFormPref(PreferenceEditorHost& host, QWidget* parent = nullptr);

  // What the data frame loads before Reload (LoadPreferenceEditor): the kind
  // ('p', 'g', 'a', 's' or 0), the short name (for 's' the subject code),
  // CUAD1 followed by CUAD2 of the record's row, its PREF text, and for 's'
  // the assignment's index.
  void Load(char kind, std::string_view abrev, std::string_view storedCells, std::string_view text,
            int assignment = -1);
  void Reload();
  void UpdateTotals();
  void FitGrid();

  const PreferenceGrid& Grid() const { return grid_; }
  const QString& PrefTitle() const { return prefTitle_; }

  // Typing into the grid's current cell: Space cycles the code and stays,
  // any other key becomes a code (or '.') and moves on; Enter moves on.
  void TypeKey(QChar key);
  void SetCurrentCell(int hour, int column);
  QPoint CurrentCell() const;  // (column, hour)

  // Write-backs: the grid (on leaving the grid and on deactivation) and the
  // condition text (on leaving the text box and on deactivation).
  void gridPrefExit();
  void EditPrefExit();
  void FormDeactivate();
  // Writes back what was typed into the grid or the text since the record
  // was loaded, while the record's row is still the current one: the data
  // frame calls it before anything moves that row or loads another record.
  void CommitTyped();

  void BCortarClick();
  void BCopiarClick();
  void BPegarClick();

  // Back within the main window's client area when it lies out of reach
  // (the rule of showing it again), at the place the user gave it otherwise.
  void KeepReachable();

  StoredMemo* EditPref = nullptr;
  QPushButton* BCortar = nullptr;
  QPushButton* BCopiar = nullptr;
  QPushButton* BPegar = nullptr;
  QLabel* stRecuento = nullptr;
  QTableView* gridPref = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The user's moves are remembered, so that showing it again keeps them.
  void moveEvent(QMoveEvent* event) override;

 private:
  // Moves the window to a place given in the main window's client coordinates.
  void MoveInClient(const QPoint& place);
  void MoveToNextCell();
  // Steps 2 to 4 of writing the condition text: the table row and the
  // model; true when the row's text was different.
  bool StoreText();
  bool EditingRecord() const { return grid_.Kind() == PrefTeacher || grid_.Kind() == PrefGroup || grid_.Kind() == PrefRoom; }

  PreferenceEditorHost& host_;
  PreferenceGrid grid_;
  PrefGridModel* gridModel_ = nullptr;
  QString prefTitle_;
  // Typed since the record was loaded and not yet written back.
  bool gridTyped_ = false;
  bool textTyped_ = false;
  bool tellingUnread_ = false;
};

}  // namespace vestrado
