// The help says what the windows offer, in their words: every menu path,
// branch and choice of the condition tree, and grid column that a help page
// names is looked up in the running program with the shipped language file
// and condition trees. The pages mark what they name: a menu path is written
// "A &gt; B" (and nowhere else does "&gt;" appear), a branch with
// class="rama", a choice with class="eleccion", a column with class="columna".

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <map>
#include <set>

#include "core/model/ChecksBeforeGenerating.h"
#include "gui/common/QtUserInterface.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/shell/AppServices.h"
#include "gui/shell/HelpIndex.h"
#include "gui/shell/HelpWindow.h"
#include "gui/shell/MainForm.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/gui/NextModal.h"

namespace vestrado::test {
namespace {

// A caption as the help writes it: no accelerator mark, no shortcut, no
// trailing dots, single blanks.
QString Plain(QString text) {
  text.remove(QLatin1Char('&'));
  text = text.section(QLatin1Char('\t'), 0, 0);
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text = text.simplified();
  while (text.endsWith(QStringLiteral("..."))) text.chop(3);
  if (text.endsWith(QChar(0x2026))) text.chop(1);
  return text.trimmed();
}

// The text of a piece of a page: tags gone, entities read, the shortcut
// that the help adds in brackets left out.
QString PageText(QString html) {
  html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  html.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  html.remove(QRegularExpression(QStringLiteral(R"( \((Ctrl\+[^)]*|Insert)\)$)")));
  return Plain(html);
}

void AddMenuPaths(QMenu* menu, const QString& path, std::set<QString>& paths) {
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    const QString here = path + QStringLiteral(" > ") + Plain(action->text());
    paths.insert(here);
    if (action->menu() != nullptr) AddMenuPaths(action->menu(), here, paths);
  }
}

using Tree = std::map<QString, std::set<QString>>;

void AddTree(const QTreeWidget& widget, Tree& tree) {
  for (int i = 0; i < widget.topLevelItemCount(); ++i) {
    const QTreeWidgetItem* branch = widget.topLevelItem(i);
    auto& choices = tree[Plain(branch->text(0))];
    for (int c = 0; c < branch->childCount(); ++c) choices.insert(Plain(branch->child(c)->text(0)));
  }
}

struct Named {
  QString page;
  QString text;
};

// The pieces of the pages marked with a class, each with the block (a
// paragraph, an item, a table row) it stands in.
struct Marked {
  QString page;
  QString text;
  int block;
};

class HelpWordsTest : public AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    namespace fs = std::filesystem;
    const fs::path resources = fs::path(VESTRADO_SOURCE_DIR) / "resources";
    for (const char* file : {"Castellano.IDI", "nodos1.tvw", "nodos2.tvw"}) {
      fs::copy_file(resources / file, folder / file);
    }
  }
};

