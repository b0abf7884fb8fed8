// "Ver cambios" of the placement report: the preview of the change opens
// from the report on the moves of the change, and its "Poner desplazadas
// (Generar)" places the session and runs the generator on the displaced ones.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "core/model/Placement.h"
#include "gui/generation/TFormGenerar.h"
#include "gui/generation/TFormVerCambios.h"
#include "gui/shell/MainForm.h"
#include "gui/solution/EditingDialogs.h"
#include "gui/solution/TimetableGridView.h"
#include "tests/gui/EngineServices.h"
#include "tests/gui/ShellFixture.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

TEST_F(ShellTest, VerCambiosPreviewsTheChangeAndPonerDesplazadasRunsTheGenerator) {
  EngineServices withEngine;
  TMainForm form(model, ui, withEngine);
  ViewSchool school;
  ASSERT_TRUE(BuildViewSchool(model, school));
  form.resize(1200, 800);
  form.show();
  TMarcoSoluc* frame = form.NewSolutionFrame();
  frame->PageControl->setCurrentIndex(3);
  TimetableGridView* grid = frame->ActiveGrid;
  auto select = [&](int teacher, int day, int hour) {
    grid->setCurrentIndex(grid->model()->index(teacher + 1, day * model.HoursPerDay + hour + 1));
  };
  const int mat = RingHeads(model, school.matA)[0];
  select(school.ana, 0, 1);
  form.Action(QStringLiteral("SpeedButtonQuitar"))->trigger();
  ASSERT_EQ(model.CurrentSession, mat);

  // Putting MAT where 1A has LEN asks through the report.
  bool previewEnabled = false;
  frame->ModalRunner = [&](QDialog& dialog) {
    auto* report = qobject_cast<TFormInforme*>(&dialog);
    if (report == nullptr) return 2;
    previewEnabled = report->BVerCambios->isEnabled();
    report->BVerCambios->click();
    return report->result();
  };
  int tag = 0, touchedGroups = 0;
  bool altoShown = true;
  form.SetModalRunner([&](QDialog& dialog) {
    auto* preview = qobject_cast<TFormVerCambios*>(&dialog);
    if (preview == nullptr) return 2;
    preview->show();
    QApplication::processEvents();
    tag = preview->Tag;
    altoShown = preview->findChild<QPushButton*>(QStringLiteral("BAlto"))->isVisible();
    touchedGroups = static_cast<int>(preview->Grids(EntityKind::Group).size());
    preview->findChild<QPushButton*>(QStringLiteral("BPonerDesplazadas"))->click();
    return preview->result();
  });
  // The generation window that the displaced sessions open is started by its button.
  QTimer driver;
  PressGenerarWhenShown(driver);
  select(school.ana, 0, 3);
  form.Action(QStringLiteral("SpeedButtonPoner"))->trigger();
  EXPECT_TRUE(previewEnabled);
  EXPECT_EQ(tag, TFormVerCambios::FromReport);
  EXPECT_FALSE(altoShown);
  EXPECT_GE(touchedGroups, 1);
  EXPECT_EQ(RingStartSlot(model, mat), WeekSlot(model, 0, 3));
  EXPECT_EQ(withEngine.engine.calls, 1);
  EXPECT_EQ(withEngine.engine.lastMode, GeneratorMode::PlaceDisplaced);
}

}  // namespace
}  // namespace vestrado::test
