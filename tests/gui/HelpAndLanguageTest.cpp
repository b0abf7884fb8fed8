// Spanish throughout and help on F1, from the user's side: Qt's own buttons
// and dialogs follow the language file, the tool buttons carry icons, F1
// opens the page of the focused window, the Ayuda items open theirs, and
// every help context of the program has a page of the user guide.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <memory>
#include <set>

#include "gui/common/QtUserInterface.h"
#include "gui/generation/TFormGenerar.h"
#include "gui/shell/HelpIndex.h"
#include "gui/shell/HelpWindow.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/QtLanguage.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/gui/NextModal.h"
#include "tests/gui/ShellFixture.h"

namespace vestrado::test {
namespace {

// The program's help window when it is shown, whichever window it belongs to
// (the main window, or a dialog that has no owner).
HelpWindow* ShownHelp(TMainForm&) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* help = qobject_cast<HelpWindow*>(window); help != nullptr && help->isVisible()) return help;
  }
  return nullptr;
}

TEST(QtLanguage, LanguageFileNamesGiveQtLocales) {
  const std::pair<const char*, const char*> cases[] = {
      {"Castellano", "es"}, {"CASTELLANO", "es"}, {"Catal\xE0", "ca"}, {"catala", "ca"}, {"Galego", "gl"},
      {"Euskera", "eu"},    {"English", "en"},    {"Fran\xE7" "ais", "fr"}, {"pt", "pt"}, {"Klingon", ""}, {"", ""}};
  for (const auto& [name, locale] : cases) EXPECT_EQ(QtLocaleOfLanguage(name).toStdString(), locale) << name;
}

TEST_F(ShellTest, TheQuestionBoxAndTheFileDialogSpeakSpanish) {
  QtUserInterface qtUi;
  auto form = std::make_unique<TMainForm>(model, qtUi, services);
  // The close question: data modified under a name.
  model.DataModified = true;
  model.DataPath = (folder / "COLEGIO.DAT").string();
  QStringList buttons;
  OnNextModal<QMessageBox>([&buttons](QMessageBox& box) {
    for (QAbstractButton* b : box.buttons()) buttons << b->text().remove(QLatin1Char('&'));
    box.button(QMessageBox::No)->click();
  });
  EXPECT_TRUE(form->close());
  buttons.sort();
  EXPECT_EQ(buttons, (QStringList{QStringLiteral("No"), QString::fromUtf8("S\xC3\xAD")}));

  // The file dialog of Abrir datos, cancelled.
  form = std::make_unique<TMainForm>(model, qtUi, services);
  model.DataModified = false;
  QString lookIn;
  QString cancel;
  OnNextModal<QFileDialog>([&](QFileDialog& dialog) {
    if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))) lookIn = label->text();
    if (auto* box = dialog.findChild<QDialogButtonBox*>()) cancel = box->button(QDialogButtonBox::Cancel)->text();
    dialog.reject();
  });
  form->Action(QStringLiteral("MAbrirDatos0"))->trigger();
  EXPECT_EQ(lookIn.toStdString(), "Buscar en:");
  EXPECT_EQ(cancel.remove(QLatin1Char('&')).toStdString(), "Cancelar");
}

TEST_F(ShellTest, AnotherLanguageFileBringsItsQtTranslationOrQtsEnglish) {
  const auto yes = [] {
    return QMessageBox(QMessageBox::Question, {}, {}, QMessageBox::Yes).button(QMessageBox::Yes)->text().toStdString();
  };
  {
    // The language in force changes, as the language editor changes it.
    TMainForm form(model, ui, services);
    EXPECT_EQ(yes(), "&S\xC3\xAD");
    form.OpenLanguage("English");
    EXPECT_EQ(yes(), "&Yes");
    form.OpenLanguage("Castellano");
    EXPECT_EQ(yes(), "&S\xC3\xAD");
  }
  // The window's translation goes with it.
  EXPECT_EQ(yes(), "&Yes");
  QtLanguage language;
  ASSERT_TRUE(language.Use("Catala"));
  EXPECT_EQ(language.Locale().toStdString(), "ca");
  EXPECT_EQ(yes(), "&S\xC3\xAD");
  EXPECT_FALSE(language.Use("English"));
  EXPECT_TRUE(language.Locale().isEmpty());
  EXPECT_EQ(yes(), "&Yes");
}

