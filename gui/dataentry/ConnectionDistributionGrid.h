#pragma once
// The grid "DGConex" of the page "Conex.": the sessions of the current
// connection side by side, one bar per session under a thin heading row of
// its blocks, painted without texts.

#include <QWidget>

#include "core/timetable/SessionDistribution.h"

namespace vestrado {

class ConnectionDistributionGrid : public QWidget {
  Q_OBJECT
 public:
  explicit ConnectionDistributionGrid(QWidget* parent = nullptr);
  void SetView(SessionDistribution view);
  const SessionDistribution& View() const { return view_; }
  QSize sizeHint() const override;

  static constexpr int CellWidth = 14;
  static constexpr int CellHeight = 14;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SessionDistribution view_;
};

}  // namespace vestrado
