/*
 * Tests the translation of a form's captions from a language file. A file holds sections of
 * key=value lines, and each widget, page, menu or action is matched by its object name. SampleForm
 * builds a dialog with one widget of each kind. The tests then call TranslateForm with a file on
 * disk or with an already parsed LanguageFile, and check which texts change and which stay.
 * FormCaptions is checked to list the same keys that translation reads, with the form's own key
 * first.
 */
#include "gui/shell/Translate.h"

#include <gtest/gtest.h>

#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/model/Model.h"
#include "core/texts/LanguageFile.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/ShellServices.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

// Builds a widget of kind W with its text, names it and adds it to the parent's layout, so the
// parent must already have a layout when this is called.
template <class W>
W* Named(QWidget* parent, const char* name, const QString& text) {
  auto* w = new W(text, parent);
  w->setObjectName(QString::fromLatin1(name));
  parent->layout()->addWidget(w);
  return w;
}

// A dialog with one widget of every kind that translation knows of.
struct SampleForm {
  QDialog form;
  QLabel* title;
  QLabel* unnamed;
  QPushButton* ok;
  QCheckBox* colour;
  QGroupBox* frame;
  QGroupBox* mode;
  QLineEdit* name;
  QToolButton* speed;
  QTabWidget* tabs;
  QWidget* first;
  QWidget* second;
  QMenu* files;
  QAction* quit;

  explicit SampleForm(const char* formName) {
    form.setObjectName(QString::fromLatin1(formName));
    form.setWindowTitle(QStringLiteral("Prueba"));
    // The layout is made before any call to Named, because Named adds each widget to it.
    auto* layout = new QVBoxLayout(&form);
    auto* bar = new QMenuBar(&form);
    layout->setMenuBar(bar);
    files = bar->addMenu(QStringLiteral("&Archivos"));
    files->setObjectName(QStringLiteral("MArchivos"));
    quit = files->addAction(QStringLiteral("&Salir"));
    quit->setObjectName(QStringLiteral("MSalir"));
    title = Named<QLabel>(&form, "LTitulo", QString::fromUtf8("Título"));
    // An empty object name, so the file has no key that can reach this label.
    unnamed = Named<QLabel>(&form, "", QStringLiteral("sin nombre"));
    ok = Named<QPushButton>(&form, "BOK", QStringLiteral("&Aceptar"));
    colour = Named<QCheckBox>(&form, "CBColor", QStringLiteral("Ver en color"));
    frame = Named<QGroupBox>(&form, "GBMarco", QStringLiteral("Marco"));
    // RGModo and GBMarco are both group boxes and differ only in name. The first test expects only
    // RGModo's title to follow the file.
    mode = Named<QGroupBox>(&form, "RGModo", QStringLiteral("Modo"));
    // The radio button is a child of the group box, outside the layout, and the file's RBUno line
    // is expected to leave it as it is.
    auto* radio = new QRadioButton(QStringLiteral("Uno"), mode);
    radio->setObjectName(QStringLiteral("RBUno"));
    name = new QLineEdit(QStringLiteral("texto"), &form);
    name->setObjectName(QStringLiteral("EdNombre"));
    speed = new QToolButton(&form);
    speed->setObjectName(QStringLiteral("SpeedButton1"));
    speed->setText(QStringLiteral("Rápido"));
    tabs = new QTabWidget(&form);
    layout->addWidget(tabs);
    // The pages are made without a parent; addTab reparents them into the tab widget. Their object
    // names are the keys for their tab texts.
    first = new QWidget;
    first->setObjectName(QStringLiteral("TabUno"));
    second = new QWidget;
    second->setObjectName(QStringLiteral("TabDos"));
    tabs->addTab(first, QStringLiteral("Primera"));
    tabs->addTab(second, QStringLiteral("Segunda"));
  }
};

