// The solution frame's teacher reports ("Prof. disp", "Info. prof") and its
// comments page.
#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"
#include "core/files/Comments.h"
#include "core/model/Model.h"
#include "core/model/TeacherStatistics.h"
#include "core/model/TextTools.h"
#include "gui/common/MemoText.h"
#include "gui/common/Text.h"
#include "gui/solution/SolutionFrame.h"

namespace vestrado {
namespace {

// The most bytes, as stored, of the solution's comment: the memo keeps its text within it, and
// StoreMemo cuts to it again when the page is left.
constexpr int SolutionCommentLimit = 1190;
// The same limit for the comment of one entity, kept by the individual memo and by its store.
constexpr int EntityCommentLimit = 300;

// Gives the page one read-only grid that fills it without margins. Both headers are hidden because
// row 0 holds the headings set through SetCell. The default widths of 50 and heights of 18 only
// hold until a Show method sets the real column widths.
QTableWidget* NewStringGrid(QWidget* page, const char* name) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* grid = new QTableWidget(page);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setStyleSheet(QStringLiteral("QTableWidget { background-color: #8DF9FC; }"));
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setDefaultSectionSize(50);
  grid->verticalHeader()->setDefaultSectionSize(18);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(grid);
  return grid;
}

// A cell of a string grid; the cells of row 0 are the headings.
void SetCell(QTableWidget& grid, int row, int column, const std::string& text) {
  // A new item on each call; setItem hands it to the grid, which replaces any item already at that
  // place.
  auto* item = new QTableWidgetItem(FromAnsi(text));
  // Headings take the palette's button colour and a bold copy of the grid's font, so they stand
  // out from the data rows.
  if (row == 0) {
    item->setBackground(QApplication::palette().button());
    QFont bold = grid.font();
    bold.setBold(true);
    item->setFont(bold);
  }
  grid.setItem(row, column, item);
}

// Pixels the text needs in the given font, after FromAnsi turns it into a QString.
int TextWidth(const QFontMetrics& metrics, const std::string& text) {
  return metrics.horizontalAdvance(FromAnsi(text));
}

// Widens a column to what its longest text needs in its cell, margins
// included: a name is never cut short.
void FitColumnToTexts(QTableWidget& grid, int column) {
  // The width set before the fit stays as a floor: resizeColumnToContents alone would also shrink
  // a column whose texts are narrower than the width it was given.
  const int designed = grid.columnWidth(column);
  grid.resizeColumnToContents(column);
  if (grid.columnWidth(column) < designed) grid.setColumnWidth(column, designed);
}

// A memo that keeps at most limit bytes as stored, and only characters
// that the files hold.
StoredMemo* NewMemo(QWidget* parent, const char* name, int limit, UserInterface& ui) {
  // The memo keeps the limit itself and is parented, so Qt deletes it with its panel.
  auto* memo = new StoredMemo(parent, static_cast<std::size_t>(limit), ui);
  memo->setObjectName(QString::fromLatin1(name));
  return memo;
}

// The buffer need not end in a zero: strnlen stops at size. A full 10-byte buffer gives all 10
// bytes, and one with a zero at index 4 gives 4.
QString MemoText(const char* text, std::size_t size) { return ShownMemoText(std::string_view(text, strnlen(text, size))); }

// The memo's text stored into a buffer (cleared first); the memo never
// holds more than limit bytes as stored, the cut is only a guard.
void StoreMemo(const QPlainTextEdit& memo, char* buffer, std::size_t size, std::size_t limit) {
  // The whole buffer is cleared first, so a shorter new text leaves no bytes of the old one after
  // it.
  std::memset(buffer, 0, size);
  std::string bytes = StoredMemoBytes(memo.toPlainText());
  // For example, with a limit of 300 and 305 stored bytes, the last 5 are dropped.
  if (bytes.size() > limit) bytes.resize(limit);
  std::memcpy(buffer, bytes.data(), bytes.size());
}

}  // namespace

// The report grids are built once. TabProfDispShow and TabInfHorProfShow fill them later and rely
// on these fields being set.
void TMarcoSoluc::BuildStatisticsPages() {
  reports_.SGProfDisp = NewStringGrid(Page("TabProfDisp"), "SGProfDisp");
  reports_.SGInfHorProf = NewStringGrid(Page("TabInfHorProf"), "SGInfHorProf");
}

