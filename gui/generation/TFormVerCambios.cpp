/*
 * Builds the preview dialog: one tab each for teachers, groups and rooms, each holding a scroll
 * area with a captioned PreviewGrid for every entity the combination touches. The constructor
 * creates these through BuildKind into grids_ and labels_, indexed by KindIndex. FormResize then
 * places them in lines whenever the dialog is shown or resized or the tab changes. Each
 * PreviewGrid paints itself from the CombinationPreview. The buttons end the dialog with a Result
 * code.
 */
#include "gui/generation/TFormVerCambios.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/FixedText.h"
#include "core/model/FreeTextAtCell.h"
#include "gui/common/NamedWidgets.h"
#include "gui/common/Text.h"

namespace vestrado {
namespace {

// Sizes in pixels: the width of the hour column, the height of the day-name row, and the height of
// the caption placed above each grid.
constexpr int FirstColumnWidth = 18;
constexpr int TitleRowHeight = 16;
constexpr int LabelHeight = 16;

const QColor kDestination(0, 255, 255);  // aqua
const QColor kOrigin(0, 255, 0);         // lime
const QColor kBoth(255, 255, 0);         // yellow

// Tab order, and therefore the order of boxes_, grids_ and labels_. KindIndex must map each kind
// back to its position here.
constexpr EntityKind kKinds[] = {EntityKind::Teacher, EntityKind::Group, EntityKind::Room};

int KindIndex(EntityKind kind) {
  switch (kind) {
    case EntityKind::Teacher: return 0;
    case EntityKind::Group: return 1;
    case EntityKind::Room: return 2;
  }
  // Reached only for a value outside the three cases, which is then treated as a teacher.
  return 0;
}

// In half-hour mode a row is twice as tall, so it can hold two half-cells stacked.
int RowHeight(const Model& model) { return model.HalfHourMode != 0 ? 24 : 12; }

// Adds a 16x16 box filled with the colour, followed by its caption, to the given row.
QLabel* Legend(const char* shape, const QColor& colour, const char* name, const QString& text, QWidget* parent,
               QHBoxLayout* row) {
  auto* swatch = new QFrame(parent);
  swatch->setObjectName(QString::fromLatin1(shape));
  swatch->setFixedSize(16, 16);
  swatch->setFrameShape(QFrame::Box);
  swatch->setAutoFillBackground(true);
  QPalette colours = swatch->palette();
  colours.setColor(QPalette::Window, colour);
  swatch->setPalette(colours);
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  row->addWidget(swatch);
  row->addWidget(label);
  return label;
}

QString EntityCaption(const Model& model, EntityKind kind, int entity) {
  const Entity* e = model.EntityAt(kind, entity);
  if (e == nullptr) return {};
  const std::string code(FieldText(e->ABREV));
  // Teachers read " (code)-name"; groups and rooms read " code".
  if (kind == EntityKind::Teacher) return FromAnsi(" (" + code + ")-" + std::string(FieldText(e->name)));
  return FromAnsi(" " + code);
}

}  // namespace

TFormVerCambios::TFormVerCambios(const Model& model, const PlacementCombination& combination,
                                 const TimetableTexts& texts, QWidget* parent)
    : QDialog(parent), model_(model), texts_(texts), preview_(model, combination), grids_(3), labels_(3) {
  setObjectName(QStringLiteral("FormVerCambios"));
  setWindowTitle(QStringLiteral("Cambios"));
  setProperty("helpContext", 1065);
  // Opens maximized. The resize only sets the size used once the window is restored.
  setWindowState(Qt::WindowMaximized);
  resize(1000, 700);

  auto* main = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  Legend("Shape1", kDestination, "LDestino", QStringLiteral("Destino"), this, top);
  Legend("Shape2", kOrigin, "LOrigen", QStringLiteral("Origen"), this, top);
  Legend("Shape3", kBoth, "LOrigenDestino", QStringLiteral("Origen y destino"), this, top);
  top->addStretch();
  QPushButton* poner = NamedButton("BPoner", QStringLiteral("&Poner"), this);
  QPushButton* cancel = NamedButton("BCancel", QStringLiteral("&No poner"), this);
  QPushButton* alto = NamedButton("BAlto", QStringLiteral("&Alto"), this);
  QPushButton* desplazadas = NamedButton("BPonerDesplazadas", QStringLiteral("Poner desplazadas (&Generar)"), this);
  for (QPushButton* b : {poner, cancel, alto, desplazadas}) top->addWidget(b);
  main->addLayout(top);
  // done() ends exec() and returns the button's code to the opener.
  connect(poner, &QPushButton::clicked, this, [this] { done(PonerResult); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(NoPonerResult); });
  connect(alto, &QPushButton::clicked, this, [this] { done(AltoResult); });
  connect(desplazadas, &QPushButton::clicked, this, [this] { done(PonerDesplazadasResult); });

  pageControl_ = new QTabWidget(this);
  pageControl_->setObjectName(QStringLiteral("PageControl1"));
  main->addWidget(pageControl_, 1);
  const struct {
    const char* tab;
    const char* box;
    const char* caption;
  } pages[] = {{"TabProfes", "ScrollBoxProfes", "Profesores"},
               {"TabGrupos", "ScrollBoxGrupos", "Grupos"},
               {"TabAulas", "ScrollBoxAulas", "Aulas"}};
  for (int k = 0; k < 3; ++k) {
    // Created without a parent; addTab reparents it into the tab widget.
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(pages[k].tab));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = new QScrollArea(page);
    box->setObjectName(QString::fromLatin1(pages[k].box));
    // With resizing off, the content keeps the size FormResize gives it, and the scroll area shows
    // scrollbars when that size exceeds the view.
    box->setWidgetResizable(false);
    box->setWidget(new QWidget);
    layout->addWidget(box);
    pageControl_->addTab(page, QString::fromLatin1(pages[k].caption));
    boxes_.push_back(box);
    BuildKind(kKinds[k], box);
  }
  connect(pageControl_, &QTabWidget::currentChanged, this, [this] { FormResize(); });
}

