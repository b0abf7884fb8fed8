// The solution window's "Comentarios" page across "Reorganizar sistema":
// the example opened with its solution in the real main window, both
// comments typed on the page, the command taken from the Generar menu. The
// page shows what was typed before anything is clicked again, and again
// once the window is back in front; the saved files hold it and nothing
// else changed.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <string>

#include "core/files/Comments.h"
#include "gui/common/MemoText.h"
#include "gui/shell/MainForm.h"
#include "tests/gui/ExampleSolutionFixture.h"
#include "tests/support/TempFolder.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

class ReorganisedCommentsTest : public ExampleSolutionTest {
 protected:
  QPlainTextEdit& Memo(TMarcoSoluc& frame, const char* name) {
    auto* memo = frame.findChild<QPlainTextEdit*>(QString::fromLatin1(name));
    EXPECT_NE(memo, nullptr) << name;
    return *memo;
  }
  void ClickTab(TMarcoSoluc& frame, const char* page) {
    QTabBar* bar = frame.PageControl->tabBar();
    const int index = frame.PageControl->indexOf(frame.PageControl->findChild<QWidget*>(QString::fromLatin1(page)));
    ASSERT_GE(index, 0) << page;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QApplication::processEvents();
  }
  void TypeInto(QPlainTextEdit& memo, const QString& text) {
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    memo.setFocus();
    QTest::keyClicks(&memo, text);
    QApplication::processEvents();
  }
};

TEST_F(ReorganisedCommentsTest, TheCommentsPageShowsWhatWasTypedAfterReorganizarSistema) {
  TMarcoSoluc& frame = OpenExample([](QDialog&) { return 0; });
  const fs::path solutionPath = folder / "EJEMPLO.R01";
  // The solution as first saved, the base of the file expected at the end.
  form->Action(QStringLiteral("MSalvarSol"))->trigger();
  const std::string baseline = ReadBytes(solutionPath);
  const EntityKind shownKind = frame.ShownEntities;
  const std::string shownCode = Code(shownKind, frame.ShownEntity);
  ASSERT_FALSE(shownCode.empty());

  ClickTab(frame, "TabComent");
  QPlainTextEdit& solutionMemo = Memo(frame, "MemoComent");
  QPlainTextEdit& entityMemo = Memo(frame, "MemoComentIndiv");
  const QString solutionText = QStringLiteral("Revisar los martes");
  const QString entityText = QStringLiteral("Guardia de patio");
  TypeInto(solutionMemo, solutionText);
  TypeInto(entityMemo, entityText);

  QAction* reorganise = form->Action(QStringLiteral("MReorganizarSistema"));
  ASSERT_TRUE(reorganise->isEnabled());
  reorganise->trigger();
  QTest::qWait(50);

  // Before any click: the page is still the comments, and shows them.
  EXPECT_EQ(frame.PageControl->currentWidget()->objectName(), QStringLiteral("TabComent"));
  EXPECT_EQ(solutionMemo.toPlainText(), solutionText);
  EXPECT_EQ(entityMemo.toPlainText(), entityText);

  // The window brought back to the front shows them as well.
  form->MdiArea()->setActiveSubWindow(&frame);
  QTest::qWait(50);
  EXPECT_EQ(solutionMemo.toPlainText(), solutionText);
  EXPECT_EQ(entityMemo.toPlainText(), entityText);

  // Another page stores them; the solution saved holds its comment and
  // nothing else changed; the comments file holds the shown timetable's.
  ClickTab(frame, "TabProfes");
  form->Action(QStringLiteral("MSalvarSol"))->trigger();
  std::string expected = baseline;
  std::string comment(Model::CommentSize, '\0');
  comment.replace(0, solutionText.size(), StoredMemoBytes(solutionText));
  expected.replace(expected.size() - Model::CommentSize, Model::CommentSize, comment);
  EXPECT_TRUE(ReadBytes(solutionPath) == expected);

  std::string record(CommentRecordSize, '\0');
  record[0] = CommentKindOf(shownKind);
  record.replace(1, shownCode.size(), shownCode);
  const std::string stored = StoredMemoBytes(entityText);
  record.replace(6, stored.size(), stored);
  EXPECT_EQ(ReadBytes(CommentsFilePath((folder / "EJEMPLO.DAT").string())), std::string(CommentsMagic) + ' ' + record);
}

}  // namespace
}  // namespace vestrado::test
