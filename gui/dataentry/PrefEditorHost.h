#pragma once
// What the availability and preference editor needs of the data frame that
// owns it: the model, the user interface, the table row of the record it
// shows, the frame's place for its own placement, and the frame's answer to
// the editor's closing. The data frame implements it; tests give their own.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

class QWidget;

namespace vestrado {

class Model;
class UserInterface;
namespace dbf {
class Table;
}

class PreferenceEditorHost {
 public:
  virtual ~PreferenceEditorHost() = default;

  virtual Model& TheModel() = 0;
  virtual UserInterface& Ui() = 0;

  // The table of the teacher, group or room shown (on the assignments tab,
  // the lookup table of the chosen column), on its row; nothing when none.
  // The editor writes CUAD1, CUAD2 and PREF of that row.
  virtual dbf::Table* CurrentRecordTable() = 0;
  // The data module's assignments table on the row of the assignment shown;
  // the editor writes its PREF.
  virtual dbf::Table* AssignmentsTable() = 0;

  // The user closed the editor: the frame clears its wish to see it
  // (PreferenceEditorWanted) and hides it (ShowPreferenceEditor).
  virtual void PreferenceEditorClosed() = 0;

  // Placement, in the coordinates the editor's window is placed in: the
  // data frame's rectangle and the main window's client size, and the
  // remembered window rectangle (left, top, right, bottom) of the program
  // configuration, which the editor updates.
  virtual QRect DataFrameGeometry() const = 0;
  virtual QSize MainClientSize() const = 0;
  // Where those coordinates start on the screen: the editor is a window of
  // its own, placed in screen coordinates.
  virtual QPoint MainClientOrigin() const { return {}; }
  virtual std::array<int, 4>& PreferenceWindowRect() = 0;

  // Sets the captions of the editor from the language file.
  virtual void TranslateForm(QWidget* form) = 0;
};

}  // namespace vestrado
