#pragma once
// The colour dialog of a subject, a connection or a template subject: its
// background colour, its letter colour and the brush style of its background
// (used only when printing). The caller presets the three values, shows the
// dialog and reads them back after OK (modal result 1; Cancel gives 2).
// Colours are Windows colour values (0x00BBGGRR) as the tables store them.

#include <QColor>
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vestrado {

class UserInterface;

// The 26 colours of both lists, in their order, as 0xRRGGBB.
extern const std::array<std::uint32_t, 26> ColourListEntries;
// Windows colour value (0x00BBGGRR) and QColor.
QColor ColourOfValue(std::int32_t value);
std::int32_t ValueOfColour(const QColor& colour);
// Brush style 0..7: solid, clear, horizontal, vertical, diagonal, reverse
// diagonal, cross, diagonal cross; any other value is solid.
Qt::BrushStyle BrushStyleOf(int style);

class ColourSample;

class TFormColor : public QDialog {
  Q_OBJECT
 public:
  static constexpr int ResultOk = 1;
  static constexpr int ResultCancel = 2;

  TFormColor(UserInterface& ui, QWidget* parent = nullptr);

  std::int32_t ColorFondo = 0xFFFFFF;
  std::int32_t ColorLetra = 0;
  std::int32_t EstiloFondo = 0;

  // The system colour dialog of "Otros Colores": the colour chosen, or
  // nothing when it was cancelled. Tests replace it.
  std::function<std::optional<std::int32_t>(std::int32_t current)> PickColour;

  void FormActivate();
  void fcColorListFondoDblClick();
  void fcColorListLetraDblClick();
  void ComboBoxEstiloChange();
  void BOtrosColoresClick();

  QListWidget* fcColorListFondo = nullptr;
  QListWidget* fcColorListLetra = nullptr;
  QComboBox* ComboBoxEstilo = nullptr;
  QPushButton* BOtrosColores = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;
  ColourSample* ShapeMuestra = nullptr;        // with the style
  ColourSample* ShapeMuestraSolido = nullptr;  // always solid

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowSamples();
  static void SelectColour(QListWidget* list, std::int32_t value);

  UserInterface& ui_;
};

// One half of the sample: a rectangle in a colour and brush style with the
// text "Texto" in the letter colour.
class ColourSample : public QWidget {
  Q_OBJECT
 public:
  // The text "Texto" is a label of the given name over the rectangle.
  ColourSample(QWidget* parent, const char* labelName);
  void Set(const QColor& brush, Qt::BrushStyle style, const QColor& letter);
  Qt::BrushStyle Style() const { return style_; }
  QColor BrushColour() const { return brush_; }
  QColor LetterColour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor brush_ = Qt::white;
  Qt::BrushStyle style_ = Qt::SolidPattern;
  QLabel* label_;
};

}  // namespace vestrado
