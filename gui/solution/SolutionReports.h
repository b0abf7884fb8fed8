#pragma once
// The widgets of a solution frame's list, report and comments pages: the
// eight session-list grids, the two teacher report grids and the comment
// editors. The frame builds them on its pages and fills them when a page
// is shown.

#include <QString>
#include <array>

#include "core/model/SessionLists.h"
#include "gui/common/MemoText.h"

class QLineEdit;
class QTableView;
class QTableWidget;

namespace vestrado {

class DbfTableModel;

struct SolutionReportWidgets {
  // Grids and their models in the order of SessionList; no model while the
  // program has no data module.
  std::array<QTableView*, SessionListCount> listGrids{};
  std::array<DbfTableModel*, SessionListCount> listModels{};
  QTableWidget* SGProfDisp = nullptr;
  QTableWidget* SGInfHorProf = nullptr;
  StoredMemo* MemoComent = nullptr;
  StoredMemo* MemoComentIndiv = nullptr;
  QLineEdit* EdAplicar = nullptr;
  bool commentsShown = false;  // TabComentShow ran since the page was last left
  // The comment whose save failed, shown again in place of the file's for
  // the entity it was written for (kind, index), so that it is not lost.
  QString unsavedComment;
  int unsavedKind = -1;
  int unsavedEntity = -1;
};

// The page and grid names of a list ("TabSinColocar", "DBGridSinColocar").
const char* SessionListPageName(SessionList list);
const char* SessionListGridName(SessionList list);

}  // namespace vestrado