TFormVerCambios::~TFormVerCambios() = default;

void TFormVerCambios::BuildKind(EntityKind kind, QScrollArea* box) {
  const int k = KindIndex(kind);
  QWidget* content = box->widget();
  QFont labelFont(QStringLiteral("Arial"));
  labelFont.setPointSize(8);
  // Grids are appended in the order TouchedEntities returns. Each caption is given its grid's
  // exact width.
  for (int entity : preview_.TouchedEntities(kind)) {
    auto* grid = new PreviewGrid(model_, preview_, texts_, kind, entity, content);
    auto* label = new QLabel(EntityCaption(model_, kind, entity), content);
    label->setFont(labelFont);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(colours);
    label->setFixedSize(grid->width(), LabelHeight);
    grids_[static_cast<std::size_t>(k)].push_back(grid);
    labels_[static_cast<std::size_t>(k)].push_back(label);
  }
}

const std::vector<PreviewGrid*>& TFormVerCambios::Grids(EntityKind kind) const {
  return grids_[static_cast<std::size_t>(KindIndex(kind))];
}

QLabel* TFormVerCambios::GridLabel(const PreviewGrid* grid) const {
  const int k = KindIndex(grid->Kind());
  const auto& grids = grids_[static_cast<std::size_t>(k)];
  // Uses a linear search. A grid's position in grids_ is also the position of its caption in
  // labels_.
  const auto it = std::find(grids.begin(), grids.end(), grid);
  if (it == grids.end()) return nullptr;
  return labels_[static_cast<std::size_t>(k)][static_cast<std::size_t>(it - grids.begin())];
}

QScrollArea* TFormVerCambios::ScrollBoxOf(EntityKind kind) const {
  return boxes_[static_cast<std::size_t>(KindIndex(kind))];
}

void TFormVerCambios::FormActivate() {
  // The opener sets Tag before showing the dialog. FromReport hides Alto and FromChooser hides the
  // displaced-placement button. Any other value, including the default 0, shows both.
  if (auto* b = findChild<QPushButton*>(QStringLiteral("BAlto"))) b->setVisible(Tag != FromReport);
  if (auto* b = findChild<QPushButton*>(QStringLiteral("BPonerDesplazadas"))) b->setVisible(Tag != FromChooser);
}

