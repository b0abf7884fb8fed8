// The help says what the windows offer, in their words: every menu path,
// branch and choice of the condition tree, and grid column that a help page
// names is looked up in the running program with the shipped language file
// and condition trees. The pages mark what they name: a menu path is written
// "A &gt; B" (and nowhere else does "&gt;" appear), a branch with
// class="rama", a choice with class="eleccion", a column with class="columna".
// The tabs, tools and export formats that a page names in its running text
// and its tables are looked up in a table of the names the real windows
// show, and the part of the guide that F1 opens on a window names every tab
// and format it has (every tool, for a dialog).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <map>
#include <set>

#include "core/model/ChecksBeforeGenerating.h"
#include "gui/common/QtUserInterface.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/dataentry/PrefEditor.h"
#include "gui/shell/AppServices.h"
#include "gui/shell/HelpIndex.h"
#include "gui/shell/HelpWindow.h"
#include "gui/shell/MainForm.h"
#include "gui/solution/SolutionFrame.h"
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

// The names a window shows the user, read from its widgets: its tools
// (buttons, check boxes, groups, actions), the formats of its save menu
// ("Salvar como PDF" offers PDF) and its rows of tabs, each with the help
// context that F1 opens on it.
struct WindowNames {
  QString window;
  int context = 0;
  bool everyTool = false;  // a dialog: the part of the guide F1 opens names every tool
  std::set<QString> tools;
  std::set<QString> formats;
  std::vector<std::pair<int, std::set<QString>>> tabs;
};

WindowNames ReadNames(QWidget& window, bool everyTool) {
  WindowNames names;
  names.window = window.objectName();
  names.context = HelpContextOf(&window);
  names.everyTool = everyTool;
  const auto add = [](std::set<QString>& set, const QString& text) {
    const QString plain = Plain(text);
    if (!plain.isEmpty()) set.insert(plain);
  };
  const auto* save = window.findChild<QToolButton*>(QStringLiteral("BGuardar"));
  const QString saveAs = save != nullptr ? Plain(save->text()) + QLatin1Char(' ') : QString();
  for (QAction* action : window.findChildren<QAction*>()) {
    if (action->isSeparator()) continue;
    const QString text = Plain(action->text());
    if (!saveAs.isEmpty() && text.startsWith(saveAs)) {
      add(names.formats, text.mid(saveAs.size()).section(QStringLiteral(" ("), 0, 0));
    } else {
      add(names.tools, text);
    }
  }
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) add(names.tools, button->text());
  for (QGroupBox* group : window.findChildren<QGroupBox*>()) add(names.tools, group->title());
  for (QTabWidget* row : window.findChildren<QTabWidget*>()) {
    std::set<QString> tabs;
    for (int i = 0; i < row->count(); ++i) add(tabs, row->tabText(i));
    names.tabs.push_back({HelpContextOf(row), tabs});
  }
  return names;
}

// The part of a page that F1 opens for a help context: from the heading its
// anchor stands in to the next heading of the same level (the whole page for
// the title), or the table row it stands in. Empty when no anchor claims it.
QString Section(const QString& html, int context) {
  const int at = html.indexOf(QRegularExpression(QStringLiteral(R"re((?:name|id)="ctx%1")re").arg(context)));
  if (at < 0) return {};
  int start = -1;
  QString kind;
  for (const char* tag : {"<h1", "<h2", "<h3", "<tr"}) {
    const int i = html.lastIndexOf(QLatin1String(tag), at);
    const bool closedRow = QLatin1String(tag) == QLatin1String("<tr") && html.indexOf(QStringLiteral("</tr>"), i) < at;
    if (i > start && !closedRow) start = i, kind = QLatin1String(tag);
  }
  if (start < 0 || kind == QStringLiteral("<h1")) return html.mid(std::max(start, 0));
  if (kind == QStringLiteral("<tr")) return html.mid(start, html.indexOf(QStringLiteral("</tr>"), at) - start);
  const QRegularExpression next(kind == QStringLiteral("<h2") ? QStringLiteral("<h[12][ >]") : QStringLiteral("<h[123][ >]"));
  const int end = html.indexOf(next, at);
  return end < 0 ? html.mid(start) : html.mid(start, end - start);
}

// A name standing whole in a text: "Aula" is not named by "Aulas".
bool NamesWhole(const QString& text, const QString& name) {
  return text.contains(QRegularExpression(QStringLiteral(R"((?<![\w/])%1(?![\w/]))").arg(QRegularExpression::escape(name)),
                                          QRegularExpression::UseUnicodePropertiesOption));
}

