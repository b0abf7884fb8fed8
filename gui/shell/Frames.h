#pragma once
// The solution frames as far as the main window manages them: MDI children
// with their slot, their activation, which switches the main window's menus
// and tool bars, and their closing. Their content comes with the
// solution-view windows. The data frame is the data-entry window's own.

#include <QMdiSubWindow>

#include "gui/dataentry/MarcoDatos.h"

namespace vestrado {

class TMainForm;

class TMarcoSoluc : public QMdiSubWindow {
  Q_OBJECT
 public:
  explicit TMarcoSoluc(TMainForm& owner);

  int Tag = -1;  // the slot, 0 to 9

  void FormActivate();
  void Refresh() { update(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TMainForm& owner_;
};

}  // namespace vestrado
