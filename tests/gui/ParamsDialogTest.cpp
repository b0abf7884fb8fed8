// The general parameters dialog and the main window's command that opens it.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "gui/dataentry/ParamsDialog.h"
#include "gui/shell/AppServices.h"
#include "gui/shell/MainForm.h"
#include "tests/gui/ShellFixture.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado::test {
namespace {

// Runs the next step on the parameters dialog each time it is shown, while
// the main window's command runs its modal loop.
class ModalScript : public QObject {
 public:
  explicit ModalScript(std::vector<std::function<void(TFormParaGen&)>> steps) : steps_(std::move(steps)) {
    qApp->installEventFilter(this);
    // A step that does not close the dialog would leave the test waiting.
    QTimer::singleShot(10000, this, [] {
      if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << "a dialog stayed open";
        open->done(TFormParaGen::ResultCancel);
      }
    });
  }
  ~ModalScript() override { qApp->removeEventFilter(this); }
  std::size_t Done() const { return next_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<TFormParaGen*>(watched);
    if (dialog != nullptr && event->type() == QEvent::Hide) shown_ = false;
    // One step per showing: a showing may send more than one show event.
    if (dialog != nullptr && event->type() == QEvent::Show && !shown_ && next_ < steps_.size()) {
      shown_ = true;
      QPointer<TFormParaGen> target(dialog);
      const std::size_t step = next_++;
      QTimer::singleShot(0, this, [this, target, step] {
        if (target) steps_[step](*target);
      });
    }
    return false;
  }

 private:
  std::vector<std::function<void(TFormParaGen&)>> steps_;
  std::size_t next_ = 0;
  bool shown_ = false;
};

class ParamsDialogTest : public ShellTest {
 protected:
  // The recording services' configuration gives the model other days and
  // a fifth break; the tests start from 5 days without breaks.
  void Reset() {
    model.Days = 5;
    model.HoursPerDay = 6;
    for (int& b : model.Breaks) b = 0;
  }
  int closes = 0;
  TFormParaGen Dialog() {
    return TFormParaGen(model, ui, [this] {
      ++closes;
      return true;
    });
  }
};

TEST_F(ParamsDialogTest, ShowsTheModelsValuesAndKeepsTypedValuesInTheirRanges) {
  model.Days = 6;
  model.HoursPerDay = 7;
  model.Breaks[0] = 3;
  model.Breaks[1] = 5;
  model.MaxHoursPerDay = 4;
  model.MinHoursPerDay = 1;
  model.HalfHourMode = 1;
  TFormParaGen dialog(model, ui, nullptr);
  EXPECT_EQ(dialog.objectName(), QStringLiteral("FormParaGen"));
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Parámetros generales"));
  EXPECT_EQ(dialog.EdDias->value(), 6);
  EXPECT_EQ(dialog.EdHoras->value(), 7);
  EXPECT_EQ(dialog.EdCortes[0]->value(), 3);
  EXPECT_EQ(dialog.EdCortes[1]->value(), 5);
  EXPECT_EQ(dialog.EdCortes[2]->value(), 0);
  EXPECT_EQ(dialog.EdMaxHoras->value(), 4);
  EXPECT_EQ(dialog.EdMinHoras->value(), 1);
  EXPECT_TRUE(dialog.CBMediasHoras->isChecked());

  // Typed values beyond a box's range are not taken.
  struct Case {
    QSpinBox* box;
    const char* typed;
    int low, high;
  };
  for (const Case& c : {Case{dialog.EdDias, "8", 1, 7}, Case{dialog.EdHoras, "25", 1, 20},
                        Case{dialog.EdCortes[5], "21", 0, 20}, Case{dialog.EdMaxHoras, "-1", 0, 20}}) {
    c.box->findChild<QLineEdit*>()->setText(QString::fromLatin1(c.typed));
    c.box->interpretText();
    EXPECT_GE(c.box->value(), c.low) << c.typed;
    EXPECT_LE(c.box->value(), c.high) << c.typed;
  }
}

TEST_F(ParamsDialogTest, UnpackedBreaksAskForTheDialogAgainAndCancelKeepsTheModel) {
  TFormParaGen dialog = Dialog();
  dialog.EdCortes[0]->setValue(3);
  dialog.EdCortes[2]->setValue(5);
  dialog.EdMaxHoras->setValue(9);
  dialog.BOKClick();
  EXPECT_EQ(dialog.result(), TFormParaGen::ResultAgain);
  EXPECT_TRUE(ui.Showed("Los cortes deben estar acumulados a la izquierda"));
  EXPECT_EQ(model.Breaks[0], 0);
  EXPECT_EQ(model.MaxHoursPerDay, 5);
  // The values stay as typed for the next showing.
  EXPECT_EQ(dialog.EdCortes[2]->value(), 5);
  dialog.BCancelar->click();
  EXPECT_EQ(dialog.result(), TFormParaGen::ResultCancel);
  EXPECT_EQ(model.Breaks[0], 0);
  EXPECT_EQ(model.DayBlockCount, 1);
}

