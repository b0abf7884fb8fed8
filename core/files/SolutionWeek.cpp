/*
 * Converts the week a solution was made for to and from the model, its two stored bytes and text,
 * and moves a solution from one week onto another. Slots are half-hours: a day of hoursPerDay
 * hours has hoursPerDay*2 slots, and slot = day*slotsPerDay + halfHour. SlotInWeek keeps the day
 * and half-hour while the slots per day change. MoveOntoWeek applies it to every placed session
 * and free text, and WeekChangeText reports the result.
 */
#include "core/files/SolutionWeek.h"

#include "core/base/SafeFormat.h"
#include "core/files/SolutionLeftOut.h"

namespace vestrado {
namespace {

// Flags half-hour mode in the hours byte; EncodeWeek keeps hours below 128, so the flag never
// overlaps them.
constexpr std::uint8_t HalfHourBit = 0x80;

}  // namespace

std::string WeekText(const UserInterface& ui, const SolutionWeek& week) {
  static constexpr char fallback[] = "%d d\xED" "as de %d horas";
  std::string text = SafeFormat(ui.LangText("SSemanaDe", fallback), fallback,
                                {static_cast<long long>(week.days), static_cast<long long>(week.hoursPerDay)});
  if (week.halfHours) text += " " + ui.LangText("SEnMediasHoras", "en medias horas");
  return text;
}

SolutionWeek WeekOf(const Model& model) { return {model.Days, model.HoursPerDay, model.HalfHourMode != 0}; }

void EncodeWeek(const SolutionWeek& week, std::uint8_t& days, std::uint8_t& hours) {
  // A week with days or hours outside 1..127 is written as two zeros, so it reads back as
  // unrecorded; 5 days of 6 half-hour-mode hours gives bytes 5 and 0x86.
  const bool fits = week.days > 0 && week.days < 128 && week.hoursPerDay > 0 && week.hoursPerDay < 128;
  days = fits ? static_cast<std::uint8_t>(week.days) : 0;
  hours = fits ? static_cast<std::uint8_t>(week.hoursPerDay | (week.halfHours ? HalfHourBit : 0)) : 0;
}

SolutionWeek DecodeWeek(std::uint8_t days, std::uint8_t hours) {
  SolutionWeek week{days, hours & ~HalfHourBit, (hours & HalfHourBit) != 0};
  // Every week that is not Recorded comes back as the default week, whatever bits the bytes held.
  if (!week.Recorded()) return {};
  return week;
}

int SlotInWeek(int slot, int length, const SolutionWeek& from, const SolutionWeek& to) {
  if (slot < 0 || !from.Recorded() || !to.Recorded()) return -1;
  const int fromDay = from.hoursPerDay * 2;
  const int toDay = to.hoursPerDay * 2;
  const int day = slot / fromDay;
  const int hour = slot % fromDay;
  // Example: from 6 hours (12 slots a day) to 7 hours (14), slot 27 is day 2, half-hour 3, giving
  // 2*14+3 = 31. A length of 0 or less counts as 1.
  if (day >= to.days || hour + (length > 0 ? length : 1) > toDay) return -1;
  return day * toDay + hour;
}

bool FitsWeek(const Session& s, const SolutionWeek& week) {
  if (!s.Placed()) return true;
  const int perDay = week.hoursPerDay * 2;
  const int length = s.length > 0 ? s.length : 1;
  // perDay > 0 rejects a week of zero hours; the session must end both within the week and within
  // its own day (perDay 12, start 10, length 4 fails).
  return perDay > 0 && s.startSlot + length <= week.SlotCount() && s.startSlot % perDay + length <= perDay;
}

int SessionsOutsideWeek(const std::vector<Session>& sessions, const SolutionWeek& week) {
  int outside = 0;
  for (const Session& s : sessions) outside += FitsWeek(s, week) ? 0 : 1;
  return outside;
}

std::vector<std::pair<int, int>> MoveOntoWeek(std::vector<Session>& sessions, std::vector<FreeText>& freeTexts,
                                              const SolutionWeek& from, const SolutionWeek& to) {
  // Every target is worked out from the original slots before any session is unplaced or moved.
  std::vector<int> moved(sessions.size(), -1);
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    const Session& s = sessions[i];
    if (s.Placed()) moved[i] = SlotInWeek(s.startSlot, s.length, from, to);
  }
  // A ring is placed whole or not at all.
  std::vector<std::pair<int, int>> leftOut;
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    // Sessions already taken off by an earlier member's UnplaceRing are no longer placed and are
    // skipped here.
    if (!sessions[i].Placed() || moved[i] >= 0) continue;
    leftOut.emplace_back(static_cast<int>(i), UnplaceRing(sessions, static_cast<int>(i)));
  }
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    if (sessions[i].Placed()) sessions[i].startSlot = moved[i];
  }
  std::vector<FreeText> kept;
  for (FreeText& text : freeTexts) {
    // A free text occupies one slot; -1 marks it as dropped, and only kept texts survive the swap.
    text.slot = static_cast<std::int16_t>(SlotInWeek(text.slot, 1, from, to));
    if (text.slot >= 0) kept.push_back(text);
  }
  freeTexts.swap(kept);
  return leftOut;
}

std::string WeekChangeText(const UserInterface& ui, const SolutionWeek& from, const SolutionWeek& to, int leftOut) {
  static constexpr char fallback[] =
      "La soluci\xF3n se hizo para una semana de %s y los datos tienen %s: cada sesi\xF3n conserva su d\xED" "a y su "
      "hora.";
  std::string text = SafeFormat(ui.LangText("SSemanaCambiada", fallback), fallback,
                                {WeekText(ui, from), WeekText(ui, to)});
  if (leftOut > 0) {
    // Added only when some sessions were left out, with their count.
    static constexpr char lost[] = "%d sesiones quedan sin colocar: su d\xED" "a o su hora ya no est\xE1n en la semana.";
    text += "\n\n" + SafeFormat(ui.LangText("SSemanaSinSitio", lost), lost, {static_cast<long long>(leftOut)});
  }
  return text;
}

}  // namespace vestrado
