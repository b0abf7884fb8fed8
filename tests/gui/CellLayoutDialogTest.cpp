// The cell layout dialog: loading a layout, adding, deleting and storing
// elements, the defaults of each view, and the frame's command.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include "core/base/FixedText.h"
#include "gui/solution/BasicSolutionHost.h"
#include "gui/solution/FormConfCelda.h"
#include "gui/solution/SizeControl.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/TimetableGridView.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/ViewSchool.h"

namespace vestrado {
namespace {

// Reads slot i's code back as a std::string, so an unused slot compares equal to "" and an
// assertion failure shows the text.
std::string Code(const CellLayout& layout, int i) { return std::string(FieldText(layout.ElementCodes[i])); }

// Each test starts from DefaultCellLayout followed by the Room view's defaults, so a fresh dialog
// shows three elements. The dialog reads from this fixture's layout and writes its changes back
// into it, which the tests then check.
class CellLayoutDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DefaultCellLayout(layout, 6);
    ApplyViewDefaults(layout, CellView::Room);  // As4, Pr4, Gr
    // All 11 font entries get the application font, so the dialog never receives an unset font.
    for (QFont& f : fonts) f = QApplication::font();
  }
  // Returns a new, shown dialog each time. All of them work on the same fixture layout, so a test
  // can open several in turn and see the values written by the earlier ones.
  std::unique_ptr<TFormConfCelda> Open(CellView view = CellView::Room) {
    auto dialog = std::make_unique<TFormConfCelda>(layout, view, fonts, 6, ui, nullptr);
    dialog->show();
    return dialog;
  }
  // Lists the indices of element labels that are not hidden, in index order, ready to compare with
  // an expected vector.
  std::vector<int> Shown(const TFormConfCelda& d) const {
    std::vector<int> shown;
    for (int i = 0; i < CellElementCount; ++i) {
      if (!d.ElementLabels[static_cast<std::size_t>(i)]->isHidden()) shown.push_back(i);
    }
    return shown;
  }
  CellLayout layout;
  std::array<QFont, 11> fonts;
  test::FakeUserInterface ui;
};

