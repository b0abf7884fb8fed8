/*
 * Builds the print selection dialog of the timetable reports and reads it into a PrintSelection.
 * The constructor lays out the range, code list and department fields, the six flag boxes and the
 * paper and orientation groups. FormCreate then completes the caption, hides what the view does
 * not use and loads the flags from the view's cell layout. OK writes the flags back before closing
 * with result 1, so the layout changes only when the user confirms. ReadPrintSelection opens the
 * dialog through the host and maps its fields into the selection.
 */
#include "gui/printing/TFormSelecImprimir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/timetable/TimetableLayout.h"
#include "gui/common/Text.h"
#include "gui/printing/PrintingHost.h"
#include "gui/printing/RadioGroup.h"

namespace vestrado {
namespace {

// Every check box of the dialog gets a bold 8-point Arial font.
QCheckBox* Check(const char* name, const char* caption, QWidget* parent) {
  auto* box = new QCheckBox(FromAnsi(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  QFont bold(QStringLiteral("Arial"), 8);
  bold.setBold(true);
  box->setFont(bold);
  return box;
}

QLabel* Label(const char* name, const char* caption, QWidget* parent) {
  auto* label = new QLabel(FromAnsi(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QLineEdit* Edit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

}  // namespace

TFormSelecImprimir::TFormSelecImprimir(int view, CellLayout& layout, const std::vector<std::string>& departments,
                                       QWidget* owner)
    : QDialog(owner), view_(view), layout_(layout) {
  setObjectName(QStringLiteral("FormSelecImprimir"));
  setProperty("helpContext", 1016);
  setWindowTitle(FromAnsi("Selecci\xF3n"));
  auto* grid = new QGridLayout(this);
  CBHorActual = Check("CBHorActual", "Imprimir solo horario actual", this);
  grid->addWidget(CBHorActual, 0, 0, 1, 4);
  grid->addWidget(Label("LDesde", "Desde horario n\xBA", this), 1, 0);
  EdDesde = Edit("EdDesde", this);
  grid->addWidget(EdDesde, 1, 1);
  grid->addWidget(Label("Lhasta", "hasta horario n\xBA", this), 1, 2);
  EdHasta = Edit("EdHasta", this);
  grid->addWidget(EdHasta, 1, 3);
  auto* abrev = Label("LabAbrev", "Solo los siguientes horarios (abreviaturas separadas por comas)", this);
  grid->addWidget(abrev, 2, 0, 1, 4);
  EdAbrevHorarios = Edit("EdAbrevHorarios", this);
  grid->addWidget(EdAbrevHorarios, 3, 0, 1, 4);
  LDepart = Label("LDepart", "Departamento:", this);
  grid->addWidget(LDepart, 4, 0);
  EdDepart = new QComboBox(this);
  EdDepart->setObjectName(QStringLiteral("EdDepart"));
  EdDepart->setEditable(true);
  // Each department becomes an item of the editable combo; ReadPrintSelection later reads the
  // current text, typed or picked, not the item index.
  for (const std::string& d : departments) EdDepart->addItem(FromAnsi(d));
  grid->addWidget(EdDepart, 4, 1, 1, 3);
  CBLineas = Check("CBLineas", "Dibujar l\xEDneas", this);
  CBBorrador = Check("CBBorrador", "Borrador", this);
  CBColor = Check("CBColor", "Imprimir en color", this);
  CBComentarios = Check("CBComentarios", "A\xF1" "adir comentarios", this);
  CBListaProf = Check("CBListaProf", "A\xF1" "adir lista de asignaturas", this);
  CBUnoSolo = Check("CBUnoSolo", "Un solo horario en cada hoja", this);
  grid->addWidget(CBLineas, 5, 0, 1, 2);
  grid->addWidget(CBBorrador, 5, 2, 1, 2);
  grid->addWidget(CBColor, 6, 0, 1, 2);
  grid->addWidget(CBComentarios, 6, 2, 1, 2);
  grid->addWidget(CBListaProf, 7, 0, 1, 2);
  grid->addWidget(CBUnoSolo, 7, 2, 1, 2);
  RGPapel = new RadioGroup(QStringLiteral("RGPapel"), FromAnsi("Tama\xF1o de papel"), {QStringLiteral("A4"), QStringLiteral("A3")}, 2, this);
  RGOrienta = new RadioGroup(QStringLiteral("RGOrienta"), FromAnsi("Orientaci\xF3n"), {QString(), QString()}, 2, this);
  RGOrienta->SetBeside(0, PagePicture(false, RGOrienta));
  RGOrienta->SetBeside(1, PagePicture(true, RGOrienta));
  grid->addWidget(RGPapel, 8, 0, 1, 2);
  grid->addWidget(RGOrienta, 8, 2, 1, 2);
  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QDialogButtonBox::Ok);
  ok->setObjectName(QStringLiteral("BOK"));
  auto* cancel = buttons->addButton(FromAnsi("Cancelar"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("BCancelar"));
  grid->addWidget(buttons, 9, 0, 1, 4);
  // BOKClick runs before done(1), so the flags reach the layout exactly when the dialog closes
  // with OK; cancel and closing the window store nothing.
  connect(ok, &QPushButton::clicked, this, [this] {
    BOKClick();
    done(1);
  });
  connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
  // Called last because it reads and sets widgets that must all exist by then.
  FormCreate();
}

void TFormSelecImprimir::FormCreate() {
  // Appends the view's words to the caption set in the constructor; TranslateSelectionDialog later
  // compares the translated caption against this result.
  setWindowTitle(FromAnsi(SelectionCaption(ToAnsi(windowTitle()), view_)));
  // Views numbered from AllTeachersView upward hide the comments, subject list, current-only and
  // one-per-page boxes; those boxes still receive their loaded flags below.
  const bool grid = view_ >= AllTeachersView;
  for (QWidget* w : std::initializer_list<QWidget*>{CBComentarios, CBListaProf, CBHorActual, CBUnoSolo}) {
    w->setVisible(!grid);
  }
  const bool teachers = view_ == OneTeacherView || view_ == AllTeachersView;
  EdDepart->setVisible(teachers);
  LDepart->setVisible(teachers);
  // An editable combo with items would otherwise show the first department; clearing the text
  // makes an empty department the starting choice.
  EdDepart->setCurrentText(QString());
  const PrintFlags flags = LoadPrintFlags(layout_);
  CBLineas->setChecked(flags.DrawLines);
  CBBorrador->setChecked(flags.Draft);
  CBColor->setChecked(flags.Colour);
  CBComentarios->setChecked(flags.Comments);
  CBListaProf->setChecked(flags.TeacherList);
  CBUnoSolo->setChecked(flags.OnePerPage);
}

void TFormSelecImprimir::BOKClick() {
  PrintFlags flags;
  flags.DrawLines = CBLineas->isChecked();
  flags.Draft = CBBorrador->isChecked();
  flags.Colour = CBColor->isChecked();
  flags.Comments = CBComentarios->isChecked();
  flags.TeacherList = CBListaProf->isChecked();
  flags.OnePerPage = CBUnoSolo->isChecked();
  StorePrintFlags(layout_, flags);
}

void TranslateSelectionDialog(PrintingHost& host, QDialog& dialog, int view) {
  // The caption as built, with the view's words included; if translation leaves it unchanged, it
  // is kept as it is.
  const QString built = dialog.windowTitle();
  host.TranslateForm(dialog);
  // The language file keeps the caption without a view; the view's words
  // go after a translated caption too.
  if (dialog.windowTitle() != built) dialog.setWindowTitle(FromAnsi(SelectionCaption(ToAnsi(dialog.windowTitle()), view)));
}

bool ReadPrintSelection(PrintingHost& host, int view, PrintSelection& selection, bool singleReport) {
  // Reset before the dialog runs, so after a cancel the caller holds a default-constructed
  // selection.
  selection = PrintSelection{};
  TFormSelecImprimir dialog(view, host.Layout(ViewCellLayout(view)), host.Departments(), host.Owner());
  TranslateSelectionDialog(host, dialog, view);
  dialog.RGOrienta->SetItemIndex(0);
  dialog.RGPapel->SetItemIndex(0);
  if (host.RunModal(dialog) != 1) return false;
  // Item 1 of each group maps to 1, matching landscape and A3 in the paper dialog; 0 or any other
  // index maps to 0.
  selection.Orientation = dialog.RGOrienta->ItemIndex() == 1 ? 1 : 0;
  selection.PaperSize = dialog.RGPapel->ItemIndex() == 1 ? 1 : 0;
  // Only the single-timetable report can restrict to the shown timetable; in the grid report this
  // box is hidden and its state is ignored.
  selection.CurrentOnly = singleReport && dialog.CBHorActual->isChecked();
  selection.RangeFrom = LeadingSignedNumber(ToAnsi(dialog.EdDesde->text()));
  selection.RangeTo = LeadingSignedNumber(ToAnsi(dialog.EdHasta->text()));
  selection.CodeList = MakeCodeList(ToAnsi(dialog.EdAbrevHorarios->text()));
  // The department is read only on the teacher view of each report kind: the one-teacher view for
  // single pages and the all-teachers view for the grid. Otherwise Department keeps its reset
  // value.
  const bool teacherView = singleReport ? view == OneTeacherView : view == AllTeachersView;
  if (teacherView) selection.Department = MakeDepartment(ToAnsi(dialog.EdDepart->currentText()));
  // Events queued while the dialog closed are handled before the caller starts building the
  // report.
  QApplication::processEvents();
  return true;
}

}  // namespace vestrado

#include "moc_TFormSelecImprimir.cpp"
