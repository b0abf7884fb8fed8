#pragma once
// What the manual editing operations need of the window that runs them: the
// room choice dialog of a placement, the placement report dialog, the day
// names of the report's texts and the search option that the alternation
// test follows. The solution frame implements it on Qt; tests script it.
// Texts are Windows-1252 bytes.

#include <functional>
#include <string>
#include <vector>

#include "core/base/UserInterface.h"

namespace vestrado {

class Model;
struct PlacementReport;

// The room choice for a session whose room is still to be chosen and whose
// chosen room is not free over its stretch.
struct RoomQuestion {
  std::string situation;    // "El aula %s está ocupada." or "La asignatura %s no tiene aula:"
  std::string rooms;        // the rooms that are free, or that there is none
  std::string currentRoom;  // the chosen room's code, empty when none
  bool roomsListed = false; // false: only Cancel can be pressed
};

struct RoomAnswer {
  bool ok = false;   // OK pressed
  std::string room;  // the typed room code
};

// Modal results of the placement report.
constexpr int ReportPoner = 1;
constexpr int ReportNoPoner = 2;
constexpr int ReportPonerDesplazadas = 6;

class EditingHost {
 public:
  explicit EditingHost(UserInterface& ui) : ui_(ui) {}
  virtual ~EditingHost() = default;
  EditingHost(const EditingHost&) = delete;
  EditingHost& operator=(const EditingHost&) = delete;

  UserInterface& Ui() { return ui_; }

  virtual RoomAnswer ChooseRoom(const RoomQuestion& question) = 0;
  // Shows the report modally; its modal result (ReportPoner, ReportNoPoner,
  // ReportPonerDesplazadas; anything else counts as not placing).
  virtual int ShowReport(const Model& model, const PlacementReport& report) = 0;
  // The day name of day d (0-based) for the report's texts.
  virtual std::string DayName(int day) = 0;
  // The search option "advanced generation", which the alternation test follows.
  virtual bool AdvancedGeneration() { return false; }

  // What the manual change under way has done to the timetable so far, as
  // steps that undo it on a copy of the model, the innermost last (kept by
  // ChangeUnderWay while the change runs).
  std::vector<std::function<void(Model&)>>& ChangeSteps() { return changeSteps_; }
  const std::vector<std::function<void(Model&)>>& ChangeSteps() const { return changeSteps_; }

  // The free texts that the placement reports of the change said a class
  // will cover ("Se eliminará un texto…"): the only ones it may drop.
  std::vector<int>& ReportedFreeTexts() { return reportedFreeTexts_; }

 private:
  UserInterface& ui_;
  std::vector<std::function<void(Model&)>> changeSteps_;
  std::vector<int> reportedFreeTexts_;
};

}  // namespace vestrado
