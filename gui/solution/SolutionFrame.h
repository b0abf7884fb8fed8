#pragma once
// The solution frame: an MDI child that shows the one solution in memory in
// six timetable views (one teacher, group or room; all teachers, groups or
// rooms) besides the pages of session lists, statistics and comments. Up to
// ten frames are open at once, each with its own view; they share the cell
// layouts and their selections. The main window reaches a frame through its
// slot (Tag) and the frame reaches the main window through its host.

#include <QMdiSubWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/timetable/TimetableLayout.h"
#include "core/editing/DragMove.h"
#include "gui/common/MdiFrame.h"
#include "gui/common/SolutionFrameHost.h"
#include "gui/solution/SolutionReports.h"

class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolButton;

namespace vestrado {

class TimetableGridView;

class TMarcoSoluc : public MdiFrame {
  Q_OBJECT
 public:
  // A frame whose host outlives it, or one that owns its host.
  explicit TMarcoSoluc(SolutionFrameHost& host);
  explicit TMarcoSoluc(std::unique_ptr<SolutionFrameHost> host);
  ~TMarcoSoluc() override;

  int Tag = -1;  // the slot, 0 to 9

  // The frame state.
  EntityKind ShownEntities = EntityKind::Teacher;
  int ShownEntity = 0;  // the shown entity (views 1-3), the selected row's (views 4-6)
  int ShownHours = 0;
  CellView Layout = CellView::Teacher;
  TimetableGridView* ActiveGrid = nullptr;
  int View = NoTimetableView;  // 1..6; 0 only before creation finishes
  int GridColumns = 0;
  int GridRows = 0;
  int HeaderRowHeight = 0;
  int Dragging = 0;
  DragOrigin Drag;  // the cell pressed while Dragging
  std::string ActiveList;  // the session list filled last

  QTabWidget* PageControl = nullptr;
  QTabWidget* PageControlOtros = nullptr;
  // The page of a name ("TabProfe", "TabFijas", ...), nothing for another.
  QWidget* Page(const char* name) const;
  // The grid of a view 1..6.
  TimetableGridView* Grid(int view) const;
  // The summary label of a one-timetable view 1..3.
  QLabel* SummaryLabel(int view) const;
  // The timetable view of the shown page, 0 on a list, statistics or comments page.
  int PageView() const;

  // Handlers.
  void FormActivate();
  void PageControlChange();
  // This frame's shown page brought up to date (the main window calls it
  // for every open frame).
  void Refresh();
  // Every open frame, through the main window.
  void RefreshSolutionFrames();

  // Sizes a grid for the current view from a cell layout.
  void LayOutGrid(TimetableGridView& grid, const CellLayout& layout);
  // Selects the cell at a point of the grid's viewport into the layout;
  // false when the point lies in no cell or the entity does not exist.
  bool SelectCellAtMouse(TimetableGridView& grid, CellLayout& layout, int x, int y);
  // The grid's current cell as day, half-hour of the day (the selected half
  // included in half-hour mode) and entity; false outside the week, the
  // shown hours and the kind, and on the other pages.
  bool CurrentCell(int& day, int& slot, int& entity) const;

  // The record of a kind that the navigator of its one-timetable page
  // stands on (its position in the order of the short names); moving it
  // shows that entity.
  int CurrentRecord(EntityKind kind) const;
  void MoveToRecord(EntityKind kind, int record);
  // The entity the navigator's record names.
  int RecordEntity(EntityKind kind) const;
  // The search dialog of a kind; its row chosen becomes the record.
  void SearchRecord(EntityKind kind);

