#include "core/generation/DayContents.h"

#include <algorithm>
#include <cstring>

namespace vestrado {

void DayContents::Forget() {
  for (Kind& table : kinds_) table = Kind{};
  archived_.clear();
  archive_.clear();
  days_ = perDay_ = 0;
  next_ = 0;
  ++round_;
  ++layout_;
}

std::uint32_t DayContents::Refit(const Model& model, EntityKind kind, int entity, int day, const std::int32_t* cells) {
  const auto days = static_cast<std::size_t>(std::max(model.Days, 0));
  const auto perDay = static_cast<std::size_t>(std::max(model.SlotsPerDay(), 0));
  if (days != days_ || perDay != perDay_) {
    Forget();
    days_ = days;
    perDay_ = perDay;
  }
  Kind& table = kinds_[static_cast<std::size_t>(kind)];
  const std::size_t entities = model.EntitiesOf(kind).size();
  if (table.perDay != perDay_ || table.entities < entities) {
    // Names already given are never given again: the counter goes on.
    table.entities = entities;
    table.perDay = perDay_;
    table.days.assign(entities * days_, Day{});
    table.contents.assign(entities * days_ * Kept * perDay_, 0);
    ++layout_;
  }
  if (static_cast<unsigned>(day) >= days_ || static_cast<std::size_t>(static_cast<unsigned>(entity)) >= table.entities ||
      perDay_ == 0) {
    return 0;
  }
  return Of(model, kind, entity, day, cells);
}

std::uint32_t DayContents::NewName() {
  if (next_ == UINT32_MAX) {
    // Every name was given: they all start again, in a new round.
    const std::size_t days = days_;
    const std::size_t perDay = perDay_;
    Forget();
    days_ = days;
    perDay_ = perDay;
  }
  return ++next_;
}

std::uint32_t DayContents::Compare(const Model& model, EntityKind kind, int entity, int day, const std::int32_t* now) {
  Kind& table = kinds_[static_cast<std::size_t>(kind)];
  const auto at = static_cast<std::size_t>(entity) * days_ + static_cast<std::size_t>(day);
  Day& kept = table.days[at];
  const std::size_t bytes = perDay_ * sizeof *now;
  std::int32_t* contents = table.contents.data() + at * Kept * perDay_;
  kept.version = model.OccupancyVersion;
  // The contents in the order they were last seen, the day as it stood
  // last first (Of found it differs): the one found moves to the front, the
  // others after it.
  for (std::size_t k = 1; k < Kept; ++k) {
    const std::uint32_t name = kept.names[k];
    if (name == 0 || !SameCells(contents + k * perDay_, now, perDay_)) continue;
    std::copy_backward(kept.names.begin(), kept.names.begin() + static_cast<std::ptrdiff_t>(k),
                       kept.names.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    kept.names[0] = name;
    std::memmove(contents + perDay_, contents, k * bytes);
    std::memcpy(contents, now, bytes);
    return name;
  }
  const std::uint64_t round = round_;
  const std::uint32_t name = NewName();
  // The tables were made anew: this day is asked again from the start.
  if (round != round_) return 0;
  // A new content comes first; the one seen longest ago goes.
  std::copy_backward(kept.names.begin(), kept.names.end() - 1, kept.names.end());
  kept.names[0] = name;
  std::memmove(contents + perDay_, contents, (Kept - 1) * bytes);
  std::memcpy(contents, now, bytes);
  // Kept by name as well, for those who ask what a name stood for.
  if (archived_.size() != Archived) {
    archived_.assign(Archived, Archive{});
    archive_.assign(Archived * perDay_, 0);
  }
  archived_[name % Archived] = {name, kind, entity, day};
  std::memcpy(archive_.data() + (name % Archived) * perDay_, now, bytes);
  return name;
}

}  // namespace vestrado
