#pragma once
// What the print and copy commands need of the main window: the model and
// the user interface, the cell layouts and their fonts, the texts of the
// half-hours and days, the report titles and the school's name, the
// departments, the translation of dialogs, and the three steps that tests
// replace: running a modal dialog, previewing a report, and setting the
// clipboard.

#include <QFont>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "core/files/ConfigRecords.h"
#include "core/timetable/TimetableLayout.h"

class QDialog;
class QWidget;

namespace vestrado {

class Model;
class UserInterface;
struct ReportDocument;
struct ReportFonts;

class PrintingHost {
 public:
  virtual ~PrintingHost() = default;

  virtual Model& TheModel() = 0;
  virtual UserInterface& Ui() = 0;
  virtual CellLayout& Layout(CellView view) = 0;
  // Index 0 the font of the other texts, 1 to 10 the element fonts.
  virtual QFont LayoutFont(CellView view, int index) = 0;
  // The colour (0x00BBGGRR) of the layout's font of the other texts.
  virtual std::int32_t LayoutTextColour(CellView view) = 0;
  virtual QFont DataFont() = 0;
  virtual TimetableTexts Texts() = 0;
  // Timetable, teacher, group and room titles of the reports.
  virtual std::array<std::string, 4> PrintTitles() = 0;
  virtual std::string CentreName() = 0;
  // The departments offered by the print selection (Windows-1252).
  virtual std::vector<std::string> Departments() = 0;

  // The owner of the dialogs and previews.
  virtual QWidget* Owner() = 0;
  virtual void TranslateForm(QWidget& form) = 0;
  // Runs a dialog modally and returns its modal result (1 OK, 2 cancel).
  virtual int RunModal(QDialog& dialog) = 0;
  virtual void Preview(const ReportDocument& document, const ReportFonts& fonts) = 0;
  virtual void SetClipboardText(const QString& text) = 0;
};

}  // namespace vestrado
