#pragma once
// The main window of the program: an MDI parent that holds the data window
// and the solution windows.

#include <QMainWindow>
#include <QMdiArea>

namespace vestrado {

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm(QWidget* parent = nullptr);

  QMdiArea* MdiArea() const { return mdiArea_; }

 private:
  QMdiArea* mdiArea_;
};

}  // namespace vestrado
