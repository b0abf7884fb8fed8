/*
 * A captioned QGroupBox of radio buttons laid out in a grid of columns_ columns, each button in
 * its own horizontal cell with a trailing stretch so that a widget can be inserted beside it
 * later. Item i goes to row i / columns and column i % columns, so with 5 items in 2 columns item
 * 4 lands at row 2, column 0. PagePicture supplies the small page drawings placed beside the
 * orientation items.
 */
#include "gui/printing/RadioGroup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QRadioButton>

namespace vestrado {
namespace {

// A fixed-size outline of a sheet, 25x15 when lying and 16x25 when upright, crossed by ruled
// lines.
class PageShape : public QWidget {
 public:
  PageShape(bool landscape, QWidget* parent) : QWidget(parent) {
    setFixedSize(landscape ? QSize(25, 15) : QSize(16, 25));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // The rectangle is shrunk by one pixel so its right and bottom edges fall inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // Lines run every 3 pixels from y = 4 while y is below height minus 3, inset 3 pixels on each
    // side: a 15-pixel-high page gets lines at 4, 7 and 10.
    for (int y = 4; y < height() - 3; y += 3) p.drawLine(3, y, width() - 4, y);
  }
};

}  // namespace

RadioGroup::RadioGroup(const QString& name, const QString& caption, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(caption, parent), columns_(std::max(1, columns)) {
  setObjectName(name);
  auto* grid = new QGridLayout(this);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    button->setObjectName(name + QString::number(i));
    items_.push_back(button);
    auto* cell = new QHBoxLayout;
    cell->addWidget(button);
    cell->addStretch();
    grid->addLayout(cell, i / columns_, i % columns_);
  }
  // The first item starts checked; with no items, nothing is checked.
  SetItemIndex(0);
}

// Returns -1 when no button is checked, as in an empty group.
int RadioGroup::ItemIndex() const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->isChecked()) return static_cast<int>(i);
  }
  return -1;
}

// Out-of-range indices are ignored; checking one button unchecks its auto-exclusive siblings.
void RadioGroup::SetItemIndex(int index) {
  if (index >= 0 && index < static_cast<int>(items_.size())) items_[static_cast<std::size_t>(index)]->setChecked(true);
}

QRadioButton* RadioGroup::Item(int index) const {
  return index >= 0 && index < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(index)] : nullptr;
}

// The widget is inserted at position 1, after the button and before the stretch. An index with no
// cell leaves the widget untouched and unparented.
void RadioGroup::SetBeside(int index, QWidget* widget) {
  auto* grid = static_cast<QGridLayout*>(layout());
  QLayoutItem* item = grid->itemAtPosition(index / columns_, index % columns_);
  if (auto* cell = item != nullptr ? qobject_cast<QHBoxLayout*>(item->layout()) : nullptr) {
    widget->setParent(this);
    cell->insertWidget(1, widget);
  }
}

QWidget* PagePicture(bool landscape, QWidget* parent) { return new PageShape(landscape, parent); }

}  // namespace vestrado

#include "moc_RadioGroup.cpp"