// The display texts of a grid's cells.
QStringList CellTexts(const QTableView& grid) {
  QStringList texts;
  const QAbstractItemModel& cells = *grid.model();
  for (int r = 0; r < cells.rowCount(); ++r) {
    for (int c = 0; c < cells.columnCount(); ++c) texts << cells.data(cells.index(r, c)).toString();
  }
  return texts;
}

// True when dragging the mouse with its button down over the grid's first
// cells changes any cell: the grid is one the user paints.
bool PaintsWithTheMouse(QTableView& grid) {
  const QStringList before = CellTexts(grid);
  QWidget* area = grid.viewport();
  QAbstractItemModel& cells = *grid.model();
  std::vector<QPoint> path;
  for (int c = 0; c < cells.columnCount() && path.size() < 3; ++c) {
    if (!grid.isColumnHidden(c)) path.push_back(grid.visualRect(cells.index(0, c)).center());
  }
  if (cells.rowCount() > 1) path.push_back(grid.visualRect(cells.index(1, 0)).center());
  if (path.size() < 2) return false;
  QTest::mousePress(area, Qt::LeftButton, {}, path.front());
  for (const QPoint& p : path) QTest::mouseMove(area, p);
  QTest::mouseRelease(area, Qt::LeftButton, {}, path.back());
  return CellTexts(grid) != before;
}

// The help window shown, if any.
HelpWindow* ShownHelp() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* help = qobject_cast<HelpWindow*>(window); help != nullptr && help->isVisible()) return help;
  }
  return nullptr;
}

