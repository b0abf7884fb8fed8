// The navigators and search dialogs of the one-timetable pages: they walk
// the teachers in the order of their short names and show the timetable of
// the entity whose short name the record holds.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "core/base/FixedText.h"
#include "gui/shell/MainForm.h"
#include "gui/solution/EntitySearchDialog.h"
#include "gui/solution/SolutionFrame.h"
#include "tests/gui/ShellFixture.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

TEST_F(ShellTest, TheNavigatorWalksByShortNameAndTheSearchDialogChoosesARecord) {
  TMainForm form(model, ui, services);
  ViewSchool school;
  ASSERT_TRUE(BuildViewSchool(model, school));
  // ANA comes first among the teachers but is now ZOE: BEA leads the short names.
  SetField(model.Teachers[static_cast<std::size_t>(school.ana)].ABREV, "ZOE");
  form.show();
  TMarcoSoluc* frame = form.NewSolutionFrame();
  frame->PageControl->setCurrentIndex(0);  // one teacher
  QApplication::processEvents();
  auto* code = frame->findChild<QLineEdit*>(QStringLiteral("DBTAbrevProf"));
  auto button = [&](const char* name) {
    return frame->findChild<QWidget*>(QStringLiteral("wwDBNavigatorProf"))->findChild<QToolButton*>(QLatin1String(name));
  };
  QTest::mouseClick(button("nbFirst"), Qt::LeftButton);
  EXPECT_EQ(frame->ShownEntity, school.bea);
  EXPECT_EQ(code->text(), QStringLiteral("BEA"));
  QTest::mouseClick(button("nbNext"), Qt::LeftButton);
  EXPECT_EQ(frame->ShownEntity, school.ana);
  EXPECT_EQ(code->text(), QStringLiteral("ZOE"));

  // The teachers' search dialog: typing the start of a short name picks its row.
  QString caption;
  frame->ModalRunner = [&](QDialog& dialog) {
    auto* search = qobject_cast<TEntitySearchDialog*>(&dialog);
    if (search == nullptr) return 2;
    caption = search->windowTitle();
    QTest::keyClicks(search->EdBuscar, QStringLiteral("be"));
    search->BOK->click();
    return search->result();
  };
  QTest::mouseClick(frame->findChild<QToolButton*>(QStringLiteral("BBuscarProf")), Qt::LeftButton);
  EXPECT_EQ(caption, QStringLiteral("Lista de profesores"));  // as the list titles name it
  EXPECT_EQ(frame->ShownEntity, school.bea);
  EXPECT_EQ(code->text(), QStringLiteral("BEA"));
}

}  // namespace
}  // namespace vestrado::test