void TMarcoSoluc::BuildCommentsPage() {
  QWidget* page = Page("TabComent");
  auto* layout = new QVBoxLayout(page);
  auto* solution = new QWidget(page);
  solution->setObjectName(QStringLiteral("Panel3"));
  auto* top = new QVBoxLayout(solution);
  auto* solutionLabel = new QLabel(FromAnsi("Comentarios privados a toda la soluci\xF3n"), solution);
  solutionLabel->setObjectName(QStringLiteral("LComentSoluc"));
  top->addWidget(solutionLabel);
  // Each memo gets its byte limit here; TabComentExit cuts to the same constants when it stores
  // the texts.
  reports_.MemoComent = NewMemo(solution, "MemoComent", SolutionCommentLimit, host_.Ui());
  top->addWidget(reports_.MemoComent);
  // Stretches 3 and 2 give the solution's panel three fifths of the page's spare height and the
  // individual panel two fifths.
  layout->addWidget(solution, 3);

  auto* individual = new QWidget(page);
  individual->setObjectName(QStringLiteral("Panel6"));
  auto* bottom = new QVBoxLayout(individual);
  auto* entityLabel =
      new QLabel(FromAnsi("Comentarios individuales a un horario (pueden aparecer al imprimir)"), individual);
  entityLabel->setObjectName(QStringLiteral("LComentHor"));
  bottom->addWidget(entityLabel);
  reports_.MemoComentIndiv = NewMemo(individual, "MemoComentIndiv", EntityCommentLimit, host_.Ui());
  bottom->addWidget(reports_.MemoComentIndiv);
  auto* applyRow = new QHBoxLayout;
  auto* applyLabel = new QLabel(FromAnsi("Aplicar a:"), individual);
  applyLabel->setObjectName(QStringLiteral("LAplicar"));
  applyRow->addWidget(applyLabel);
  // The pattern typed here picks the entities of the shown kind that receive the individual
  // comment when the page is left.
  reports_.EdAplicar = new QLineEdit(individual);
  reports_.EdAplicar->setObjectName(QStringLiteral("EdAplicar"));
  applyRow->addWidget(reports_.EdAplicar);
  applyRow->addStretch(1);
  bottom->addLayout(applyRow);
  layout->addWidget(individual, 2);

  // The page's texts are stored when the focus leaves it.
  connect(qApp, &QApplication::focusChanged, this, [this, page](QWidget* old, QWidget* now) {
    // The signal is application-wide and fires on every focus move. The texts are stored only when
    // the focus moves from a widget inside the page to one outside it, or to none, while the page
    // is shown. TabComentExit clears commentsShown, so a later move does not store them again.
    if (reports_.commentsShown && old != nullptr && page->isAncestorOf(old) && (now == nullptr || !page->isAncestorOf(now))) {
      TabComentExit();
    }
  });
}

namespace {

// The shortest beginning of the day's name that no other day shares: "L",
// "Ma" and "Mi" for Martes and Miércoles.
std::string DayInitials(const TimetableTexts& texts, int days, int day) {
  // Prefix lengths run from 1 up to one short of the whole name, and only the first days names are
  // compared. If every shorter prefix is shared, the whole name is returned; an empty name also
  // comes back unchanged.
  const std::string& name = texts.DayNames[static_cast<std::size_t>(day)];
  for (std::size_t length = 1; length < name.size(); ++length) {
    const std::string_view prefix = std::string_view(name).substr(0, length);
    bool shared = false;
    // The search stops at the first other day that has the same prefix.
    for (int other = 0; other < days && !shared; ++other) {
      shared = other != day && std::string_view(texts.DayNames[static_cast<std::size_t>(other)]).substr(0, length) == prefix;
    }
    if (!shared) return std::string(prefix);
  }
  return name;
}

}  // namespace

