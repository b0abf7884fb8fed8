#pragma once
// A scripted editing host for the tests of the placement checks and of the
// manual editing operations: room answers and report results come from
// queues (the report answers Poner when its queue is empty, the room dialog
// Cancel), and every report and room question is kept.

#include <deque>
#include <string>
#include <vector>

#include "core/editing/EditingHost.h"
#include "core/editing/PlacementReport.h"
#include "tests/generation/SearchFixture.h"
#include "tests/support/SolutionInvariants.h"

namespace vestrado::test {

class FakeEditingHost : public EditingHost {
 public:
  explicit FakeEditingHost(UserInterface& ui) : EditingHost(ui) {}

  std::deque<RoomAnswer> roomAnswers;
  std::vector<RoomQuestion> roomQuestions;
  std::deque<int> reportResults;
  std::vector<std::vector<std::string>> reports;
  std::vector<bool> reportsBlocked;

  RoomAnswer ChooseRoom(const RoomQuestion& question) override {
    roomQuestions.push_back(question);
    if (roomAnswers.empty()) return {};
    RoomAnswer answer = roomAnswers.front();
    roomAnswers.pop_front();
    return answer;
  }
  int ShowReport(const Model& model, const PlacementReport& report) override {
    reports.push_back(report.lines);
    reportsBlocked.push_back(model.Editing.PlacementBlocked);
    if (reportResults.empty()) return ReportPoner;
    const int result = reportResults.front();
    reportResults.pop_front();
    return result;
  }
  std::string DayName(int day) override { return "DIA" + std::to_string(day); }

  // True when the last report holds a line that contains text.
  bool LastReportHas(const std::string& text) const {
    if (reports.empty()) return false;
    for (const auto& line : reports.back()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

class EditingFixture : public SearchFixture {
 protected:
  EditingFixture() : editing(ui) {}
  FakeEditingHost editing;
};

}  // namespace vestrado::test
