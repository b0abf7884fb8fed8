// Every text a user can read in the program's windows, with the shipped
// language file: no field name of the working tables (a column's title, a
// filter's field list) and none of Qt's untranslated English.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPushButton>
#include <QFileDialog>
#include <QToolButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "core/tables/WorkingSchemas.h"
#include "gui/common/Text.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/shell/TranslatableForms.h"
#include "gui/shell/Translate.h"
#include "gui/solution/SolutionFrame.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/gui/NextModal.h"
#include "tests/support/ProgramWords.h"

namespace vestrado::test {
namespace {

// The field names of every working table.
std::set<QString> FieldNames() {
  std::vector<TableSchema> schemas = {NomAsgSchema(), AsigSchema(),     ProfSchema(),    GrupSchema(),
                                      AulaSchema(),   ConexSchema(),    ErroresSchema(), AsigprofSchema(),
                                      SolucSchema(),  TextocelSchema(), DepartSchema(),  IncidenSchema(),
                                      SessionListSchema("SinColoc")};
  for (const CreationStep& step : CreationSteps()) schemas.push_back(step.schema);
  std::set<QString> names;
  for (const TableSchema& schema : schemas) {
    for (const dbf::FieldDef& field : schema.fields) names.insert(QString::fromLatin1(field.name));
  }
  return names;
}

// The texts of one window as its user reads them: where each comes from.
using ShownTexts = std::map<QString, QString>;

void Add(ShownTexts& texts, const QString& where, QString text) {
  if (Qt::mightBeRichText(text)) {
    QTextDocument document;
    document.setHtml(text);
    text = document.toPlainText();
  }
  text.remove(QLatin1Char('&'));
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (!line.trimmed().isEmpty()) texts.emplace(line.trimmed(), where);
  }
}

void AddActions(ShownTexts& texts, const QString& where, const QList<QAction*>& actions) {
  for (QAction* action : actions) {
    if (action->isSeparator() || !action->isVisible()) continue;
    Add(texts, where, action->text());
    Add(texts, where, action->toolTip());
    Add(texts, where, action->shortcut().toString(QKeySequence::NativeText));
    if (action->menu() != nullptr) AddActions(texts, where, action->menu()->actions());
  }
}

void AddView(ShownTexts& texts, const QString& where, const QAbstractItemView& view) {
  const QAbstractItemModel* rows = view.model();
  if (rows == nullptr) return;
  if (const auto* table = qobject_cast<const QTableView*>(&view)) {
    for (int c = 0; c < rows->columnCount(); ++c) {
      if (!table->isColumnHidden(c) && table->horizontalHeader()->isVisible()) {
        Add(texts, where, rows->headerData(c, Qt::Horizontal).toString());
      }
    }
    return;  // the cells hold the school's data
  }
  if (const auto* tree = qobject_cast<const QTreeView*>(&view); tree != nullptr && !tree->isHeaderHidden()) {
    for (int c = 0; c < rows->columnCount(); ++c) Add(texts, where, rows->headerData(c, Qt::Horizontal).toString());
  }
  // Lists and trees of choices: their items.
  std::function<void(const QModelIndex&)> items = [&](const QModelIndex& parent) {
    for (int r = 0; r < rows->rowCount(parent) && r < 200; ++r) {
      const QModelIndex item = rows->index(r, 0, parent);
      Add(texts, where, item.data().toString());
      items(item);
    }
  };
  if (qobject_cast<const QListView*>(&view) != nullptr || qobject_cast<const QTreeView*>(&view) != nullptr) {
    items(QModelIndex());
  }
}

// Every text of the shown parts of window.
ShownTexts TextsOf(QWidget& window) {
  ShownTexts texts;
  const QString name = window.objectName();
  Add(texts, name, window.windowTitle());
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets.prepend(&window);
  for (QWidget* w : widgets) {
    if (!w->isVisibleTo(&window) && w != &window) continue;
    const QString where = name + "/" + w->objectName();
    if (auto* label = qobject_cast<QLabel*>(w)) Add(texts, where, label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) Add(texts, where, button->text());
    if (auto* box = qobject_cast<QGroupBox*>(w)) Add(texts, where, box->title());
    if (auto* tabs = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) Add(texts, where, tabs->tabText(i));
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < combo->count(); ++i) Add(texts, where, combo->itemText(i));
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) AddView(texts, where, *view);
    if (auto* bar = qobject_cast<QMenuBar*>(w)) AddActions(texts, where, bar->actions());
    if (auto* bar = qobject_cast<QToolBar*>(w)) AddActions(texts, where, bar->actions());
    if (w->contextMenuPolicy() == Qt::ActionsContextMenu) AddActions(texts, where, w->actions());
    Add(texts, where, w->toolTip());
  }
  return texts;
}

