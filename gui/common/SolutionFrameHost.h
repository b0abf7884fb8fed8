#pragma once
// What a solution frame needs of the main window that owns it: the model and
// the user interface, the cell layouts with their fonts, the slot texts and
// day names, the saved frame geometry, the translation, and the main
// window's part in the frame's activation, closing and page changes. The
// main window implements it; tests use BasicSolutionHost.

#include <QFont>
#include <QSize>
#include <functional>
#include <string>

#include "core/files/Configuration.h"
#include "core/timetable/TimetableLayout.h"

class QWidget;

namespace vestrado {

class DataModule;
class Model;
class TMarcoSoluc;
class UserInterface;

class SolutionFrameHost {
 public:
  virtual ~SolutionFrameHost() = default;

  virtual Model& TheModel() = 0;
  virtual UserInterface& Ui() = 0;

  // The six cell layouts, shared by every open frame (a frame keeps its
  // selection in them), and their fonts: index 0 the font of the other
  // texts, 1 to 10 the element fonts.
  virtual CellLayout& Layout(CellView view) = 0;
  virtual QFont LayoutFont(CellView view, int index) = 0;
  // The font of the session lists and statistics grids.
  virtual QFont DataFont() = 0;
  // The labels, start times and durations of the half-hours, and the day names.
  virtual TimetableTexts Texts() = 0;

  // The saved bounds and window state of a solution frame, and the sizes it
  // is placed in: the main window's client area and the desktop.
  virtual WindowBounds SavedFrameBounds() = 0;
  virtual int SavedFrameState() = 0;
  virtual QSize ClientSize() = 0;
  virtual QSize DesktopSize() = 0;

  virtual void TranslateForm(QWidget& form) = 0;

  // Rebuilds the sessions after the data changed (when the automatic
  // reorganisation asks for it); false when that failed or is not available.
  virtual bool Regenerate() = 0;
  // The main window's share of a frame's activation: the current frame,
  // menus and tool bars.
  virtual void FrameActivated(TMarcoSoluc& frame) = 0;
  // The main window's rules for a closing frame; false keeps it open.
  virtual bool FrameClosing(TMarcoSoluc& frame) = 0;
  virtual void HideDataToolWindows() = 0;
  // The solution tool buttons for the page shown: the timetable buttons,
  // the edit button and the print command.
  virtual void ShowPageTools(bool timetablePage, bool editVisible, bool printEnabled) = 0;
  // Every open solution frame refreshes its shown page.
  virtual void RefreshSolutionFrames() = 0;

  // Manual editing: a generation run of a mode word ("PonerDesplazadas",
  // "PonerEditada", "MoverEditada") on the model's CurrentSession, false when
  // none can run; the main window's "save current state"; the preview of the
  // move list owned by `owner` with its modal result (-1: no preview
  // available); the search option that the alternation test of the placement
  // report and the alternation list follow.
  virtual bool RunGenerator(const char* modeWord) {
    (void)modeWord;
    return false;
  }
  // Saves this copy of the timetable, with the data, as the next saved state.
  virtual void SaveStateOf(Model& timetable) { (void)timetable; }
  virtual bool CanPreviewChanges() { return false; }
  virtual int PreviewChanges(QWidget& owner) {
    (void)owner;
    return -1;
  }
  virtual bool AdvancedGeneration() { return false; }
  // An editing command changed assignments in the model (a teacher
  // exchange): the data window's assignments table is written again from
  // the model, or its next commit would bring the old values back.
  virtual void AssignmentsChanged() {}
  // The session lists and the cell layout dialog. The data module holds the
  // list tables (none: the lists stay empty). The cell-condition check
  // (session, ring start slot -> cell check code) classifies the lists of
  // broken prohibitions and preferences; without one they stay empty.
  virtual DataModule* Data() { return nullptr; }
  virtual std::function<int(int, int)> CellConditionCheck() { return {}; }
  // Opens the session editor on a session of a list.
  virtual void EditSession(TMarcoSoluc& frame, int session) { (void)frame, (void)session; }
  // The title of the list grids clicked last (table component and field),
  // shared by every frame.
  virtual std::string& ListSortKey() { return listSortKey_; }
  // Gives a layout's font (0 the other texts, 1..10 the elements) another font.
  virtual void SetLayoutFont(CellView view, int index, const QFont& font) { (void)view, (void)index, (void)font; }

 private:
  std::string listSortKey_;
};

}  // namespace vestrado
