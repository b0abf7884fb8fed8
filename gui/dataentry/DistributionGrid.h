#pragma once
// The grid "DGConex" of the page "Conex.": the sessions of the current
// connection side by side, one bar per session under a heading row of its
// blocks, painted without texts.

#include <QWidget>

#include "core/model/ConnectionDistribution.h"

namespace vestrado {

class DistributionGrid : public QWidget {
  Q_OBJECT
 public:
  explicit DistributionGrid(QWidget* parent = nullptr);
  void SetView(ConnectionDistributionView view);
  const ConnectionDistributionView& View() const { return view_; }
  QSize sizeHint() const override;

  static constexpr int CellWidth = 14;
  static constexpr int CellHeight = 14;
  static constexpr int HeadingHeight = 3;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ConnectionDistributionView view_;
};

}  // namespace vestrado