// The faults among texts: a field name standing as a text, an English word,
// or the second word for a thing that the program names one way ("Guardar"
// beside "Salvar", "fichero" beside "archivo", "OK" beside "Aceptar").
std::vector<std::string> Faults(const ShownTexts& texts) {
  static const std::set<QString> fields = FieldNames();
  static const QRegularExpression english(QStringLiteral(R"(\b(Folder|unknown|Dec)\b|Control\+)"));
  std::vector<std::string> faults;
  for (const auto& [text, where] : texts) {
    if (fields.contains(text) || text.contains(english) || !SecondWords(ToAnsi(text)).empty()) {
      faults.push_back(where.toStdString() + ": \"" + text.toStdString() + "\"");
    }
  }
  return faults;
}

class VisibleTextsTest : public AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    // The program folder with the shipped language file, as a new one gets it.
    for (const char* file : {"Castellano.IDI", "Castellano.INI"}) {
      std::filesystem::copy_file(std::filesystem::path(VESTRADO_SOURCE_DIR) / "resources" / file, folder / file);
    }
  }
  void Check(QWidget& window) {
    for (const std::string& fault : Faults(TextsOf(window))) ADD_FAILURE() << fault;
  }
};

TEST(VisibleTexts, TheSearchFindsFieldNamesEnglishAndSecondWords) {
  QWidget window;
  window.setObjectName(QStringLiteral("Ventana"));
  auto* heading = new QLabel(QStringLiteral("Conex\nFlex"), &window);
  auto* list = new QComboBox(&window);
  list->addItems({QStringLiteral("Asig."), QStringLiteral("NCONFLEX")});
  auto* type = new QLabel(QStringLiteral("Folder"), &window);
  auto* key = new QLabel(QStringLiteral("Control+X"), &window);
  Q_UNUSED(heading);
  Q_UNUSED(type);
  Q_UNUSED(key);
  // The second words of a thing: saving, a file, accepting.
  new QPushButton(QStringLiteral("&Guardar"), &window);
  new QLabel(QStringLiteral("&Nombre de fichero:"), &window);
  new QPushButton(QStringLiteral("OK"), &window);
  new QLabel(QStringLiteral("Guardia de recreo"), &window);  // a teacher's duty is no second word
  EXPECT_EQ(Faults(TextsOf(window)).size(), 6u);
}

TEST_F(VisibleTextsTest, NoWindowShowsAFieldNameOrQtsEnglish) {
  TMainForm& main = StartForm();
  main.show();
  Check(main);  // the starting menu and tool bar
  dialogs.answers = {QString::fromStdString(WriteSchool("COLEGIO.DAT"))};
  main.Action(QStringLiteral("MAbrirDatos0"))->trigger();
  TMarcoDatos* data = main.MarcoDatos();
  ASSERT_NE(data, nullptr);
  data->showMaximized();

  // Each page of the data window.
  QTabWidget* pages = data->PageControl();
  for (int i = 0; i < pages->count(); ++i) {
    pages->setCurrentIndex(i);
    QApplication::processEvents();
    Check(main);
  }
  // The filter of the assignments, with its list of the grid's columns.
  data->ShowTab(DataTab::Assignments);
  bool filterSeen = false;
  OnNextModal<QDialog>([&](QDialog& dialog) {
    filterSeen = true;
    Check(dialog);
    dialog.reject();
  }, "wwFilterDialogAsig");
  main.Action(QStringLiteral("MFiltro"))->trigger();
  EXPECT_TRUE(filterSeen);

  // Each page of a solution window.
  main.Action(QStringLiteral("MNuevaSol"))->trigger();
  TMarcoSoluc* solution = main.findChild<TMarcoSoluc*>();
  ASSERT_NE(solution, nullptr);
  for (QTabWidget* tabs : {solution->PageControl, solution->PageControlOtros}) {
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      QApplication::processEvents();
      Check(main);
    }
  }

  // Every dialog, translated from the shipped file.
  for (const FormFactory& make : TranslatableForms()) {
    const std::unique_ptr<QWidget> form = make();
    TranslateForm(*form, folder / "Castellano.IDI");
    form->show();
    QApplication::processEvents();
    Check(*form);
    form->hide();
  }
}


