#pragma once
// The small placed school of the timetable views with what the reports
// read besides the model, and a text measure of fixed widths.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/files/Configuration.h"
#include "core/reports/TimetableReports.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {

// Every character is charWidth wide; every text is `height` high.
class FixedMeasure : public TextMeasure {
 public:
  double charWidth = 8;
  double height = 14;
  double Height(int) const override { return height; }
  double Width(int, std::string_view text) const override { return charWidth * static_cast<double>(text.size()); }
};

class ReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BuildViewSchool(model, school));
    texts.Slots = settings.SlotEntries;
    texts.DayNames = settings.DayNames;
  }
  CellLayout& LayoutOf(int view) { return settings.CellLayouts[static_cast<std::size_t>(ViewCellLayout(view))]; }
  TimetableReportInput Input(int view) {
    return TimetableReportInput{model, ui, texts, LayoutOf(view), view, selection, {"HORARIO", "PROFESOR", "GRUPO", "AULA"},
                                "IES Prueba", 0, measure};
  }
  // The texts of the items of a page, in their order.
  static std::vector<std::string> Texts(const ReportPage& page) {
    std::vector<std::string> out;
    for (const ReportItem& item : page.items) {
      if (item.kind == ReportItem::Kind::Text) out.push_back(item.text);
    }
    return out;
  }
  static int CountText(const ReportDocument& document, const std::string& text) {
    int n = 0;
    for (const ReportPage& page : document.pages) {
      for (const std::string& t : Texts(page)) n += t == text ? 1 : 0;
    }
    return n;
  }

  Model model;
  ViewSchool school;
  Configuration settings;
  TimetableTexts texts;
  FakeUserInterface ui;
  PrintSelection selection;
  FixedMeasure measure;
};

}  // namespace vestrado::test
