/*
 * Runs the print and copy commands of the timetable views. Printing reads a selection through the
 * print dialog and, for single pages, fills in the shown entity's code. It then builds the report
 * with the view's cell-layout fonts under a busy cursor and previews it. Copying runs the
 * clipboard dialog and puts the built text on the clipboard. The public functions only choose
 * single or grid mode and check which views may copy.
 */
#include "gui/printing/TimetablePrinting.h"

#include "core/base/FixedText.h"
#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "core/reports/ClipboardText.h"
#include "core/reports/TimetableReports.h"
#include "gui/common/Text.h"
#include "gui/printing/PrintingHost.h"
#include "gui/printing/ReportPainter.h"
#include "gui/printing/TFormSelecClip.h"
#include "gui/printing/TFormSelecImprimir.h"

namespace vestrado {
namespace {

ReportFonts LayoutFonts(PrintingHost& host, CellView view) {
  ReportFonts fonts;
  // Sets every cell-element font from index 0 through CellElementCount from the view's layout,
  // then adds the data grid font.
  for (int i = 0; i <= CellElementCount; ++i) fonts.Set(i, host.LayoutFont(view, i));
  fonts.Set(DataGridFont, host.DataFont());
  return fonts;
}

void PrintTimetables(PrintingHost& host, int view, int shownEntity, bool single) {
  if (!IsTimetableView(view)) return;
  const CellView cellView = ViewCellLayout(view);
  CellLayout& layout = host.Layout(cellView);
  // The colour flag holds for this printout only.
  const std::uint8_t colour = layout.Colour;
  PrintSelection selection;
  if (!ReadPrintSelection(host, view, selection, single)) return;
  Model& model = host.TheModel();
  if (single) {
    const Entity* shown = model.EntityAt(ViewEntityKind(view), shownEntity);
    // The code is set only for an existing entity whose index is below the kind's count; otherwise
    // CurrentCode keeps its default.
    if (shown != nullptr && shownEntity < model.EntityCountOf(ViewEntityKind(view))) {
      selection.CurrentCode = FieldText(shown->ABREV);
    }
  }
  const ReportFonts fonts = LayoutFonts(host, cellView);
  const QtTextMeasure measure(fonts);
  const TimetableTexts texts = host.Texts();
  // Aggregate initialisation, so the values must stay in the order of TimetableReportInput's
  // fields.
  TimetableReportInput input{model,   host.Ui(),           texts,
                             layout,  view,                selection,
                             host.PrintTitles(), host.CentreName(), host.LayoutTextColour(cellView),
                             measure};
  ReportDocument document;
  {
    BusyCursor busy(host.Ui());
    document = single ? BuildSingleTimetableReport(input) : BuildTimetableGridReport(input);
  }
  host.Preview(document, fonts);
  layout.Colour = colour;
}

bool Copy(PrintingHost& host, int view, int shownEntity) {
  if (!IsTimetableView(view)) return false;
  TFormSelecClip dialog(view, host.Owner());
  TranslateSelectionDialog(host, dialog, view);
  if (host.RunModal(dialog) != 1) return false;
  const ClipboardOptions options = dialog.Options();
  const TimetableTexts texts = host.Texts();
  const std::string text =
      ClipboardTimetableText(host.TheModel(), texts, host.Layout(ViewCellLayout(view)), view, shownEntity, options);
  host.SetClipboardText(FromAnsi(text));
  return true;
}

}  // namespace

void PrintTimetableGrid(PrintingHost& host, int view) { PrintTimetables(host, view, 0, false); }

void PrintTimetablePages(PrintingHost& host, int view, int shownEntity) {
  PrintTimetables(host, view, shownEntity, true);
}

bool CopyTimetablesToClipboard(PrintingHost& host, int view, int shownEntity) {
  // This command copies only on one-timetable views; the other timetable views copy through the
  // rows command below.
  return IsOneTimetableView(view) && Copy(host, view, shownEntity);
}

bool CopyTimetableRowsToClipboard(PrintingHost& host, int view, int shownEntity) {
  return IsTimetableView(view) && !IsOneTimetableView(view) && Copy(host, view, shownEntity);
}

}  // namespace vestrado
