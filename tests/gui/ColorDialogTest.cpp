// The colour dialog: its values are shown, changed only by a double click,
// a change of style or "Otros Colores", and returned after OK.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>

#include "gui/dataentry/ColorDialog.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/gui/ShellFakes.h"

#include <gtest/gtest.h>

namespace vestrado::test {
namespace {

// Finds a colour by the value stored under Qt::UserRole rather than by a fixed row, and returns -1
// when no row holds it.
int RowOf(QListWidget* list, std::int32_t value) {
  for (int row = 0; row < list->count(); ++row) {
    if (list->item(row)->data(Qt::UserRole).toInt() == value) return row;
  }
  return -1;
}

TEST(ColorDialog, ShowsThePresetValuesWithTheStyleOnTheLeftSampleOnly) {
  FakeUserInterface ui;
  TFormColor dialog(ui);
  EXPECT_EQ(dialog.objectName(), QStringLiteral("FormColor"));
  // Values keep red in the low byte: ColourOfValue turns 0x2020FF into QColor(0xFF, 0x20, 0x20).
  dialog.ColorFondo = 0x2020FF;  // the list's ff2020 (red)
  dialog.ColorLetra = 0xFFFFFF;
  // Style 5 is BDiagPattern in BrushStyleOf's table. The solid sample keeps SolidPattern whatever
  // the style.
  dialog.EstiloFondo = 5;
  dialog.FormActivate();
  ASSERT_EQ(dialog.ComboBoxEstilo->count(), 8);
  EXPECT_EQ(dialog.ComboBoxEstilo->currentIndex(), 5);
  EXPECT_EQ(dialog.ComboBoxEstilo->currentText(), QStringLiteral("Diagonal inversa"));
  EXPECT_EQ(dialog.ComboBoxEstilo->itemText(0), QString::fromUtf8("Sólido"));
  EXPECT_EQ(dialog.ShapeMuestra->Style(), Qt::BDiagPattern);
  EXPECT_EQ(dialog.ShapeMuestraSolido->Style(), Qt::SolidPattern);
  EXPECT_EQ(dialog.ShapeMuestra->BrushColour(), QColor(0xFF, 0x20, 0x20));
  EXPECT_EQ(dialog.ShapeMuestraSolido->LetterColour(), QColor(Qt::white));
  // Loading selects the row whose value matches: row 2 for the background and row 0 (white) for
  // the letters.
  EXPECT_EQ(dialog.fcColorListFondo->currentRow(), 2);
  EXPECT_EQ(dialog.fcColorListLetra->currentRow(), 0);
}

TEST(ColorDialog, TheStyleAndColourNamesComeFromTheLanguageFile) {
  FakeUserInterface ui;
  MemoryTexts texts;
  texts.values = {{"SCruz", "Cross"}, {"SColorRojo", "Red"}};
  // Keys found in the text source replace the built-in names of the styles and colours.
  ui.SetTextSource(&texts);
  TFormColor dialog(ui);
  dialog.FormActivate();
  EXPECT_EQ(dialog.ComboBoxEstilo->itemText(6), QStringLiteral("Cross"));
  EXPECT_EQ(dialog.fcColorListFondo->item(2)->text(), QStringLiteral("Red"));
}

TEST(ColorDialog, TheListsShowEachColourAsASwatchWithItsName) {
  FakeUserInterface ui;
  TFormColor dialog(ui);
  for (QListWidget* list : {dialog.fcColorListFondo, dialog.fcColorListLetra}) {
    // Both lists hold 26 colours, each with a swatch icon and a name that is not a bare hex value.
    ASSERT_EQ(list->count(), 26);
    for (int row = 0; row < list->count(); ++row) {
      const QString name = list->item(row)->text();
      EXPECT_FALSE(name.contains(QRegularExpression(QStringLiteral("^[0-9a-fA-F]{6}$")))) << name.toStdString();
      EXPECT_FALSE(list->item(row)->icon().isNull());
    }
    EXPECT_EQ(list->item(0)->text().toStdString(), "Blanco");
    EXPECT_EQ(list->item(2)->text().toStdString(), "Rojo");
    EXPECT_EQ(list->item(25)->text(), QString::fromUtf8("Magenta pálido"));
    // The whole name fits beside its swatch.
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The room left for the name is the list width, less both frames, the scroll bar, the icon and
    // 8 pixels.
    const int room = list->width() - 2 * list->frameWidth() - scrollBar - list->iconSize().width() - 8;
    EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(25)->text()), room);
  }
}

