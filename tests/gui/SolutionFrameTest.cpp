// The solution frame inside the main window: its pages and views, the
// selection, the refresh of every open frame and its closing.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include "core/model/Placement.h"
#include "gui/shell/MainForm.h"
#include "gui/solution/TimetableGridView.h"
#include "tests/gui/ShellFixture.h"
#include "tests/support/SyntheticSchool.h"
#include "tests/support/ViewSchool.h"
#include "gui/solution/CellPainter.h"

namespace vestrado::test {
namespace {

class SolutionFrameTest : public ShellTest {
 protected:
  // The main window allocates the model afresh: the school comes after it.
  void Build() { ASSERT_TRUE(BuildViewSchool(model, school)); }
  // What QAbstractItemModelTester would check of a flat table: no children,
  // every index inside the counts valid with its own row and column.
  static void CheckTable(const QAbstractItemModel& table) {
    EXPECT_EQ(table.rowCount(table.index(0, 0)), 0);
    EXPECT_FALSE(table.index(table.rowCount(), 0).isValid());
    for (int r = 0; r < table.rowCount(); ++r) {
      for (int c = 0; c < table.columnCount(); ++c) {
        const QModelIndex at = table.index(r, c);
        ASSERT_TRUE(at.isValid());
        EXPECT_EQ(at.row(), r);
        EXPECT_FALSE(at.parent().isValid());
        EXPECT_TRUE(at.data().canConvert<QString>());
      }
    }
  }
  static void Click(TimetableGridView* grid, const QPoint& at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &release);
  }
  static void Key(TimetableGridView* grid, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(grid, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(grid, &release);
  }
  // Presses at a point of a header, moves by offset with the button held
  // and releases there, as a user's drag does.
  static void DragInHeader(QHeaderView* header, const QPoint& from, const QPoint& offset) {
    QWidget* surface = header->viewport();
    const QPoint to = from + offset;
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), surface->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, to);
  }
  // A school of more teachers and columns than the window shows, in the
  // all-teachers view of a new frame.
  TMarcoSoluc* ShowLargeSchoolByTeachers(TMainForm& form) {
    SyntheticSchoolOptions options;
    options.groups = 40;
    if (!BuildSyntheticSchool(model, options)) return nullptr;
    form.resize(900, 600);
    form.show();
    TMarcoSoluc* frame = form.NewSolutionFrame();
    frame->PageControl->setCurrentIndex(3);  // all teachers
    QApplication::processEvents();
    return frame;
  }
  static QString CellText(TimetableGridView* grid, int column, int row) {
    return grid->model()->index(row, column).data().toString();
  }
  ViewSchool school;
};

