// The session editor's page "Texto libre", its grid of the assignment's or
// connection's rows and its picture of the distribution of the sessions.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/base/FixedText.h"
#include "core/base/UserInterface.h"
#include "core/dbf/Table.h"
#include "core/editing/FreeTextEditing.h"
#include "core/editing/SessionEditing.h"
#include "core/model/EditingState.h"
#include "core/model/FindSessions.h"
#include "core/model/Lookups.h"
#include "core/model/RegenerationSnapshot.h"
#include "gui/common/Text.h"
#include "gui/solution/CellPainter.h"
#include "gui/solution/SessionDialogs.h"

namespace vestrado {
namespace {

// The longest line of a free text: the text boxes refuse more typing, and the typed text is cut to
// it again before it is stored or looked up.
constexpr int FreeTextLineSize = 25;
// Every cell below the first row is CellSize square and each column steps by CellSize + LineWidth,
// so column 3 starts at 2 + 3 * 11 = 35.
constexpr int CellSize = 9;
constexpr int LineWidth = 2;

// The grid's columns: field and title key with its Spanish default ("~"
// breaks a title).
struct AssignmentColumn {
  // The Assignment field whose value the column shows; RowTexts must give the texts in this same
  // order.
  const char* field;
  // A null key and title mark a column whose title TranslateEditorTexts builds from two or three
  // texts of its own.
  const char* key;
  const char* title;
};

// DataSourceAsigEditSesDataChange reads columns 0, 1, 2, 3, 7 and 8 by position, and the constants
// below name 0, 9 and 10, so reordering these entries needs all of those changed together.
constexpr AssignmentColumn AssignmentColumns[] = {
    {"ASIG", "SAsig", "Asig."},       {"GRUP", "SGrupo", "Grupo"},       {"PROF", "SProf", "Prof."},
    {"AULA", "SAula", "Aula"},        {"EDIFICIO", "SEdif", "Edif"},     {"NALUM", "SNalum", "N\xBA~" "Alum"},
    {"NHORAS", "SNHor", "N\xBA~Hor"}, {"SESI", "SSesiones", "Sesiones"}, {"TIPO", "STipo", "Tipo"},
    {"NCON", "SConex", "Conex"},      {"NCONFLEX", nullptr, nullptr},    {"NIVELCON", nullptr, nullptr},
    {"SESICON", nullptr, nullptr},
};
// Columns that get their own colours in LoadAssignmentRows: the subject, the connection and the
// flexible connection.
constexpr int AsigColumn = 0, NconColumn = 9, NconflexColumn = 10;

// A connection number lies in 0..999 and is not NoneIndex; any other value means the assignment
// has no such connection.
bool IsConnectionNumber(int n) { return n >= 0 && n < 1000 && n != NoneIndex; }

// Connection numbers outside that range show as blank, other numbers only at zero: NALUM 0 gives
// an empty cell and NCON 12 gives "12".
std::string NumberText(int n, bool connection) {
  if (connection ? !IsConnectionNumber(n) : n == 0) return {};
  return std::to_string(n);
}

// A one-character field shows as blank when it holds NUL or a space.
std::string CharText(char c) { return c == '\0' || c == ' ' ? std::string() : std::string(1, c); }

// The texts of an assignment in the grid's column order.
std::vector<std::string> RowTexts(const Assignment& a) {
  // NIVELCON at NoneIndex is turned into 0 so that NumberText leaves its cell blank.
  return {std::string(FieldText(a.ASIG)),     std::string(FieldText(a.GRUP)),
          std::string(FieldText(a.PROF)),     std::string(FieldText(a.AULA)),
          CharText(a.EDIFICIO),               NumberText(a.NALUM, false),
          std::string(FieldText(a.NHORAS)),   std::string(FieldText(a.SESI)),
          CharText(a.TIPO),                   NumberText(a.NCON, true),
          NumberText(a.NCONFLEX, true),       NumberText(a.NIVELCON == NoneIndex ? 0 : a.NIVELCON, false),
          std::string(FieldText(a.SESICON))};
}

// NoInsert keeps a typed text out of the item list, so the offered items come only from
// FillTextCombos, and the line edit stops typing at FreeTextLineSize.
QComboBox* TextBox(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->lineEdit()->setMaxLength(FreeTextLineSize);
  return box;
}

// The box's shown text, converted with ToAnsi into the encoding the model and the table store.
std::string BoxTextOf(const QComboBox* box) { return ToAnsi(box->currentText()); }

// A stored text of the cell-texts table; false when none has it.
bool HasText(dbf::Table& table, const std::string& text) { return table.FindKey({text}); }

}  // namespace

// paintEvent fills only the cell rectangles, so the auto-filled window colour is what shows as the
// lines. The first row is 3 pixels high until a distribution with another height is set.
DistributionGrid::DistributionGrid(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DGConex"));
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, WindowsColour(0xFEFDE0));
  setPalette(colours);
  distribution_.firstRowHeight = 3;
}

