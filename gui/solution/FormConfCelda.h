#pragma once
// The cell layout dialog: which elements a sub-row of a timetable cell
// shows, where each stands and in which font, the size of a sub-row, the
// number of sub-rows, the hours shown and the display options of one view.
// It edits the view's CellLayout in place: deleting an element and the
// defaults write at once, OK writes the rest; the fonts are handed back
// through Fonts().

#include <QDialog>
#include <array>

#include "core/files/ConfigRecords.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace vestrado {

class TSizeControl;
class UserInterface;

// The nineteen elements: kind 1..19 in button order.
struct CellElementKind {
  const char* button;
  const char* caption;
  const char* code;
  const char* sample;
};
extern const std::array<CellElementKind, 19> CellElementKinds;
// The kind (1..19) of an element code, compared with case; 0 for none.
int CellElementKindOf(const char* code);

class TFormConfCelda : public QDialog {
  Q_OBJECT
 public:
  // fonts: index 0 the font of the other texts, 1..10 the element fonts.
  TFormConfCelda(CellLayout& layout, CellView view, const std::array<QFont, 11>& fonts, int hoursPerDay,
                 const UserInterface& ui, QWidget* owner);
  ~TFormConfCelda() override;

  const std::array<QFont, 11>& Fonts() const { return fonts_; }

  // Handlers.
  void FormActivate();
  void FormClick();
  void ElementButtonClick(int kind);
  void PanelCeldaMouseDown(const QPoint& point);
  bool SizeControl1TargetChanging(QWidget* control);
  void SizeControl1TargetChanged(QWidget* control);
  void FontComboChange();
  void FontSizeComboChange();
  void BBorrarClick();
  void BDefectoClick();
  void BOKClick();
  void BuildCellElements(bool create);

  std::array<QLabel*, CellElementCount> ElementLabels{};
  int PendingElement = -1;
  int BandMark = 100;  // the band can be chosen while it is not 0
  QScrollArea* ScrollBox1 = nullptr;
  QFrame* PanelCelda = nullptr;
  TSizeControl* SizeControl1 = nullptr;
  std::array<QToolButton*, 19> ElementButtons{};
  QSpinBox* SpinNLin = nullptr;
  QSpinBox* SpinDesde = nullptr;
  QSpinBox* SpinHasta = nullptr;
  QCheckBox *CBLineas = nullptr, *CBBorrador = nullptr, *CBColor = nullptr, *CBListaProf = nullptr,
            *CBComentarios = nullptr, *CBUnoSolo = nullptr, *CBAcumularGrupos = nullptr, *CBRepEnCadaCelda = nullptr;
  QPushButton* BFuente = nullptr;
  QFontComboBox* FontCombo = nullptr;
  QComboBox* FontSizeCombo = nullptr;
  QPushButton* BFuenteTextos = nullptr;
  QPushButton* BBorrar = nullptr;
  QPushButton* BDefecto = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void BuildForm();
  void EnableFontControls(bool on);
  int LabelIndex(QWidget* control) const;
  QLabel* TargetLabel() const;

  CellLayout& layout_;
  CellView view_;
  int hoursPerDay_;
  const UserInterface& ui_;
  std::array<QFont, 11> fonts_;
  std::array<int, CellElementCount> kinds_{};
  std::array<bool, CellElementCount> fixedSize_{};
};

}  // namespace vestrado
