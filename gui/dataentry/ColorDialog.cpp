/*
 * Builds the colour dialog and converts between Windows colour values and QColor. The caller
 * presets ColorFondo, ColorLetra and EstiloFondo. Each showing runs FormActivate, which selects
 * the matching rows of both 26-colour lists and refills the style combo. A double-click on a list,
 * a user's choice in the combo, or the system dialog behind "Otros Colores" changes one field, and
 * ShowSamples then repaints both samples from the three fields. OK and Cancel end the dialog with
 * ResultOk or ResultCancel, and the caller reads the fields back.
 */
#include "gui/dataentry/ColorDialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/UserInterface.h"
#include "core/texts/LanguageTexts.h"
#include "gui/common/Text.h"

namespace vestrado {

const std::array<std::uint32_t, 26> ColourListEntries = {
    0xffffff, 0x000000, 0xff2020, 0xff4040, 0xff6060, 0xff8080, 0x00ff00, 0x00df00, 0x00bf00,
    0x009f00, 0x2020ff, 0x4040ff, 0x6060ff, 0x8080ff, 0xffff00, 0xffff40, 0xffff80, 0xffffc0,
    0x00ffff, 0x40ffff, 0x80ffff, 0xc0ffff, 0xff00ff, 0xff40ff, 0xff80ff, 0xffc0ff,
};

namespace {

struct StyleText {
  const char* key;
  const char* text;
};
// The index of each entry is the EstiloFondo value it stands for, in the order BrushStyleOf maps
// 0..7. The combo's row is taken directly as EstiloFondo.
constexpr StyleText StyleTexts[] = {
    {"SSolido", "S\xF3lido"},       {"SLimpio", "Limpio"},
    {"SHorizontal", "Horizontal"},   {"SVertical", "Vertical"},
    {"SDiagonal", "Diagonal"},       {"SDiagonalInv", "Diagonal inversa"},
    {"SCruz", "Cruz"},               {"SCruzDiagonal", "Cruz diagonal"},
};

// Swaps the low and high bytes of an 0xRRGGBB entry into the 0x00BBGGRR form of ColorFondo and
// ColorLetra. For example, 0x123456 becomes 0x563412. This is what lets SelectColour compare list
// items with the fields directly.
std::int32_t ValueOfRgb(std::uint32_t rgb) {
  return static_cast<std::int32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// The names of the colours of the lists, in the lists' order.
constexpr LangKey ColourNames[] = {
    LangEntry("SColorBlanco", "Blanco"),
    LangEntry("SColorNegro", "Negro"),
    LangEntry("SColorRojo", "Rojo"),
    LangEntry("SColorRojoMedio", "Rojo medio"),
    LangEntry("SColorRojoClaro", "Rojo claro"),
    LangEntry("SColorRojoPalido", "Rojo p\xE1lido"),
    LangEntry("SColorVerdeClaro", "Verde claro"),
    LangEntry("SColorVerde", "Verde"),
    LangEntry("SColorVerdeMedio", "Verde medio"),
    LangEntry("SColorVerdeOscuro", "Verde oscuro"),
    LangEntry("SColorAzul", "Azul"),
    LangEntry("SColorAzulMedio", "Azul medio"),
    LangEntry("SColorAzulClaro", "Azul claro"),
    LangEntry("SColorAzulPalido", "Azul p\xE1lido"),
    LangEntry("SColorAmarillo", "Amarillo"),
    LangEntry("SColorAmarilloMedio", "Amarillo medio"),
    LangEntry("SColorAmarilloClaro", "Amarillo claro"),
    LangEntry("SColorAmarilloPalido", "Amarillo p\xE1lido"),
    LangEntry("SColorCian", "Cian"),
    LangEntry("SColorCianMedio", "Cian medio"),
    LangEntry("SColorCianClaro", "Cian claro"),
    LangEntry("SColorCianPalido", "Cian p\xE1lido"),
    LangEntry("SColorMagenta", "Magenta"),
    LangEntry("SColorMagentaMedio", "Magenta medio"),
    LangEntry("SColorMagentaClaro", "Magenta claro"),
    LangEntry("SColorMagentaPalido", "Magenta p\xE1lido"),
};
// The names are matched to the colours only by position, so both tables must keep the same length
// and order.
static_assert(std::size(ColourNames) == ColourListEntries.size());

// A list of the colours, each a swatch beside its name.
QListWidget* ColourList(QWidget* parent, const char* name, const UserInterface& ui) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  // Fixed size with uniform 16-pixel rows, so the list has the same shape for both lists and in
  // every language.
  list->setFixedSize(140, 261);
  list->setIconSize(QSize(12, 12));
  list->setUniformItemSizes(true);
  for (std::size_t i = 0; i < ColourListEntries.size(); ++i) {
    const std::uint32_t rgb = ColourListEntries[i];
    QPixmap swatch(12, 12);
    // QColor::fromRgb reads the entry as 0xRRGGBB, so the swatch shows the colour as listed. Only
    // the item's data holds the swapped value.
    swatch.fill(QColor::fromRgb(static_cast<QRgb>(rgb)));
    // A black rim, so that white shows against the list.
    QPainter rim(&swatch);
    rim.setPen(Qt::black);
    rim.drawRect(0, 0, 11, 11);
    // The painting is ended before the pixmap becomes the item's icon.
    rim.end();
    const LangKey& colour = ColourNames[i];
    auto* item = new QListWidgetItem(QIcon(swatch), FromAnsi(ui.LangText(colour.key, colour.spanishDefault)), list);
    // UserRole carries the colour in the fields' form. The double-click handlers and SelectColour
    // read it with toInt.
    item->setData(Qt::UserRole, ValueOfRgb(rgb));
    item->setSizeHint(QSize(120, 16));
  }
  return list;
}

QLabel* NamedLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

// Red comes from the lowest byte and blue from the third, and the top byte is ignored. For
// example, 0x0000FF gives pure red and 0xFF0000 gives pure blue.
QColor ColourOfValue(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

std::int32_t ValueOfColour(const QColor& colour) {
  // The inverse of ColourOfValue, with the top byte always zero.
  return static_cast<std::int32_t>((colour.blue() << 16) | (colour.green() << 8) | colour.red());
}

Qt::BrushStyle BrushStyleOf(int style) {
  switch (style) {
    case 1: return Qt::NoBrush;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::FDiagPattern;
    case 5: return Qt::BDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    // Style 0 and every value outside 1..7 paint solid.
    default: return Qt::SolidPattern;
  }
}

ColourSample::ColourSample(QWidget* parent, const char* labelName) : QWidget(parent) {
  label_ = NamedLabel(this, labelName, "Texto");
  label_->setAlignment(Qt::AlignCenter);
  // The label is translucent so the rectangle painted by paintEvent shows behind the text, and the
  // zero margins let it cover the whole sample.
  label_->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label_);
}

// Brush colour and style are kept for paintEvent. The letter colour lives only in the label's
// palette, which is where LetterColour reads it back.
void ColourSample::Set(const QColor& brush, Qt::BrushStyle style, const QColor& letter) {
  brush_ = brush;
  style_ = style;
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, letter);
  label_->setPalette(palette);
  update();
}

QColor ColourSample::LetterColour() const { return label_->palette().color(QPalette::WindowText); }

void ColourSample::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // White goes down first, so NoBrush and the hatch patterns show white between their lines.
  painter.fillRect(rect(), Qt::white);
  painter.setPen(Qt::black);
  painter.setBrush(QBrush(brush_, style_));
  // The rectangle is shrunk by one pixel so that its right and bottom outline stays inside the
  // widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TFormColor::TFormColor(UserInterface& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
  setObjectName(QStringLiteral("FormColor"));
  setWindowTitle(QStringLiteral("Color de la asignatura en el horario"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The default picker starts at the current value. An invalid colour means the system dialog was
  // cancelled, and that comes back as nothing.
  PickColour = [this](std::int32_t current) -> std::optional<std::int32_t> {
    const QColor chosen = QColorDialog::getColor(ColourOfValue(current), this);
    if (!chosen.isValid()) return std::nullopt;
    return ValueOfColour(chosen);
  };

  fcColorListFondo = ColourList(this, "fcColorListFondo", ui_);
  fcColorListLetra = ColourList(this, "fcColorListLetra", ui_);
  ComboBoxEstilo = new QComboBox(this);
  ComboBoxEstilo->setObjectName(QStringLiteral("ComboBoxEstilo"));
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFixedSize(145, 70);
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  panel->setPalette(white);
  // Each sample is 68 pixels wide, placed 4 and 73 pixels in from the left of the 145-pixel panel.
  // The first sample shows the chosen style and the second is always solid.
  ShapeMuestra = new ColourSample(panel, "LabelMuestraSolido");
  ShapeMuestraSolido = new ColourSample(panel, "LabelMuestra");
  ShapeMuestra->setObjectName(QStringLiteral("ShapeMuestra"));
  ShapeMuestraSolido->setObjectName(QStringLiteral("ShapeMuestraSolido"));
  ShapeMuestra->setGeometry(4, 4, 68, 62);
  ShapeMuestraSolido->setGeometry(73, 4, 68, 62);
  BOtrosColores = NamedButton(this, "BOtrosColores", "Otros Colores");
  BOK = NamedButton(this, "BOK", "OK");
  BOK->setDefault(true);
  BCancelar = NamedButton(this, "BCancelar", "Cancelar");

  auto* lists = new QGridLayout;
  lists->addWidget(NamedLabel(this, "LFondo", "Fondo"), 0, 0);
  lists->addWidget(NamedLabel(this, "LLetra", "Letra"), 0, 1);
  lists->addWidget(fcColorListFondo, 1, 0);
  lists->addWidget(fcColorListLetra, 1, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(NamedLabel(this, "LEstilo", "Estilo (Sólo al imprimir)"));
  right->addWidget(ComboBoxEstilo);
  right->addSpacing(12);
  right->addWidget(NamedLabel(this, "Label4", "Muestra"));
  right->addWidget(panel);
  right->addSpacing(12);
  right->addWidget(BOtrosColores);
  right->addStretch();
  right->addWidget(BOK);
  right->addWidget(BCancelar);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(lists);
  layout->addSpacing(16);
  layout->addLayout(right);
  setFixedSize(561, 338);

  connect(fcColorListFondo, &QListWidget::itemDoubleClicked, this, &TFormColor::fcColorListFondoDblClick);
  connect(fcColorListLetra, &QListWidget::itemDoubleClicked, this, &TFormColor::fcColorListLetraDblClick);
  // activated fires only for a user's choice, so FormActivate's clear and setCurrentIndex do not
  // overwrite EstiloFondo.
  connect(ComboBoxEstilo, &QComboBox::activated, this, &TFormColor::ComboBoxEstiloChange);
  connect(BOtrosColores, &QPushButton::clicked, this, &TFormColor::BOtrosColoresClick);
  connect(BOK, &QPushButton::clicked, this, [this] { done(ResultOk); });
  connect(BCancelar, &QPushButton::clicked, this, [this] { done(ResultCancel); });
}

void TFormColor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // FormActivate runs on every showing, so values preset between two showings of the same dialog
  // are reflected.
  FormActivate();
}

void TFormColor::FormActivate() {
  ShowSamples();
  SelectColour(fcColorListFondo, ColorFondo);
  SelectColour(fcColorListLetra, ColorLetra);
  // The combo is cleared before it is refilled, so showing the dialog again does not add a second
  // set of styles.
  ComboBoxEstilo->clear();
  for (const StyleText& style : StyleTexts) ComboBoxEstilo->addItem(FromAnsi(ui_.LangText(style.key, style.text)));
  // A style outside 0..7 leaves the combo with no selection, while BrushStyleOf still paints that
  // style solid.
  ComboBoxEstilo->setCurrentIndex(EstiloFondo >= 0 && EstiloFondo < 8 ? EstiloFondo : -1);
}

void TFormColor::ShowSamples() {
  ShapeMuestra->Set(ColourOfValue(ColorFondo), BrushStyleOf(EstiloFondo), ColourOfValue(ColorLetra));
  ShapeMuestraSolido->Set(ColourOfValue(ColorFondo), Qt::SolidPattern, ColourOfValue(ColorLetra));
}

void TFormColor::SelectColour(QListWidget* list, std::int32_t value) {
  // A colour that is not in the list selects nothing; the value stays.
  list->setCurrentRow(-1);
  for (int row = 0; row < list->count(); ++row) {
    if (list->item(row)->data(Qt::UserRole).toInt() == value) {
      list->setCurrentRow(row);
      return;
    }
  }
}

void TFormColor::fcColorListFondoDblClick() {
  const QListWidgetItem* item = fcColorListFondo->currentItem();
  // A double-click with no current item changes nothing. A single click only selects a row and
  // never changes the colour.
  if (item == nullptr) return;
  ColorFondo = item->data(Qt::UserRole).toInt();
  ShowSamples();
}

void TFormColor::fcColorListLetraDblClick() {
  const QListWidgetItem* item = fcColorListLetra->currentItem();
  if (item == nullptr) return;
  ColorLetra = item->data(Qt::UserRole).toInt();
  ShowSamples();
}

void TFormColor::ComboBoxEstiloChange() {
  // An activation with no valid row leaves EstiloFondo unchanged.
  if (ComboBoxEstilo->currentIndex() < 0) return;
  EstiloFondo = ComboBoxEstilo->currentIndex();
  ShowSamples();
}

void TFormColor::BOtrosColoresClick() {
  // The system dialog sets only the background colour, starting from ColorFondo. With no
  // PickColour set, or a cancelled pick, nothing changes.
  if (!PickColour) return;
  const std::optional<std::int32_t> chosen = PickColour(ColorFondo);
  if (!chosen) return;
  ColorFondo = *chosen;
  ShowSamples();
}

}  // namespace vestrado

#include "moc_ColorDialog.cpp"