// The grid has one row per teacher below the headings: column 0 holds the number, column 1 the
// name, then one column per day and hour marked "D" where TeacherFreeInHour holds. With 5 days of
// 6 hours there are 32 columns, and day index 1, hour index 2 falls in column 2 + 6 + 2 = 10.
void TMarcoSoluc::TabProfDispShow() {
  QTableWidget& grid = *reports_.SGProfDisp;
  const Model& model = host_.TheModel();
  const QFont font = host_.DataFont();
  grid.setFont(font);
  const QFontMetrics metrics(font);
  const int hours = model.HoursPerDay;
  // clear removes every item, headings included, before the counts are set again.
  grid.clear();
  grid.setColumnCount(model.Days * hours + 2);
  grid.setRowCount(model.TeacherCount + 1);
  // Widths are measured in the data font the grid is given: four digits for the number and four
  // O's for each hour.
  grid.setColumnWidth(0, TextWidth(metrics, "0000"));
  SetCell(grid, 0, 0, "N\xBA");
  // The widest teacher name, with at least 10 pixels. Margins are not counted here;
  // FitColumnToTexts widens the column afterwards if the texts need more room.
  int nameWidth = 10;
  for (int t = 0; t < model.TeacherCount; ++t) {
    nameWidth = std::max(nameWidth, TextWidth(metrics, std::string(FieldText(model.Teachers[static_cast<std::size_t>(t)].name))));
  }
  grid.setColumnWidth(1, nameWidth);
  SetCell(grid, 0, 1, host_.Ui().LangText("SProf", "Prof"));
  const TimetableTexts texts = host_.Texts();
  for (int d = 0; d < model.Days; ++d) {
    const std::string day = DayInitials(texts, model.Days, d);
    for (int h = 0; h < hours; ++h) {
      const int column = 2 + d * hours + h;
      grid.setColumnWidth(column, TextWidth(metrics, "OOOO"));
      // The heading joins the day's initials with the hour counted from 1.
      SetCell(grid, 0, column, JoinTexts({day, std::to_string(h + 1)}));
    }
  }
  for (int t = 0; t < model.TeacherCount; ++t) {
    SetCell(grid, t + 1, 0, std::to_string(t + 1));
    SetCell(grid, t + 1, 1, std::string(FieldText(model.Teachers[static_cast<std::size_t>(t)].name)));
    for (int d = 0; d < model.Days; ++d) {
      for (int h = 0; h < hours; ++h) {
        SetCell(grid, t + 1, 2 + d * hours + h, TeacherFreeInHour(model, t, d, h) ? "D" : "");
      }
    }
  }
  FitColumnToTexts(grid, 1);
}

// Nine columns, headed as below, with one row per teacher taken from TeacherReportRow. Each column
// is as wide as its heading plus 5 pixels, except the name column, which takes the widest name
// plus 5, and columns 3 to 5, which take a fixed width of nine O's.
void TMarcoSoluc::TabInfHorProfShow() {
  QTableWidget& grid = *reports_.SGInfHorProf;
  const Model& model = host_.TheModel();
  const UserInterface& ui = host_.Ui();
  const QFont font = host_.DataFont();
  grid.setFont(font);
  const QFontMetrics metrics(font);
  grid.clear();
  grid.setColumnCount(9);
  grid.setRowCount(model.TeacherCount + 1);
  // Each heading is the language text for its key, with the given default.
  const std::string headings[9] = {
      ui.LangText("SNum", "N\xBA"),           ui.LangText("SAbrev", "Abrev"),
      ui.LangText("SProf", "Prof"),           ui.LangText("SPuestas", "Puestas"),
      ui.LangText("SSinPoner", "Sin poner"),  ui.LangText("SHuecos", "Huecos"),
      ui.LangText("SPermanencia", "Permanencia"), ui.LangText("SHDispExt", "H.Disp.Exteriores"),
      ui.LangText("SMinSesProf", "Cumple Max/Min.Ses.Prof")};
  int nameWidth = 10;
  for (int t = 0; t < model.TeacherCount; ++t) {
    nameWidth = std::max(nameWidth, TextWidth(metrics, std::string(FieldText(model.Teachers[static_cast<std::size_t>(t)].name))));
  }
  for (int c = 0; c < 9; ++c) {
    SetCell(grid, 0, c, headings[c]);
    int width = TextWidth(metrics, headings[c]) + 5;
    if (c == 2) width = nameWidth + 5;
    if (c >= 3 && c <= 5) width = TextWidth(metrics, "OOOOOOOOO");
    grid.setColumnWidth(c, width);
  }
  for (int t = 0; t < model.TeacherCount; ++t) {
    // The loop reads exactly nine texts from each row, in the order of the headings.
    const std::vector<std::string> row = TeacherReportRow(model, ui, t);
    for (int c = 0; c < 9; ++c) SetCell(grid, t + 1, c, row[static_cast<std::size_t>(c)]);
  }
  // Only the name column is refitted, because its width came from the names without margins.
  FitColumnToTexts(grid, 2);
}

