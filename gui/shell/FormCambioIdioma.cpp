/*
 * Edits the texts shown on printed timetables: four print titles, seven day names and the
 * half-hour slot texts. The constructor lays out the widgets and calls FormCreate. FormCreate
 * loads the titles and day names from the language texts and the slot texts from the view
 * configuration; the item signals are connected only afterwards. DayEdited and SlotEdited apply
 * each cell edit at once: they cut the text to its limit, store it in the main window or the
 * configuration, and show the cut text back in the cell. BOKClick keeps the titles, writes titles
 * and day names to the language file, and reopens the language.
 */
#include "gui/shell/FormCambioIdioma.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstring>

#include "core/base/IniFile.h"
#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "core/texts/LanguageFile.h"
#include "core/texts/LanguageTexts.h"
#include "gui/common/NamedWidgets.h"
#include "gui/common/Text.h"
#include "gui/shell/MainForm.h"

namespace vestrado {
namespace {

// The order matches the four title edits and the indices of PrintTitles.
constexpr const char* TitleKeys[4] = {"SHorario", "SProfe", "SGrupo", "SAula"};
// Index d matches row d of the day table and the main window's day names.
constexpr const char* DayKeys[7] = {"SLunes", "SMartes", "SMiercoles", "SJueves", "SViernes", "SSabado", "SDomingo"};

QLineEdit* NamedEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// Truncates by bytes of the ANSI text. For example, with limit 3, "abcd" becomes "abc".
std::string Cut(std::string text, std::size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

// A text field of a half-hour entry: the short label, label, start time or
// duration (the last two with the length byte that the file keeps).
struct SlotField {
  // Points into the entry's own character buffer.
  char* text;
  // The buffer's full size in bytes, including room for a terminating zero.
  std::size_t size;
  // Null for the two labels, which have no length byte.
  std::uint8_t* length;
};

// Columns 0 to 3 map to short label, label, start time and duration; any other column falls
// through to duration.
SlotField FieldOf(SlotEntry& entry, int column) {
  switch (column) {
    case 0: return {entry.ShortLabel, sizeof entry.ShortLabel, nullptr};
    case 1: return {entry.Label, sizeof entry.Label, nullptr};
    case 2: return {entry.StartTime, sizeof entry.StartTime, &entry.StartLength};
    default: return {entry.Duration, sizeof entry.Duration, &entry.DurationLength};
  }
}

// strnlen keeps the read inside the buffer even when it has no terminator. The length byte, when
// there is one, caps the result further. For example, "08:30" stored with length 4 reads as
// "08:3".
std::string FieldValue(const SlotField& field) {
  const std::size_t stored = strnlen(field.text, field.size);
  const std::size_t length = field.length == nullptr ? stored : std::min<std::size_t>(*field.length, stored);
  return std::string(field.text, length);
}

}  // namespace

TFormCambioIdioma::TFormCambioIdioma(TMainForm& main) : QDialog(&main), main_(main) {
  setObjectName(QStringLiteral("FormCambioIdioma"));
  setWindowTitle(QStringLiteral("Cambio de idioma"));
  setProperty("helpContext", 1075);

  LHorario = NamedLabel("LHorario", QStringLiteral("Horario:"), this);
  LProfesor = NamedLabel("LProfesor", QStringLiteral("Profesor:"), this);
  LGrupo = NamedLabel("LGrupo", QStringLiteral("Grupo:"), this);
  LAula = NamedLabel("LAula", QStringLiteral("Aula:"), this);
  LDIAS = NamedLabel("LDIAS", QStringLiteral("DIAS"), this);
  LHORAS = NamedLabel("LHORAS", QStringLiteral("HORAS"), this);
  EdHorario = NamedEdit("EdHorario", this);
  EdProf = NamedEdit("EdProf", this);
  EdGrup = NamedEdit("EdGrup", this);
  EdAula = NamedEdit("EdAula", this);

  OvcTableDias = new QTableWidget(7, 1, this);
  OvcTableDias->setObjectName(QStringLiteral("OvcTableDias"));
  OvcTableDias->setHorizontalHeaderLabels({QStringLiteral("Texto")});
  OvcTableDias->setColumnWidth(0, 133);
  OvcTableDias->verticalHeader()->setFixedWidth(20);
  OvcTableHoras = new QTableWidget(SlotEntryCount, 4, this);
  OvcTableHoras->setObjectName(QStringLiteral("OvcTableHoras"));
  OvcTableHoras->setHorizontalHeaderLabels({QString::fromUtf8("Nº"), QStringLiteral("Texto"),
                                            QStringLiteral("Hora (hh:mm)"), QString::fromUtf8("Duración (mmm)")});
  // Wide enough for the headings in the font of this system.
  const int widths[4] = {40, 140, 100, 110};
  for (int c = 0; c < 4; ++c) OvcTableHoras->setColumnWidth(c, widths[c]);
  OvcTableHoras->verticalHeader()->hide();
  OvcTableHoras->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  for (QTableWidget* table : {OvcTableDias, OvcTableHoras}) {
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  }
  BOK = new QPushButton(QStringLiteral("&OK"), this);
  BOK->setObjectName(QStringLiteral("BOK"));

  auto* titles = new QGridLayout;
  titles->addWidget(LHorario, 0, 0);
  titles->addWidget(EdHorario, 0, 1);
  titles->addWidget(LProfesor, 1, 0);
  titles->addWidget(EdProf, 1, 1);
  titles->addWidget(LGrupo, 2, 0);
  titles->addWidget(EdGrup, 2, 1);
  titles->addWidget(LAula, 3, 0);
  titles->addWidget(EdAula, 3, 1);
  auto* days = new QVBoxLayout;
  days->addLayout(titles);
  days->addWidget(LDIAS);
  days->addWidget(OvcTableDias);
  auto* hours = new QVBoxLayout;
  hours->addWidget(LHORAS);
  hours->addWidget(OvcTableHoras);
  auto* columns = new QHBoxLayout;
  columns->addLayout(days);
  columns->addLayout(hours, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(BOK, 0, Qt::AlignRight);
  resize(820, 520);

  // FormCreate fills the tables before the itemChanged connections exist, so loading the cells
  // does not run DayEdited or SlotEdited.
  FormCreate();
  connect(OvcTableDias, &QTableWidget::itemChanged, this, &TFormCambioIdioma::DayEdited);
  connect(OvcTableHoras, &QTableWidget::itemChanged, this, &TFormCambioIdioma::SlotEdited);
  connect(BOK, &QPushButton::clicked, this, [this] {
    // When the language file cannot be written, the dialog stays open.
    if (BOKClick()) accept();
  });
}

void TFormCambioIdioma::FormCreate() {
  const UserInterface& ui = main_.Ui();
  Configuration& settings = main_.Services().ViewSettings();
  // The titles are reloaded from the language texts on every opening, replacing those held in the
  // configuration.
  settings.PrintTitles = LoadPrintTitles(ui);
  QLineEdit* edits[4] = {EdHorario, EdProf, EdGrup, EdAula};
  for (int i = 0; i < 4; ++i) edits[i]->setText(FromAnsi(settings.PrintTitles[static_cast<std::size_t>(i)]));

  const std::array<std::string, 7> dayNames = LoadDayNames(ui);
  for (int d = 0; d < 7; ++d) {
    // The main window takes the day names at once, as well as the table.
    main_.SetDayName(d, dayNames[static_cast<std::size_t>(d)]);
    OvcTableDias->setItem(d, 0, new QTableWidgetItem(FromAnsi(dayNames[static_cast<std::size_t>(d)])));
  }
  for (int r = 0; r < SlotEntryCount; ++r) {
    SlotEntry& entry = settings.SlotEntries[static_cast<std::size_t>(r)];
    for (int c = 0; c < 4; ++c) OvcTableHoras->setItem(r, c, new QTableWidgetItem(FromAnsi(FieldValue(FieldOf(entry, c)))));
    // Without half-hours one row per hour: the second half of each is hidden.
    OvcTableHoras->setRowHidden(r, r % 2 == 1 && main_.TheModel().HalfHourMode == 0);
  }
}

void TFormCambioIdioma::DayEdited(QTableWidgetItem* item) {
  // The name is cut after conversion to ANSI. The main window receives the cut text, whatever the
  // cell shows.
  const std::string text = Cut(ToAnsi(item->text()), DayNameLimit);
  main_.SetDayName(item->row(), text);
  if (FromAnsi(text) != item->text()) {
    // Blocking the table's signals keeps the corrected setText from calling DayEdited again.
    const QSignalBlocker block(OvcTableDias);
    item->setText(FromAnsi(text));
  }
}

void TFormCambioIdioma::SlotEdited(QTableWidgetItem* item) {
  const int row = item->row();
  const int column = item->column();
  // Any cell outside the slot rows or the four columns is ignored.
  if (row < 0 || row >= SlotEntryCount || column < 0 || column > 3) return;
  SlotEntry& entry = main_.Services().ViewSettings().SlotEntries[static_cast<std::size_t>(row)];
  const SlotField field = FieldOf(entry, column);
  const std::string text = Cut(ToAnsi(item->text()), static_cast<std::size_t>(SlotTextLimits[column]));
  // Zeroing the whole buffer and copying at most size minus one bytes always leaves a terminating
  // zero.
  std::memset(field.text, 0, field.size);
  std::memcpy(field.text, text.data(), std::min(text.size(), field.size - 1));
  // The start time and duration keep their text length in a byte. For example, "8:05" stores 4.
  if (field.length != nullptr) *field.length = static_cast<std::uint8_t>(text.size());
  if (FromAnsi(text) != item->text()) {
    const QSignalBlocker block(OvcTableHoras);
    item->setText(FromAnsi(text));
  }
}

bool TFormCambioIdioma::BOKClick() {
  Configuration& settings = main_.Services().ViewSettings();
  const QLineEdit* edits[4] = {EdHorario, EdProf, EdGrup, EdAula};
  for (int i = 0; i < 4; ++i) {
    // Each title is cut to TitleLimit bytes of ANSI text.
    settings.PrintTitles[static_cast<std::size_t>(i)] = Cut(ToAnsi(edits[i]->text()), TitleLimit);
  }
  LanguageFile file;
  // The keys are written to the in-memory file whether or not it could be read; whether it was
  // readable decides below if it is saved.
  const bool readable = file.Open(LanguageFilePath(main_.ProgramFolder(), main_.Services().LanguageName()));
  for (int i = 0; i < 4; ++i) {
    file.Ini().Write(RunTimeTextSection, TitleKeys[i], QuoteIniValue(settings.PrintTitles[static_cast<std::size_t>(i)]));
  }
  for (int d = 0; d < 7; ++d) {
    file.Ini().Write(RunTimeTextSection, DayKeys[d], QuoteIniValue(main_.DayNames()[static_cast<std::size_t>(d)]));
  }
  // A file that exists but cannot be read is not written over with these keys.
  if (!readable || !file.Save()) {
    UserInterface& ui = main_.Ui();
    const char* fallback = "No se ha podido escribir el archivo de idioma %s.";
    // Shows the translated message with the file's path put in place of %s.
    ui.Notify(SafeFormat(ui.LangText("SNoEscribeIdioma", fallback), fallback, {file.Path().string()}),
              Caption::Attention);
    // Returning false keeps the dialog open with the user's edits.
    return false;
  }
  // The texts in force come from the file just written.
  main_.OpenLanguage(main_.Services().LanguageName());
  return true;
}

}  // namespace vestrado

#include "moc_FormCambioIdioma.cpp"
