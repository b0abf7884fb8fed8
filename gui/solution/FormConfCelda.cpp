/*
 * Edits one CellLayout for a cell view. A band inside a scroll area stands for one line of a cell,
 * and hidden or visible labels on it sample the elements. BuildCellElements loads the layout's
 * codes and rects into those labels. A kind button marks the first hidden label as pending, and
 * the next press on the band, passed on by BandPresses, places it. SizeControl1 moves and resizes
 * the band or the selected label, and its callbacks turn the font controls on and off. BOKClick
 * writes the form back into the layout and fonts, packing visible elements to the front, and
 * closes with 1. Cancelar closes with 2 without that write-back, but Borrar and the defaults
 * button change the layout at once.
 */
#include "gui/solution/FormConfCelda.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>

#include "core/base/FixedText.h"
#include "core/base/UserInterface.h"
#include "gui/common/Text.h"
#include "gui/solution/SizeControl.h"

namespace vestrado {

// Kind number k is entry k-1, and the table order must match the button grid, which sends k+1 for
// button k.
const std::array<CellElementKind, 19> CellElementKinds = {{
    {"BPreferencias", "Preferencias", "Pref", "PREF"},
    {"BAbrevAsig", "Asignatura (Abrev)", "As4", "ASIG"},
    {"BAbrevLargaAsig", "Asignatura (Abrev. larga)", "As8", "ASIGNAT"},
    {"BNombreAsig", "Asignatura (nombre)", "As40", "ASIGNATURA"},
    {"BAbrevProf", "Profesor (Abrev)", "Pr4", "PROF"},
    {"BNombreProf", "Profesor (Nombre)", "Pr40", "NOMBRE PROFESOR"},
    {"BDepartamento", "Departamento", "Dep", "DEPARTAMENTO"},
    {"BGrupoInterno", "Grupo (Nombre interno)", "Gr", "GRUPO"},
    {"BTurno", "Turno", "Tur", "TUR"},
    {"BNivel", "Nivel", "Niv", "NIV"},
    {"BCurso", "Curso", "Cur", "CUR"},
    {"BGrupo", "Grupo", "Gru", "GRU"},
    {"BAbrevAula", "Aula (Abrev)", "Au4", "AULA"},
    {"BNombreAula", "Aula (Nombre)", "Au40", "NOMBRE AULA"},
    {"BEdificio", "Edificio", "Edif", "EDIFICIO"},
    {"BConexion", "Conexi\xF3n", "Con", "CONEXION"},
    {"BHoraInicio", "Hora de inicio", "Hora", "HORA DE INICIO"},
    {"BDuracion", "Duraci\xF3n de la sesi\xF3n", "Dura", "DURACION DE LA SESION"},
    {"BNumAlum", "N\xFAmero de alumnos", "NAI", "NUMERO DE ALUMNOS"},
}};

// Compares at most the first 5 characters of the stored code with each entry and returns the
// 1-based kind. An empty or "." code matches nothing and gives 0.
int CellElementKindOf(const char* code) {
  const std::string_view text(code, strnlen(code, 5));
  for (std::size_t k = 0; k < CellElementKinds.size(); ++k) {
    if (text == CellElementKinds[k].code) return static_cast<int>(k) + 1;
  }
  return 0;
}

namespace {

// Passes the presses on the band to the dialog.
class BandPresses : public QObject {
 public:
  // The filter is parented to the band, so it is deleted with it. Returning false lets the press
  // still reach the band; the position is in band coordinates.
  BandPresses(TFormConfCelda& form, QWidget& band) : QObject(&band), form_(form) { band.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      form_.PanelCeldaMouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
    }
    return false;
  }