// The solution's comment comes straight from its buffer. The entity buffer is cleared before
// FindComment, so none of the previous entity's text remains unless FindComment writes it again.
void TMarcoSoluc::TabComentShow() {
  Model& model = host_.TheModel();
  reports_.MemoComent->ShowStored(MemoText(model.SolutionComment, sizeof model.SolutionComment));
  std::memset(model.EntityComment, 0, sizeof model.EntityComment);
  FindComment(model, host_.Ui(), ShownEntities, ShownEntity);
  // If the last save failed for this same kind and index, the unsaved text is shown instead of the
  // file's, so it is not lost.
  const bool unsaved =
      reports_.unsavedKind == static_cast<int>(ShownEntities) && reports_.unsavedEntity == ShownEntity;
  reports_.MemoComentIndiv->ShowStored(unsaved ? reports_.unsavedComment
                                                 : MemoText(model.EntityComment, sizeof model.EntityComment));
  // An index past the kind's count gives no entity and an empty pattern.
  const Entity* entity =
      ShownEntity < model.EntityCountOf(ShownEntities) ? model.EntityAt(ShownEntities, ShownEntity) : nullptr;
  reports_.EdAplicar->setText(entity != nullptr ? FromAnsi(FieldText(entity->ABREV)) : QString());
  // Set last: the focus handler and TabComentExit both act only while it is true.
  reports_.commentsShown = true;
}

void TMarcoSoluc::TabComentExit() {
  // Guards against a second store for the same showing.
  if (!reports_.commentsShown) return;
  reports_.commentsShown = false;
  Model& model = host_.TheModel();
  // The whole buffer is compared, zero bytes included, so any change of the stored bytes marks the
  // solution modified.
  const std::string before(model.SolutionComment, sizeof model.SolutionComment);
  StoreMemo(*reports_.MemoComent, model.SolutionComment, sizeof model.SolutionComment, SolutionCommentLimit);
  // The solution's comment is saved with the solution.
  if (before != std::string(model.SolutionComment, sizeof model.SolutionComment)) model.SolutionModified = true;
  StoreMemo(*reports_.MemoComentIndiv, model.EntityComment, sizeof model.EntityComment, EntityCommentLimit);
  std::string pattern = ToAnsi(reports_.EdAplicar->text());
  // Only the first four bytes of the pattern are used: "ABCDE" matches as "ABCD".
  if (pattern.size() > 4) pattern.resize(4);
  bool saved = true;
  // The loop stops after the first failed write; entities after it are not written.
  for (int i = 0; i < model.EntityCountOf(ShownEntities) && saved; ++i) {
    const Entity* entity = model.EntityAt(ShownEntities, i);
    if (entity == nullptr || !WildMatch(pattern, FieldText(entity->ABREV), false)) continue;
    // One message is enough when the comments file cannot be written.
    saved = WriteComment(model, host_.Ui(), ShownEntities, i);
  }
  // A comment that could not be saved stays in the editor, to be copied
  // elsewhere or saved once the file can be written.
  reports_.unsavedComment = saved ? QString() : reports_.MemoComentIndiv->toPlainText();
  // -1 marks that no comment is waiting; TabComentShow compares these values with the entity it
  // shows.
  reports_.unsavedKind = saved ? -1 : static_cast<int>(ShownEntities);
  reports_.unsavedEntity = saved ? -1 : ShownEntity;
}

}  // namespace vestrado

#include "gui/solution/FormConfCelda.h"

namespace vestrado {

// Opens the cell dialog on the view's layout with copies of its 11 fonts. The fonts are written
// back only when the dialog returns 1, while the grid is laid out again whatever the result.
void TMarcoSoluc::ConfigureCell() {
  CellLayout& layout = host_.Layout(Layout);
  std::array<QFont, 11> fonts;
  for (int i = 0; i < 11; ++i) fonts[static_cast<std::size_t>(i)] = host_.LayoutFont(Layout, i);
  TFormConfCelda dialog(layout, Layout, fonts, host_.TheModel().HoursPerDay, host_.Ui(), this);
  host_.TranslateForm(dialog);
  // FormConfCelda points to the dialog on the stack only while RunModal runs; it is cleared before
  // the dialog goes out of scope.
  FormConfCelda = &dialog;
  const int result = RunModal(dialog);
  FormConfCelda = nullptr;
  if (result == 1) {
    for (int i = 0; i < 11; ++i) host_.SetLayoutFont(Layout, i, dialog.Fonts()[static_cast<std::size_t>(i)]);
  }
  // Whatever closed the dialog, the delete and defaults buttons may have changed the layout.
  if (ActiveGrid != nullptr) LayOutGrid(*ActiveGrid, layout);
}

void TMarcoSoluc::MConfCeldaClick() {
  // The popup belongs to the timetable grids; its shortcut reaches the other pages too.
  if (!IsTimetableView(PageView())) return;
  // Every solution frame is refreshed after the change, not only this one.
  ConfigureCell();
  RefreshSolutionFrames();
}

}  // namespace vestrado