TEST(TranslateForm, TakesTheCaptionsOfTheFormsSection) {
  test::TempFolder folder;
  // Only the [Prueba] lines are expected to apply. The [Otros] value for LTitulo and the
  // FormPrueba_1 key, which is not the whole form name, are ignored. The lowercase ltitulo still
  // matches LTitulo, and its value is trimmed. The bytes are single-byte text, compared below with
  // UTF-8 literals.
  const auto file = folder.Write(
      "Castellano.IDI",
      "[Otros]\r\nLTitulo=de otra secci\xF3n\r\n"
      "[Prueba]\r\n"
      "FormPrueba_1=no es el nombre entero\r\n"
      "FormPrueba=Mi prueba\r\n"
      "ltitulo=  T\xEDtulo nuevo \r\n"
      "BOK=\r\n"
      "TabDos=Otra &p\xE1gina\r\n"
      "MArchivos=&Ficheros\r\n"
      "MSalir=&Terminar\r\n"
      "RGModo=Forma\r\n"
      "RBUno=Una\r\n"
      "GBMarco=no\r\n"
      "EdNombre=no\r\n"
      "SpeedButton1=no\r\n");
  SampleForm s("FormPrueba");
  s.form.show();
  TranslateForm(s.form, file);

  EXPECT_EQ(s.form.windowTitle(), QStringLiteral("Mi prueba"));
  EXPECT_EQ(s.title->text(), QString::fromUtf8("Título nuevo"));
  EXPECT_EQ(s.ok->text(), QString());                      // present and empty: blank
  EXPECT_EQ(s.colour->text(), QStringLiteral("Ver en color"));  // missing: the built-in one
  // TabUno has no line in the file, so the first tab keeps its text.
  EXPECT_EQ(s.tabs->tabText(0), QStringLiteral("Primera"));
  EXPECT_EQ(s.tabs->tabText(1), QString::fromUtf8("Otra &página"));
  EXPECT_EQ(s.files->title(), QStringLiteral("&Ficheros"));
  EXPECT_EQ(s.quit->text(), QStringLiteral("&Terminar"));
  EXPECT_EQ(s.mode->title(), QStringLiteral("Forma"));
  // Left alone whatever the file says.
  EXPECT_EQ(s.mode->findChild<QRadioButton*>()->text(), QStringLiteral("Uno"));
  EXPECT_EQ(s.frame->title(), QStringLiteral("Marco"));
  EXPECT_EQ(s.name->text(), QStringLiteral("texto"));
  EXPECT_EQ(s.speed->text(), QString::fromUtf8("Rápido"));
  EXPECT_EQ(s.unnamed->text(), QStringLiteral("sin nombre"));
}

TEST(TranslateForm, ASecondInstanceUsesTheFirstsSectionAndItsOwnCaptionKey) {
  LanguageFile file;
  file.Ini().Parse("[Soluciones]\r\nMarcoSoluc=Soluci\xF3n\r\nMarcoSoluc_2=Segunda soluci\xF3n\r\n"
                   "LTitulo=Vista\r\n");
  SampleForm s("MarcoSoluc_2");
  TranslateForm(s.form, file);
  // MarcoSoluc_2 has a key of its own in the section, so that key gives the title rather than
  // MarcoSoluc.
  EXPECT_EQ(s.form.windowTitle(), QString::fromUtf8("Segunda solución"));
  EXPECT_EQ(s.title->text(), QStringLiteral("Vista"));
}

TEST(TranslateForm, MainWindowReadsSectionMenuAndAMissingFileChangesNothing) {
  test::TempFolder folder;
  Model model;
  SilentUserInterface ui;
  ShellServices services;
  TMainForm main(model, ui, services);
  EXPECT_EQ(FormSection(main), "Menu");
  // A file that does not exist leaves the built-in title and raises nothing.
  TranslateForm(main, folder / "Ninguno.IDI");
  EXPECT_EQ(main.windowTitle(), QStringLiteral("Vestrado"));
  TranslateForm(main, folder.Write("x.IDI", "[Menu]\r\nMainForm=Horarios\r\n"));
  EXPECT_EQ(main.windowTitle(), QStringLiteral("Horarios"));
}

TEST(TranslateForm, FormCaptionsListsWhatTranslationReads) {
  SampleForm s("FormPrueba");
  const auto captions = FormCaptions(s.form);
  std::vector<std::string> keys;
  for (const auto& c : captions) keys.push_back(c.first);
  // The form's own key is expected first; the other keys are only checked for presence, in any
  // order.
  EXPECT_EQ(keys.front(), "FormPrueba");
  for (const char* k : {"LTitulo", "BOK", "CBColor", "RGModo", "TabUno", "TabDos", "MArchivos", "MSalir"}) {
    EXPECT_NE(std::find(keys.begin(), keys.end(), k), keys.end()) << k;
  }
  for (const char* k : {"GBMarco", "EdNombre", "SpeedButton1", "RBUno"}) {
    EXPECT_EQ(std::find(keys.begin(), keys.end(), k), keys.end()) << k;
  }
  // The pair keeps the caption in the file's single-byte encoding, not in UTF-8.
  EXPECT_NE(std::find(captions.begin(), captions.end(), std::pair<std::string, std::string>{"LTitulo", "T\xEDtulo"}),
            captions.end());
}

}  // namespace
}  // namespace vestrado