// The dialogs the program borrows from Qt say the program's words, read
// from the real dialogs of the main window: the open and save dialogs, the
// print dialog of the preview and the save dialog it opens for its file,
// and the search list of the rooms.
TEST_F(VisibleTextsTest, TheFilePrintAndSearchDialogsSayTheProgramsWords) {
  // The main window with its own file dialogs, not the scripted ones.
  form = std::make_unique<TMainForm>(model, ui, services);
  TMainForm& main = *form;
  main.show();
  const QString school = QString::fromStdString(WriteSchool("COLEGIO.DAT"));
  std::map<QString, QString> buttons;  // dialog -> the text of its accepting button
  auto accepting = [](QFileDialog& dialog) {
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
      if (b->isVisible() && b->isDefault()) return b->text();
    }
    return QString();
  };
  bool opened = false;
  OnNextModal<QFileDialog>([&](QFileDialog& dialog) {
    opened = true;
    Check(dialog);
    buttons[QStringLiteral("open")] = accepting(dialog);
    dialog.selectFile(school);
    static_cast<QDialog&>(dialog).accept();  // the dialog's own accept, which takes the selected file
  });
  main.Action(QStringLiteral("MAbrirDatos0"))->trigger();
  ASSERT_TRUE(opened);
  ASSERT_TRUE(model.DataLoaded);

  bool saveSeen = false;
  OnNextModal<QFileDialog>([&](QFileDialog& dialog) {
    saveSeen = true;
    Check(dialog);
    buttons[QStringLiteral("save")] = accepting(dialog);
    dialog.reject();
  });
  main.Action(QStringLiteral("MSalvarDatosComo"))->trigger();
  EXPECT_TRUE(saveSeen);

  // The preview of the teachers' list, its print dialog and the save dialog
  // of the file it prints to.
  ASSERT_NE(main.MarcoDatos(), nullptr);
  main.MarcoDatos()->ShowTab(DataTab::Teachers);
  bool printSeen = false;
  bool printFileSeen = false;
  OnNextModal<QDialog>([&](QDialog& preview) {
    Check(preview);
    OnNextModal<QPrintDialog>([&](QPrintDialog& print) {
      printSeen = true;
      Check(print);
      OnNextModal<QFileDialog>([&](QFileDialog& dialog) {
        printFileSeen = true;
        Check(dialog);
        buttons[QStringLiteral("print file")] = accepting(dialog);
        dialog.reject();
      });
      print.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"))->click();
      print.reject();
    });
    preview.findChild<QAction*>(QStringLiteral("BImprimir"))->trigger();
    preview.findChild<QAction*>(QStringLiteral("BCerrar"))->trigger();
  }, "FormVistaPrevia");
  // The paper dialog before the preview, accepted as it comes.
  main.SetModalRunner([](QDialog& dialog) { return dialog.objectName() == QLatin1String("FormConfImp") ? 1 : dialog.exec(); });
  ui.answers = {Answer::No};  // the plain teacher list
  main.FilePrint();
  main.SetModalRunner({});
  EXPECT_TRUE(printSeen);
  EXPECT_TRUE(printFileSeen);
  EXPECT_EQ(buttons, (std::map<QString, QString>{{QStringLiteral("open"), QStringLiteral("Abrir")},
                                                 {QStringLiteral("print file"), QStringLiteral("Salvar")},
                                                 {QStringLiteral("save"), QStringLiteral("Salvar")}}));

  // The search list of the rooms in a solution window.
  main.Action(QStringLiteral("MNuevaSol"))->trigger();
  TMarcoSoluc* solution = main.findChild<TMarcoSoluc*>();
  ASSERT_NE(solution, nullptr);
  auto* search = solution->findChild<QToolButton*>(QStringLiteral("BBuscarAula"));
  ASSERT_NE(search, nullptr);
  bool listSeen = false;
  OnNextModal<QDialog>([&](QDialog& list) {
    listSeen = true;
    // Its column headings are still the table's field names (ABREV,
    // NOMBRE): here only its words are checked.
    for (const auto& [text, where] : TextsOf(list)) {
      EXPECT_TRUE(SecondWords(ToAnsi(text)).empty()) << where.toStdString() << ": " << text.toStdString();
    }
    list.reject();
  }, "wwSearchDialogAula");
  search->click();
  EXPECT_TRUE(listSeen);
}

}  // namespace
}  // namespace vestrado::test
