// The components of the generation window and their layout.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/common/NamedWidgets.h"
#include "gui/common/Text.h"
#include "gui/generation/TFormGenerar.h"

namespace vestrado {

// Builds every child of the generation window and wires it up, stacking from top to bottom: the
// title, the banner, the pause label, the row of search levels, a body with counters on the left
// and conditions and profiles on the right, and then the button row. Label() can only be used once
// the first loop below has filled labels_.
void TFormGenerar::BuildWidgets() {
  setObjectName(QStringLiteral("FormGenerar"));
  setWindowTitle(QStringLiteral("Generar"));
  setProperty("helpContext", 1043);

  // The names are stored by position and Label() turns the enum value into an index. Entry i must
  // therefore be the label that GenerationLabel value i stands for. Reordering either one without
  // the other hands callers the wrong label.
  constexpr const char* labelNames[GenerationLabelCount] = {
      "labTextoGen", "labPond", "labAlter",  "labContig", "labPrefer",    "labProhib",
      "labPot",      "labMemDisp", "labTotSes", "labActSes", "labSinColSes", "labCombEncontradas"};
  for (int i = 0; i < GenerationLabelCount; ++i) {
    // Each label starts out empty, and the run fills its text in later.
    labels_[static_cast<std::size_t>(i)] = NamedLabel(labelNames[i], QString(), this);
    MarkRunTimeText(*labels_[static_cast<std::size_t>(i)]);
  }
  QLabel* banner = Label(GenerationLabel::Banner);
  banner->setAlignment(Qt::AlignCenter);
  banner->setMinimumHeight(60);
  banner->setWordWrap(true);

  // Passing this makes the box layout the window's own layout, so every later addWidget and
  // addLayout on main stacks vertically.
  auto* main = new QVBoxLayout(this);
  auto* title = NamedLabel("fcLabel2", QStringLiteral("Vestrado"), this);
  title->setAlignment(Qt::AlignCenter);
  QFont titleFont = title->font();
  titleFont.setBold(true);
  // Raises the title to six points above the inherited size, for example from 9 to 15, and makes
  // it bold.
  titleFont.setPointSize(titleFont.pointSize() + 6);
  title->setFont(titleFont);
  main->addWidget(title);
  main->addWidget(banner);
  // What a halt that goes on by itself is waiting for.
  labPausa_ = NamedLabel("labPausa", QString(), this);
  labPausa_->setAlignment(Qt::AlignCenter);
  labPausa_->setWordWrap(true);
  MarkRunTimeText(*labPausa_);
  main->addWidget(labPausa_);

  // The conditions the search keeps for the ring being placed (S or N) and
  // the depth it has reached, each after its caption.
  struct LevelCaption {
    GenerationLabel label;
    const char* name;
    const char* text;
  };
  // Each entry adds a caption and then its value label to one row, with an 8 px gap before the
  // next pair. The stretch added after the loop keeps the whole row packed to the left.
  constexpr LevelCaption levelCaptions[] = {
      {GenerationLabel::Weighting, "LPond", "Ponderación:"},
      {GenerationLabel::Alternation, "LAlter", "Alternancia:"},
      {GenerationLabel::Contiguity, "LContig", "Contigüidad:"},
      {GenerationLabel::Preferences, "LPrefer", "Preferencias:"},
      {GenerationLabel::Prohibitions, "LProhib", "Prohibiciones:"},
      {GenerationLabel::Depth, "LPot", "Profundidad:"}};
  auto* levels = new QHBoxLayout;
  for (const LevelCaption& c : levelCaptions) {
    QLabel* caption = NamedLabel(c.name, QString::fromUtf8(c.text), this);
    caption->setBuddy(Label(c.label));
    levels->addWidget(caption);
    levels->addWidget(Label(c.label));
    levels->addSpacing(8);
  }
  levels->addStretch();
  main->addLayout(levels);

  auto* body = new QHBoxLayout;
  auto* left = new QGridLayout;
  int row = 0;
  // Column 0 holds captions and column 1 holds values. row only advances with the last widget on a
  // row, so a caption and its value share a row. Header lines such as "SESIONES:" and the hint
  // lines advance row on their own.
  left->addWidget(NamedLabel("LPotencia", QStringLiteral("Potencia:"), this), row, 0);
  trackBarPotencia_ = new QSlider(Qt::Horizontal, this);
  trackBarPotencia_->setObjectName(QStringLiteral("TrackBarPotencia"));
  // A page step of 1 makes PageUp and PageDown move one notch, just like the arrow keys. Ticks
  // fall on every whole value of the range.
  trackBarPotencia_->setRange(MinSearchPower, MaxSearchPower);
  trackBarPotencia_->setSingleStep(1);
  trackBarPotencia_->setPageStep(1);
  trackBarPotencia_->setTickPosition(QSlider::TicksBelow);
  trackBarPotencia_->setTickInterval(1);
  left->addWidget(trackBarPotencia_, row++, 1);
  // This hand-spaced text prints the digits 1 to 6 under the ticks and is not derived from
  // MinSearchPower or MaxSearchPower. Changing the range means respacing this text too.
  left->addWidget(NamedLabel("TrackBarPotenciaLabel1",
                             QStringLiteral("  1        2        3       4        5        6 "), this),
                  row++, 1);
  left->addWidget(NamedLabel("LMemoriaOcupada", QStringLiteral("Memoria ocupada:"), this), row, 0);
  left->addWidget(Label(GenerationLabel::Memory), row++, 1);
  left->addWidget(NamedLabel("LSesiones", QStringLiteral("SESIONES:"), this), row++, 0);
  left->addWidget(NamedLabel("LTotal", QStringLiteral("Total:"), this), row, 0);
  left->addWidget(Label(GenerationLabel::TotalSessions), row++, 1);
  left->addWidget(NamedLabel("LActual", QStringLiteral("Actual:"), this), row, 0);
  left->addWidget(Label(GenerationLabel::CurrentSession), row++, 1);
  left->addWidget(NamedLabel("LSinColocar", QStringLiteral("Sin colocar:"), this), row, 0);
  left->addWidget(Label(GenerationLabel::UnplacedSessions), row++, 1);
  // Unlike the other captions, this one is kept in a member so it can be reached after the build.
  lCombEncontradas_ = NamedLabel("LCombEncontradas", QStringLiteral("Combinaciones encontradas:"), this);
  left->addWidget(lCombEncontradas_, row, 0);
  left->addWidget(Label(GenerationLabel::Combinations), row++, 1);
  left->addWidget(NamedLabel("LTiempoLimite", QString::fromUtf8("Tiempo máximo por sesión (en minutos):"), this),
                  row, 0);
  // The value is in minutes, and the caption placed below it presents 0 as no time limit.
  edTiempoMaxSesion_ = new QSpinBox(this);
  edTiempoMaxSesion_->setObjectName(QStringLiteral("EdTiempoMaxSesion"));
  // At most two digits.
  edTiempoMaxSesion_->setRange(0, 99);
  edTiempoMaxSesion_->setSingleStep(1);
  left->addWidget(edTiempoMaxSesion_, row++, 1);
  left->addWidget(NamedLabel("LSinLimite", QString::fromUtf8("( 0 - Sin límite de tiempo)"), this), row++, 1);
  left->addWidget(NamedLabel("STiempoTotal", QStringLiteral("Tiempo total"), this), row, 0);
  // Both clocks start as hh:mm:ss text showing zero.
  ovcClockTotal_ = NamedLabel("OvcClockTotal", QStringLiteral("00:00:00"), this);
  left->addWidget(ovcClockTotal_, row++, 1);
  left->addWidget(NamedLabel("STiempoSesActual", QString::fromUtf8("Tiempo sesión actual"), this), row, 0);
  ovcClockSesion_ = NamedLabel("OvcClockSesion", QStringLiteral("00:00:00"), this);
  left->addWidget(ovcClockSesion_, row++, 1);
  body->addLayout(left);

  auto* right = new QVBoxLayout;
  treeCondiciones_ = new QTreeWidget(this);
  treeCondiciones_->setObjectName(QStringLiteral("TreeCondiciones"));
  treeCondiciones_->setHeaderHidden(true);
  treeCondiciones_->setMinimumWidth(260);
  right->addWidget(treeCondiciones_);
  cbGenAvanzada_ = new QCheckBox(QString::fromUtf8("Generación avanzada"), this);
  cbGenAvanzada_->setObjectName(QStringLiteral("CBGenAvanzada"));
  right->addWidget(cbGenAvanzada_);
  bConfGenAv_ = NamedButton("BConfGenAv", QStringLiteral("Modificar &configuraciones"), this);
  right->addWidget(bConfGenAv_);
  // Read-only, so the user cannot type into it. The four navigator buttons built just below call
  // MoveProfile instead.
  wwDBEditConfGen_ = new QLineEdit(this);
  wwDBEditConfGen_->setObjectName(QStringLiteral("wwDBEditConfGen"));
  wwDBEditConfGen_->setReadOnly(true);
  right->addWidget(wwDBEditConfGen_);
  wwDBNavigatorConfGen_ = new QWidget(this);
  wwDBNavigatorConfGen_->setObjectName(QStringLiteral("wwDBNavigatorConfGen"));
  auto* nav = new QHBoxLayout(wwDBNavigatorConfGen_);
  nav->setContentsMargins(0, 0, 0, 0);
  const char* navNames[] = {"NavFirst", "NavPrior", "NavNext", "NavLast"};
  const char* navTexts[] = {"|<", "<", ">", ">|"};
  // Indices 0 to 3 stand for first, prior, next and last. i is captured by value, so each button
  // passes its own index to MoveProfile.
  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton(wwDBNavigatorConfGen_);
    b->setObjectName(QString::fromLatin1(navNames[i]));
    b->setText(QString::fromLatin1(navTexts[i]));
    nav->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, i] { MoveProfile(i); });
  }
  right->addWidget(wwDBNavigatorConfGen_);
  body->addLayout(right);
  main->addLayout(body);

  auto* buttons = new QHBoxLayout;
  bGenerar_ = NamedButton("BGenerar", QStringLiteral("&Generar"), this);
  bParar_ = NamedButton("BParar", QStringLiteral("&Parar"), this);
  bSigSes_ = NamedButton("BSigSes", QString::fromUtf8("S&altar Sesión"), this);
  bSalir_ = NamedButton("BSalir", QStringLiteral("&Salir"), this);
  for (QPushButton* b : {bGenerar_, bParar_, bSigSes_, bSalir_}) buttons->addWidget(b);
  main->addLayout(buttons);

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  // The interval is one second, but the timer is not started here. Timer1Timer only runs once
  // something calls start().
  timer1_->setInterval(1000);

  connect(bGenerar_, &QPushButton::clicked, this, &TFormGenerar::BGenerarClick);
  connect(bParar_, &QPushButton::clicked, this, &TFormGenerar::BPararClick);
  // On top of their clicked handlers, events sent to Generar and Parar also pass through this
  // window's eventFilter.
  bGenerar_->installEventFilter(this);
  bParar_->installEventFilter(this);
  connect(bSigSes_, &QPushButton::clicked, this, &TFormGenerar::BSigSesClick);
  connect(bSalir_, &QPushButton::clicked, this, &TFormGenerar::BSalirClick);
  connect(timer1_, &QTimer::timeout, this, &TFormGenerar::Timer1Timer);
  connect(cbGenAvanzada_, &QCheckBox::clicked, this, &TFormGenerar::CBGenAvanzadaClick);
  connect(bConfGenAv_, &QPushButton::clicked, this, &TFormGenerar::BConfGenAvClick);
  // itemChanged fires on any change to an item, including text edits, not only check toggles. The
  // column argument is ignored.
  connect(treeCondiciones_, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* item, int) { TreeCondicionesToggleCheckbox(item); });
}

// Returns nullptr for a value whose index is at or beyond labels_.size(), so callers must check
// the result before using it.
QLabel* TFormGenerar::Label(GenerationLabel label) const {
  const auto i = static_cast<std::size_t>(label);
  return i < labels_.size() ? labels_[i] : nullptr;
}

}  // namespace vestrado
