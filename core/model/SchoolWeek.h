#pragma once
// A school's week: its days, hours per day and half-hour mode.

namespace vestrado {

struct SolutionWeek {
  int days = 0;
  int hoursPerDay = 0;
  bool halfHours = false;
  bool Recorded() const { return days > 0 && hoursPerDay > 0; }
  int SlotCount() const { return days * hoursPerDay * 2; }
  // Whether sessions keep their slots from one week to the other.
  bool SameSlots(const SolutionWeek& other) const {
    return days == other.days && hoursPerDay == other.hoursPerDay;
  }
  bool operator==(const SolutionWeek&) const = default;
};

}  // namespace vestrado