TEST_F(CellLayoutDialogTest, LoadsTheLayoutAndStoresTheShownElementsInOrder) {
  layout.CellWidth = 9;
  layout.LineHeight = 3;
  // Slot 3 holds "as4", which is not a recognised code. It gets no label (Shown stays {0, 1, 2}),
  // and after OK no slot holds it.
  SetField(layout.ElementCodes[3], "as4");  // not a code: case matters
  auto d = Open();
  EXPECT_EQ(d->PanelCelda->width(), 150);
  EXPECT_EQ(d->PanelCelda->height(), 25);
  EXPECT_EQ(Shown(*d), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(d->ElementLabels[0]->text(), "ASIG");
  EXPECT_EQ(d->ElementLabels[1]->geometry(), QRect(48, 4, 40, 16));
  EXPECT_EQ(d->SizeControl1->Target(), d->PanelCelda);
  // Delete is disabled while the frame surrounds the cell panel. It becomes enabled only once an
  // element label is the target.
  EXPECT_FALSE(d->BBorrar->isEnabled());
  EXPECT_TRUE(d->windowTitle().endsWith(" Aula"));
  // The accumulate-groups box is hidden in the Room view. The Teacher view shows it (see the next
  // test).
  EXPECT_TRUE(d->CBAcumularGrupos->isHidden());

  // Deleting the first element writes "." at once; OK packs the others.
  d->SizeControl1->SetTarget(d->ElementLabels[0]);
  EXPECT_TRUE(d->BBorrar->isEnabled());
  d->BBorrarClick();
  EXPECT_EQ(Code(layout, 0), ".");
  d->SpinNLin->setValue(3);
  // Packing drops the "." slot: Pr4 moves to slot 0, Gr to slot 1, and slot 2 is cleared. Gr keeps
  // its 40×16 rectangle at (92, 4), stored as {92, 4, 132, 20}: left, top, right, bottom.
  d->BOKClick();
  EXPECT_EQ(d->result(), 1);
  EXPECT_EQ(Code(layout, 0), "Pr4");
  EXPECT_EQ(Code(layout, 1), "Gr");
  EXPECT_EQ(Code(layout, 2), "");
  EXPECT_EQ(layout.ElementRects[1], (ElementRect{92, 4, 132, 20}));
  EXPECT_EQ(layout.CellWidth, 150);
  EXPECT_EQ(layout.LineHeight, 25);
  // LinesPerCell comes from SpinNLin when OK is pressed.
  EXPECT_EQ(layout.LinesPerCell, 3);
}

TEST_F(CellLayoutDialogTest, AnElementIsPlacedByAButtonAndAPressOnTheBand) {
  auto d = Open(CellView::Teacher);
  EXPECT_FALSE(d->CBAcumularGrupos->isHidden());
  // Two buttons before placing: one element, of the second kind.
  d->ElementButtonClick(5);
  // The second button replaces the first as the pending element. Buttons are numbered from 1, so
  // button 14 is ElementButtons[13]. PendingElement is 3, the first free label.
  d->ElementButtonClick(14);
  EXPECT_EQ(d->PendingElement, 3);
  EXPECT_EQ(d->SizeControl1->Target(), nullptr);
  EXPECT_TRUE(d->ElementButtons[13]->isChecked());
  EXPECT_FALSE(d->SizeControl1TargetChanging(d->PanelCelda));  // not while placing
  // The press places the pending element on label 3 at exactly the pressed point, then clears the
  // pending state and unchecks its button.
  d->PanelCeldaMouseDown(QPoint(60, 2));
  EXPECT_EQ(d->PendingElement, -1);
  EXPECT_FALSE(d->ElementButtons[13]->isChecked());
  EXPECT_EQ(Shown(*d), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(d->ElementLabels[3]->text(), "NOMBRE AULA");
  EXPECT_EQ(d->ElementLabels[3]->pos(), QPoint(60, 2));
  // The eleventh element cannot be added.
  for (int k = 1; k <= 6; ++k) {
    // Each pass fills the next free label, 4 to 9, so the dialog ends with ten labels shown.
    d->ElementButtonClick(k);
    d->PanelCeldaMouseDown(QPoint(2 * k, 2));
  }
  EXPECT_EQ(Shown(*d).size(), 10u);
  // With every label in use, a further button click leaves nothing pending and its button
  // unchecked.
  d->ElementButtonClick(1);
  EXPECT_EQ(d->PendingElement, -1);
  EXPECT_FALSE(d->ElementButtons[0]->isChecked());
  d->BOKClick();
  // Codes follow label order: button 14 wrote slot 3, button 1 slot 4, and button 6 slot 9.
  EXPECT_EQ(Code(layout, 3), "Au40");
  EXPECT_EQ(Code(layout, 4), "Pref");
  EXPECT_EQ(Code(layout, 9), "Pr40");
}

TEST_F(CellLayoutDialogTest, DefaultsOfEachViewKeepTheSpinEditsForOk) {
  const struct {
    CellView view;
    std::vector<std::string> codes;
    int firstRight;
    int width;
  } cases[] = {
      {CellView::Group, {"As4", "Pr4"}, 44, 92},          {CellView::AllGroups, {"As4", "Pr4"}, 42, 92},
      {CellView::Teacher, {"As4", "Gr"}, 44, 92},         {CellView::AllTeachers, {"As4", "Gr"}, 44, 92},
      {CellView::Room, {"As4", "Pr4", "Gr"}, 44, 136},    {CellView::AllRooms, {"As4", "Pr4", "Gr"}, 44, 136},
  };
  // Before each case the layout gets values unlike any default, so every expectation below proves
  // that BDefecto overwrote them.
  for (const auto& c : cases) {
    SetField(layout.ElementCodes[0], "NAI");
    layout.CellWidth = 300;
    layout.LinesPerCell = 4;
    layout.SelectedDay = 3;
    auto d = Open(c.view);
    d->SpinNLin->setValue(5);
    d->BDefectoClick();
    // Written at once: Cancel keeps the complete defaults.
    EXPECT_EQ(layout.LinesPerCell, 2);
    EXPECT_EQ(layout.SelectedDay, 0);
    // AllGroups is the only view whose first element ends at 42. The expected width grows by 44,
    // from 92 to 136, when the default has a third element.
    EXPECT_EQ(layout.ElementRects[0].Right, c.firstRight);
    EXPECT_EQ(d->PanelCelda->width(), c.width);
    d->BOKClick();
    std::vector<std::string> codes;
    // Collects codes up to the first empty slot.
    for (int i = 0; i < CellElementCount && !Code(layout, i).empty(); ++i) codes.push_back(Code(layout, i));
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(layout.CellWidth, c.width);
    EXPECT_EQ(layout.LinesPerCell, 5);  // the spin edit's value over the default
  }
}

TEST_F(CellLayoutDialogTest, TheFrameMovesAndResizesItsTargetWithinLimits) {
  auto d = Open();
  TSizeControl& frame = *d->SizeControl1;
  QLabel* label = d->ElementLabels[0];
  frame.SetTarget(label);
  // A screenshot is saved only when VESTRADO_PICTURES names a folder.
  const QString pictures = qEnvironmentVariable("VESTRADO_PICTURES");
  if (!pictures.isEmpty()) d->grab().save(pictures + QStringLiteral("/cell-layout-dialog.png"));
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QApplication::sendEvent(&frame, &right);
  EXPECT_EQ(label->pos(), QPoint(5, 4));
  QKeyEvent narrower(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
  // Sixty narrowing steps are more than the label's width allows, so the width stops at MinWidth
  // and the frame follows the label's geometry.
  for (int i = 0; i < 60; ++i) QApplication::sendEvent(&frame, &narrower);
  EXPECT_EQ(label->width(), frame.MinWidth);
  EXPECT_EQ(frame.geometry(), label->geometry());
  // Snapping to a grid of 2 rounds a half step up.
  EXPECT_EQ(frame.Snap(7), 8);
  EXPECT_EQ(frame.Snap(6), 6);
  // A grid size of 60 is refused, and the grid stays at 2.
  frame.SetGridSize(60);  // ignored
  EXPECT_EQ(frame.GridSize(), 2);
  // A refused control never becomes the target.
  frame.SetTarget(d->BOK);
  EXPECT_EQ(frame.Target(), label);
  // A TSizeControl built over a label throws instead of being created.
  EXPECT_THROW(TSizeControl{label}, std::invalid_argument);
}

TEST(CellLayoutCommand, TheFrameLaysItsGridOutAgainAfterTheDialog) {
  Model model;
  test::ViewSchool school;
  ASSERT_TRUE(test::BuildViewSchool(model, school));
  test::FakeUserInterface ui;
  BasicSolutionHost host(model, ui);
  TMarcoSoluc frame(host);
  frame.show();
  CellLayout& layout = host.Layout(CellView::Teacher);
  layout.CellWidth = 200;
  // The zero-delay timer runs inside ConfigureCell's modal loop: it presses Defaults, then Cancel.
  QTimer::singleShot(0, [&frame] {
    ASSERT_NE(frame.FormConfCelda, nullptr);
    frame.FormConfCelda->BDefectoClick();
    frame.FormConfCelda->BCancelar->click();
  });
  frame.ConfigureCell();
  // After the dialog, the frame clears its pointer. The defaults stay, because BDefecto writes
  // them at once. Column 1 is laid out again at the cell width plus 20.
  EXPECT_EQ(frame.FormConfCelda, nullptr);
  EXPECT_EQ(layout.CellWidth, 92);
  EXPECT_EQ(frame.ActiveGrid->columnWidth(1), 92 + 20);
}

}  // namespace
}  // namespace vestrado
