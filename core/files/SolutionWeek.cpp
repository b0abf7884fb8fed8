#include "core/files/SolutionWeek.h"

#include "core/base/SafeFormat.h"
#include "core/files/SolutionLeftOut.h"

namespace vestrado {
namespace {

constexpr std::uint8_t HalfHourBit = 0x80;

std::string WeekText(const UserInterface& ui, const SolutionWeek& week) {
  static constexpr char fallback[] = "%d d\xED" "as de %d horas";
  std::string text = SafeFormat(ui.LangText("SSemanaDe", fallback), fallback,
                                {static_cast<long long>(week.days), static_cast<long long>(week.hoursPerDay)});
  if (week.halfHours) text += " " + ui.LangText("SEnMediasHoras", "en medias horas");
  return text;
}

}  // namespace

SolutionWeek WeekOf(const Model& model) { return {model.Days, model.HoursPerDay, model.HalfHourMode != 0}; }

void EncodeWeek(const SolutionWeek& week, std::uint8_t& days, std::uint8_t& hours) {
  const bool fits = week.days > 0 && week.days < 128 && week.hoursPerDay > 0 && week.hoursPerDay < 128;
  days = fits ? static_cast<std::uint8_t>(week.days) : 0;
  hours = fits ? static_cast<std::uint8_t>(week.hoursPerDay | (week.halfHours ? HalfHourBit : 0)) : 0;
}

SolutionWeek DecodeWeek(std::uint8_t days, std::uint8_t hours) {
  SolutionWeek week{days, hours & ~HalfHourBit, (hours & HalfHourBit) != 0};
  if (!week.Recorded()) return {};
  return week;
}

int SlotInWeek(int slot, int length, const SolutionWeek& from, const SolutionWeek& to) {
  if (slot < 0 || !from.Recorded() || !to.Recorded()) return -1;
  const int fromDay = from.hoursPerDay * 2;
  const int toDay = to.hoursPerDay * 2;
  const int day = slot / fromDay;
  const int hour = slot % fromDay;
  if (day >= to.days || hour + (length > 0 ? length : 1) > toDay) return -1;
  return day * toDay + hour;
}

int MoveOntoWeek(std::vector<Session>& sessions, std::vector<FreeText>& freeTexts, const SolutionWeek& from,
                 const SolutionWeek& to) {
  std::vector<int> moved(sessions.size(), -1);
  int placedBefore = 0;
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    const Session& s = sessions[i];
    if (!s.Placed()) continue;
    placedBefore += s.assignment >= 0 ? 1 : 0;
    moved[i] = SlotInWeek(s.startSlot, s.length, from, to);
  }
  // A ring is placed whole or not at all.
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    if (sessions[i].Placed() && moved[i] < 0) UnplaceRing(sessions, static_cast<int>(i));
  }
  int placedAfter = 0;
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    Session& s = sessions[i];
    if (!s.Placed()) continue;
    s.startSlot = moved[i];
    placedAfter += s.assignment >= 0 ? 1 : 0;
  }
  std::vector<FreeText> kept;
  for (FreeText& text : freeTexts) {
    text.slot = static_cast<std::int16_t>(SlotInWeek(text.slot, 1, from, to));
    if (text.slot >= 0) kept.push_back(text);
  }
  freeTexts.swap(kept);
  return placedBefore - placedAfter;
}

std::string WeekChangeText(const UserInterface& ui, const SolutionWeek& from, const SolutionWeek& to, int leftOut) {
  static constexpr char fallback[] =
      "La soluci\xF3n se hizo para una semana de %s y los datos tienen %s: cada sesi\xF3n conserva su d\xED" "a y su "
      "hora.";
  std::string text = SafeFormat(ui.LangText("SSemanaCambiada", fallback), fallback,
                                {WeekText(ui, from), WeekText(ui, to)});
  if (leftOut > 0) {
    static constexpr char lost[] = "%d sesiones quedan sin colocar: su d\xED" "a o su hora ya no est\xE1n en la semana.";
    text += "\n\n" + SafeFormat(ui.LangText("SSemanaSinSitio", lost), lost, {static_cast<long long>(leftOut)});
  }
  return text;
}

}  // namespace vestrado