// updateGeometry makes the layout ask sizeHint again, since the new distribution may have other
// rows and columns; update repaints the cells.
void DistributionGrid::SetDistribution(SessionDistribution distribution) {
  distribution_ = std::move(distribution);
  updateGeometry();
  update();
}

// Row 0 starts just below the top line and is firstRowHeight high. A later row r starts at 2 + h0
// + 2 + (r - 1) * 11: with h0 = 3, row 2 column 1 is the 9 x 9 square at left 13, top 18. A wider
// cell grows 2 pixels over the line to its right.
QRect DistributionGrid::CellRect(int row, int column) const {
  const int top = row == 0 ? LineWidth : LineWidth + distribution_.firstRowHeight + LineWidth + (row - 1) * (CellSize + LineWidth);
  const int height = row == 0 ? distribution_.firstRowHeight : CellSize;
  QRect rect(LineWidth + column * (CellSize + LineWidth), top, CellSize, height);
  if (distribution_.At(row, column).wider) rect.setRight(rect.right() + LineWidth);
  return rect;
}

// Each column counts its cell and the line after it, plus one leading line. For 5 columns, 4 rows
// and a first row of 3: width 2 + 5 * 11 = 57, height 2 + 3 + 2 + 3 * 11 = 40.
QSize DistributionGrid::sizeHint() const {
  const int rows = std::max(0, distribution_.rows - 1);
  return {LineWidth + distribution_.columns * (CellSize + LineWidth),
          LineWidth + distribution_.firstRowHeight + LineWidth + rows * (CellSize + LineWidth)};
}

// Every cell is filled in its own colour at the rectangle CellRect gives, so a wider cell also
// covers the line to its right.
void DistributionGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int r = 0; r < distribution_.rows; ++r) {
    for (int c = 0; c < distribution_.columns; ++c) {
      painter.fillRect(CellRect(r, c), WindowsColour(distribution_.At(r, c).colour));
    }
  }
}

