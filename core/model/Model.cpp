/*
 * Manages the model's storage and start values. AllocateModel sets the capacities, sizes every
 * record array to them (some arrays get a few spare records beyond), then calls ResetModel and
 * ClearSessions to write the start values of the data part and the solution part. FreeModel
 * releases every array and zeroes the counts. The bounds-checked accessors test both the capacity
 * and the vector size, so they also return null after FreeModel. RingHead and HalfHourUse only
 * read the model.
 */
#include "core/model/Model.h"

#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace vestrado {

const std::array<std::int32_t, 24> DefaultColours = {
    0xFF2020, 0xFF4040, 0xFF6060, 0xFF8080, 0x00FF00, 0x00DF00, 0x00BF00, 0x009F00,
    0x2020FF, 0x4040FF, 0x6060FF, 0x8080FF, 0xFFFF00, 0xFFFF40, 0xFFFF80, 0xFFFFC0,
    0x00FFFF, 0x40FFFF, 0x80FFFF, 0xC0FFFF, 0xFF00FF, 0xFF40FF, 0xFF80FF, 0xFFC0FF};

// A negative i uses its magnitude, and the index is taken mod 23: i = 25 gives entry 2 (0xFF6060),
// as does i = -2.
std::int32_t PaletteColour(int i) { return DefaultColours[static_cast<std::size_t>((i < 0 ? -i : i) % 23)]; }

void Entity::Clear() {
  N = 0;
  std::memset(name, 0, sizeof name);
  std::memset(ABREV, 0, sizeof ABREV);
  limits[0] = limits[1] = 0;
  std::memset(second, 0, sizeof second);
  readMark = 0;
  std::memset(PREF, 0, sizeof PREF);
  // Swapping with an empty vector releases the storage, which clear() would keep;
  // AllocateEntityGrids gives the entity new grids when they are needed.
  std::vector<char>().swap(grid);
  std::vector<std::int32_t>().swap(occupancy);
}

namespace {
template <typename T>
void Zero(T& record) {
  // memset is only valid on trivially copyable records, so a record type that gains a constructor
  // or owning member stops the build here.
  static_assert(std::is_trivially_copyable_v<T>);
  std::memset(&record, 0, sizeof record);
}
}  // namespace

AssignmentKey* Model::AssignmentKeyAt(int i) { return At(AssignmentKeys, i, AssignmentCapacity); }
const AssignmentKey* Model::AssignmentKeyAt(int i) const {
  return At(AssignmentKeys, i, AssignmentCapacity);
}
FreeText* Model::FreeTextAt(int i) { return At(FreeTexts, i, FreeTextCapacity); }
const FreeText* Model::FreeTextAt(int i) const { return At(FreeTexts, i, FreeTextCapacity); }

Connection* Model::ConnectionAt(int number) { return At(Connections, number, ConnectionLimit); }
const Connection* Model::ConnectionAt(int number) const {
  return At(Connections, number, ConnectionLimit);
}

ConnectionCell* Model::ConnectionCellAt(int connection, int row, int column) {
  // Delegates to the const overload and casts the result back; the object is non-const here, so
  // writing through the pointer is well defined.
  return const_cast<ConnectionCell*>(std::as_const(*this).ConnectionCellAt(connection, row, column));
}

const ConnectionCell* Model::ConnectionCellAt(int connection, int row, int column) const {
  const Connection* c = ConnectionAt(connection);
  if (c == nullptr || !c->HasGrid()) return nullptr;
  // row == rows is accepted because it is the marker row below the grid rows.
  if (row < 0 || row > c->rows || column < 0 || column >= c->columns) return nullptr;
  const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(c->columns) +
                            static_cast<std::size_t>(column);
  // Also guards against a grid shorter than (rows + 1) * columns, returning null instead of
  // reading past it.
  if (index >= c->grid.size()) return nullptr;
  return &c->grid[index];
}

