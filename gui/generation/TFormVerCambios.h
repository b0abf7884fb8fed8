#pragma once
// The preview of a combination of ring moves: for every teacher, group and
// room that a moved ring touches, a small day x hour timetable as it would
// be after the change, the cells the rings leave and reach coloured. Its
// buttons end it with a result that the opener interprets; it changes
// nothing in the model.

#include <QDialog>
#include <vector>

#include "core/timetable/TimetableLayout.h"
#include "gui/generation/CombinationPreview.h"

class QLabel;
class QScrollArea;
class QTabWidget;

namespace vestrado {

class PreviewGrid;

class TFormVerCambios : public QDialog {
  Q_OBJECT
 public:
  // Modal results of the buttons; the close box answers NoPonerResult.
  enum Result { PonerResult = 1, NoPonerResult = 2, AltoResult = 3, PonerDesplazadasResult = 6 };
  // Who opened it: 1 the placement report of a manual change, 2 the combination chooser.
  enum Opener { FromReport = 1, FromChooser = 2 };
  static constexpr int ColumnWidth = 32;

  TFormVerCambios(const Model& model, const PlacementCombination& combination, const TimetableTexts& texts,
                  QWidget* parent = nullptr);
  ~TFormVerCambios() override;

  int Tag = 0;

  const CombinationPreview& Preview() const { return preview_; }
  // The timetables of a kind, in ascending entity order.
  const std::vector<PreviewGrid*>& Grids(EntityKind kind) const;
  QLabel* GridLabel(const PreviewGrid* grid) const;

  // Hides the button that the opener does not offer.
  void FormActivate();
  // Lays the timetables out in lines across each page.
  void FormResize();

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildKind(EntityKind kind, QScrollArea* box);
  QScrollArea* ScrollBoxOf(EntityKind kind) const;

  const Model& model_;
  TimetableTexts texts_;
  CombinationPreview preview_;
  QTabWidget* pageControl_ = nullptr;
  std::vector<QScrollArea*> boxes_;  // teachers, groups, rooms
  std::vector<std::vector<PreviewGrid*>> grids_;
  std::vector<std::vector<QLabel*>> labels_;
};

// One small timetable of the preview; its tag is 1000 + teacher, 2000 +
// group or 3000 + room index.
class PreviewGrid : public QWidget {
  Q_OBJECT
 public:
  PreviewGrid(const Model& model, const CombinationPreview& preview, const TimetableTexts& texts, EntityKind kind,
              int entity, QWidget* parent);

  int Tag() const;
  EntityKind Kind() const { return kind_; }
  int EntityIndex() const { return entity_; }
  // Fixed size from the week: Days x 32 + 28 wide, 13 x hours + 21 high (in
  // half-hour mode 12 more per hour).
  static QSize GridSize(const Model& model);
  // The text written in the cell of a half-hour: the subject of the session
  // there after the change, else the first line of the free text there.
  QString CellText(int slot) const;
  // The cell's colour: yellow origin and destination, lime origin, aqua destination.
  QColor CellColour(int slot) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void DrawHalf(QPainter& painter, const QRect& rect, int slot) const;

  const Model& model_;
  const CombinationPreview& preview_;
  const TimetableTexts& texts_;
  EntityKind kind_;
  int entity_;
};

}  // namespace vestrado
