#pragma once
// The data window: an MDI child with one page per kind of data, each a grid
// over a working table of the data module (teachers, groups, rooms and
// connections with the grid of their assignments under them), and the
// errors pane under the pages. The model is the master copy: the window
// fills the tables from it when it is made, and writes the active page back
// into it (the commit) whenever the user leaves a page, the window is
// deactivated after edits or closed, or the main window needs the model.

#include <QFont>
#include <QMdiSubWindow>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/dbf/Table.h"
#include "core/tables/TransferFrame.h"
#include "gui/common/DataFrameHost.h"
#include "gui/common/MdiFrame.h"
#include "gui/common/MemoText.h"

class QDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QSplitter;
class QTabWidget;

namespace vestrado {

class DataGrid;
class DbfTableModel;
class TFormColor;
class TFormPref;
class RowDeposit;
class TFormBuscar;
class AssignmentFilterDialog;
class TCrosstabPage;
class TPrefSummaryPage;
class ConnectionDistributionGrid;
class ColourSample;
class RecordEditors;
struct AssignmentFilter;

class TMarcoDatos : public MdiFrame, public DataFrameState {
  Q_OBJECT
 public:
  static constexpr int CommentLimit = 1190;

  // mode 0 fills the tables from the model, 1 builds the model from the
  // tables (after an import).
  TMarcoDatos(std::unique_ptr<DataFrameHost> host, int mode);
  ~TMarcoDatos() override;

  int Mode() const { return mode_; }
  DataFrameHost& Host() const { return *host_; }

  // The error pane has a place of its own under the pages: whether findings
  // are listed or not it keeps its height (the user's, by its splitter), so
  // that no control of the pages moves under the user. The height it has
  // until the user drags it:
  static constexpr int DefaultErrorPaneHeight = 150;
  int FrameHeight() const { return height(); }
  // The pane's height as shown.
  int ErrorPaneHeight() const;
  // Shows the findings listed now; the pane stays where it is.
  void ApplyErrorPaneRule() override;

  // What the table handlers and the transfers read of the window.
  DataPage ActivePage() const override;
  std::string FlexibleLabel() const override;
  // Reloads a visible preference editor with the current record.
  void RefreshPreferenceEditor() override;
  void AssignmentsTableFilled() override;
  void ConnectionsTableFilled(bool hasRows) override;

  // The window's place, state and splitter positions as the configuration
  // keeps them.
  DataFrameSettings CurrentSettings() const;

  void FormActivate();
  void FormDeactivate();
  // Hides the preference editor and the find dialog while another window
  // takes the screen; the next activation shows them again.
  void HideFloatingWindows();
  void ApplyDataFont(const QFont& font);

  // Writes the active page back into the model.
  void CommitActivePage();
  bool DataFrameModified() const { return dataFrameModified_; }
  void RaiseDataFrameModified() { dataFrameModified_ = true; }

  // Column headings, list labels and dialog texts from the language file.
  void TranslateTitles();
  // A text of the shared search, filter and navigator dialogs by its key.
  std::string DialogText(const std::string& key) const;

  QTabWidget* PageControl() const { return pageControl_; }
  DataTab ActiveTab() const;
  void ShowTab(DataTab tab);
  DataGrid* Grid(const QString& name) const;
  DataGrid* CurrentGrid() const { return currentGrid_; }
  dbf::Table* CurrentDataSet() const { return currentDataSet_; }
  dbf::Table* CurrentRecordTable() const { return currentRecordTable_; }
  StoredMemo* MemoComent() const { return memoComent_; }
  QSplitter* Splitter(const QString& name) const;
  const std::string& SortedColumn() const { return sortedColumn_; }
  bool TitlesTranslated() const { return titlesTranslated_; }
  const std::string& LastConnection() const { return lastConnection_; }

  // A title click on the current grid.
  void DBGridTitleButtonClick(const std::string& field);