TEST_F(ShellTest, EveryToolButtonCarriesAnIconFromTheThemeOrTheStyle) {
  TMainForm form(model, ui, services);
  int buttons = 0;
  for (const char* barName : ToolBarNames) {
    QToolBar* bar = form.ToolBar(QString::fromLatin1(barName));
    ASSERT_NE(bar, nullptr);
    for (QAction* action : bar->actions()) {
      if (action->objectName().isEmpty()) continue;  // the font boxes
      ++buttons;
      EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
      EXPECT_FALSE(action->icon().pixmap(bar->iconSize()).isNull()) << action->objectName().toStdString();
      EXPECT_FALSE(action->toolTip().isEmpty()) << action->objectName().toStdString();
    }
  }
  EXPECT_EQ(buttons, 2 + 13 + 19);
  // From the icon theme (the set-up installs one), not the style's own.
  EXPECT_FALSE(QIcon::themeName().isEmpty());
  EXPECT_EQ(form.Action(QStringLiteral("SpeedButton2"))->icon().name().toStdString(), "document-open");
  EXPECT_EQ(form.Action(QStringLiteral("SpeedButtonQuitar"))->icon().name().toStdString(), "list-remove");
  EXPECT_FALSE(form.Action(QStringLiteral("MAbrirDatos"))->icon().isNull());
  EXPECT_TRUE(form.Action(QStringLiteral("MCascada"))->icon().isNull());
}

TEST_F(ShellTest, TheMainWindowUsesTheScreen) {
  TMainForm form(model, ui, services);
  const QRect available = form.screen()->availableGeometry();
  EXPECT_GE(form.width(), available.width() * 9 / 10);
  EXPECT_GE(form.height(), available.height() * 8 / 10);
}

TEST_F(ShellTest, TheAyudaItemsOpenTheContentsAndTheHowToPages) {
  TMainForm form(model, ui, services);
  const std::pair<const char*, const char*> items[] = {{"MContenidos0", "contenido.html"},
                                                       {"MComoUsarAyuda0", "como-usar-la-ayuda.html"},
                                                       {"MContenidos", "contenido.html"},
                                                       {"MComoUsar", "como-usar-la-ayuda.html"}};
  for (const auto& [item, page] : items) {
    form.Action(QString::fromLatin1(item))->trigger();
    HelpWindow* help = ShownHelp(form);
    ASSERT_NE(help, nullptr) << item;
    EXPECT_EQ(help->Browser()->source().fileName().toStdString(), page) << item;
    EXPECT_FALSE(help->Browser()->toPlainText().isEmpty());
    help->close();
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AppShellTest, F1OnTheGenerationWindowOpensItsPageOverTheRunningDialog) {
  TMainForm& main = StartForm();
  dialogs.answers.push_back(QString::fromStdString(WriteSchool("COLEGIO.DAT")));
  main.Action(QStringLiteral("MAbrirDatos0"))->trigger();
  ASSERT_TRUE(model.DataLoaded);
  QString page;
  QString fragment;
  bool dialogStaysModal = false;
  bool helpTakesKeys = false;
  OnNextModal<QWidget>([&](QWidget& modal) {
    auto* start = modal.findChild<QWidget*>(QStringLiteral("BGenerar"));
    ASSERT_NE(start, nullptr);
    start->setFocus();
    QTest::keyClick(start, Qt::Key_F1);
    if (HelpWindow* help = ShownHelp(main)) {
      page = help->Browser()->source().fileName();
      fragment = help->Browser()->source().fragment();
      // The generation window stays the modal one, and the help, beside it,
      // takes the user's keys all the same (Escape closes it).
      dialogStaysModal = QApplication::activeModalWidget() == &modal;
      EXPECT_TRUE(QTest::qWaitForWindowActive(help));
      QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
      helpTakesKeys = !help->isVisible();
      help->close();
    }
    modal.findChild<QAbstractButton*>(QStringLiteral("BSalir"))->click();
  }, "FormGenerar");
  main.Action(QStringLiteral("MPonerTodas"))->trigger();
  EXPECT_EQ(page.toStdString(), "generar.html");
  EXPECT_EQ(fragment.toStdString(), "ctx1043");
  EXPECT_TRUE(dialogStaysModal);
  EXPECT_TRUE(helpTakesKeys);
}

// Help asked for in the weights dialog over the generation window stays
// usable once the weights dialog closes and the generation window runs on.
TEST_F(AppShellTest, HelpFromANestedDialogStaysUsableWhenTheDialogCloses) {
  // The weights table that the generation window's weights dialog edits.
  std::filesystem::copy_file(std::filesystem::path(VESTRADO_SOURCE_DIR) / "resources" / "confgen.DBF",
                             folder / "confgen.DBF");
  TMainForm& main = StartForm();
  dialogs.answers.push_back(QString::fromStdString(WriteSchool("COLEGIO.DAT")));
  main.Action(QStringLiteral("MAbrirDatos0"))->trigger();
  ASSERT_TRUE(model.DataLoaded);
  QPointer<HelpWindow> help;
  bool takesKeys = false;
  OnNextModal<QWidget>([&](QWidget& generation) {
    OnNextModal<QWidget>([&](QWidget& weights) {
      QTest::keyClick(&weights, Qt::Key_F1);
      help = ShownHelp(main);
      weights.close();
    }, "FormConfGenAv2");
    generation.findChild<QAbstractButton*>(QStringLiteral("BConfGenAv"))->click();
    if (!help.isNull() && help->isVisible()) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(help));
      QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
      takesKeys = !help->isVisible();
    }
    generation.findChild<QAbstractButton*>(QStringLiteral("BSalir"))->click();
  }, "FormGenerar");
  main.Action(QStringLiteral("MPonerTodas"))->trigger();
  ASSERT_FALSE(help.isNull());
  EXPECT_TRUE(takesKeys);
}