// A place as a report gives it: "x,y wxh".
std::string Shown(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// F1 where the dialog has the keyboard; the page and anchor it opened.
std::string PressF1(QWidget& dialog) {
  QWidget* focus = dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
  QTest::keyClick(focus, Qt::Key_F1);
  HelpWindow* help = ShownHelp();
  if (help == nullptr) return "no help";
  const std::string page =
      (help->Browser()->source().fileName() + QLatin1Char('#') + help->Browser()->source().fragment()).toStdString();
  help->close();
  return page;
}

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

  // The main window shown, with the school's data open; the data file's path.
  TMainForm& ShownWithSchool(std::string& data) {
    TMainForm& main = StartForm();
    main.resize(1200, 800);
    main.show();
    data = WriteSchool("COLEGIO.DAT");
    dialogs.answers.push_back(QString::fromStdString(data));
    main.Action(QStringLiteral("MAbrirDatos0"))->trigger();
    return main;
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

// Every tab, tool and format a page names is one the windows show, and the
// part of the guide F1 opens on a window names all it has: the data window,
// the solution window, the preference editor, the print selection, the
// paper dialog, the print preview, the earlier states, the generation
// window and the help itself, each read as the user meets it.
TEST_F(HelpWordsTest, EveryToolTabAndFormatAPageNamesIsOneTheWindowsShow) {
  // The pages, with what code shows as typed left out.
  const HelpIndex index;
  QDir dir(index.Folder());
  std::map<QString, QString> pages;
  for (const QString& file : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
    QFile page(dir.filePath(file));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    pages[file] = QString::fromUtf8(page.readAll()).remove(QRegularExpression(QStringLiteral("<code>.*?</code>")));
  }
  const auto sectionOf = [&](int context, QString& page) {
    const auto at = index.Contexts().find(context);
    if (at == index.Contexts().end()) return QString();
    page = at->second;
    // A cell, item or paragraph ends a word.
    return PageText(Section(pages[page], context).replace(QRegularExpression(QStringLiteral("</?(?:td|th|tr|li|p|h\\d)\\b[^>]*>")),
                                                         QStringLiteral(" ")));
  };

  // A window as the user meets it. Where the part of the guide F1 opens on
  // it has the cells painted with the mouse, the mouse is dragged over its
  // grid, which must change.
  QString report;
  const QRegularExpression painting(QStringLiteral(R"(\bpint\w*\b[^.]*\bratón|\bratón\b[^.]*\bpint)"),
                                    QRegularExpression::UseUnicodePropertiesOption);
  std::vector<WindowNames> windows;
  const auto read = [&](QWidget& window, bool everyTool) {
    windows.push_back(ReadNames(window, everyTool));
    QString page;
    auto* grid = window.findChild<QTableView*>();
    if (grid != nullptr && sectionOf(windows.back().context, page).contains(painting) && !PaintsWithTheMouse(*grid)) {
      report += page + QStringLiteral(": the cells are painted with the mouse, but ") + window.objectName() +
                " takes no drag over its grid\n";
    }
  };

  std::string data;
  TMainForm& main = ShownWithSchool(data);
  ASSERT_TRUE(model.DataLoaded);
  main.FormActivate();
  TMarcoDatos* frame = main.MarcoDatos();
  ASSERT_NE(frame, nullptr);
  frame->FormActivate();

  // The preference editor of the first teacher (the teachers' page opens
  // it), and the sheet of a list.
  QTabWidget* dataPages = frame->PageControl();
  dataPages->setCurrentWidget(dataPages->findChild<QWidget*>(QStringLiteral("TabProfes")));
  if (frame->FormPref() == nullptr || !frame->FormPref()->isVisible()) {
    main.Action(QStringLiteral("SpeedButtonPref"))->trigger();
  }
  ASSERT_NE(frame->FormPref(), nullptr);
  ASSERT_TRUE(frame->FormPref()->isVisible());
  read(*frame->FormPref(), true);
  dataPages->setCurrentWidget(dataPages->findChild<QWidget*>(QStringLiteral("TabNomAsg")));
  const auto closePreview = [&read](QWidget& preview) {
    read(preview, true);
    preview.findChild<QAction*>(QStringLiteral("BCerrar"))->trigger();
  };
  // Imprimir: the dialog that comes first, accepted, then the preview.
  const auto print = [&](const char* first) {
    OnNextModal<QWidget>([&](QWidget& dialog) {
      read(dialog, true);
      OnNextModal<QWidget>(closePreview, "FormVistaPrevia");
      dialog.findChild<QAbstractButton*>(QStringLiteral("BOK"))->click();
    }, first);
    main.Action(QStringLiteral("MImprimir"))->trigger();
  };
  print("FormConfImp");

  OnNextModal<QWidget>([&](QWidget& generation) {
    read(generation, false);
    generation.findChild<QAbstractButton*>(QStringLiteral("BSalir"))->click();
  }, "FormGenerar");
  main.Action(QStringLiteral("MPonerTodas"))->trigger();

  // A solution: its window, its print selection and preview.
  dialogs.answers = {QString::fromStdString(WriteSolution(data, "COLEGIO.R01"))};
  main.Action(QStringLiteral("MAbrirSol"))->trigger();
  ASSERT_NE(main.MarcoSoluc(), nullptr);
  print("FormSelecImprimir");
  OnNextModal<QDialog>([&](QDialog& states) {
    read(states, true);
    states.findChild<QAbstractButton*>(QStringLiteral("BCancelar"))->click();
  }, "FormEstados");
  main.Action(QStringLiteral("MRecuperarEstadosAnteriores"))->trigger();
  // The main window holds the data and solution windows, their tabs and
  // tool bars; the help window has its own tools.
  read(main, false);
  main.Action(QStringLiteral("MContenidos"))->trigger();
  auto* help = main.findChild<HelpWindow*>();
  ASSERT_NE(help, nullptr);
  read(*help, false);
  help->close();
  ASSERT_EQ(windows.size(), 9u);

  std::set<QString> tools, tabs, formats;
  for (const WindowNames& w : windows) {
    tools.insert(w.tools.begin(), w.tools.end());
    formats.insert(w.formats.begin(), w.formats.end());
    for (const auto& row : w.tabs) tabs.insert(row.second.begin(), row.second.end());
  }
  ASSERT_GE(formats.size(), 7u);
  ASSERT_GE(tabs.size(), 25u);
  ASSERT_TRUE(tabs.contains(QStringLiteral("Pr/Gr/As")));

  const auto check = [&report](const QString& page, const std::set<QString>& known, const QString& name,
                               const char* what) {
    if (!known.contains(name)) report += page + QStringLiteral(": no ") + what + " \"" + name + "\"\n";
  };
  const auto U = QRegularExpression::UseUnicodePropertiesOption;
  const auto D = QRegularExpression::DotMatchesEverythingOption;
  const QRegularExpression table(QStringLiteral("<table>(.*?)</table>"), D);
  const QRegularExpression heading(QStringLiteral("<th>(.*?)</th>"), D);
  const QRegularExpression firstCell(QStringLiteral("<tr><td[^>]*>(.*?)</td>"), D);
  const QRegularExpression list(QStringLiteral(R"(\s*,\s*|\s+[yeo]\s+)"), U);
  const QRegularExpression mark(QStringLiteral(R"(<([bi])\b[^>]*>([^<]*)</\1>|«([^»]*)»)"));
  const QRegularExpression named(
      QStringLiteral(R"(\b(pestañas?|botón|botones)\s+((?:(?:<([bi])\b[^>]*>[^<]*</\3>|«[^»]*»)(?:\s*,\s*|\s+[yeo]\s+)?)+))"), U);
  const QRegularExpression unmarked(QStringLiteral(R"(\b(pestañas?|botón|botones)\s+(\p{Lu}[^\s,;:<]*))"), U);
  const QRegularExpression formatWord(
      QStringLiteral(R"(\b(PDF|CSV|HTML?|RTF|WMF|EMF|XML|JSON|ODS|ODT|DOCX?|XLSX?|PNG|JPE?G|SVG|GIF|BMP|Excel|Word|Calc)\b)"));
  const QRegularExpression aboutSaving(QStringLiteral(R"(Salvar como|[Ee]xport|[Ff]ormato)"));
  for (const auto& [file, html] : pages) {
    // Tables that list tabs, tools or formats in their first column.
    for (auto t = table.globalMatch(html); t.hasNext();) {
      const QString body = t.next().captured(1);
      const QString head = PageText(heading.match(body).captured(1));
      const std::set<QString>* known = head == QStringLiteral("Pestaña")   ? &tabs
                                       : head == QStringLiteral("Botón")   ? &tools
                                       : head == QStringLiteral("Casilla") ? &tools
                                       : head == QStringLiteral("Formato") ? &formats
                                       : head.startsWith(QStringLiteral("Ventana y pestaña")) ? &tabs
                                                                               : nullptr;
      if (known == nullptr) continue;
      const char* what = known == &tabs ? "tab" : known == &formats ? "format" : "tool";
      for (auto row = firstCell.globalMatch(body); row.hasNext();) {
        QString cell = PageText(row.next().captured(1));
        if (known == &tabs && head != QStringLiteral("Pestaña")) {
          if (!cell.contains(QLatin1Char(':'))) continue;  // a window without a tab
          cell = cell.section(QLatin1Char(':'), 1).trimmed();
        }
        for (const QString& name : cell.split(list, Qt::SkipEmptyParts)) check(file, *known, name.trimmed(), what);
      }
    }
    for (const QString& block : html.split(QRegularExpression(QStringLiteral("</p>|</li>|</tr>")))) {
      // Tabs and tools named in running text, marked in bold, italics or
      // quotes; a name after its kind without a mark is not let through.
      for (auto m = named.globalMatch(block); m.hasNext();) {
        const auto match = m.next();
        const bool isTab = match.captured(1).startsWith(QStringLiteral("pesta"));
        for (auto n = mark.globalMatch(match.captured(2)); n.hasNext();) {
          const auto name = n.next();
          check(file, isTab ? tabs : tools, PageText(name.captured(2) + name.captured(3)), isTab ? "tab" : "tool");
        }
      }
      for (auto m = unmarked.globalMatch(block); m.hasNext();) {
        report += file + QStringLiteral(": \"") + m.next().captured(0) + "\" names it without a mark\n";
      }
      // The formats a text about saving names.
      const QString text = PageText(block);
      if (!text.contains(aboutSaving)) continue;
      for (auto m = formatWord.globalMatch(text); m.hasNext();) check(file, formats, m.next().captured(1), "format");
    }
  }

  // The part of the guide F1 opens on each window names all it has.
  for (const WindowNames& w : windows) {
    const auto needAll = [&](int context, const std::set<QString>& names, const char* what) {
      if (names.empty() || context == 0) return;
      QString page;
      const QString section = sectionOf(context, page);
      if (section.isEmpty()) {
        report += w.window + QStringLiteral(": no part of the guide for help context ") + QString::number(context) + "\n";
        return;
      }
      for (const QString& name : names) {
        if (!NamesWhole(section, name)) {
          report += page + "#ctx" + QString::number(context) + QStringLiteral(": the ") + what + " \"" + name +
                    "\" of " + w.window + " is not named\n";
        }
      }
    };
    for (const auto& [context, row] : w.tabs) needAll(context, row, "tab");
    needAll(w.context, w.formats, "format");
    if (w.everyTool) needAll(w.context, w.tools, "tool");
  }
  EXPECT_TRUE(report.isEmpty()) << "The help names what the windows do not offer, or leaves out what they do:\n"
                                << report.toStdString();
}

// F1 on each window of printing and of the saved states opens the part of
// the guide that explains it.
TEST_F(HelpWordsTest, F1OnThePrintingAndStatesDialogsOpensTheirOwnParts) {
  std::string data;
  TMainForm& main = ShownWithSchool(data);
  ASSERT_TRUE(model.DataLoaded);
  std::vector<std::pair<std::string, std::string>> seen;  // window, page
  const auto look = [&seen](QWidget& dialog) { seen.push_back({dialog.objectName().toStdString(), PressF1(dialog)}); };
  const auto lookAndClose = [&look](QWidget& preview) {
    look(preview);
    preview.findChild<QAction*>(QStringLiteral("BCerrar"))->trigger();
  };
  const auto lookAndAccept = [&](QWidget& dialog) {
    look(dialog);
    OnNextModal<QWidget>(lookAndClose, "FormVistaPrevia");
    dialog.findChild<QAbstractButton*>(QStringLiteral("BOK"))->click();
  };

  // A list of the data window: the sheet, then the preview.
  QTabWidget* pages = main.MarcoDatos()->PageControl();
  pages->setCurrentWidget(pages->findChild<QWidget*>(QStringLiteral("TabNomAsg")));
  OnNextModal<QWidget>(lookAndAccept, "FormConfImp");
  main.Action(QStringLiteral("MImprimir"))->trigger();
  // The teachers' timetables: the selection, then the preview.
  dialogs.answers = {QString::fromStdString(WriteSolution(data, "COLEGIO.R01"))};
  main.Action(QStringLiteral("MAbrirSol"))->trigger();
  ASSERT_NE(main.MarcoSoluc(), nullptr);
  OnNextModal<QWidget>(lookAndAccept, "FormSelecImprimir");
  main.Action(QStringLiteral("MImprimir"))->trigger();
  // The earlier states.
  OnNextModal<QWidget>([&look](QWidget& states) {
    look(states);
    states.findChild<QAbstractButton*>(QStringLiteral("BCancelar"))->click();
  }, "FormEstados");
  main.Action(QStringLiteral("MRecuperarEstadosAnteriores"))->trigger();

  const std::vector<std::pair<std::string, std::string>> expected = {
      {"FormConfImp", "imprimir.html#ctx1003"},       {"FormVistaPrevia", "imprimir.html#ctx1029"},
      {"FormSelecImprimir", "imprimir.html#ctx1016"}, {"FormVistaPrevia", "imprimir.html#ctx1029"},
      {"FormEstados", "archivos.html#ctx1014"},
  };
  EXPECT_EQ(seen, expected);
}

// The questions of a run stand beside the generation window, not over its
// figures; F1 on the question whether to check the data opens the page of
// the checks, beside the question and the generation window, and the help
// stays open and usable through the run: while the question whether to save
// waits, it closes with its own button.
TEST_F(HelpWordsTest, TheRunsQuestionsAndTheirHelpStandBesideTheGenerationWindow) {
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
    bool helpShown = false;      // the help opened at the first question is still up
    bool helpClosesByItsButton = false;
  };
  std::vector<Seen> seen;
  QPointer<HelpWindow> help;
  QRect helpPlace, checksPlace, generationPlace, screen;
  // Answers No to every question of the run, after looking at it.
  std::function<void(QMessageBox&)> answer;
  QPointer<QWidget> generationWindow;
  answer = [&](QMessageBox& box) {
    Seen s;
    s.text = box.text();
    if (!generationWindow.isNull()) s.beside = !box.frameGeometry().intersects(generationWindow->frameGeometry());
    if (!help.isNull()) {
      s.helpShown = help->isVisible();
      if (s.text.contains(QStringLiteral("ha sido modificada"))) {
        // A click on the help's own button, as the window system gives it
        // (a window under a modal question takes none).
        auto* close = help->findChild<QPushButton*>(QStringLiteral("HelpCerrar"));
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, close->mapTo(help, close->rect().center()));
        s.helpClosesByItsButton = !help->isVisible();
        help->close();
      }
    }
    if (s.text == QString::fromLatin1(checksQuestion.c_str(), static_cast<int>(checksQuestion.size()))) {
      QTest::keyClick(&box, Qt::Key_F1);
      help = ShownHelp();
      if (!help.isNull()) {
        s.helpPage = help->Browser()->source().fileName() + "#" + help->Browser()->source().fragment();
        helpPlace = help->frameGeometry();
        checksPlace = box.frameGeometry();
        generationPlace = generationWindow->frameGeometry();
        screen = box.screen()->availableGeometry();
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
  EXPECT_TRUE(seen[1].helpShown);
  EXPECT_TRUE(seen[1].helpClosesByItsButton);
  for (const Seen& s : seen) EXPECT_TRUE(s.beside) << s.text.toStdString();
  // The help stands on the screen clear of the question and of the run's
  // figures.
  EXPECT_TRUE(screen.contains(helpPlace));
  EXPECT_FALSE(helpPlace.intersects(checksPlace));
  EXPECT_FALSE(helpPlace.intersects(generationPlace))
      << "screen " << screen.width() << "x" << screen.height() << "; window " << Shown(generationPlace)
      << "; question " << Shown(checksPlace) << "; help " << Shown(helpPlace);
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
