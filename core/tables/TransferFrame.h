#pragma once
// What the table handlers and the transfers between the model and the
// working tables need of the data window: the page it shows, the text of its
// flexible-connection label, and the window's own steps (repaints, the error
// pane, the tables of the solution windows). The data window implements it;
// while no data window exists, NoDataFrame stands in.

#include <string>

#include "core/model/Model.h"

namespace vestrado {

// The pages of the data window, in their order.
enum class DataPage {
  None,  // no data window, or a page not listed here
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

class DataFrameState {
 public:
  virtual ~DataFrameState() = default;

  // Read by the new-row handler of the assignments under an entity or a
  // connection.
  virtual DataPage ActivePage() const = 0;
  // The text the label beside the connection shows (Windows-1252): the
  // language text of "SFlexible" for a flexible connection, else empty.
  virtual std::string FlexibleLabel() const = 0;
  // Reloads the preference editor when it is visible.
  virtual void RefreshPreferenceEditor() = 0;

  // Steps of the window around the transfers; they do nothing by default.
  // After a commit's validation: open the error pane when errors are
  // present, close it when none are.
  virtual void ApplyErrorPaneRule() {}
  // The solution windows' cursors on the teacher, group or room file, closed
  // while a fill empties that file and opened again after it.
  virtual void CloseSolutionFrameTables(EntityKind) {}
  virtual void ReopenSolutionFrameTables(EntityKind) {}
  // The assignments table was refilled: the in-grid lookup editors bind to
  // the whole assignments table again.
  virtual void AssignmentsTableFilled() {}
  // The connections table was refilled; its assignments grid is shown only
  // when the table has rows.
  virtual void ConnectionsTableFilled(bool /*hasRows*/) {}
};

// Stands in for the data window while none exists.
class NoDataFrame : public DataFrameState {
 public:
  DataPage ActivePage() const override { return DataPage::None; }
  std::string FlexibleLabel() const override { return {}; }
  void RefreshPreferenceEditor() override {}
};

}  // namespace vestrado