bool AllocateModel(Model& m) {
  // The capacities are set before the vectors because the At accessors compare indices against
  // them.
  m.SubjectNameCapacity = 600;
  m.GroupCapacity = m.TeacherCapacity = m.RoomCapacity = 400;
  m.AssignmentCapacity = 6000;
  m.SessionCapacity = 12000;
  m.FreeTextCapacity = 3000;
  try {
    const auto spare = static_cast<std::size_t>(Model::SpareRecords);
    m.Assignments.assign(static_cast<std::size_t>(m.AssignmentCapacity) + spare, Assignment{});
    m.Sessions.assign(static_cast<std::size_t>(m.SessionCapacity) + spare, Session{});
    m.TeacherPools.assign(static_cast<std::size_t>(Model::PoolCapacity) + spare, TeacherPool{});
    m.SubjectNames.assign(static_cast<std::size_t>(m.SubjectNameCapacity) + spare, SubjectName{});
    m.Teachers.assign(static_cast<std::size_t>(m.TeacherCapacity), Entity{});
    m.Groups.assign(static_cast<std::size_t>(m.GroupCapacity), Entity{});
    m.Rooms.assign(static_cast<std::size_t>(m.RoomCapacity), Entity{});
    m.FreeTexts.assign(static_cast<std::size_t>(m.FreeTextCapacity), FreeText{});
    m.Connections.assign(static_cast<std::size_t>(Model::ConnectionLimit + Model::SpareConnections),
                         Connection{});
  } catch (const std::bad_alloc&) {
    // Releases whatever was assigned before the failure and zeroes the counts, so a failed
    // allocation leaves an empty model.
    FreeModel(m);
    return false;
  }
  m.Days = 5;
  m.HoursPerDay = 6;
  for (int i = 0; i < 4; ++i) m.Breaks[i] = 0;
  m.MaxHoursPerDay = 5;
  m.MinHoursPerDay = 2;
  // Reset comes after the parameters. ClearSessions then runs ClearOccupancy, which only walks
  // entities below the counts, and ResetModel has just made them zero.
  ResetModel(m);
  ClearSessions(m, true);
  return true;
}

void FreeModel(Model& m) {
  FreeGrids(m);
  std::vector<Assignment>().swap(m.Assignments);
  std::vector<Session>().swap(m.Sessions);
  std::vector<TeacherPool>().swap(m.TeacherPools);
  std::vector<SubjectName>().swap(m.SubjectNames);
  std::vector<Entity>().swap(m.Teachers);
  std::vector<Entity>().swap(m.Groups);
  std::vector<Entity>().swap(m.Rooms);
  std::vector<FreeText>().swap(m.FreeTexts);
  // FreeGrids above has already released the entity grids.
  std::vector<Connection>().swap(m.Connections);  // member lists and grids go with them
  FreeAssignmentKeys(m);
  m.SubjectNameCount = m.GroupCount = m.TeacherCount = m.RoomCount = 0;
  m.PoolCount = m.AssignmentCount = m.FreeTextCount = m.LastSession = 0;
}

void ResetModel(Model& m) {
  for (auto& s : m.SubjectNames) Zero(s);
  for (auto* list : {&m.Teachers, &m.Groups, &m.Rooms}) {
    for (auto& e : *list) e.Clear();
  }
  for (auto& p : m.TeacherPools) Zero(p);
  for (auto& a : m.Assignments) {
    Zero(a);
    // NoneIndex rather than 0, because 0 would put the assignment in connection 0.
    a.NCON = a.NCONFLEX = a.NIVELCON = static_cast<std::int16_t>(NoneIndex);
  }
  std::memset(m.SolutionComment, 0, sizeof m.SolutionComment);
  std::memset(m.DataComment, 0, sizeof m.DataComment);
  std::memset(m.EntityComment, 0, sizeof m.EntityComment);
  m.Palette[0] = 0xFFFFFF;
  m.Palette[1] = 0x000000;
  // Palette entries 2..25 receive the 24 defaults after white and black.
  for (std::size_t i = 0; i < DefaultColours.size(); ++i) m.Palette[i + 2] = DefaultColours[i];
  // Only connections 0..999 get their defaults; the spare connections past ConnectionLimit are
  // left as they are.
  for (int i = 0; i < Model::ConnectionLimit && static_cast<std::size_t>(i) < m.Connections.size(); ++i) {
    Connection& c = m.Connections[static_cast<std::size_t>(i)];
    c = Connection{};  // releases a member list and grid that the reset drops
    // Connection colours repeat every 23 numbers: connections 0 and 23 share a colour.
    c.COLORFONDO = PaletteColour(i);
    c.ESTILOFOND = 5;
    c.COLORFUENT = 0;
  }
  m.FreeTextCount = m.RoomCount = m.TeacherCount = m.GroupCount = 0;
  m.PoolCount = m.AssignmentCount = m.SubjectNameCount = 0;
}

void ClearOccupancy(Model& m) {
  // The version is raised before the cells change, so any answer cached under the old version is
  // treated as stale. OccupancyPlacements is not raised, so the gap between the two counters
  // records this clear.
  ++m.OccupancyVersion;
  for (EntityKind kind : {EntityKind::Teacher, EntityKind::Group, EntityKind::Room}) {
    auto& list = m.EntitiesOf(kind);
    const int count = m.EntityCountOf(kind);
    for (int i = 0; i < count && static_cast<std::size_t>(i) < list.size(); ++i) {
      // -1 marks a free cell; only entities below the count are cleared.
      for (auto& cell : list[static_cast<std::size_t>(i)].occupancy) cell = -1;
    }
  }
}