TEST_F(SolutionFrameTest, PagesSwitchTheViewAndEachGridShowsItsSessions) {
  TMainForm form(model, ui, services);
  Build();
  form.show();
  TMarcoSoluc* frame = form.NewSolutionFrame();
  ASSERT_NE(frame, nullptr);
  // The pages in their order; the lists, statistics and comments are there, still empty.
  const char* pages[] = {"TabProfe",      "TabGrupo",     "TabAula",  "TabProfes", "TabGrupos",
                         "TabAulas",      "TabSinColocar", "TabColocadas", "TabOtros", "TabComent"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(frame->PageControl->widget(i)->objectName(), pages[i]);
  EXPECT_EQ(frame->PageControlOtros->count(), 8);

  // A new frame shows the first teacher.
  EXPECT_EQ(frame->View, OneTeacherView);
  EXPECT_EQ(frame->ActiveGrid, frame->Grid(OneTeacherView));
  EXPECT_EQ(CellText(frame->ActiveGrid, 1, 2), "MAT 1A");
  EXPECT_EQ(frame->SummaryLabel(OneTeacherView)->text(),
            "Puestas:2 Sin poner:0 Huecos:0 Permanencia:2 Reasig:0 ");
  for (int view = 1; view <= 6; ++view) CheckTable(frame->Grid(view)->Timetable());

  frame->PageControl->setCurrentIndex(4);  // all groups
  EXPECT_EQ(frame->View, AllGroupsView);
  EXPECT_EQ(frame->ShownEntities, EntityKind::Group);
  EXPECT_EQ(frame->Layout, CellView::AllGroups);
  EXPECT_EQ(frame->GridColumns, 5 * 6 + 1);
  EXPECT_EQ(frame->GridRows, 3);
  EXPECT_EQ(CellText(frame->ActiveGrid, 6 + 2 + 1, school.g1B + 1), "LEN BEA");
  EXPECT_EQ(CellText(frame->ActiveGrid, 0, school.g1B + 1), "1B");
  EXPECT_TRUE(form.Action("SpeedButtonQuitar")->isVisible());

  // The group page follows its navigator.
  frame->PageControl->setCurrentIndex(1);
  EXPECT_EQ(frame->View, OneGroupView);
  frame->MoveToRecord(EntityKind::Group, school.g1B);
  EXPECT_EQ(frame->ShownEntity, school.g1B);
  EXPECT_EQ(CellText(frame->ActiveGrid, 2, 3), "LEN BEA");
  EXPECT_EQ(frame->findChild<QLineEdit*>("DBTAbrevGrup")->text(), "1B");
  EXPECT_EQ(frame->SummaryLabel(OneGroupView)->text(), "Puestas:2 Sin poner:0 Reasig:0 ");

  // The comments page hides the timetable buttons and leaves the view state alone.
  frame->PageControl->setCurrentIndex(9);
  EXPECT_EQ(frame->View, OneGroupView);
  EXPECT_FALSE(form.Action("SpeedButtonQuitar")->isVisible());
  EXPECT_FALSE(form.Action("SpeedButtonEditar")->isVisible());
  int day = 0, slot = 0, entity = 0;
  EXPECT_FALSE(frame->CurrentCell(day, slot, entity));
}

TEST_F(SolutionFrameTest, AClickSelectsTheCellAndTheSessionOnIt) {
  TMainForm form(model, ui, services);
  Build();
  form.resize(1200, 900);
  form.show();
  TMarcoSoluc* frame = form.NewSolutionFrame();
  frame->PageControl->setCurrentIndex(3);  // all teachers
  TimetableGridView* grid = frame->ActiveGrid;
  QApplication::processEvents();
  const QRect cell = grid->visualRect(grid->model()->index(school.ana + 1, 1 + 1));
  Click(grid, cell.center());
  const CellLayout& layout = services.ViewSettings().CellLayouts[static_cast<std::size_t>(CellView::AllTeachers)];
  EXPECT_EQ(layout.SelectedDay, 0);
  EXPECT_EQ(layout.SelectedSlot, 2);
  EXPECT_EQ(layout.SelectedEntity, school.ana);
  EXPECT_EQ(layout.SelectedSession, RingHeads(model, school.matA)[0]);
  EXPECT_EQ(frame->ShownEntity, school.ana);
  int day = -1, slot = -1, entity = -1;
  ASSERT_TRUE(frame->CurrentCell(day, slot, entity));
  EXPECT_EQ(day, 0);
  EXPECT_EQ(slot, 2);
  EXPECT_EQ(entity, school.ana);

  // A click on an entity's name selects the first data column of its row;
  // the header row is never the current cell.
  QHeaderView* names = grid->verticalHeader();
  const QPoint name(names->width() / 2,
                    names->sectionViewportPosition(school.bea + 1) + names->sectionSize(school.bea + 1) / 2);
  QTest::mousePress(names->viewport(), Qt::LeftButton, Qt::NoModifier, name);
  QTest::mouseRelease(names->viewport(), Qt::LeftButton, Qt::NoModifier, name);
  EXPECT_EQ(layout.SelectedEntity, school.bea);
  EXPECT_EQ(layout.SelectedDay, 0);
  EXPECT_EQ(layout.SelectedSlot, 0);
  EXPECT_FALSE(frame->CurrentCell(day, slot, entity));  // the current cell is the header
  grid->setCurrentIndex(grid->model()->index(1, 1));
  Key(grid, Qt::Key_Up);
  EXPECT_EQ(grid->currentIndex().row(), 1);
}

TEST_F(SolutionFrameTest, AChangeRepaintsEveryOpenFrame) {
  TMainForm form(model, ui, services);
  Build();
  form.show();
  TMarcoSoluc* teacher = form.NewSolutionFrame();
  TMarcoSoluc* groups = form.NewSolutionFrame();
  groups->PageControl->setCurrentIndex(4);
  int teacherPaints = 0;
  int groupsPaints = 0;
  QObject::connect(&teacher->ActiveGrid->Timetable(), &QAbstractItemModel::dataChanged, [&] { ++teacherPaints; });
  QObject::connect(&groups->ActiveGrid->Timetable(), &QAbstractItemModel::dataChanged, [&] { ++groupsPaints; });

  RemoveRing(model, RingHeads(model, school.matA)[0]);
  teacher->RefreshSolutionFrames();
  EXPECT_GE(teacherPaints, 1);
  EXPECT_GE(groupsPaints, 1);
  EXPECT_EQ(CellText(teacher->ActiveGrid, 1, 2), "");
  EXPECT_EQ(CellText(groups->ActiveGrid, 1 + 1, school.g1A + 1), "");
  EXPECT_EQ(teacher->SummaryLabel(OneTeacherView)->text(),
            "Puestas:1 Sin poner:1 Huecos:0 Permanencia:1 Reasig:0 ");
}

TEST_F(SolutionFrameTest, ClosingTheLastFrameAsksToSaveAModifiedSolution) {
  TMainForm form(model, ui, services);
  Build();
  form.show();
  TMarcoSoluc* first = form.NewSolutionFrame();
  TMarcoSoluc* second = form.NewSolutionFrame();
  model.SolutionModified = true;
  ASSERT_TRUE(first->close());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(model.SolutionExists);
  ui.answers.push_back(Answer::Yes);
  ASSERT_TRUE(second->close());
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(services.Count("WriteSolutionFile"), 1);
  EXPECT_FALSE(model.SolutionExists);
  EXPECT_EQ(form.OpenSolutionFrames(), 0);
}

TEST_F(SolutionFrameTest, ActivationRegeneratesStaleSessionsFirst) {
  TMainForm form(model, ui, services);
  Build();
  form.show();
  TMarcoSoluc* frame = form.NewSolutionFrame();
  model.AutoReorganise = true;
  form.MdiArea()->setActiveSubWindow(form.MarcoDatos());
  model.SessionsUpToDate = false;
  const int before = services.Count("Regenerate");
  form.MdiArea()->setActiveSubWindow(frame);
  EXPECT_EQ(services.Count("Regenerate"), before + 1);
  form.MdiArea()->setActiveSubWindow(form.MarcoDatos());
  form.MdiArea()->setActiveSubWindow(frame);
  EXPECT_EQ(services.Count("Regenerate"), before + 1);  // up to date now
  EXPECT_EQ(form.MarcoSoluc(), frame);
  EXPECT_TRUE(form.ToolBar("SpeedBarSoluc")->isVisible());
}

}  // namespace
}  // namespace vestrado::test