// Pages must already exist: the page is added to it, and its tab change is connected here to load
// the free text.
void TFormEditarSesion1::BuildFreeTextPage() {
  TabTextoLibre = new QWidget;
  TabTextoLibre->setObjectName(QStringLiteral("TabTextoLibre"));
  Pages->addTab(TabTextoLibre, QStringLiteral("Texto libre"));
  auto* layout = new QGridLayout(TabTextoLibre);
  const char* names[] = {"wwDBLookupComboDlgTexto1", "wwDBLookupComboDlgTexto2", "wwDBLookupComboDlgTexto3",
                         "wwDBLookupComboDlgTexto4", "wwDBLookupComboDlgTexto5"};
  // Five numbered rows. Each box's editing-finished signal hands that box to TextComboExit, so a
  // line that was left joins the stored texts.
  for (int i = 0; i < 5; ++i) {
    QComboBox* box = TextBox(TabTextoLibre, names[i]);
    wwDBLookupComboDlgTexto[static_cast<std::size_t>(i)] = box;
    layout->addWidget(new QLabel(QString::number(i + 1), TabTextoLibre), i, 0);
    layout->addWidget(box, i, 1, 1, 2);
    connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, box] { TextComboExit(box); });
  }
  auto* where = new QLabel(QStringLiteral("Poner estos textos en:"), TabTextoLibre);
  where->setObjectName(QStringLiteral("LPonerestos"));
  layout->addWidget(where, 5, 0, 1, 3);
  // NewCodeBox takes the kind by pointer, so the three kinds are held in locals for the calls.
  const EntityKind teachers = EntityKind::Teacher, groups = EntityKind::Group, rooms = EntityKind::Room;
  wwDBLookupComboDlgProfesTexto = NewCodeBox(model_, &teachers, TabTextoLibre);
  wwDBLookupComboDlgGruposTexto = NewCodeBox(model_, &groups, TabTextoLibre);
  wwDBLookupComboDlgAulasTexto = NewCodeBox(model_, &rooms, TabTextoLibre);
  wwDBLookupComboDlgProfesTexto->setObjectName(QStringLiteral("wwDBLookupComboDlgProfesTexto"));
  wwDBLookupComboDlgGruposTexto->setObjectName(QStringLiteral("wwDBLookupComboDlgGruposTexto"));
  wwDBLookupComboDlgAulasTexto->setObjectName(QStringLiteral("wwDBLookupComboDlgAulasTexto"));
  // Object name and caption of each code box's label, in the same order as boxes, laid out in rows
  // 6 to 8.
  const std::pair<const char*, const char*> captions[] = {
      {"LProfesor", "Profesor:"}, {"LGrupo2", "Grupo:"}, {"LAula2", "Aula:"}};
  QComboBox* boxes[] = {wwDBLookupComboDlgProfesTexto, wwDBLookupComboDlgGruposTexto, wwDBLookupComboDlgAulasTexto};
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(QString::fromLatin1(captions[i].second), TabTextoLibre);
    label->setObjectName(QString::fromLatin1(captions[i].first));
    layout->addWidget(label, 6 + i, 1);
    layout->addWidget(boxes[i], 6 + i, 2);
  }
  BOKTextos = new QPushButton(QStringLiteral("&OK"), TabTextoLibre);
  BOKTextos->setObjectName(QStringLiteral("BOKTextos"));
  BCancelarTextos = new QPushButton(QStringLiteral("&Cancelar"), TabTextoLibre);
  BCancelarTextos->setObjectName(QStringLiteral("BCancelarTextos"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BOKTextos);
  buttons->addWidget(BCancelarTextos);
  layout->addLayout(buttons, 9, 0, 1, 3);
  // The empty row 10 takes up the spare height, keeping the controls at the top of the page.
  layout->setRowStretch(10, 1);
  connect(BOKTextos, &QPushButton::clicked, this, &TFormEditarSesion1::BOKTextosClick);
  // Cancel ends the whole editor with result 2, the same as reject.
  connect(BCancelarTextos, &QPushButton::clicked, this, [this] { done(2); });
  // Entering the page shows the cell's free text (a new record when it has none).
  connect(Pages, &QTabWidget::currentChanged, this, [this](int index) {
    // Skipped while loading_ is set, so a page change made during LoadSession neither allocates a
    // free text nor overwrites the boxes.
    if (loading_ || Pages->widget(index) != TabTextoLibre) return;
    ShowFreeText();
    TranslateEditorTexts();
  });
}

// Offers every TEXTO of the table in all five boxes when the table is active and has that field.
// Each box keeps its typed text across the clear; with no table the boxes lose their items but
// keep their text.
void TFormEditarSesion1::FillTextCombos() {
  std::vector<QString> texts;
  if (TextsTable != nullptr && TextsTable->Active()) {
    const dbf::Field field = TextsTable->FindField("TEXTO");
    if (field.IsValid()) {
      // First and Next report whether a record is current, and Eof also ends the walk.
      for (bool more = TextsTable->First(); more && !TextsTable->Eof(); more = TextsTable->Next()) {
        texts.push_back(FromAnsi(TextsTable->FieldByName("TEXTO").AsString()));
      }
    }
  }
  for (QComboBox* box : wwDBLookupComboDlgTexto) {
    const QString typed = box->currentText();
    box->clear();
    for (const QString& text : texts) box->addItem(text);
    box->setEditText(typed);
  }
}