  // The floating preference editor, following the current teacher, group,
  // room or assignment while it is wanted.
  TFormPref* FormPref() const { return formPref_; }
  bool PreferenceEditorWanted() const { return preferenceEditorWanted_; }
  void MPreferenciasClick();
  void ShowPreferenceEditor();
  void LoadPreferenceEditor();
  // A double click on a finding: its page, row and field.
  void gridErroresDblClick();
  // The bulk-entry wizards; what they wrote is committed afterwards.
  void BAnadirProfesClick();
  void BAnadirAulasClick();
  void BAnadirGrupoClick();
  // The "Ordenar por" buttons: the model takes the order of the index that
  // the tag selects (refused while a solution exists).
  void BOrdenarProfClick(int tag);
  void BOrdenarAulasClick(int tag);
  void BOrdenarGruposClick(int tag);
  // The colours of the current subject name or connection.
  void BColorAsigClick();
  void BColorConexClick();
  // Shows a modal dialog of the window and returns its result; tests
  // replace it to drive the dialog.
  std::function<int(QDialog&)> RunDialog;
  // The edit commands on the rows of the current grid, through the row
  // deposit (MarcoDatosEdit.cpp).
  void CutSelectedRows();
  void CopySelectedRows();
  void PasteRows();
  void DeleteSelectedRows();
  void InsertRow();
  // Insertar línea on the subject names: a row of its own number after the current one.
  void AddSubjectName();
  void SuppressRow();
  void RecoverRow();
  void DisableEditCommands();
  bool DepositDiffers() const;
  RowDeposit* Deposit() const { return rowDeposit_.get(); }
  // The filter of the assignments: the dialog, and what its criteria do.
  void EditAssignmentFilter();
  void ApplyAssignmentFilter(const AssignmentFilter& filter);
  // The find and replace dialog over the current grid.
  void MBuscarClick();
  void UpdateSearchCaption();
  TFormBuscar* FormBuscar() const { return formBuscar_; }

  // The record sides of the pages (MarcoDatosRecords.cpp): the editors of
  // the current teacher, group or room, the pages Pr/Gr/As and Resumen de
  // pref., and the session distribution of the current connection.
  TCrosstabPage* CrosstabPage() const { return crosstab_; }
  TPrefSummaryPage* PrefSummary() const { return prefSummary_; }
  ConnectionDistributionGrid* DGConex() const { return dgConex_; }
  RecordEditors* Editors(DataTab tab) const;
  void ShowTeacherDistributions();
  void BActDistribSesClick();
  void BOtraClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Page;
  void BuildPages();
  // Gives the grid's code columns editors that list the codes they may take.
  void UseCodeLookups(DataGrid& grid);
  DataGrid* AddGrid(QWidget* parent, const QString& name, dbf::Table* table, std::vector<std::string> fields = {});
  void FormCreate();
  void PlaceFrame();
  // Puts the splitter's list pane at the position, and keeps it for the configuration.
  void PlaceSplitter(QSplitter& splitter, int position);
  void OpenShownTables();
  void PageControlChanging(int leaving);
  void PageControlChange();
  void TabShow(DataTab tab);
  void ShowDetail(DataTab tab, const char* index, dbf::Table& master, DataGrid* grid);
  void ApplySolutionRules();
  void SelectionCountChanged(int count);
  void ShowSortedColumn();
  void ReloadErrors();
  // The pane at its height, the pages above it taking the rest.
  void PlaceErrorPane();
  void ConnectGrid(DataGrid* grid);
  // The user changed data: the model's flag and the window's own.
  void MarkEdited();
  // The connection shown moved: the flexible label and the index its
  // assignments are listed by.
  void ConnectionChanged();

  std::unique_ptr<DataFrameHost> host_;
  int mode_;
  QSplitter* splitErrores_ = nullptr;
  int errorPaneHeight_ = DefaultErrorPaneHeight;
  QTabWidget* pageControl_ = nullptr;
  DataGrid* gridErrores_ = nullptr;
  StoredMemo* memoComent_ = nullptr;
  QLabel* lFlex_ = nullptr;
  std::map<QString, DataGrid*> grids_;
  std::map<QString, QSplitter*> splitters_;
  std::vector<std::unique_ptr<DbfTableModel>> models_;
  std::map<std::string, std::string> dialogTexts_;
  std::map<const dbf::Table*, std::string> componentNames_;
  std::unique_ptr<dbf::Table> idleTable_;
  // Edit commands, filter and find.
  bool OpenRowDeposit();
  // True, after the message, when the command would change the order of
  // the subject names while a solution exists.
  bool RowOrderRefused();
  // True when the current grid lies on the page shown: the commands never
  // reach the grid of a page left before.
  bool ActivePageOwnsGrid() const;
  // Switches find, suppress-row and the filter back on where the page's
  // list has rows.
  void RestoreRowCommands();
  void SetEditItems(std::initializer_list<const char*> names, bool enabled);
  // The focus entering or leaving a grid of assignments, within the window
  // (MarcoDatosFocus.cpp). Under a teacher, group, room or connection the
  // row commands start again on entry and lose what they carried on exit;
  // the assignments grid holds the filter commands only while it has the
  // focus and finds its row again when it comes back.
  void FocusMoved(QWidget* now);
  void LeaveEnteredGrid();
  void DBGridAsigEstructEnter();
  void DBGridAsigEstructExit();
  void DBGridAsigEnter();
  void DBGridAsigExit();
  // The assignments grid comes back to the current row of its table when
  // it next takes the focus.
  void RememberAssignmentRow();
  void ShowEdificioColumn(DataGrid& grid);
  // Popup item and main-window button of the preference editor.
  void EnablePreferenceCommand(bool enabled);
  QMetaObject::Connection focusWatch_;
  DataGrid* enteredGrid_ = nullptr;
  // The row of the assignments grid when it was last left: its bookmark
  // and its fields, by which it is found again after a refill.
  dbf::Bookmark assignmentGridBookmark_;
  std::vector<std::string> assignmentGridRow_;
  void RenumberAssignments();
  std::unique_ptr<RowDeposit> rowDeposit_;
  TFormBuscar* formBuscar_ = nullptr;
  // The list of teachers, groups or rooms that had the focus when Buscar
  // was chosen: the find dialog searches it; nothing for the current grid.
  DataGrid* findList_ = nullptr;
  // The grid and table the find dialog works on.
  DataGrid* FindGrid() const;
  AssignmentFilterDialog* filterDialog_ = nullptr;