TEST(ColorDialog, ASingleClickChangesNothingADoubleClickChoosesTheColour) {
  FakeUserInterface ui;
  TFormColor dialog(ui);
  dialog.ColorFondo = 0x123456;  // in neither list
  dialog.ColorLetra = 0;
  dialog.FormActivate();
  // A value found in no list leaves the list with no current row.
  EXPECT_EQ(dialog.fcColorListFondo->currentRow(), -1);
  const int green = RowOf(dialog.fcColorListFondo, 0x00FF00);
  ASSERT_GE(green, 0);
  // Setting the current row, as a single click does, leaves ColorFondo unchanged. Only the
  // double-click handler copies the row's value.
  dialog.fcColorListFondo->setCurrentRow(green);  // a single click
  EXPECT_EQ(dialog.ColorFondo, 0x123456);
  dialog.fcColorListFondoDblClick();
  EXPECT_EQ(dialog.ColorFondo, 0x00FF00);
  EXPECT_EQ(dialog.ShapeMuestraSolido->BrushColour(), QColor(0, 0xFF, 0));

  const int blue = RowOf(dialog.fcColorListLetra, 0xFF2020);  // the list's 2020ff
  ASSERT_GE(blue, 0);
  dialog.fcColorListLetra->setCurrentRow(blue);
  dialog.fcColorListLetraDblClick();
  EXPECT_EQ(dialog.ColorLetra, 0xFF2020);
  EXPECT_EQ(dialog.ColorFondo, 0x00FF00);
  // The letter colour shows on ShapeMuestra, while the background change above shows on the solid
  // sample.
  EXPECT_EQ(dialog.ShapeMuestra->LetterColour(), QColor(0x20, 0x20, 0xFF));

  dialog.ComboBoxEstilo->setCurrentIndex(6);
  // The handler is called directly after setting the index. It copies the index into EstiloFondo
  // and restyles only ShapeMuestra.
  dialog.ComboBoxEstiloChange();
  EXPECT_EQ(dialog.EstiloFondo, 6);
  EXPECT_EQ(dialog.ShapeMuestra->Style(), Qt::CrossPattern);
  EXPECT_EQ(dialog.ShapeMuestraSolido->Style(), Qt::SolidPattern);
  dialog.BOK->click();
  EXPECT_EQ(dialog.result(), TFormColor::ResultOk);
}

TEST(ColorDialog, OtherColoursSetTheBackgroundOnly) {
  FakeUserInterface ui;
  TFormColor dialog(ui);
  dialog.ColorFondo = 0xFFFFFF;
  dialog.ColorLetra = 0x0000FF;
  dialog.FormActivate();
  std::int32_t offered = -1;
  // PickColour is offered the current background. A returned value replaces only ColorFondo.
  dialog.PickColour = [&](std::int32_t current) -> std::optional<std::int32_t> {
    offered = current;
    return 0x00ABCDEF;
  };
  dialog.BOtrosColores->click();
  EXPECT_EQ(offered, 0xFFFFFF);
  EXPECT_EQ(dialog.ColorFondo, 0x00ABCDEF);
  EXPECT_EQ(dialog.ColorLetra, 0x0000FF);
  EXPECT_EQ(dialog.ShapeMuestra->BrushColour(), ColourOfValue(0x00ABCDEF));
  // Cancelled: nothing changes.
  dialog.PickColour = [](std::int32_t) -> std::optional<std::int32_t> { return std::nullopt; };
  dialog.BOtrosColores->click();
  EXPECT_EQ(dialog.ColorFondo, 0x00ABCDEF);
  dialog.BCancelar->click();
  EXPECT_EQ(dialog.result(), TFormColor::ResultCancel);
}

TEST(ColorDialog, ColourValuesAndBrushStylesConvert) {
  // Conversion swaps the low and high bytes both ways: 0x00FF8040 gives red 0x40, green 0x80, blue
  // 0xFF.
  EXPECT_EQ(ColourOfValue(0x00FF8040), QColor(0x40, 0x80, 0xFF));
  EXPECT_EQ(ValueOfColour(QColor(0x40, 0x80, 0xFF)), 0x00FF8040);
  const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,       Qt::HorPattern,   Qt::VerPattern,
                                   Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(BrushStyleOf(i), styles[i]) << i;
  // Index 9 is past the eight styles and falls back to SolidPattern.
  EXPECT_EQ(BrushStyleOf(9), Qt::SolidPattern);
}

}  // namespace
}  // namespace vestrado::test