TEST_F(HelpWordsTest, EveryMenuPathBranchChoiceAndColumnTheHelpNamesIsInTheWindows) {
  TMainForm& main = StartForm();
  dialogs.answers.push_back(QString::fromStdString(WriteSchool("COLEGIO.DAT")));
  main.Action(QStringLiteral("MAbrirDatos0"))->trigger();
  ASSERT_TRUE(model.DataLoaded);
  main.FormActivate();

  // The menus.
  std::set<QString> menuPaths;
  for (QAction* action : main.menuBar()->actions()) {
    if (action->menu() == nullptr) continue;
    const QString top = Plain(action->text());
    menuPaths.insert(top);
    AddMenuPaths(action->menu(), top, menuPaths);
  }
  ASSERT_GT(menuPaths.size(), 60u);

  // The columns of every page of the data window.
  std::set<QString> columns;
  TMarcoDatos* data = main.MarcoDatos();
  ASSERT_NE(data, nullptr);
  data->FormActivate();  // the titles of the language file, as the window shown has them
  auto* pages = data->findChild<QTabWidget*>(QStringLiteral("PageControl"));
  ASSERT_NE(pages, nullptr);
  for (int p = 0; p < pages->count(); ++p) {
    pages->setCurrentIndex(p);
    for (QTableView* grid : data->findChildren<QTableView*>()) {
      if (grid->model() == nullptr) continue;
      for (int c = 0; c < grid->model()->columnCount(); ++c) {
        columns.insert(Plain(grid->model()->headerData(c, Qt::Horizontal).toString()));
      }
    }
  }
  ASSERT_GT(columns.size(), 30u);

  // The condition trees, simple and advanced.
  Tree tree;
  OnNextModal<QWidget>([&tree](QWidget& generation) {
    auto* widget = generation.findChild<QTreeWidget*>(QStringLiteral("TreeCondiciones"));
    auto* advanced = generation.findChild<QCheckBox*>(QStringLiteral("CBGenAvanzada"));
    if (widget != nullptr && advanced != nullptr) {
      AddTree(*widget, tree);
      advanced->click();
      AddTree(*widget, tree);
    }
    generation.findChild<QAbstractButton*>(QStringLiteral("BSalir"))->click();
  }, "FormGenerar");
  main.Action(QStringLiteral("MPonerTodas"))->trigger();
  ASSERT_GE(tree.size(), 8u);

  // What the pages name.
  const HelpIndex index;
  QDir dir(index.Folder());
  const QStringList files = dir.entryList({QStringLiteral("*.html")}, QDir::Files);
  ASSERT_GE(files.size(), 14);
  // A path in bold first (it may stand in a table cell), then a cell that is one.
  const QRegularExpression boldPath(QStringLiteral(R"(<b>((?:(?!</b>).)*&gt;(?:(?!</b>).)*)</b>)"),
                                    QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression cellPath(QStringLiteral(R"(<td>((?:(?!</td>).)*&gt;(?:(?!</td>).)*)</td>)"),
                                    QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression marked(QStringLiteral(R"re(<(b|td|span) class="(rama|eleccion|columna)">(.*?)</\1>)re"),
                                  QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression blockEnd(QStringLiteral("</p>|</li>|</tr>"));
  const QRegularExpression unmarkedColumn(QStringLiteral(R"(columnas? <b>)"));
  const QRegularExpression aboutTree(QStringLiteral(R"(rbol\s+de\s+condiciones|\brama)"));
  const QRegularExpression plainBold(QStringLiteral(R"(<b>((?:(?!</b>).)*)</b>)"),
                                     QRegularExpression::DotMatchesEverythingOption);
  std::vector<Named> paths;
  std::vector<Marked> branches;
  std::vector<Marked> choices;
  std::vector<Named> named;
  QString report;
  int block = 0;
  for (const QString& file : files) {
    QFile page(dir.filePath(file));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    QString html = QString::fromUtf8(page.readAll());
    html.remove(QRegularExpression(QStringLiteral("<code>.*?</code>")));
    for (const QString& piece : html.split(blockEnd)) {
      ++block;
      QString rest = piece;
      for (const QRegularExpression* path : {&boldPath, &cellPath}) {
        for (auto m = path->globalMatch(QString(rest)); m.hasNext();) {
          const auto match = m.next();
          paths.push_back({file, PageText(match.captured(1))});
          rest.remove(match.captured(0));
        }
      }
      if (rest.contains(QStringLiteral("&gt;"))) report += file + QStringLiteral(": a menu path outside <b> or <td>\n");
      if (rest.contains(unmarkedColumn)) report += file + QStringLiteral(": a column named without its class\n");
      // A branch of the tree in bold where the text speaks of the tree is
      // marked as one, so that it is checked.
      const bool aboutTheTree = rest.contains(aboutTree);
      for (auto m = plainBold.globalMatch(rest); aboutTheTree && m.hasNext();) {
        const QString text = PageText(m.next().captured(1));
        if (tree.contains(text)) report += file + QStringLiteral(": the branch \"") + text + "\" without its class\n";
      }
      for (auto m = marked.globalMatch(piece); m.hasNext();) {
        const auto match = m.next();
        const QString text = PageText(match.captured(3));
        if (match.captured(2) == QStringLiteral("rama")) branches.push_back({file, text, block});
        if (match.captured(2) == QStringLiteral("eleccion")) choices.push_back({file, text, block});
        if (match.captured(2) == QStringLiteral("columna")) named.push_back({file, text});
      }
    }
  }
  EXPECT_GT(paths.size(), 40u);
  EXPECT_GT(branches.size(), 8u);
  EXPECT_GT(named.size(), 5u);

  for (const Named& p : paths) {
    if (!menuPaths.contains(p.text)) report += p.page + QStringLiteral(": no menu path \"") + p.text + "\"\n";
  }
  for (const Named& c : named) {
    if (!columns.contains(c.text)) report += c.page + QStringLiteral(": no column \"") + c.text + "\"\n";
  }
  for (const Marked& b : branches) {
    if (!tree.contains(b.text)) report += b.page + QStringLiteral(": no branch \"") + b.text + "\"\n";
  }
  // A choice is offered by every branch named beside it, or by some branch.
  for (const Marked& c : choices) {
    bool beside = false;
    for (const Marked& b : branches) {
      if (b.block != c.block || !tree.contains(b.text)) continue;
      beside = true;
      if (!tree[b.text].contains(c.text)) {
        report += c.page + QStringLiteral(": branch \"") + b.text + QStringLiteral("\" has no choice \"") + c.text +
                  "\"\n";
      }
    }
    const bool anywhere = std::any_of(tree.begin(), tree.end(), [&c](const auto& b) { return b.second.contains(c.text); });
    if (!beside && !anywhere) report += c.page + QStringLiteral(": no choice \"") + c.text + "\"\n";
  }
  const QStringList shown(columns.begin(), columns.end());
  EXPECT_TRUE(report.isEmpty()) << "The help names what the windows do not offer:\n"
                                << report.toStdString() << "The columns are: "
                                << shown.join(QStringLiteral(" | ")).toStdString();
}

// The questions of a run stand beside the generation window, not over its
// figures; F1 on the question whether to check the data opens the page of
// the checks.
TEST_F(HelpWordsTest, TheRunsQuestionsStandBesideTheGenerationWindowAndExplainTheChecks) {
  // The program's own message boxes throughout, the run's among them.
  QtUserInterface qtUi;
  services.DestroyDataModule();
  AppServices qtServices(qtUi);
  qtServices.CreateDataModule(folder.Path());
  form = std::make_unique<TMainForm>(model, qtUi, qtServices);
  form->SetFileDialogs(dialogs);
  TMainForm& main = *form;
  main.show();
  dialogs.answers.push_back(QString::fromStdString(WriteSchool("COLEGIO.DAT")));
  main.Action(QStringLiteral("MAbrirDatos0"))->trigger();
  ASSERT_TRUE(model.DataLoaded);
  const std::string checksQuestion = ChecksQuestion(qtUi);
  ASSERT_EQ(checksQuestion, "\xBFHacer comprobaciones?");

  struct Seen {
    QString text;
    bool beside = false;
    QString helpPage;
  };
  std::vector<Seen> seen;
  // Answers No to every question of the run, after looking at it.
  std::function<void(QMessageBox&)> answer;
  QPointer<QWidget> generationWindow;
  answer = [&](QMessageBox& box) {
    Seen s;
    s.text = box.text();
    if (!generationWindow.isNull()) s.beside = !box.frameGeometry().intersects(generationWindow->frameGeometry());
    if (s.text == QString::fromLatin1(checksQuestion.c_str(), static_cast<int>(checksQuestion.size()))) {
      QTest::keyClick(&box, Qt::Key_F1);
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* help = qobject_cast<HelpWindow*>(window); help != nullptr && help->isVisible()) {
          s.helpPage = help->Browser()->source().fileName() + "#" + help->Browser()->source().fragment();
          help->close();
        }
      }
    }
    seen.push_back(s);
    if (seen.size() < 4) OnNextModal<QMessageBox>(answer);
    box.button(QMessageBox::No) != nullptr ? box.button(QMessageBox::No)->click() : box.accept();
  };
  OnNextModal<QWidget>([&](QWidget& generation) {
    generationWindow = &generation;
    OnNextModal<QMessageBox>(answer);
    generation.findChild<QAbstractButton*>(QStringLiteral("BGenerar"))->click();
    // The run goes on until it asks whether to save and the window closes.
    const bool closed =
        QTest::qWaitFor([&] { return generationWindow.isNull() || !generationWindow->isVisible(); }, 20000);
    EXPECT_TRUE(closed);
    if (!generationWindow.isNull() && generationWindow->isVisible()) {
      generation.findChild<QAbstractButton*>(QStringLiteral("BSalir"))->click();
    }
  }, "FormGenerar");
  main.Action(QStringLiteral("MPonerTodas"))->trigger();
  form.reset();
  qtServices.DestroyDataModule();
  services.CreateDataModule(folder.Path());
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0].text.toStdString(), "\xC2\xBFHacer comprobaciones?");
  EXPECT_EQ(seen[0].helpPage.toStdString(), "generar.html#ctx1042");
  EXPECT_TRUE(seen[1].text.contains(QStringLiteral("ha sido modificada")));
  for (const Seen& s : seen) EXPECT_TRUE(s.beside) << s.text.toStdString();
}

TEST(BoxBesideWindow, TheBoxTakesTheSideWithRoomAndStaysOnTheScreen) {
  const QRect screen(0, 0, 1920, 1080);
  const QSize box(400, 150);
  const std::pair<QRect, QPoint> cases[] = {
      {{500, 200, 800, 600}, {1300, 425}},   // room on the right
      {{1200, 200, 700, 600}, {800, 425}},   // only on the left
      {{100, 100, 1700, 600}, {750, 700}},   // only below
      {{100, 400, 1700, 680}, {750, 250}},   // only above
      {{0, 0, 1920, 1080}, {1520, 930}},     // no room: the lower right corner
  };
  for (const auto& [window, expected] : cases) {
    EXPECT_EQ(BoxBesideWindow(screen, window, box), expected) << window.x() << "," << window.y();
  }
}

}  // namespace
}  // namespace vestrado::test
