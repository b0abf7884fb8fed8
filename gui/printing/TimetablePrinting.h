#pragma once
// The print and copy commands of the timetable views: the selection
// dialog, the report built from the view's cell layout, its preview; the
// clipboard copy after its own selection dialog.

namespace vestrado {

class PrintingHost;

// Views 4-6: all timetables of the kind as one grid.
void PrintTimetableGrid(PrintingHost& host, int view);
// Views 1-3: the timetables one by one; shownEntity is the frame's.
void PrintTimetablePages(PrintingHost& host, int view, int shownEntity);
// Views 1-3 and 4-6: the selected timetables as tab-separated text; false
// when the dialog was cancelled (the clipboard keeps what it held).
bool CopyTimetablesToClipboard(PrintingHost& host, int view, int shownEntity);
bool CopyTimetableRowsToClipboard(PrintingHost& host, int view, int shownEntity);

}  // namespace vestrado
