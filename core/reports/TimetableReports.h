#pragma once
// The two timetable reports: all timetables of a kind as one grid (a row
// per teacher, group or room, cut into slices of columns), and the
// timetables one by one (days across, hours down), with their comments and
// subject lists on request. Both print what the selection lets through and
// take their cells from the view's cell layout.

#include <array>
#include <cstdint>
#include <string>

#include "core/base/UserInterface.h"
#include "core/timetable/TimetableLayout.h"
#include "core/reports/PrintSelection.h"
#include "core/reports/ReportDocument.h"

namespace vestrado {

struct TimetableReportInput {
  Model& model;
  UserInterface& ui;  // for the comments file's messages
  const TimetableTexts& texts;
  // The view's layout; its shown hours are brought inside the day and stay so.
  CellLayout& layout;
  int view;  // 1-3 single timetables, 4-6 the grid
  const PrintSelection& selection;
  std::array<std::string, 4> printTitles;  // timetable, teacher, group, room
  std::string centreName;
  std::int32_t otherTextsColour = 0;  // the colour of the layout's font of the other texts
  const TextMeasure& measure;
};

// The grid's geometry, worked out before the pages are laid out.
struct GridReportGeometry {
  double textHeight = 0, textWidth = 0, cellHeight = 0, cellWidth = 0, nameColumn = 0;
  int firstHour = 1, shownHours = 0;
  int subRows = 1;  // of each half-hour: the layout's lines, more where a connection needs them
  int columnsPerSlice = 1, slices = 1;
  double headerHeight = 0, detailHeight = 0;
};
GridReportGeometry TimetableGridGeometry(TimetableReportInput& input, double bandWidth);

ReportDocument BuildTimetableGridReport(TimetableReportInput& input);

// The single-timetable report's geometry.
struct SingleReportGeometry {
  double textHeight = 0, textWidth = 0, cellHeight = 0, cellWidth = 0, hourColumn = 0, gridTop = 0;
  int firstHour = 1, shownHours = 0;
  int subRows = 1;  // of each half-hour: the layout's lines, more where a connection needs them
  int pageColumns = 1;
  int listRows = 0;
  double contentHeight = 0;  // what the band needs
  double bandHeight = 0;     // what it gets: at most the page's height
  // One timetable per sheet: how much the band is stretched to fill the
  // sheet (1: not at all): across; down, the titles above the grid and the
  // comment and list below it, and the grid's rows.
  double sheetScaleX = 1, sheetScaleText = 1, sheetScaleRows = 1;
  // One timetable per sheet on a sheet wider than the titles and the subject
  // list side by side: the list stands at the top right, beside the titles,
  // and leaves the height below them to the week.
  bool listBeside = false;
  double listWidth = 0;
};
// With an entity, the geometry of its timetable alone on its sheet (one
// timetable per sheet): its cells as tall as its own lessons need.
SingleReportGeometry SingleTimetableGeometry(TimetableReportInput& input, double bandWidth, double pageHeight,
                                             int entity = -1);

ReportDocument BuildSingleTimetableReport(TimetableReportInput& input);

// Brings the layout's shown hours inside 1 .. hoursPerDay (written back).
void ClampShownHours(CellLayout& layout, int hoursPerDay);

// The subject list under a timetable: subject code, group code, subject
// name, teacher name (the group code is left empty on group timetables,
// the teacher name on teacher timetables).
struct SubjectListRow {
  std::string subjectCode, groupCode, subjectName, teacherName;
};
std::vector<SubjectListRow> SubjectList(const Model& model, EntityKind kind, int entity, int listRows);
// The rows reserved for the list: the most assignments of any entity of
// the kind (by code), plus 2.
int ListRowBudget(const Model& model, EntityKind kind);
int EntityAssignmentCount(const Model& model, EntityKind kind, int entity);

}  // namespace vestrado