namespace vestrado::test {
namespace {

// The painted grids: the subject's colour inside the element box of a
// lesson, white in a free cell. VESTRADO_PICTURES names a folder to keep them in.
TEST_F(SolutionFrameTest, PaintedCellsCarryTheSubjectColours) {
  TMainForm form(model, ui, services);
  Build();
  form.resize(1200, 800);
  form.show();
  TMarcoSoluc* frame = form.NewSolutionFrame();
  frame->resize(1100, 600);
  for (int page : {0, 4}) {
    frame->PageControl->setCurrentIndex(page);
    QApplication::processEvents();
    TimetableGridView* grid = frame->ActiveGrid;
    const QImage picture = grid->viewport()->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    const QString folder = qEnvironmentVariable("VESTRADO_PICTURES");
    if (!folder.isEmpty()) picture.save(folder + QStringLiteral("/solution-view-%1.png").arg(frame->View));
    // MAT of 1A (and of ANA) at day 0, hour 1: the first element box starts
    // 20 + 4 pixels in and 4 down.
    const int row = page == 0 ? 2 : school.g1A + 1;
    const QRect cell = grid->visualRect(grid->model()->index(row, page == 0 ? 1 : 2));
    EXPECT_EQ(picture.pixelColor(cell.left() + 26, cell.top() + 18), QColor(0xFF, 0xFF, 0x00)) << page;
    const QRect free = grid->visualRect(grid->model()->index(row, page == 0 ? 2 : 5));
    EXPECT_EQ(picture.pixelColor(free.center()), QColor(Qt::white)) << page;
  }
}

TEST_F(SolutionFrameTest, TheHeadersStayInPlaceWhileTheGridScrollsAndItsSectionsResize) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = ShowLargeSchoolByTeachers(form);
  ASSERT_NE(frame, nullptr);
  TimetableGridView* grid = frame->ActiveGrid;
  const int lastRow = grid->model()->rowCount() - 1;
  const int lastColumn = grid->model()->columnCount() - 1;
  ASSERT_GT(lastRow, 20);
  grid->scrollTo(grid->model()->index(lastRow, lastColumn));
  QApplication::processEvents();
  ASSERT_GT(grid->verticalScrollBar()->value(), 0);
  ASSERT_GT(grid->horizontalScrollBar()->value(), 0);

