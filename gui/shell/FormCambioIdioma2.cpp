/*
 * Lets the user choose the program's language and edit any section of its language file key by
 * key. The main window's EditedLanguageSection is shared state: it remembers the section across
 * openings, decides what LoadSection shows, and decides where SaveAndApplyLanguage writes.
 * Changing the section, changing the language and Salir each first write the grid into the current
 * language's file, then reopen the language and retranslate this dialog and the main window.
 * Recuperar puts a row's text from the pristine file back into the grid; it reaches the file only
 * at the next save.
 */
#include "gui/shell/FormCambioIdioma2.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/base/IniFile.h"
#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/texts/LanguageFile.h"
#include "gui/common/NamedWidgets.h"
#include "gui/common/Text.h"
#include "gui/shell/MainForm.h"

namespace vestrado {

TFormCambioIdioma2::TFormCambioIdioma2(TMainForm& main) : QDialog(&main), main_(main) {
  setObjectName(QStringLiteral("FormCambioIdioma2"));
  setWindowTitle(QStringLiteral("Cambio de idioma"));
  setProperty("helpContext", 4006);
  resize(760, 560);
  setWindowState(Qt::WindowMaximized);

  LIdiomaActual = NamedLabel("LIdiomaActual", QStringLiteral("Idioma actual: "), this);
  labIdioma = NamedLabel("labIdioma", QString(), this);
  labIdioma->setObjectName(QStringLiteral("labIdioma"));
  LParaCambiar = NamedLabel("LParaCambiar", QStringLiteral("Para cambiar a otro idioma, despliege la siguiente lista:"), this);
  LSelecSeccion =
      NamedLabel("LSelecSeccion", QStringLiteral("Seleccione la seccion (pantalla) cuyos textos quiere cambiar:"), this);
  ComboBoxIdiomas = new QComboBox(this);
  ComboBoxIdiomas->setObjectName(QStringLiteral("ComboBoxIdiomas"));
  ComboBoxSecciones = new QComboBox(this);
  ComboBoxSecciones->setObjectName(QStringLiteral("ComboBoxSecciones"));
  // Editable, so a section name can be typed; with no insert policy, typing does not add entries
  // to the list.
  ComboBoxSecciones->setEditable(true);
  ComboBoxSecciones->setInsertPolicy(QComboBox::NoInsert);
  BSalir = NamedButton("BSalir", QStringLiteral("&Salir"), this);
  BRecuperar = NamedButton("BRecuperar", QString::fromUtf8("&Recuperar línea"), this);
  ValueListEditor1 = new QTableWidget(0, 2, this);
  ValueListEditor1->setObjectName(QStringLiteral("ValueListEditor1"));
  ValueListEditor1->verticalHeader()->hide();
  ValueListEditor1->setColumnWidth(0, 160);
  ValueListEditor1->setColumnWidth(1, 508);
  ValueListEditor1->horizontalHeader()->setStretchLastSection(true);
  ValueListEditor1->setSelectionMode(QAbstractItemView::SingleSelection);

  auto* main_layout = new QVBoxLayout(this);
  auto* language = new QHBoxLayout;
  language->addWidget(LIdiomaActual);
  language->addWidget(labIdioma);
  language->addStretch();
  language->addWidget(BRecuperar);
  language->addWidget(BSalir);
  main_layout->addLayout(language);
  auto* choice = new QHBoxLayout;
  choice->addWidget(LParaCambiar);
  choice->addWidget(ComboBoxIdiomas, 1);
  main_layout->addLayout(choice);
  auto* sections = new QHBoxLayout;
  sections->addWidget(LSelecSeccion);
  sections->addWidget(ComboBoxSecciones, 1);
  main_layout->addLayout(sections);
  main_layout->addWidget(ValueListEditor1, 1);

  // The grid headings and the language name are set before FormCreate fills the lists.
  ShowTranslatedTexts();
  FormCreate();
  // Connected only after FormCreate, so filling the combo boxes does not run a save.
  connect(ComboBoxSecciones, &QComboBox::currentTextChanged, this, &TFormCambioIdioma2::ComboBoxSeccionesChange);
  connect(ComboBoxIdiomas, &QComboBox::currentIndexChanged, this, &TFormCambioIdioma2::ComboBoxIdiomasChange);
  connect(BRecuperar, &QPushButton::clicked, this, &TFormCambioIdioma2::BRecuperarClick);
  connect(BSalir, &QPushButton::clicked, this, &TFormCambioIdioma2::BSalirClick);
}

void TFormCambioIdioma2::ShowTranslatedTexts() {
  labIdioma->setText(FromAnsi(main_.Services().LanguageName()));
  const UserInterface& ui = main_.Ui();
  ValueListEditor1->setHorizontalHeaderLabels(
      {FromAnsi(ui.LangText("SElemento", "Elemento")), FromAnsi(ui.LangText("STexto", "Texto"))});
}

void TFormCambioIdioma2::FormCreate() {
  FillSections();
  // Blocks signals so that refilling the list does not run ComboBoxIdiomasChange.
  const QSignalBlocker block(ComboBoxIdiomas);
  ComboBoxIdiomas->clear();
  for (const std::string& language : ListLanguages(main_.ProgramFolder())) ComboBoxIdiomas->addItem(FromAnsi(language));
  const QString current = FromAnsi(main_.Services().LanguageName());
  labIdioma->setText(current);
  // MatchFixedString compares without regard to case. When no entry matches, the index is -1 and
  // nothing is selected.
  ComboBoxIdiomas->setCurrentIndex(ComboBoxIdiomas->findText(current, Qt::MatchFixedString));
  // The section edited last comes back with the dialog.
  if (!main_.EditedLanguageSection.empty()) LoadSection();
}

void TFormCambioIdioma2::FillSections() {
  LanguageFile file;
  file.Open(LanguageFilePath(main_.ProgramFolder(), main_.Services().LanguageName()));
  // Blocks signals so that clearing, filling and restoring the text do not run
  // ComboBoxSeccionesChange.
  const QSignalBlocker block(ComboBoxSecciones);
  ComboBoxSecciones->clear();
  for (const std::string& section : file.Ini().Sections()) ComboBoxSecciones->addItem(FromAnsi(section));
  // Restores the last edited section's name as the combo's text.
  ComboBoxSecciones->setEditText(FromAnsi(main_.EditedLanguageSection));
}

void TFormCambioIdioma2::LoadSection() {
  // Clears the grid first, so no rows of the previous section remain.
  ValueListEditor1->setRowCount(0);
  LanguageFile file;
  file.Open(LanguageFilePath(main_.ProgramFolder(), main_.Services().LanguageName()));
  const auto values = file.Ini().SectionValues(main_.EditedLanguageSection);
  ValueListEditor1->setRowCount(static_cast<int>(values.size()));
  for (int row = 0; row < static_cast<int>(values.size()); ++row) {
    auto* key = new QTableWidgetItem(FromAnsi(values[static_cast<std::size_t>(row)].first));
    // Only the texts can be edited.
    key->setFlags(key->flags() & ~Qt::ItemIsEditable);
    ValueListEditor1->setItem(row, 0, key);
    ValueListEditor1->setItem(row, 1, new QTableWidgetItem(FromAnsi(values[static_cast<std::size_t>(row)].second)));
  }
}

void TFormCambioIdioma2::ComboBoxSeccionesChange() {
  // The old grid is saved under the old section before EditedLanguageSection changes. Swapping
  // these steps would write the old rows into the new section.
  SaveAndApplyLanguage();
  main_.EditedLanguageSection = ToAnsi(ComboBoxSecciones->currentText());
  LoadSection();
}

void TFormCambioIdioma2::ComboBoxIdiomasChange() {
  // The index is -1 when the list has been cleared or has no match; nothing is done then.
  if (ComboBoxIdiomas->currentIndex() < 0) return;
  // Pending rows go into the old language's file.
  SaveAndApplyLanguage();
  // Clearing the grid ensures the old section's rows are never written into the new language's
  // file.
  ValueListEditor1->setRowCount(0);
  std::string name = ToAnsi(ComboBoxIdiomas->currentText());
  // The name is cut to LanguageNameLimit bytes before the language is opened.
  if (name.size() > LanguageNameLimit) name.resize(LanguageNameLimit);
  main_.OpenLanguage(name);
  labIdioma->setText(FromAnsi(main_.Services().LanguageName()));
  FillSections();
  // With the grid empty nothing is written: the windows take the new language.
  SaveAndApplyLanguage();
}

bool TFormCambioIdioma2::SaveAndApplyLanguage() {
  bool written = true;
  const std::string& section = main_.EditedLanguageSection;
  // With no section or an empty grid nothing is written, but the language is still reloaded and
  // applied below.
  if (!section.empty() && ValueListEditor1->rowCount() > 0) {
    LanguageFile file;
    // A file that exists but cannot be read is not written over with one section.
    const bool readable = file.Open(LanguageFilePath(main_.ProgramFolder(), main_.Services().LanguageName()));
    // A snapshot of the file's text, so that an unchanged section can be detected.
    const std::string before = file.Ini().Text();
    for (int row = 0; row < ValueListEditor1->rowCount(); ++row) {
      const QTableWidgetItem* key = ValueListEditor1->item(row, 0);
      const QTableWidgetItem* text = ValueListEditor1->item(row, 1);
      // Rows without a key are skipped; a row without a text item writes an empty value.
      if (key == nullptr || key->text().isEmpty()) continue;
      file.Ini().Write(section, ToAnsi(key->text()), QuoteIniValue(text == nullptr ? std::string() : ToAnsi(text->text())));
    }
    // An unchanged section leaves the file as it is.
    if (!readable || (file.Ini().Text() != before && !file.Save())) {
      written = false;
      UserInterface& ui = main_.Ui();
      const char* fallback = "No se ha podido escribir el archivo de idioma %s.";
      ui.Notify(SafeFormat(ui.LangText("SNoEscribeIdioma", fallback), fallback, {file.Path().string()}),
                Caption::Attention);
    }
  }
  // The texts in force are read again from the file just written.
  main_.OpenLanguage(main_.Services().LanguageName());
  main_.Services().TranslateForm(this);
  // Runs after TranslateForm so that the language name and the grid headings are set from the
  // language texts, over whatever the form's translation put there.
  ShowTranslatedTexts();
  main_.ApplyLanguage();
  return written;
}

void TFormCambioIdioma2::BRecuperarClick() {
  const int row = ValueListEditor1->currentRow();
  const QTableWidgetItem* key = row >= 0 ? ValueListEditor1->item(row, 0) : nullptr;
  // Does nothing when no row is selected.
  if (key == nullptr) return;
  LanguageFile pristine;
  pristine.Open(PristineLanguageFilePath(main_.ProgramFolder(), main_.Services().LanguageName()));
  std::string value;
  // A key missing from the pristine file gives an empty text.
  if (!pristine.Find(main_.EditedLanguageSection, ToAnsi(key->text()), value)) value.clear();
  ValueListEditor1->setItem(row, 1, new QTableWidgetItem(FromAnsi(value)));
}

void TFormCambioIdioma2::BSalirClick() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SaveAndApplyLanguage();
  // The configurations are stored after the last save of the grid.
  main_.Services().StoreConfigurations(main_.TheModel(), main_.Fonts());
  QApplication::restoreOverrideCursor();
  // Closes with ExitResult rather than accepting the dialog.
  done(ExitResult);
}

}  // namespace vestrado

#include "moc_FormCambioIdioma2.cpp"