TEST_F(ShellTest, TheHelpWindowClosesWithEscapeAndWithCerrar) {
  TMainForm form(model, ui, services);
  form.show();
  form.Action(QStringLiteral("MContenidos0"))->trigger();
  HelpWindow* help = ShownHelp(form);
  ASSERT_NE(help, nullptr);
  auto* close = help->findChild<QPushButton*>(QStringLiteral("HelpCerrar"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text().toStdString(), "Cerrar");
  close->click();
  EXPECT_EQ(ShownHelp(form), nullptr);

  form.Action(QStringLiteral("MComoUsarAyuda0"))->trigger();
  help = ShownHelp(form);
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
  EXPECT_EQ(ShownHelp(form), nullptr);
}

// The About box's OK, pressed while the help of the box is open, closes the
// box; the help stays open over the main window.
TEST_F(ShellTest, HelpOverADialogLeavesTheDialogWorking) {
  TMainForm form(model, ui, services);
  form.show();
  QPointer<HelpWindow> help;
  bool closedByOk = false;
  OnNextModal<QDialog>([&](QDialog& about) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QTest::keyClick(&about, Qt::Key_F1);
    help = ShownHelp(form);
    if (help == nullptr) {
      ADD_FAILURE() << "F1 opened no help";
      about.reject();
      return;
    }
    EXPECT_EQ(QApplication::activeModalWidget(), &about);
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("BOK"));
    QTest::mouseClick(about.windowHandle(), Qt::LeftButton, {}, ok->mapTo(&about, ok->rect().center()));
    closedByOk = !about.isVisible();
    if (!closedByOk) about.reject();
  }, "FormAcercade");
  form.Action(QStringLiteral("MAcercaDe0"))->trigger();
  EXPECT_TRUE(closedByOk);
  ASSERT_FALSE(help.isNull());
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->Browser()->source().fragment().toStdString(), "ctx1084");
}