void TFormVerCambios::FormResize() {
  const QSize cell = PreviewGrid::GridSize(model_);
  for (EntityKind kind : kKinds) {
    QScrollArea* box = ScrollBoxOf(kind);
    const int k = KindIndex(kind);
    const auto& grids = grids_[static_cast<std::size_t>(k)];
    const auto& labels = labels_[static_cast<std::size_t>(k)];
    const int width = std::max(pageControl_->width(), box->viewport()->width());
    // Example: with a width of 1000 and a grid width of 188, (1000 - 20) / 198 gives 4 grids per
    // line. There is always at least one, even when the view is narrow.
    const int perLine = std::max(1, (width - 20) / (cell.width() + 10));
    int right = 0, bottom = 0;
    for (std::size_t i = 0; i < grids.size(); ++i) {
      const int line = static_cast<int>(i) / perLine;
      const int column = static_cast<int>(i) % perLine;
      // Columns sit 5 px apart with a 5 px margin, so for a grid width of 188 the lefts are 5,
      // 198, 391 and 584. Each line is grid height plus 20 tall, with the caption 2 px from the
      // line's top and the grid 18 px below that.
      const int left = column * (cell.width() + 5) + 5;
      grids[i]->move(left, line * (cell.height() + 20) + 20);
      labels[i]->move(left, line * (cell.height() + 20) + 2);
      right = std::max(right, left + cell.width() + 5);
      bottom = std::max(bottom, (line + 1) * (cell.height() + 20) + 5);
    }
    // The size never drops below 1x1, even on a page with no grids.
    box->widget()->resize(std::max(right, 1), std::max(bottom, 1));
  }
}

// The close box and Esc return NoPonerResult rather than QDialog's Rejected.
void TFormVerCambios::reject() { done(NoPonerResult); }

void TFormVerCambios::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
  // Buttons are hidden first, then the grids are laid out to the page width now that it is known.
  FormResize();
}

void TFormVerCambios::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormResize();
}

PreviewGrid::PreviewGrid(const Model& model, const CombinationPreview& preview, const TimetableTexts& texts,
                         EntityKind kind, int entity, QWidget* parent)
    : QWidget(parent), model_(model), preview_(preview), texts_(texts), kind_(kind), entity_(entity) {
  // Stores the same tag as a dynamic property so it can be looked up through the property system.
  setProperty("Tag", Tag());
  setFixedSize(GridSize(model));
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
}

int PreviewGrid::Tag() const {
  // Example: group 7 gets tag 2007.
  const int base = kind_ == EntityKind::Teacher ? 1000 : kind_ == EntityKind::Group ? 2000 : 3000;
  return base + entity_;
}

QSize PreviewGrid::GridSize(const Model& model) {
  // Example: with 6 hours and 5 days the size is 188 wide and 13 * 6 + 21 = 99 high. Half-hour
  // mode adds 72, giving 171. Each painted row takes 13 px including its line, and in half-hour
  // mode 25 px.
  int height = 13 * model.HoursPerDay + 21;
  if (model.HalfHourMode != 0) height += 12 * model.HoursPerDay;
  return {model.Days * TFormVerCambios::ColumnWidth + 28, height};
}

QString PreviewGrid::CellText(int slot) const {
  const PreviewCell cell = preview_.CellAt(kind_, entity_, slot);
  // A non-negative session means some session occupies this cell after the change. Its subject
  // index is checked against SubjectNameCount before its abbreviation is read.
  if (cell.session >= 0) {
    const Session* s = model_.SessionAt(preview_.MemberOf(cell.session, kind_, entity_));
    if (s == nullptr || s->subject < 0 || s->subject >= model_.SubjectNameCount) return {};
    return FromAnsi(FieldText(model_.SubjectNames[static_cast<std::size_t>(s->subject)].ABREV));
  }
  // Otherwise the cell shows free text. The slot is split into a day and a slot within that day;
  // for example, with 12 slots per day, slot 27 becomes day 2, slot 3.
  const int perDay = model_.SlotsPerDay();
  if (perDay <= 0) return {};
  const int text = FreeTextAtCell(model_, slot / perDay, slot % perDay, kind_, entity_);
  const FreeText* free = model_.FreeTextAt(text);
  // Only the first line of the free text fits in the cell.
  return free == nullptr ? QString() : FromAnsi(FieldText(free->lines[0]));
}