 private:
  TFormConfCelda& form_;
};

// Any non-zero byte counts as checked.
QCheckBox* NewCheck(QWidget* parent, const char* name, const char* caption, std::uint8_t value) {
  auto* box = new QCheckBox(FromAnsi(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(value != 0);
  return box;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(FromAnsi(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  // autoDefault is off so Enter does not press a button just because it has focus.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TFormConfCelda::TFormConfCelda(CellLayout& layout, CellView view, const std::array<QFont, 11>& fonts, int hoursPerDay,
                               const UserInterface& ui, QWidget* owner)
    : QDialog(owner), layout_(layout), view_(view), hoursPerDay_(hoursPerDay), ui_(ui), fonts_(fonts) {
  setObjectName(QStringLiteral("FormConfCelda"));
  setProperty("helpContext", 1074);
  setWindowTitle(FromAnsi("Configuraci\xF3n de celda de"));
  // The size is fixed because every widget below is placed by absolute geometry.
  setFixedSize(654, 430);
  BuildForm();
  // Loading.
  PendingElement = -1;
  BuildCellElements(true);
  // FormActivate shows this check box again for the teacher views only.
  CBAcumularGrupos->hide();
  SpinNLin->setRange(1, 10);
  SpinNLin->setValue(layout_.LinesPerCell);
  // A day of 0 hours still gives the range 1..1.
  SpinDesde->setRange(1, std::max(1, hoursPerDay_));
  SpinHasta->setRange(1, std::max(1, hoursPerDay_));
  SpinDesde->setValue(layout_.FirstHour);
  SpinHasta->setValue(layout_.LastHour);
  // The font controls start from the Fuente button's own font, not from an element's font.
  FontCombo->setCurrentFont(BFuente->font());
  FontSizeCombo->setCurrentText(QString::number(BFuente->font().pointSize()));
}

TFormConfCelda::~TFormConfCelda() = default;

void TFormConfCelda::BuildForm() {
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setGeometry(8, 8, 380, 170);
  ScrollBox1->setStyleSheet(QStringLiteral("QScrollArea { background-color: #A0A0A4; }"));
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("ScrollBoxClient"));
  // The client is much larger than the visible area, so the band can be widened past it and
  // scrolled to.
  box->setMinimumSize(1200, 400);
  box->setStyleSheet(QStringLiteral("#ScrollBoxClient { background-color: #A0A0A4; }"));
  ScrollBox1->setWidget(box);
  PanelCelda = new QFrame(box);
  PanelCelda->setObjectName(QStringLiteral("PanelCelda"));
  PanelCelda->setAutoFillBackground(true);
  QPalette light = PanelCelda->palette();
  light.setColor(QPalette::Window, QColor(0xF0, 0xFB, 0xFF));
  PanelCelda->setPalette(light);
  new BandPresses(*this, *PanelCelda);

  BFuente = NewButton(this, "BFuente", "&Fuente");
  BFuente->setGeometry(8, 186, 70, 24);
  FontCombo = new QFontComboBox(this);
  FontCombo->setObjectName(QStringLiteral("FontCombo"));
  FontCombo->setGeometry(84, 186, 200, 24);
  FontSizeCombo = new QComboBox(this);
  FontSizeCombo->setObjectName(QStringLiteral("FontSizeCombo"));
  FontSizeCombo->setEditable(true);
  for (const char* size : {"8", "9", "10", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"}) {
    FontSizeCombo->addItem(QString::fromLatin1(size));
  }
  FontSizeCombo->setGeometry(290, 186, 60, 24);
  BBorrar = NewButton(this, "BBorrar", "&Borrar elemento");
  BBorrar->setGeometry(8, 218, 170, 26);
  BDefecto = NewButton(this, "BDefecto", "&Volver a valores por defecto");
  BDefecto->setGeometry(184, 218, 204, 26);
  auto* explanation = new QLabel(FromAnsi(
      "Pulsar en los botones para seleccionar un elemento.\n"
      "A continuaci\xF3n hacer click en la banda azul para situar el elemento.\n"
      "Los elementos se pueden cambiar de posici\xF3n y redimensionar.\n"
      "Se pueden usar un m\xE1ximo de 10.\n"
      "La banda azul indica el tama\xF1o de cada l\xEDnea de una celda.\n"
      "Tambi\xE9n se puede redimensionar."), this);
  explanation->setObjectName(QStringLiteral("LExplicacion"));
  explanation->setStyleSheet(QStringLiteral("color: #800000;"));
  explanation->setGeometry(8, 252, 380, 130);
  explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  explanation->setWordWrap(true);
  BOK = NewButton(this, "BOK", "&OK");
  BOK->setGeometry(100, 392, 90, 28);
  BCancelar = NewButton(this, "BCancelar", "&Cancelar");
  BCancelar->setGeometry(200, 392, 90, 28);
  connect(BOK, &QPushButton::clicked, this, [this] { BOKClick(); });
  connect(BCancelar, &QPushButton::clicked, this, [this] { done(2); });
  connect(BBorrar, &QPushButton::clicked, this, [this] { BBorrarClick(); });
  connect(BDefecto, &QPushButton::clicked, this, [this] { BDefectoClick(); });

  auto* buttons = new QGroupBox(this);
  buttons->setObjectName(QStringLiteral("fcButtonGroup1"));
  buttons->setGeometry(396, 4, 252, 238);
  QFont small = buttons->font();
  // The kind buttons use a font two points smaller than the group's, never below 6.
  small.setPointSize(std::max(6, small.pointSize() - 2));
  buttons->setFont(small);
  auto* grid = new QGridLayout(buttons);
  grid->setSpacing(1);
  grid->setContentsMargins(3, 3, 3, 3);
  // Kind k goes to row k/2, column k%2. The 19 kinds fill rows 0..9 with the last one at row 9,
  // column 0, and the "- - - -" button takes row 9, column 1.
  for (int k = 0; k < 19; ++k) {
    auto* button = new QToolButton(buttons);
    button->setObjectName(QString::fromLatin1(CellElementKinds[static_cast<std::size_t>(k)].button));
    button->setText(FromAnsi(CellElementKinds[static_cast<std::size_t>(k)].caption));
    button->setCheckable(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(button, k / 2, k % 2);
    connect(button, &QToolButton::clicked, this, [this, k] { ElementButtonClick(k + 1); });
    ElementButtons[static_cast<std::size_t>(k)] = button;
  }
  auto* none = new QToolButton(buttons);
  none->setObjectName(QStringLiteral("fcButtonGroup1fcShapeBtn20"));
  none->setText(QStringLiteral("- - - -"));
  none->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  grid->addWidget(none, 9, 1);
  // The "- - - -" button cancels a pending placement just as a click on the dialog does.
  connect(none, &QToolButton::clicked, this, [this] { FormClick(); });

  auto* options = new QWidget(this);
  options->setObjectName(QStringLiteral("Panel1"));
  options->setGeometry(396, 246, 252, 180);
  auto* form = new QGridLayout(options);
  form->setContentsMargins(3, 0, 3, 0);
  form->setVerticalSpacing(1);
  // Adds a caption and a spin box as one row of the options grid and returns the spin box.
  auto spin = [&](const char* name, const char* label, const char* caption, int row) {
    auto* text = new QLabel(FromAnsi(caption), options);
    text->setObjectName(QString::fromLatin1(label));
    auto* spinBox = new QSpinBox(options);
    spinBox->setObjectName(QString::fromLatin1(name));
    form->addWidget(text, row, 0);
    form->addWidget(spinBox, row, 1);
    return spinBox;
  };
  SpinNLin = spin("SpinNLin", "LNLin", "N\xFAmero de l\xEDneas:", 0);
  SpinDesde = spin("SpinDesde", "LDesde", "Mostrar desde hora:", 1);
  SpinHasta = spin("SpinHasta", "LHasta", "hasta hora:", 2);
  CBLineas = NewCheck(options, "CBLineas", "Dibujar l\xEDneas", layout_.DrawLines);
  CBBorrador = NewCheck(options, "CBBorrador", "Borrador", layout_.Draft);
  CBColor = NewCheck(options, "CBColor", "Ver en color", layout_.Colour);
  CBListaProf = NewCheck(options, "CBListaProf", "A\xF1" "adir lista de profesores", layout_.TeacherList);
  CBComentarios = NewCheck(options, "CBComentarios", "A\xF1" "adir comentarios", layout_.Comments);
  CBUnoSolo = NewCheck(options, "CBUnoSolo", "Un solo horario en cada hoja", layout_.OnePerPage);
  CBAcumularGrupos = NewCheck(options, "CBAcumularGrupos", "Acumular grupos en una sola l\xEDnea", layout_.GroupsOnOneLine);
  CBRepEnCadaCelda = NewCheck(options, "CBRepEnCadaCelda", "Escribir en todas las celdas (en sesiones m\xFAltiples)",
                              layout_.RepeatInEveryCell);
  // The print selection edits these.
  for (QCheckBox* hidden : {CBLineas, CBBorrador, CBListaProf, CBComentarios, CBUnoSolo}) hidden->hide();
  // Only these three check boxes are laid out; the hidden ones keep their loaded values for
  // BOKClick.
  form->addWidget(CBColor, 3, 0, 1, 2);
  form->addWidget(CBAcumularGrupos, 4, 0, 1, 2);
  form->addWidget(CBRepEnCadaCelda, 5, 0, 1, 2);
  BFuenteTextos = NewButton(options, "BFuenteTextos", "&Fuente de los dem\xE1s textos");
  form->addWidget(BFuenteTextos, 6, 0, 1, 2);

  connect(BFuente, &QPushButton::clicked, this, [this] {
    QLabel* label = TargetLabel();
    if (label == nullptr) return;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, label->font(), this);
    if (ok) label->setFont(chosen);
    // The label is resized and the frame refitted even when the font dialog is cancelled. Labels
    // with a loaded size keep it.
    if (!fixedSize_[static_cast<std::size_t>(LabelIndex(label))]) label->adjustSize();
    SizeControl1->FitToTarget();
    FontCombo->setCurrentFont(label->font());
    FontSizeCombo->setCurrentText(QString::number(label->font().pointSize()));
  });
  connect(BFuenteTextos, &QPushButton::clicked, this, [this] {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, BFuenteTextos->font(), this);
    if (ok) BFuenteTextos->setFont(chosen);
  });
  connect(FontCombo, &QFontComboBox::currentFontChanged, this, [this] { FontComboChange(); });
  connect(FontSizeCombo, &QComboBox::currentTextChanged, this, [this] { FontSizeComboChange(); });

  SizeControl1 = new TSizeControl(this);
  SizeControl1->setObjectName(QStringLiteral("SizeControl1"));
  SizeControl1->SetGridSize(2);
  SizeControl1->SnapToGrid = true;
  SizeControl1->Color = palette().color(QPalette::Highlight);
  // OnTargetChanging decides whether a control may become the target; OnTargetChanged reacts once
  // it has.
  SizeControl1->OnTargetChanging = [this](QWidget* control) { return SizeControl1TargetChanging(control); };
  SizeControl1->OnTargetChanged = [this](QWidget* control) { SizeControl1TargetChanged(control); };
}

// Returns -1 for the band, for null and for any widget that is not one of the element labels.
int TFormConfCelda::LabelIndex(QWidget* control) const {
  for (int i = 0; i < CellElementCount; ++i) {
    if (ElementLabels[static_cast<std::size_t>(i)] == control) return i;
  }
  return -1;
}

QLabel* TFormConfCelda::TargetLabel() const {
  const int i = LabelIndex(SizeControl1->Target());
  return i >= 0 ? ElementLabels[static_cast<std::size_t>(i)] : nullptr;
}

void TFormConfCelda::BuildCellElements(bool create) {
  // A width or height below 10 falls back to 150 or 25 px. For example, a stored CellWidth of 0
  // gives a 150 px band.
  PanelCelda->setGeometry(2, 2, layout_.CellWidth < 10 ? 150 : layout_.CellWidth,
                          layout_.LineHeight < 10 ? 25 : layout_.LineHeight);
  // The band starts selected, so its size can be changed straight away.
  SizeControl1->SetTarget(PanelCelda);
  SizeControl1->FitToTarget();
  BFuenteTextos->setFont(fonts_[0]);
  for (int i = 0; i < CellElementCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // Labels are created only on the first call; the defaults button rebuilds with the existing
    // ones.
    if (create) {
      auto* label = new QLabel(PanelCelda);
      // Unnamed: the translation must not give the samples fixed texts.
      label->setFrameShape(QFrame::Box);
      label->setLineWidth(1);
      ElementLabels[at] = label;
    }
    QLabel* label = ElementLabels[at];
    // Each slot is reset before its code is read, so an unknown code leaves a hidden label with no
    // kind.
    kinds_[at] = 0;
    fixedSize_[at] = false;
    label->hide();
    label->setFont(fonts_[0]);
    label->setText(QString());
    const int kind = CellElementKindOf(layout_.ElementCodes[i]);
    if (kind > 0) {
      kinds_[at] = kind;
      label->setText(QString::fromLatin1(CellElementKinds[static_cast<std::size_t>(kind - 1)].sample));
    }
    // Element slot i uses font i+1, because entry 0 is the font of the other texts.
    label->setFont(fonts_[at + 1]);
    const ElementRect& r = layout_.ElementRects[i];
    // Right and Bottom are treated as exclusive, so width = Right - Left; BOKClick stores them the
    // same way.
    label->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    // Loaded elements are shown and keep their stored size when their font changes.
    if (kind > 0) {
      label->show();
      fixedSize_[at] = true;
    }
  }
  PanelCelda->update();
}

// The title and the group check box are set on every show, after the base class has shown the
// dialog.
void TFormConfCelda::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TFormConfCelda::FormActivate() {
  struct ViewText {
    CellView view;
    const char* key;
    const char* text;
    const char* fallback;
  };
  static constexpr ViewText texts[] = {
      {CellView::Teacher, "SProfe", "Profesor", "Configuraci\xF3n de celda de profesor"},
      {CellView::Group, "SGrupo", "Grupo", "Configuraci\xF3n de celda de grupo"},
      {CellView::Room, "SAula", "Aula", "Configuraci\xF3n de celda de aula"},
      {CellView::AllTeachers, "SProfes", "Profesores", "Configuraci\xF3n de celda de profesores"},
      {CellView::AllGroups, "SGrupos", "Grupos", "Configuraci\xF3n de celda de grupos"},
      {CellView::AllRooms, "SAulas", "Aulas", "Configuraci\xF3n de celda de aulas"},
  };
  for (const ViewText& t : texts) {
    if (t.view != view_) continue;
    const std::string name = ui_.LangText(t.key, t.text);
    // An empty translation gives the full Spanish title; otherwise the view name is appended to
    // the current title.
    setWindowTitle(name.empty() ? FromAnsi(t.fallback) : windowTitle() + QLatin1Char(' ') + FromAnsi(name));
  }
  if (view_ == CellView::Teacher || view_ == CellView::AllTeachers) CBAcumularGrupos->show();
}

void TFormConfCelda::mousePressEvent(QMouseEvent* event) {
  FormClick();
  // A press on the dialog's own background cancels a pending placement before the usual handling.
  QDialog::mousePressEvent(event);
}

void TFormConfCelda::FormClick() {
  // BandMark 1 lets the size control select the band again.
  PendingElement = -1;
  BandMark = 1;
  unsetCursor();
  PanelCelda->unsetCursor();
  for (QToolButton* button : ElementButtons) button->setChecked(false);
}

void TFormConfCelda::ElementButtonClick(int kind) {
  int free = -1;
  // The first hidden label is reused. If every label is visible, or the kind is outside 1..19, the
  // choice is cancelled.
  for (int i = 0; i < CellElementCount && free < 0; ++i) {
    if (ElementLabels[static_cast<std::size_t>(i)]->isHidden()) free = i;
  }
  if (free < 0 || kind < 1 || kind > 19) {
    FormClick();
    return;
  }
  QLabel* label = ElementLabels[static_cast<std::size_t>(free)];
  kinds_[static_cast<std::size_t>(free)] = kind;
  label->setText(QString::fromLatin1(CellElementKinds[static_cast<std::size_t>(kind - 1)].sample));
  PendingElement = free;
  // With BandMark 0 and no target, the band cannot be selected, so the next press on it places the
  // element instead.
  BandMark = 0;
  SizeControl1->SetTarget(nullptr);
  setCursor(Qt::DragMoveCursor);
  PanelCelda->setCursor(Qt::DragMoveCursor);
  // Only the chosen kind's button stays checked.
  for (int k = 0; k < 19; ++k) ElementButtons[static_cast<std::size_t>(k)]->setChecked(k == kind - 1);
}

void TFormConfCelda::PanelCeldaMouseDown(const QPoint& point) {
  // Without a pending element, a press on the band is left to the size control.
  if (PendingElement < 0 || PendingElement >= CellElementCount) return;
  const auto at = static_cast<std::size_t>(PendingElement);
  QLabel* label = ElementLabels[at];
  // New elements shrink to their sample text unless they keep a loaded size, and their top-left
  // goes to the press point.
  if (!fixedSize_[at]) label->adjustSize();
  label->move(point);
  label->show();
  FormClick();
}

bool TFormConfCelda::SizeControl1TargetChanging(QWidget* control) {
  if (control == PanelCelda) {
    EnableFontControls(false);
    // Selecting the band turns off the font controls and is refused while an element waits to be
    // placed. Labels can be selected only if they hold a kind.
    return BandMark != 0;
  }
  const int i = LabelIndex(control);
  return i >= 0 && kinds_[static_cast<std::size_t>(i)] != 0;
}

void TFormConfCelda::SizeControl1TargetChanged(QWidget* control) {
  if (control == nullptr) return;
  if (control == PanelCelda) {
    EnableFontControls(false);
    return;
  }
  auto* label = qobject_cast<QLabel*>(control);
  // The blockers keep the combo updates from firing their change handlers, which would otherwise
  // re-apply the same font to the label.
  if (label == nullptr || LabelIndex(label) < 0) return;
  EnableFontControls(true);
  QSignalBlocker blockName(FontCombo);
  QSignalBlocker blockSize(FontSizeCombo);
  FontCombo->setCurrentFont(label->font());
  FontSizeCombo->setCurrentText(QString::number(label->font().pointSize()));
}

void TFormConfCelda::EnableFontControls(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{BFuente, FontCombo, FontSizeCombo, BBorrar}) w->setEnabled(on);
}

void TFormConfCelda::FontComboChange() {
  QLabel* label = TargetLabel();
  if (label == nullptr) return;
  QFont font = label->font();
  font.setFamily(FontCombo->currentFont().family());
  label->setFont(font);
  if (!fixedSize_[static_cast<std::size_t>(LabelIndex(label))]) label->adjustSize();
  SizeControl1->FitToTarget();
}

void TFormConfCelda::FontSizeComboChange() {
  QLabel* label = TargetLabel();
  if (label == nullptr) return;
  QFont font = label->font();
  // A text that is no number gives the platform's default size.
  const int size = FontSizeCombo->currentText().toInt();
  // For example, "12" gives 12 points, while "abc" or "0" gives the application's default size.
  font.setPointSize(size > 0 ? size : QApplication::font().pointSize());
  label->setFont(font);
  if (!fixedSize_[static_cast<std::size_t>(LabelIndex(label))]) label->adjustSize();
  SizeControl1->FitToTarget();
}

void TFormConfCelda::BBorrarClick() {
  QLabel* label = TargetLabel();
  if (label == nullptr) return;
  label->hide();
  // The slot's code in the layout becomes "." at once, even if the dialog is later cancelled. OK
  // skips the hidden label anyway.
  SetField(layout_.ElementCodes[LabelIndex(label)], ".");
}

void TFormConfCelda::BDefectoClick() {
  // The general defaults come first and the view's own defaults after, then the existing labels
  // are reloaded; the layout is changed directly.
  DefaultCellLayout(layout_, hoursPerDay_);
  ApplyViewDefaults(layout_, view_);
  BuildCellElements(false);
}

void TFormConfCelda::BOKClick() {
  layout_.LinesPerCell = SpinNLin->value();
  // The band's height and width become the line height and the cell width.
  layout_.LineHeight = PanelCelda->height();
  layout_.CellWidth = PanelCelda->width();
  layout_.FirstHour = SpinDesde->value();
  layout_.LastHour = SpinHasta->value();
  // The hidden check boxes are written back too, keeping the values they were loaded with.
  layout_.DrawLines = CBLineas->isChecked() ? 1 : 0;
  layout_.Draft = CBBorrador->isChecked() ? 1 : 0;
  layout_.Colour = CBColor->isChecked() ? 1 : 0;
  layout_.TeacherList = CBListaProf->isChecked() ? 1 : 0;
  layout_.Comments = CBComentarios->isChecked() ? 1 : 0;
  layout_.OnePerPage = CBUnoSolo->isChecked() ? 1 : 0;
  layout_.GroupsOnOneLine = CBAcumularGrupos->isChecked() ? 1 : 0;
  layout_.RepeatInEveryCell = CBRepEnCadaCelda->isChecked() ? 1 : 0;
  fonts_[0] = BFuenteTextos->font();
  // Visible labels that have a kind are packed into slots 0..n-1 in label order. For example, if
  // labels 0 and 3 are shown and 1 and 2 are hidden, they are stored in slots 0 and 1.
  int n = 0;
  for (int i = 0; i < CellElementCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    QLabel* label = ElementLabels[at];
    if (label->isHidden() || kinds_[at] == 0) continue;
    SetField(layout_.ElementCodes[n], CellElementKinds[static_cast<std::size_t>(kinds_[at] - 1)].code);
    const QRect r = label->geometry();
    layout_.ElementRects[n] = ElementRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    fonts_[static_cast<std::size_t>(n + 1)] = label->font();
    ++n;
  }
  // The remaining slots get an empty code and the other-texts font.
  for (int i = n; i < CellElementCount; ++i) {
    SetField(layout_.ElementCodes[i], "");
    fonts_[static_cast<std::size_t>(i + 1)] = fonts_[0];
  }
  done(1);
}

}  // namespace vestrado

#include "moc_FormConfCelda.cpp"