// Index -1 means the cell has no free text yet, so AllocateFreeText gives one. A negative result
// shows the limit message and leaves the boxes as they were.
void TFormEditarSesion1::ShowFreeText() {
  if (FreeTextIndex == -1) FreeTextIndex = AllocateFreeText(model_);
  if (FreeTextIndex < 0) {
    ShowFreeTextLimit(model_, ui_);
    return;
  }
  const FreeTextEntry entry = FreeTextEntryOf(model_, FreeTextIndex);
  for (std::size_t i = 0; i < entry.lines.size(); ++i) wwDBLookupComboDlgTexto[i]->setEditText(FromAnsi(entry.lines[i]));
  wwDBLookupComboDlgProfesTexto->setEditText(FromAnsi(entry.teacher));
  wwDBLookupComboDlgGruposTexto->setEditText(FromAnsi(entry.group));
  wwDBLookupComboDlgAulasTexto->setEditText(FromAnsi(entry.room));
  // The timetable the editor was opened on names its own entity.
  QComboBox* own = CellEntities == EntityKind::Teacher ? wwDBLookupComboDlgProfesTexto
                   : CellEntities == EntityKind::Group ? wwDBLookupComboDlgGruposTexto
                                                       : wwDBLookupComboDlgAulasTexto;
  // The code of the entity whose timetable the editor was opened on replaces the stored one, but
  // only when its index is in range. Kinds other than teacher and group use the room box.
  if (CellEntity >= 0 && CellEntity < model_.EntityCountOf(CellEntities)) {
    own->setEditText(FromAnsi(EntityCodeOf(model_, CellEntities, CellEntity)));
  }
}

// The text that was left, cut to 25 characters, is appended only when no record holds it. If the
// field refuses the value, the appended record is cancelled. The tooltips are then applied again.
void TFormEditarSesion1::TextComboExit(QComboBox* box) {
  if (TextsTable != nullptr && TextsTable->Active()) {
    const std::string text = BoxTextOf(box).substr(0, FreeTextLineSize);
    if (!HasText(*TextsTable, text) && TextsTable->Append()) {
      if (TextsTable->FieldByName("TEXTO").SetAsString(text)) {
        TextsTable->Post();
      } else {
        TextsTable->Cancel();
      }
    }
  }
  TranslateEditorTexts();
}

// Gathers the five lines, cut to 25 characters, and the three codes read through BoxCode, then
// stores them for CellDay and CellSlot.
void TFormEditarSesion1::BOKTextosClick() {
  FreeTextEntry entry;
  for (std::size_t i = 0; i < entry.lines.size(); ++i) {
    entry.lines[i] = BoxTextOf(wwDBLookupComboDlgTexto[i]).substr(0, FreeTextLineSize);
  }
  entry.teacher = BoxCode(BoxTextOf(wwDBLookupComboDlgProfesTexto));
  entry.group = BoxCode(BoxTextOf(wwDBLookupComboDlgGruposTexto));
  entry.room = BoxCode(BoxTextOf(wwDBLookupComboDlgAulasTexto));
  const int record = StoreFreeText(model_, ui_, FreeTextIndex, CellDay, CellSlot, entry);
  // A refused text: the message has said why, and the editor stays open with
  // what was typed, for the user to mend or cancel.
  if (record < 0) return;
  // The stored record may differ from the index that was passed, so the index is taken from the
  // result before the boxes are reloaded and the editor ends with 1.
  FreeTextIndex = record;
  ShowFreeText();
  done(1);
}