QColor PreviewGrid::CellColour(int slot) const {
  const PreviewCell cell = preview_.CellAt(kind_, entity_, slot);
  // A cell that is both origin and destination takes yellow before either single colour.
  if (cell.origin && cell.destination) return kBoth;
  if (cell.origin) return kOrigin;
  if (cell.destination) return kDestination;
  return Qt::white;
}

void PreviewGrid::DrawHalf(QPainter& painter, const QRect& rect, int slot) const {
  painter.fillRect(rect, CellColour(slot));
  const Entity* e = model_.EntityAt(kind_, entity_);
  // The rect is inset 1 px on each side. The entity's one-character grid code sits at the left and
  // the cell text starts 7 px further right.
  const QRect inner = rect.adjusted(1, 0, -1, 0);
  if (e != nullptr && slot >= 0 && slot < static_cast<int>(e->grid.size())) {
    const char code = e->grid[static_cast<std::size_t>(slot)];
    // A '\0' code means nothing is drawn for the code.
    if (code != '\0') painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, FromAnsi(std::string(1, code)));
  }
  painter.drawText(inner.adjusted(7, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, CellText(slot));
}

void PreviewGrid::paintEvent(QPaintEvent* event) {
  (void)event;
  QPainter painter(this);
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(7);
  painter.setFont(font);
  const int rowHeight = RowHeight(model_);
  const int perDay = model_.SlotsPerDay();
  const QColor fixed(212, 208, 200);
  // Every cell is followed by a 1 px gap for its line. Column c starts at 19 + (c - 1) * 33, so
  // column 2 starts at 52. Rows work the same way below the 16 px title.
  const auto columnLeft = [](int column) {
    return column == 0 ? 0 : FirstColumnWidth + 1 + (column - 1) * (TFormVerCambios::ColumnWidth + 1);
  };
  const auto rowTop = [rowHeight](int row) { return row == 0 ? 0 : TitleRowHeight + 1 + (row - 1) * (rowHeight + 1); };
  for (int row = 0; row <= model_.HoursPerDay; ++row) {
    for (int column = 0; column <= model_.Days; ++column) {
      const QRect rect(columnLeft(column), rowTop(row), column == 0 ? FirstColumnWidth : TFormVerCambios::ColumnWidth,
                       row == 0 ? TitleRowHeight : rowHeight);
      painter.setPen(Qt::black);
      if (row == 0 || column == 0) {
        painter.fillRect(rect, fixed);
        QString text;
        if (row == 0 && column > 0 && column - 1 < static_cast<int>(texts_.DayNames.size())) {
          // Day names are cut to their first four characters.
          text = FromAnsi(texts_.DayNames[static_cast<std::size_t>(column - 1)].substr(0, 4));
        } else if (column == 0 && row > 0) {
          // Each row covers two half-hour slots, so row r takes entry 2 * (r - 1); row 3 reads
          // entry 4.
          const std::size_t entry = static_cast<std::size_t>((row - 1) * 2);
          if (entry < texts_.Slots.size()) text = FromAnsi(FieldText(texts_.Slots[entry].Label));
        }
        painter.drawText(rect, Qt::AlignCenter, text);
      } else {
        // A day spans perDay slots and a row spans two. With 12 slots per day, column 2 and row 3
        // give slot 12 + 4 = 16. Outside half-hour mode only that even slot is drawn.
        const int slot = (column - 1) * perDay + (row - 1) * 2;
        if (model_.HalfHourMode != 0) {
          const QRect upper(rect.left(), rect.top(), rect.width(), rect.height() / 2);
          // The lower half takes whatever height remains, so an odd height still covers the whole
          // cell.
          const QRect lower(rect.left(), upper.bottom() + 1, rect.width(), rect.height() - upper.height());
          DrawHalf(painter, upper, slot);
          DrawHalf(painter, lower, slot + 1);
          painter.setPen(Qt::gray);
          painter.drawLine(lower.topLeft(), lower.topRight());
        } else {
          DrawHalf(painter, rect, slot);
        }
      }
      // The gray border is drawn last, on top of the fill and the text.
      painter.setPen(Qt::gray);
      painter.drawRect(rect);
    }
  }
}

}  // namespace vestrado

#include "moc_TFormVerCambios.cpp"