  // Both headers are shown above and left of the cells, and they name
  // the column and the row that lie under and beside them.
  QHeaderView* days = grid->horizontalHeader();
  QHeaderView* names = grid->verticalHeader();
  ASSERT_TRUE(days->isVisible());
  ASSERT_TRUE(names->isVisible());
  EXPECT_EQ(days->height(), frame->HeaderRowHeight);
  EXPECT_EQ(days->geometry().bottom() + 1, grid->viewport()->geometry().top());
  EXPECT_EQ(names->geometry().right() + 1, grid->viewport()->geometry().left());
  const QRect lastCell = grid->visualRect(grid->model()->index(lastRow, lastColumn));
  ASSERT_TRUE(grid->viewport()->rect().intersects(lastCell));
  EXPECT_EQ(days->logicalIndexAt(lastCell.center().x()), lastColumn);
  EXPECT_EQ(names->logicalIndexAt(lastCell.center().y()), lastRow);
  // What the user sees there: the header colour and the header texts.
  const QImage shot = grid->grab().toImage();
  const QString pictures = qEnvironmentVariable("VESTRADO_PICTURES");
  if (!pictures.isEmpty()) shot.save(pictures + QStringLiteral("/frozen-headers.png"));
  const QPoint inHeader = days->geometry().topLeft() + QPoint(lastCell.right() - 3, days->height() - 4);
  EXPECT_EQ(QColor(shot.pixel(inHeader)), WindowsColour(0xDDD3B5));
  EXPECT_FALSE(grid->model()->index(0, lastColumn).data().toString().isEmpty());
  EXPECT_FALSE(grid->model()->index(lastRow, 0).data().toString().isEmpty());

  // The user drags a column's edge in the header: the column widens.
  const int before = grid->columnWidth(lastColumn);
  const int edge = days->sectionViewportPosition(lastColumn) + days->sectionSize(lastColumn) - 1;
  DragInHeader(days, QPoint(edge, 5), QPoint(30, 0));
  EXPECT_EQ(grid->columnWidth(lastColumn), before + 30);
}

TEST_F(SolutionFrameTest, TheNamesColumnAndTheHeaderRowResizeByDraggingTheirInnerEdges) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = ShowLargeSchoolByTeachers(form);
  ASSERT_NE(frame, nullptr);
  auto* grid = frame->findChild<TimetableGridView*>(QStringLiteral("DrawGridProfes"));
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(grid->isVisible());
  QHeaderView* names = grid->verticalHeader();
  QHeaderView* days = grid->horizontalHeader();
  const CellLayout& layout = services.ViewSettings().CellLayouts[static_cast<std::size_t>(CellView::AllTeachers)];
  const int selected = layout.SelectedEntity;