TEST_F(ParamsDialogTest, MoreHoursAnsweredOkChangeTheGridsAndCloseTheFrames) {
  TMainForm form(model, ui, services);
  Reset();
  SchoolBuilder school(model);
  school.Week(5, 6);
  const int teacher = school.Teacher("ANA");
  school.EntityRef(EntityKind::Teacher, teacher).grid[13] = 'x';  // day 2, hour 1, second half
  form.ShowDataFrame(0);
  QPointer<TMarcoDatos> oldFrame = form.MarcoDatos();

  ui.answers = {Answer::Ok};
  ModalScript script({
      [](TFormParaGen& d) {
        d.EdCortes[0]->setValue(3);
        d.EdCortes[2]->setValue(5);  // refused: shown again
        d.BOK->click();
      },
      [](TFormParaGen& d) {
        EXPECT_EQ(d.EdCortes[2]->value(), 5);
        d.EdCortes[2]->setValue(0);
        d.EdHoras->setValue(8);
        d.BOK->click();
      },
  });
  form.Action(QStringLiteral("MParametrosGenerales"))->trigger();
  EXPECT_EQ(script.Done(), 2u);

  EXPECT_EQ(model.HoursPerDay, 8);
  EXPECT_EQ(model.Breaks[0], 3);
  EXPECT_EQ(model.DayBlockCount, 2);
  EXPECT_TRUE(model.DataModified);
  const Entity& e = school.EntityRef(EntityKind::Teacher, teacher);
  EXPECT_EQ(e.grid[16 + 1], 'x');  // the same day and half-hour in the wider day
  EXPECT_EQ(e.grid[13], '.');
  EXPECT_EQ(services.Count("ShowEveryHourInCellLayouts:8"), 1);
  EXPECT_EQ(services.Count("TranslateForm:FormParaGen"), 1);
  // The old frame was closed and a new one shows the data.
  EXPECT_TRUE(oldFrame.isNull());
  EXPECT_NE(form.MarcoDatos(), nullptr);
}

// A key past a box's range is refused with a word and the text typed
// before it kept; Escape gives the typing up and leaves the dialog open;
// a number confirmed is the one stored.
TEST_F(ParamsDialogTest, AKeyPastABoxsRangeIsRefusedWithAWordAndEscapeKeepsTheDialog) {
  TMainForm form(model, ui, services);
  Reset();
  model.MinHoursPerDay = 2;
  QString kept, afterEscape;
  bool openAfterEscape = false;
  std::vector<std::string> told;
  ModalScript script({[&](TFormParaGen& d) {
    QSpinBox* least = d.EdMinHoras;
    QTest::mouseClick(least->findChild<QLineEdit*>(), Qt::LeftButton);
    QTest::keyClick(least, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(least, QStringLiteral("35"));
    QApplication::processEvents();
    for (const ShownMessage& m : ui.messages) told.push_back(m.text);
    kept = least->text();
    QTest::keyClick(least, Qt::Key_Escape);
    openAfterEscape = d.isVisible();
    afterEscape = least->text();
    QTest::keyClick(least, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(least, QStringLiteral("3"));
    QTest::mouseClick(d.BOK, Qt::LeftButton);
  }});
  form.Action(QStringLiteral("MParametrosGenerales"))->trigger();
  EXPECT_EQ(script.Done(), 1u);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Escriba un n\xFAmero entero entre 0 y 20.");
  EXPECT_EQ(kept, QStringLiteral("3"));
  EXPECT_TRUE(openAfterEscape) << "Escape in a box is no Cancelar";
  EXPECT_EQ(afterEscape, QStringLiteral("2"));
  EXPECT_EQ(model.MinHoursPerDay, 3);
}

TEST_F(ParamsDialogTest, ASolutionInMemoryKeepsTheShapeAndTheDataFrameIsShown) {
  TMainForm form(model, ui, services);
  Reset();
  model.SolutionExists = true;
  ModalScript script({[](TFormParaGen& d) {
    d.EdDias->setValue(6);
    d.EdMinHoras->setValue(3);
    d.BOK->click();
  }});
  form.Action(QStringLiteral("MParametrosGenerales"))->trigger();
  EXPECT_EQ(script.Done(), 1u);
  EXPECT_EQ(model.Days, 5);
  EXPECT_EQ(model.MinHoursPerDay, 3);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("porque se estropear"), std::string::npos);
  EXPECT_EQ(services.Count("ShowEveryHourInCellLayouts:5"), 0);
  EXPECT_NE(form.MarcoDatos(), nullptr);
}

TEST_F(ParamsDialogTest, CancelLeavesTheDataFrameAsItWas) {
  TMainForm form(model, ui, services);
  Reset();
  ModalScript script({[](TFormParaGen& d) {
    d.EdDias->setValue(3);
    d.BCancelar->click();
  }});
  form.Action(QStringLiteral("MParametrosGenerales"))->trigger();
  EXPECT_EQ(script.Done(), 1u);
  EXPECT_EQ(model.Days, 5);
  EXPECT_EQ(form.MarcoDatos(), nullptr);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ParamsDialogTest, EveryCellLayoutShowsTheWholeNewDay) {
  AppServices app(ui);
  app.ShowEveryHourInCellLayouts(8);
  for (const CellLayout& layout : app.Settings().CellLayouts) {
    EXPECT_EQ(layout.FirstHour, 1);
    EXPECT_EQ(layout.LastHour, 8);
  }
}

}  // namespace
}  // namespace vestrado::test