void ClearSessions(Model& m, bool withFreeTexts) {
  ClearOccupancy(m);
  for (auto& s : m.Sessions) {
    s = Session{};
    s.NCON = s.NCONFLEX = s.NIVELCON = static_cast<std::int16_t>(NoneIndex);
    s.part = 0;
    s.count = 1;
    s.splitId = static_cast<std::int16_t>(NoneIndex);
    // HalfHourUse and the placement checks treat startSlot == -1 as not placed.
    s.startSlot = -1;  // a cleared session is not placed
  }
  m.LastSession = 0;
  for (auto& p : m.TeacherPools) std::memset(p.used, 0, sizeof p.used);
  if (withFreeTexts) {
    for (auto& f : m.FreeTexts) {
      Zero(f);
      // Slot -1 marks a free text that is not placed.
      f.slot = -1;
    }
  }
  ClearAssignmentKeys(m);
}

void ClearAssignmentKeys(Model& m) {
  // Resets the keys but keeps the vector, so AssignmentKeyAt still finds them; FreeAssignmentKeys
  // releases them.
  for (auto& k : m.AssignmentKeys) {
    k.subject = k.group = k.teacher = k.room = NoneIndex;
    k.NCON = k.NCONFLEX = k.NIVELCON = NoneIndex;
    std::memset(k.pattern, 0, sizeof k.pattern);
    std::memset(k.connectedPattern, 0, sizeof k.connectedPattern);
    k.placedInGrid = 0;
  }
}

void FreeAssignmentKeys(Model& m) { std::vector<AssignmentKey>().swap(m.AssignmentKeys); }

void FreeGrids(Model& m) {
  for (auto* list : {&m.Teachers, &m.Groups, &m.Rooms}) {
    for (auto& e : *list) {
      std::vector<char>().swap(e.grid);
      std::vector<std::int32_t>().swap(e.occupancy);
    }
  }
}

void AllocateEntityGrids(Entity& e) {
  // Only an empty grid is filled, so an entity's existing availability and occupancy survive
  // repeated calls.
  if (e.grid.empty()) e.grid.assign(MaxSlots, '.');
  if (e.occupancy.empty()) e.occupancy.assign(MaxSlots, -1);
}

int RingHead(const Model& m, int s) {
  const Session* start = m.SessionAt(s);
  if (start == nullptr) return s;
  int head = s;
  int best = 1000;
  int current = s;
  // A ring read from a file may be broken: the walk stops after as many steps
  // as there are sessions, or at an index outside them.
  for (int steps = 0; steps <= m.LastSession + 1; ++steps) {
    const Session* cs = m.SessionAt(current);
    if (cs == nullptr) break;
    // Members with a negative assignment (fillers) are skipped. The strict < keeps the first
    // member met on a tie. Example: ring 4→7→9→4 with offset+part 3, 1, 2 gives head 7.
    if (cs->assignment >= 0 && cs->offset + cs->part < best) {
      best = cs->offset + cs->part;
      head = current;
    }
    current = cs->next;
    // A complete ring ends once it returns to the starting session.
    if (current == s) break;
  }
  return head;
}

int HalfHourUse(const Model& m) {
  auto hasHalf = [](const char* field, std::size_t size) {
    return std::memchr(field, '\xBD', strnlen(field, size)) != nullptr;
  };
  // The checks run in a fixed order and return at the first hit, so assignment fields outrank
  // placed sessions, and placed sessions outrank free texts.
  for (int i = 0; i < m.AssignmentCount; ++i) {
    const Assignment* a = m.AssignmentAt(i);
    if (a == nullptr) break;
    if (hasHalf(a->NHORAS, sizeof a->NHORAS) || hasHalf(a->SESI, sizeof a->SESI) ||
        hasHalf(a->SESICON, sizeof a->SESICON)) {
      return 1;
    }
  }
  if (m.SolutionExists) {
    const int perDay = m.SlotsPerDay();
    for (int i = 0; i <= m.LastSession; ++i) {
      const Session* s = m.SessionAt(i);
      if (s == nullptr) break;
      // An odd half-hour within the day is a half-hour start. With HoursPerDay 6, perDay is 12,
      // and slot 13 gives 13 % 12 = 1, so the function returns 2.
      if (s->startSlot != -1 && perDay > 0 && (s->startSlot % perDay) % 2 == 1) return 2;
    }
    // Scans every free text up to the capacity, not just up to FreeTextCount, relying on slot -1
    // for the unused ones.
    for (int i = 0; i < m.FreeTextCapacity; ++i) {
      const FreeText* f = m.FreeTextAt(i);
      if (f == nullptr) break;
      if (f->slot != -1 && perDay > 0 && (f->slot % perDay) % 2 == 1) return 3;
    }
  }
  return 0;
}

}  // namespace vestrado