  DataGrid* currentGrid_ = nullptr;
  dbf::Table* currentDataSet_ = nullptr;
  dbf::Table* currentRecordTable_ = nullptr;
  int shownPage_ = 0;
  bool changingPage_ = false;
  bool dataFrameModified_ = false;
  bool titlesTranslated_ = false;
  bool preferenceEditorWanted_ = true;
  std::string sortedColumn_;
  std::string lastConnection_;

  // The preference editor and its link (MarcoDatosPref.cpp).
  class PrefLink;
  void ConnectPreferenceEditor();
  // What was typed into the preference editor goes to the record it was
  // typed for, before anything moves that record's row or loads another.
  void CommitPreferenceEditor();
  // True when the row took a colour chosen with OK.
  bool ColourRow(dbf::Table& table, const std::string& caption);
  void Reorder(DataTab tab, const char* index);
  std::unique_ptr<PrefLink> prefLink_;
  TFormPref* formPref_ = nullptr;
  dbf::Table* prefRecordTable_ = nullptr;
  std::array<int, 4> prefWindowRect_{0, 0, 0, 0};

  // The record sides (MarcoDatosRecords.cpp).
  void BuildRecordSides();
  void BuildEntitySide(DataTab tab, QWidget* side);
  void BuildSubjectSide(QWidget* side);
  // True for the subject names, whose rows never share a number.
  bool NumberedOneByOne(const dbf::Table& set) const;
  void BuildConnectionSide(QWidget* side);
  void BuildPopupMenu();
  void ApplyRecordSolutionRules(bool solution);
  // What the navigator's insert runs before and after the new row: the
  // focus to the code's editor with the code selected.
  std::function<void()> TypeCodeFirst(DataTab tab) const;
  // Row commands stay on the grid that has the focus: the grid of the
  // window that has it when that is not the page's current grid (nothing
  // otherwise), and insert or delete on it when it is a list of teachers,
  // groups or rooms (nothing on the other grids).
  DataGrid* OtherFocusedGrid() const;
  // The list of teachers, groups or rooms of that page; nothing for the others.
  DataGrid* EntityList(DataTab tab) const;
  void ListRowCommand(DataGrid& grid, bool insert);
  // After a sort or a wizard refilled the page's table: the list, its
  // editors, the grid of the record's assignments and the preference editor
  // all show the record the table now stands on.
  void FollowCurrentRecord(DataTab tab);
  // The message refusing a code that a row of the list other than row
  // already has; empty when the code is free.
  std::string DuplicateCode(DataTab tab, const DbfTableModel& list, int row, const std::string& text) const;
  void GridCellChanged(DataGrid* grid);
  void RefreshSubjectSamples();
  void RefreshConnectionSamples();
  void ShowDistribution();
  int ConnectionNumber() const;
  TCrosstabPage* crosstab_ = nullptr;
  TPrefSummaryPage* prefSummary_ = nullptr;
  ConnectionDistributionGrid* dgConex_ = nullptr;
  QWidget* draw3D8_ = nullptr;
  QWidget* bOtra_ = nullptr;
  QLineEdit* dbTextConex_ = nullptr;
  QListWidget* lbAsigProf_ = nullptr;
  QMenu* popupMenu1_ = nullptr;
  std::array<ColourSample*, 4> samples_{};  // subject: style, solid; connection: style, solid
  std::map<DataTab, RecordEditors*> editors_;
  bool findHidden_ = false;
};

}  // namespace vestrado
