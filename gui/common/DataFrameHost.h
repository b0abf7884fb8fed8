#pragma once
// What the data window needs of the program around it: the model, the user
// interface, the data module, the main window's states and captions, and the
// transfers between the model and the working tables. The main window's side
// implements it; tests give their own.

#include <QString>
#include <array>
#include <string>

class QWidget;

namespace vestrado {

class DataFrameState;
class DataModule;
class Model;
class UserInterface;

// The pages of the data window, in their order.
enum class DataTab {
  SubjectNames,
  Teachers,
  Rooms,
  Groups,
  Crosstab,
  Assignments,
  TeacherPools,
  Connections,
  PreferenceSummary,
  Comment,
};

// The data window's place and splitters as the program configuration keeps
// them: bounds left, top, right, bottom; state 0 normal, 1 maximised, 2
// minimised; splitters SplitNomAsg, SplitProfes, SplitGrupos, SplitAulas,
// SplitAsig, SplitConex.
struct DataFrameSettings {
  std::array<int, 4> bounds{0, 0, 0, 0};
  int state = 0;
  std::array<int, 6> splitters{450, 630, 630, 630, 666, 630};
};

class DataFrameHost {
 public:
  virtual ~DataFrameHost() = default;

  virtual Model& TheModel() = 0;
  virtual UserInterface& Ui() = 0;
  // The data module; nothing when the program runs without one (the window
  // then shows its pages without rows).
  virtual DataModule* Data() = 0;

  // The main window: translation of a window from the language file, the
  // errors table emptied (ErrorsPresent cleared), the menus and tool bars of
  // the data window, one item's enabled state, the height of its client area.
  virtual void TranslateForm(QWidget* form) = 0;
  virtual void ClearErrorTable() = 0;
  virtual void DataFrameActivated() = 0;
  virtual void SetItemEnabled(const QString& name, bool enabled) = 0;
  // A button of the main window shown pressed or released.
  virtual void SetItemChecked(const QString& name, bool checked) {
    (void)name;
    (void)checked;
  }
  virtual int MainClientHeight() const = 0;
  virtual DataFrameSettings FrameSettings() const { return {}; }
  // The name of a day (0-based) as the timetables show it.
  virtual std::string DayName(int day) const {
    (void)day;
    return {};
  }
  // The template the group wizard starts from (of the configuration).
  virtual std::string CurrentTemplate() const { return {}; }

  // Transfers between the model and the tables, each validating what it
  // commits into the errors table. FillTablesFromModel: subject names,
  // teachers, groups, rooms, then assignments. CommitImportedTables: the
  // same five committed (the caller has cleared ChecksEnabled), then the
  // assignment keys rebuilt. FillTab: the table of one page from the model
  // (teacher pools, connections, assignments, teachers, groups, rooms). CommitTab: the table of one
  // page into the model (subject names, teachers, groups, rooms,
  // assignments, teacher pools).
  //
  // The frame hands itself in first thing when it is made (and nothing when
  // it goes), so that the transfers run with its page, its error pane and
  // its grids even while it is being built.
  virtual void AttachFrame(DataFrameState* frame) { (void)frame; }
  virtual void FillTablesFromModel() {}
  virtual void CommitImportedTables() {}
  virtual void FillTab(DataTab tab) { (void)tab; }
  virtual void CommitTab(DataTab tab) { (void)tab; }
};

}  // namespace vestrado
