#pragma once
// Names for what one day of one entity's occupancy holds. A name stands for
// the day's cells exactly: the same day holding the same cells again gets
// the name it had, as long as those cells are among the last few contents
// that day was seen with; other cells get a new name, never given before.
// So an answer found from some days' cells still holds wherever those days
// show the same names, whatever changed elsewhere in the timetable, and
// also after the search has changed a day and undone the change. Within one
// Model::OccupancyVersion the cells cannot change, which spares comparing
// them again.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/model/Model.h"

namespace vestrado {

class DayContents {
  struct Day;

 public:
  // Where the days of one entity's occupancy are kept: a reader that names
  // the same entity's days again and again (a walk of a ring) finds them
  // without the bounds and tables Of looks through. Valid while Layout
  // stays as it was when SiteOf gave it.
  struct Site {
    Day* days = nullptr;  // by day
    std::int32_t* contents = nullptr;  // by day, Kept contents each
    EntityKind kind = EntityKind::Group;
    int entity = -1;
  };
  std::uint64_t Layout() const { return layout_; }
  // The site of the entity's days; false where its tables are not made yet
  // or the entity is outside them.
  bool SiteOf(EntityKind kind, int entity, Site& site) {
    const auto k = static_cast<std::size_t>(kind);
    if (k >= kinds_.size() || entity < 0) return false;
    Kind& table = kinds_[k];
    const auto e = static_cast<std::size_t>(entity);
    if (e >= table.entities || table.perDay != perDay_ || perDay_ == 0) return false;
    site = {table.days.data() + e * days_, table.contents.data() + e * days_ * Kept * perDay_, kind, entity};
    return true;
  }
  // Of, for a day (within the week) of the entity of site.
  std::uint32_t OfSite(const Model& model, const Site& site, int day, const std::int32_t* cells) {
    Day& kept = site.days[day];
    if (kept.version == model.OccupancyVersion) return kept.names[0];
    const std::int32_t* now = cells + static_cast<std::size_t>(day) * perDay_;
    if (kept.names[0] != 0 && SameCells(site.contents + static_cast<std::size_t>(day) * Kept * perDay_, now, perDay_)) {
      kept.version = model.OccupancyVersion;
      return kept.names[0];
    }
    return Compare(model, site.kind, site.entity, day, now);
  }
  // Hands `ask` the memory OfSite reads for the day, as AskAhead.
  template <class Ask>
  void AskAheadAt(const Site& site, int day, Ask&& ask) const {
    ask(site.days + day);
    ask(site.contents + static_cast<std::size_t>(day) * Kept * perDay_);
  }

  // Forgets every name; the next names start again from 1. Raises Round.
  void Forget();
  // Changes whenever names given before may be given again: an answer kept
  // with names of another round is not to be read by them.
  std::uint64_t Round() const { return round_; }

  // The name of the cells of `day` of the entity's occupancy `cells` as they
  // stand (cells is the entity's whole week); 0 outside the entities or the week.
  std::uint32_t Of(const Model& model, EntityKind kind, int entity, int day, const std::int32_t* cells) {
    Site site;
    if (static_cast<unsigned>(day) >= days_ || !SiteOf(kind, entity, site)) return Refit(model, kind, entity, day, cells);
    // Most often the day holds what it held when it was last named: that
    // content is tried first, in line.
    return OfSite(model, site, day, cells);
  }

  // Hands `ask` the memory Of reads for the day, to be asked for ahead of
  // it: the day's names and the cells it was seen with last (a walk names
  // the days of several entities at once, each in memory of its own).
  template <class Ask>
  void AskAhead(EntityKind kind, int entity, int day, Ask&& ask) {
    Site site;
    if (static_cast<unsigned>(day) < days_ && SiteOf(kind, entity, site)) AskAheadAt(site, day, ask);
  }

  // The cells of `day` of the entity's occupancy as they stood when they
  // were given `name` (one day's worth); nothing when the name is not among
  // the last Archived given, or was given to another day.
  const std::int32_t* Content(EntityKind kind, int entity, int day, std::uint32_t name) const {
    const std::size_t at = name % Archived;
    if (name == 0 || archived_.size() != Archived) return nullptr;
    const Archive& kept = archived_[at];
    if (kept.name != name || kept.kind != kind || kept.entity != entity || kept.day != day) return nullptr;
    return archive_.data() + at * perDay_;
  }
  // Hands `ask` the memory Content reads for name, as AskAhead.
  template <class Ask>
  void AskAheadForContent(std::uint32_t name, Ask&& ask) const {
    if (archived_.size() != Archived) return;
    const std::size_t at = name % Archived;
    ask(&archived_[at]);
    ask(archive_.data() + at * perDay_);
  }

 private:
  static constexpr std::size_t Kept = 4;  // contents remembered per day
  static constexpr std::size_t Archived = 1 << 16;  // contents kept by name, the last given
  struct Day {
    std::uint64_t version = 0;                // the version they were last compared under (0 never)
    std::array<std::uint32_t, Kept> names{};  // most recently seen first; 0 unused
  };
  struct Kind {
    std::size_t entities = 0;
    std::size_t perDay = 0;
    std::vector<Day> days;  // by entity and day
    // By entity and day, the cells of each name in the order of the names:
    // the day as it was seen last comes first, where a look finds it
    // without asking the names first.
    std::vector<std::int32_t> contents;
  };
  // Makes the tables for the model's week and entities, then answers again
  // (0 where the model has no such day or entity).
  std::uint32_t Refit(const Model& model, EntityKind kind, int entity, int day, const std::int32_t* cells);
  static bool SameCells(const std::int32_t* a, const std::int32_t* b, std::size_t count) {
    return std::memcmp(a, b, count * sizeof *a) == 0;
  }
  // The name of the day's cells `now` where they differ from the content it
  // was named with last (the others are tried, then a new name is given).
  std::uint32_t Compare(const Model& model, EntityKind kind, int entity, int day, const std::int32_t* now);
  std::uint32_t NewName();

  std::size_t days_ = 0;
  std::size_t perDay_ = 0;
  std::uint32_t next_ = 0;
  std::uint64_t round_ = 1;
  std::uint64_t layout_ = 1;  // raised whenever a table is made anew
  std::array<Kind, 3> kinds_;
  // What a place of the archive holds: the name (0 none) and the day it named.
  struct Archive {
    std::uint32_t name = 0;
    EntityKind kind = EntityKind::Group;
    int entity = -1;
    int day = -1;
  };
  std::vector<Archive> archived_;  // by name modulo Archived
  std::vector<std::int32_t> archive_;    // its cells
};

}  // namespace vestrado