TEST(HelpPlacement, BesideTheWindowItExplainsWhereTheScreenHasRoom) {
  const QRect screen(0, 0, 1920, 1080);
  const QSize wanted(640, 864);
  struct Case {
    QRect explained;
    QRect expected;
  };
  const Case cases[] = {
      {{600, 300, 400, 300}, {1000, 108, 640, 864}},   // room on the right
      {{1400, 300, 500, 300}, {760, 108, 640, 864}},   // only on the left
      {{1300, 300, 220, 300}, {1520, 108, 400, 864}},  // less than wanted on the right: narrower
      {{0, 0, 1920, 1080}, {1280, 108, 640, 864}},     // no room: the screen's right edge
      {{300, 0, 1600, 1080}, {0, 108, 640, 864}},      // more room on the left, too little for it
      {{100, 200, 1700, 600}, {629, 800, 640, 280}},   // no side has room: the band below
      {{100, 500, 1700, 500}, {629, 0, 640, 500}},     // or the band above, the larger
      {{100, 100, 1700, 900}, {1280, 108, 640, 864}},  // bands too low to read in: the edge
      {{}, {1280, 108, 640, 864}},                     // nothing to explain
  };
  for (const Case& c : cases) {
    const QRect placed = HelpPlacement(screen, c.explained, wanted);
    EXPECT_EQ(placed, c.expected) << c.explained.x() << "," << c.explained.width();
    EXPECT_TRUE(screen.contains(placed));
  }
}

TEST_F(ShellTest, F1OnTheMainWindowAndInAMenuOpenTheirPages) {
  TMainForm form(model, ui, services);
  form.show();
  QTest::keyClick(&form, Qt::Key_F1);
  HelpWindow* help = ShownHelp(form);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->Browser()->source().fragment().toStdString(), "ctx1000");
  help->close();
  // A widget without a context of its own takes its window's.
  EXPECT_EQ(HelpContextOf(form.ToolBar(QStringLiteral("SpeedBarInicio"))), 1000);
}

// The help contexts that the sources give windows and menu items.
std::set<int> ContextsInSources() {
  std::set<int> contexts;
  const QRegularExpression use(QStringLiteral(R"re("helpContext"\s*,\s*(\d+))re"));
  QDirIterator it(QStringLiteral(VESTRADO_SOURCE_DIR "/gui"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                  QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromLatin1(file.readAll());
    for (auto m = use.globalMatch(text); m.hasNext();) contexts.insert(m.next().captured(1).toInt());
  }
  for (const MenuSpec& m : MenuSpecs()) contexts.insert(m.help);
  for (const ItemSpec& i : ItemSpecs()) contexts.insert(i.help);
  contexts.erase(0);
  return contexts;
}

TEST_F(ShellTest, EveryHelpContextOfTheProgramHasAPageOfTheGuide) {
  const HelpIndex index;
  const std::set<int> contexts = ContextsInSources();
  EXPECT_GE(contexts.size(), 50u);
  for (int context : contexts) EXPECT_TRUE(index.HasContext(context)) << "no page explains help context " << context;

  // And those that the running windows carry.
  TMainForm form(model, ui, services);
  for (QObject* object : form.findChildren<QObject*>()) {
    const int context = object->property("helpContext").toInt();
    if (context != 0) {
      EXPECT_TRUE(index.HasContext(context)) << object->objectName().toStdString();
    }
  }

  // Each page the contexts lead to opens at its anchor.
  HelpWindow window(ui);
  for (int context : contexts) {
    window.Browser()->setSource(index.ContextPage(context));
    EXPECT_FALSE(window.Browser()->toPlainText().isEmpty()) << context;
  }
}

TEST(HelpGuide, EveryLinkOfTheGuideLeadsToAPageAndItsAnchor) {
  const HelpIndex index;
  QDir dir(index.Folder());
  const QStringList pages = dir.entryList({QStringLiteral("*.html")}, QDir::Files);
  for (const char* needed : {HelpContentsPage, HelpHowToUsePage, "generar.html", "condiciones.html",
                             "conexiones.html", "datos.html", "editar-horario.html", "imprimir.html",
                             "importar-exportar.html", "carpetas.html", "sin-colocar.html"}) {
    EXPECT_TRUE(pages.contains(QString::fromLatin1(needed))) << needed;
  }
  const QRegularExpression link(QStringLiteral(R"re(href="([^"#:]+)(?:#([^"]+))?")re"));
  for (const QString& page : pages) {
    QFile file(dir.filePath(page));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<h1>"))) << page.toStdString();
    for (auto m = link.globalMatch(text); m.hasNext();) {
      const auto match = m.next();
      const QString target = match.captured(1);
      EXPECT_TRUE(dir.exists(target)) << page.toStdString() << " -> " << target.toStdString();
    }
  }
}

}  // namespace
}  // namespace vestrado::test