  // Hovering the line between the names and the cells offers to resize.
  const int nameRow = 3;
  const int y = names->sectionViewportPosition(nameRow) + names->sectionSize(nameRow) / 2;
  const QPoint edge(names->width() - 1, y);
  QMouseEvent hover(QEvent::MouseMove, QPointF(edge), names->viewport()->mapToGlobal(QPointF(edge)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(names->viewport(), &hover);
  EXPECT_EQ(names->viewport()->cursor().shape(), Qt::SplitHCursor);

  // Wider, then narrower; the cells follow the edge, and taking the edge
  // selects no name.
  const int width = names->width();
  DragInHeader(names, edge, QPoint(60, 0));
  EXPECT_EQ(names->width(), width + 60);
  EXPECT_EQ(names->geometry().right() + 1, grid->viewport()->geometry().left());
  EXPECT_EQ(layout.SelectedEntity, selected);
  DragInHeader(names, QPoint(names->width() - 1, y), QPoint(-100, 0));
  EXPECT_EQ(names->width(), width - 40);
  EXPECT_EQ(names->geometry().right() + 1, grid->viewport()->geometry().left());

  // Dragged past its start the column keeps an edge to take again.
  DragInHeader(names, QPoint(names->width() - 1, y), QPoint(-2 * width, 0));
  const int thinnest = names->width();
  EXPECT_GT(thinnest, 0);
  EXPECT_LT(thinnest, 20);
  DragInHeader(names, QPoint(thinnest - 1, y), QPoint(90, 0));
  EXPECT_EQ(names->width(), thinnest + 90);

  // The header row's lower edge likewise.
  const int height = days->height();
  DragInHeader(days, QPoint(days->sectionViewportPosition(2) + 5, height - 1), QPoint(0, 25));
  EXPECT_EQ(days->height(), height + 25);
  EXPECT_EQ(days->geometry().bottom() + 1, grid->viewport()->geometry().top());

  // The resized column stays beside the cells as they scroll.
  const int lastRow = grid->model()->rowCount() - 1;
  const int lastColumn = grid->model()->columnCount() - 1;
  grid->scrollTo(grid->model()->index(lastRow, lastColumn));
  QApplication::processEvents();
  ASSERT_GT(grid->horizontalScrollBar()->value(), 0);
  EXPECT_TRUE(names->isVisible());
  EXPECT_EQ(names->width(), thinnest + 90);
  EXPECT_EQ(names->geometry().right() + 1, grid->viewport()->geometry().left());
  const QRect lastCell = grid->visualRect(grid->model()->index(lastRow, lastColumn));
  EXPECT_EQ(names->logicalIndexAt(lastCell.center().y()), lastRow);
}

TEST_F(SolutionFrameTest, ActivatingAFrameShowsThePickedUpSessionAgain) {
  TMainForm form(model, ui, services);
  Build();
  form.resize(1200, 900);
  form.show();
  TMarcoSoluc* first = form.NewSolutionFrame();
  TMarcoSoluc* second = form.NewSolutionFrame();
  form.MdiArea()->setActiveSubWindow(first);
  first->PageControl->setCurrentIndex(3);
  first->ActiveGrid->setCurrentIndex(first->ActiveGrid->model()->index(school.ana + 1, 1 + 1));
  form.Action(QStringLiteral("SpeedButtonQuitar"))->trigger();
  ASSERT_EQ(model.CurrentSession, RingHeads(model, school.matA)[0]);
  ui.SetStatusText(1, "");  // something else wrote the panel meanwhile
  form.MdiArea()->setActiveSubWindow(second);
  QApplication::processEvents();
  ASSERT_FALSE(ui.statusTexts[1].empty());
  EXPECT_NE(ui.statusTexts[1].back().find("MAT"), std::string::npos) << ui.statusTexts[1].back();
  EXPECT_EQ(model.CurrentSession, RingHeads(model, school.matA)[0]);
}

}  // namespace
}  // namespace vestrado::test
