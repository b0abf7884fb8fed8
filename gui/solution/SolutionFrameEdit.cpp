// The frame's way into the session editor: the timetable command "Editar"
// on the current cell.

#include "core/dbf/Table.h"
#include "core/editing/ManualEditing.h"
#include "core/tables/DataModule.h"
#include "core/model/FreeTextAtCell.h"
#include "gui/common/SolutionFrameHost.h"
#include "gui/solution/SessionDialogs.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/TimetableGridView.h"

namespace vestrado {

// Fills a modal editor with the cell's session, free text, day, slot and the frame's shown
// entities; a free text may be edited only while no session-list page is shown. The cell texts
// table is handed over only if it is open when the editor starts.
void OpenSessionEditor(TMarcoSoluc& frame, int session, int freeText, int day, int slot) {
  SolutionFrameHost& host = frame.Host();
  TFormEditarSesion1 editor(host.TheModel(), host.Ui(), &frame);
  host.TranslateForm(editor);
  editor.StartSession = session;
  editor.FreeTextIndex = freeText;
  editor.CellEntities = frame.ShownEntities;
  editor.CellEntity = frame.ShownEntity;
  editor.CellDay = day;
  editor.CellSlot = slot;
  editor.ModalRunner = frame.ModalRunner;
  editor.FreeTextAllowed = !frame.ShownList().has_value();
  // The stored cell texts, open while the editor is.
  dbf::Table* texts = host.Data() != nullptr ? &host.Data()->TablaTextosCelda : nullptr;
  // Set only when this call opened the table, so a table that was already open stays open after
  // the editor closes.
  const bool opened = texts != nullptr && !texts->Active() && texts->Open();
  if (texts != nullptr && texts->Active()) editor.TextsTable = texts;
  frame.RunModal(editor);
  if (opened) texts->Close();
}

void TMarcoSoluc::MEditarClick() {
  TimetableGridView* grid = ActiveGrid;
  // The grid takes no input while the editor runs and is enabled again on both ways out.
  if (grid != nullptr) grid->setEnabled(false);
  int day = 0, slot = 0, entity = 0;
  if (!CurrentCell(day, slot, entity)) {
    if (grid != nullptr) grid->setEnabled(true);
    return;
  }
  Model& model = host_.TheModel();
  int session = SessionAtCell(model, ShownEntities, entity, day, slot);
  // A cell without a session falls back to the model's current session, if there is one.
  if (session < 0 && model.CurrentSession >= 0) session = model.CurrentSession;
  const int freeText = FreeTextAtCell(model, day, slot, ShownEntities, entity);
  OpenSessionEditor(*this, session, freeText, day, slot);
  if (grid != nullptr) grid->setEnabled(true);
  RefreshSolutionFrames();
}

}  // namespace vestrado

namespace vestrado {

void TMarcoSoluc::SpeedButtonEditarClick() {
  // A shown session list edits the session of its current row; otherwise the current timetable
  // cell is edited.
  if (ShownList()) {
    MEditar2Click();
  } else {
    MEditarClick();
  }
}

}  // namespace vestrado
