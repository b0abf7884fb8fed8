#pragma once
// A captioned group of radio buttons with an item index, laid out in
// columns; items may be without text (a picture beside them tells them apart).

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QRadioButton;

namespace vestrado {

class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  RadioGroup(const QString& name, const QString& caption, const QStringList& items, int columns, QWidget* parent);
  int ItemIndex() const;
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const;
  // Puts a widget beside an item (the orientation pictures).
  void SetBeside(int index, QWidget* widget);

 private:
  std::vector<QRadioButton*> items_;
  int columns_;
};

// A small drawing of a page, upright or lying, for the orientation items.
QWidget* PagePicture(bool landscape, QWidget* parent);

}  // namespace vestrado