// Sets the tooltips of the code boxes on both pages and the grid's column titles in the user's
// language, with the texts given here as defaults.
void TFormEditarSesion1::TranslateEditorTexts() {
  const QString groups = FromAnsi(ui_.LangText("SListaGrup", "Lista de grupos"));
  const QString teachers = FromAnsi(ui_.LangText("SListaProf", "Lista de profesores"));
  const QString rooms = FromAnsi(ui_.LangText("SListaAulas", "Lista de aulas"));
  wwDBLookupComboDlgGruposLib->setToolTip(groups);
  wwDBLookupComboDlgGruposTexto->setToolTip(groups);
  wwDBLookupComboDlgProfesLib->setToolTip(teachers);
  wwDBLookupComboDlgProfesTexto->setToolTip(teachers);
  wwDBLookupComboDlgAulasLib->setToolTip(rooms);
  wwDBLookupComboDlgAulasTexto->setToolTip(rooms);
  const QString text = FromAnsi(ui_.LangText("STexto", "Texto"));
  for (QComboBox* box : wwDBLookupComboDlgTexto) box->setToolTip(text);

  QStringList titles;
  for (const AssignmentColumn& column : AssignmentColumns) {
    std::string title;
    const std::string_view field = column.field;
    // The last three titles join texts of their own: Sesiones~Conexión shows on two lines, and the
    // level title puts Con and Flex together on its second line.
    if (field == "SESICON") {
      title = ui_.LangText("SSesiones", "Sesiones") + "~" + ui_.LangText("SConexion", "Conexi\xF3n");
    } else if (field == "NCONFLEX") {
      title = ui_.LangText("SConex", "Conex") + "~" + ui_.LangText("SFlex", "Flex");
    } else if (field == "NIVELCON") {
      title = ui_.LangText("SNivel", "Nivel") + "~" + ui_.LangText("SCon", "Con") + ui_.LangText("SFlex", "Flex");
    } else {
      title = ui_.LangText(column.key, column.title);
    }
    titles << FromAnsi(title).replace(QLatin1Char('~'), QLatin1Char('\n'));
  }
  DBGridAsig->setHorizontalHeaderLabels(titles);
}

// A read-only grid where one whole row at a time can be selected, with a column for each
// AssignmentColumns entry, followed by the distribution picture.
void TFormEditarSesion1::BuildAssignmentGrid(QWidget* page, QBoxLayout* layout) {
  DBGridAsig = new QTableWidget(0, static_cast<int>(std::size(AssignmentColumns)), page);
  DBGridAsig->setObjectName(QStringLiteral("DBGridAsig"));
  DBGridAsig->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridAsig->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridAsig->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridAsig->verticalHeader()->hide();
  DBGridAsig->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #B5D3DD; }"));
  DBGridAsig->setStyleSheet(QStringLiteral("QTableWidget { background-color: #8DF9FC; }"));
  DBGridAsig->setMinimumHeight(90);
  layout->addWidget(DBGridAsig);
  connect(DBGridAsig, &QTableWidget::currentCellChanged, this,
          [this](int row, int, int previous, int) {
            // Only a move to another row searches for a session again; a change of column inside
            // the same row does nothing.
            if (row != previous) DataSourceAsigEditSesDataChange(row);
          });
  auto* caption = new QLabel(FromAnsi("Distribuci\xF3n de las sesiones"), page);
  caption->setObjectName(QStringLiteral("LDistribucion"));
  layout->addWidget(caption);
  DGConex = new DistributionGrid(page);
  layout->addWidget(DGConex);
}