  // Manual editing commands on the current cell (the popup menu and the
  // main window's solution buttons); each refreshes the frames itself.
  QMenu* PopupMenuSol = nullptr;
  void MQuitarClick();
  void MPonerClick();
  void MFijarClick();
  void MFijartodoClick();
  void MFijarhorarioClick();
  void MMarcarClick();
  void MMarcartodoClick();
  void MPermutarClick();
  void MIntercambiarClick();
  void MPonerGenerarClick();
  void MMoverGenerarClick();
  // The session of the current row of the shown session list (set by the
  // list pages; -1 or unset: none).
  std::function<int()> CurrentListSession;
  // Shows an editing dialog modally and gives its result; tests script it.
  std::function<int(QDialog&)> ModalRunner;
  int RunModal(QDialog& dialog);
  SolutionFrameHost& Host() { return host_; }
  // The session lists, the teacher reports and the comments.
  void TabSinColocarShow();
  void TabColocadasShow();
  void TabFijasShow();
  void TabMarcadasShow();
  void TabLibresShow();
  void TabNoProhibShow();
  void TabNoPreferShow();
  void TabNoAlterShow();
  void FillSessionListPage(SessionList list);
  // Appends the row of a session to the table ActiveList names.
  void AddListRow(int session, int rowIndex);
  void TranslateListTitles();
  void MEditar2Click();
  // The session editor on the current cell's session, free text and cell.
  void MEditarClick();
  // The main window's edit button: the list's session on a list page, else the cell's.
  void SpeedButtonEditarClick();
  // A release on a grid: the end of a drag moves what the pressed cell held.
  void DrawGridMouseUp(TimetableGridView& grid, const QPoint& point);
  void DBGridSinColocarTitleButtonClick(const std::string& field);
  void TabProfDispShow();
  void TabInfHorProfShow();
  void TabComentShow();
  void TabComentExit();
  // The cell layout dialog on the active view's layout.
  void ConfigureCell();
  // The popup's "Conf. celda": the dialog, then every frame repainted.
  void MConfCeldaClick();
  class TFormConfCelda* FormConfCelda = nullptr;  // while the dialog is open
  const SolutionReportWidgets& Reports() const { return reports_; }
  // The captions of the search dialogs of the lists of groups, teachers and rooms.
  std::array<std::string, 3> SearchDialogCaptions;
  // The list whose page is shown (its own page or the active sub-page of
  // "Otros informes"), if any.
  std::optional<SessionList> ShownList() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // After a permutation or an exchange: the status bar describes the current
  // session as it now stands.
  void DescribeCurrentSessionAgain();
  void FormCreate();
  void BuildPages();
  QWidget* BuildOneTimetablePage(int view, const char* pageName);
  QWidget* BuildGridPage(int view);
  void ConnectGrid(TimetableGridView& grid);
  void DataSourceChange(EntityKind kind);
  void ShowRecordFields(EntityKind kind);
  bool DrawGridKeyDown(TimetableGridView& grid, QKeyEvent* event);
  void DrawGridKeyUp(TimetableGridView& grid);
  void DrawGridMouseDown(TimetableGridView& grid, const QPoint& point);
  void DrawGridHeaderPress(TimetableGridView& grid, int row, int column);
  void StartDrag(TimetableGridView& grid);
  // Stores the selection of the grid cell at column, row into the layout.
  void StoreSelection(TimetableGridView& grid, CellLayout& layout, int column, int row);
  void RepaintActiveGrid();
  void BuildPopupMenu();
  void BuildReportPages();
  void BuildStatisticsPages();
  void BuildCommentsPage();
  // Fills the list, report or comments page shown (a refresh leaves the
  // comments alone); false on a timetable page.
  bool ShowReportPage(bool refresh);

  std::unique_ptr<SolutionFrameHost> ownedHost_;
  SolutionFrameHost& host_;
  std::array<TimetableGridView*, 7> grids_{};
  std::array<QLabel*, 4> summaries_{};
  // Per kind (group, teacher, room): the navigator's record and its fields.
  std::array<int, 3> records_{};
  std::array<std::vector<QLineEdit*>, 3> recordFields_;
  SolutionReportWidgets reports_;
};

}  // namespace vestrado