// ShownSession must lie in 0..LastSession and its assignment must exist; otherwise the grid and
// the picture keep their contents.
void TFormEditarSesion1::LoadAssignmentRows() {
  const Session* s = ShownSession >= 0 && ShownSession <= model_.LastSession ? model_.SessionAt(ShownSession) : nullptr;
  const Assignment* shown = s != nullptr ? model_.AssignmentAt(s->assignment) : nullptr;
  // A session without its assignment's row leaves the grid as it was.
  if (shown == nullptr) return;
  DBGridAsig->show();
  DGConex->show();
  RefreshConnectionCells(model_, ShownSession);
  // The rows of the assignment's flexible connection, else of its connection,
  // else the assignment's own row.
  std::vector<int> rows;
  // When the shown assignment has NCONFLEX 4, every assignment with NCONFLEX 4 is listed even when
  // their NCON differ. With no flexible connection but NCON 7, all with NCON 7 are listed; with
  // neither, only its own row.
  for (int a = 0; a < model_.AssignmentCount; ++a) {
    const Assignment* other = model_.AssignmentAt(a);
    const bool same = IsConnectionNumber(shown->NCONFLEX) ? other->NCONFLEX == shown->NCONFLEX
                      : IsConnectionNumber(shown->NCON)   ? other->NCON == shown->NCON
                                                          : a == s->assignment;
    if (same) rows.push_back(a);
  }
  DBGridAsig->setRowCount(static_cast<int>(rows.size()));
  const SessionDescription& d = model_.Editing.Description;
  // The last row is selected unless an earlier row fits the current description.
  int current = static_cast<int>(rows.size()) - 1;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const Assignment& a = *model_.AssignmentAt(rows[static_cast<std::size_t>(r)]);
    const std::vector<std::string> texts = RowTexts(a);
    // Rows alternate between two background colours, starting with row 0.
    const QColor background = WindowsColour(r % 2 == 1 ? 0x86E6FD : 0xFCF98D);
    for (int c = 0; c < static_cast<int>(texts.size()); ++c) {
      auto* item = new QTableWidgetItem(FromAnsi(texts[static_cast<std::size_t>(c)]));
      item->setBackground(background);
      DBGridAsig->setItem(r, c, item);
    }
    // The subject and the connections in their own colours.
    const int subject = FindSubjectName(model_, FieldText(a.ASIG), -1);
    if (subject >= 0) {
      const SubjectName& name = model_.SubjectNames[static_cast<std::size_t>(subject)];
      DBGridAsig->item(r, AsigColumn)->setBackground(WindowsColour(name.COLORFONDO));
      DBGridAsig->item(r, AsigColumn)->setForeground(WindowsColour(name.COLORFUENT));
    }
    // Each connection cell takes the colours of its connection when the number is valid and the
    // model has that connection.
    for (const auto& [column, number] : {std::pair{NconColumn, int{a.NCON}}, std::pair{NconflexColumn, int{a.NCONFLEX}}}) {
      const Connection* connection = IsConnectionNumber(number) ? model_.ConnectionAt(number) : nullptr;
      if (connection == nullptr) continue;
      DBGridAsig->item(r, column)->setBackground(WindowsColour(connection->COLORFONDO));
      DBGridAsig->item(r, column)->setForeground(WindowsColour(connection->COLORFUENT));
    }
    const std::string teacher(FieldText(a.PROF)), room(FieldText(a.AULA));
    // A row fits when subject and group match exactly and teacher and room match or contain '*'.
    // The first fitting row becomes current: when rows 1 and 2 of four fit, row 1 is chosen.
    const bool fits = std::string(FieldText(a.ASIG)) == d.subject && std::string(FieldText(a.GRUP)) == d.group &&
                      (teacher.find('*') != std::string::npos || teacher == d.teacher) &&
                      (room.find('*') != std::string::npos || room == d.room);
    if (fits && current == static_cast<int>(rows.size()) - 1 && r < current) current = r;
  }
  // setCurrentCell can emit currentCellChanged and so run DataSourceAsigEditSesDataChange, which
  // does nothing while loading_ is set.
  if (!rows.empty()) DBGridAsig->setCurrentCell(current, 0);
  ShowDistribution();
}

// The picture is built again from the model for ShownSession each time.
void TFormEditarSesion1::ShowDistribution() { DGConex->SetDistribution(BuildSessionDistribution(model_, ShownSession)); }

// Copies the chosen row into the shared editing description, which LoadAssignmentRows also reads
// to pick its row. The first session fitting that description becomes ShownSession.
void TFormEditarSesion1::DataSourceAsigEditSesDataChange(int row) {
  if (loading_ || row < 0) return;
  auto text = [this, row](int column) {
    const QTableWidgetItem* item = DBGridAsig->item(row, column);
    return item != nullptr ? ToAnsi(item->text()) : std::string();
  };
  SessionDescription& d = model_.Editing.Description;
  d.subject = text(0);
  d.group = text(1);
  d.teacher = text(2);
  d.room = text(3);
  const std::string sessions = text(7);
  // Only the first character of the Sesiones text is used as the hours, so a text such as "21"
  // gives "2".
  d.hours = sessions.substr(0, 1);
  d.type = text(8);
  SessionSearch search = SearchOf(d);
  // The search starts from the first session.
  ShownSession = FindSessionByDescription(model_, ui_, search, 0);
  ShowSession();
  ShowDistribution();
}

}  // namespace vestrado
