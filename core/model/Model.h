#pragma once
// The in-memory master copy of a school's data and of the one solution in
// memory: fixed-capacity arrays of fixed-layout records with explicit counts,
// the model parameters, the comment buffers, the palette and the flags. The
// application owns one; core functions take it by reference.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/CombinationRecord.h"
#include "core/model/EditingState.h"
#include "core/model/Records.h"
#include "core/model/SchoolWeek.h"
#include "core/model/StackTables.h"

namespace vestrado {

enum class EntityKind { Group, Teacher, Room };

class Model {
 public:
  // Capacities, set by AllocateModel.
  int SubjectNameCapacity = 0;
  int GroupCapacity = 0;
  int TeacherCapacity = 0;
  int RoomCapacity = 0;
  int AssignmentCapacity = 0;
  int SessionCapacity = 0;
  int FreeTextCapacity = 0;
  static constexpr int PoolCapacity = 500;
  static constexpr int ConnectionLimit = 1000;  // connections are numbered 0..999

  // Spare records beyond the capacities, allocated but never handed out.
  static constexpr int SpareRecords = 5;
  static constexpr int SpareConnections = 2;

  std::vector<SubjectName> SubjectNames;
  std::vector<Entity> Groups;
  std::vector<Entity> Teachers;
  std::vector<Entity> Rooms;
  std::vector<TeacherPool> TeacherPools;
  std::vector<Assignment> Assignments;
  std::vector<AssignmentKey> AssignmentKeys;  // allocated by the key builder
  std::vector<Session> Sessions;
  std::vector<FreeText> FreeTexts;
  std::vector<Connection> Connections;

  int SubjectNameCount = 0;
  int GroupCount = 0;
  int TeacherCount = 0;
  int RoomCount = 0;
  int PoolCount = 0;
  int AssignmentCount = 0;
  int LastSession = 0;  // index of the last session in use; loops run to it inclusive
  int FreeTextCount = 0;

  static constexpr int CommentSize = 1200;
  static constexpr int EntityCommentSize = 310;
  char DataComment[CommentSize] = {};
  char SolutionComment[CommentSize] = {};
  char EntityComment[EntityCommentSize] = {};

  // White, black and the 24 default colours (Windows 0x00BBGGRR values).
  std::array<std::int32_t, 26> Palette{};

  // Parameters.
  int Days = 5;
  int HoursPerDay = 6;
  int Breaks[6] = {};
  int MaxHoursPerDay = 5;
  int MinHoursPerDay = 2;
  int HalfHourMode = 0;
  // The week the data set had before the first change of its week that the
  // program saw (kept in the data configuration); none when it never
  // changed. A solution that does not record its week may have been made
  // for it.
  SolutionWeek EarlierWeek;

  // Flags.
  bool DataModified = false;
  bool SolutionModified = false;
  bool SolutionExists = false;
  bool SessionsUpToDate = false;
  bool ChecksEnabled = true;
  bool ErrorsPresent = false;
  bool AssignmentKeysStale = true;
  bool AutoReorganise = true;
  // Raised by every change of the occupancies that the placement functions,
  // ClearOccupancy and the solution reader make: what was read from the
  // occupancies under one value still holds while it stays.
  std::uint64_t OccupancyVersion = 1;
  // How many of those raises were made by the placement functions, which
  // stamp the session they place or remove with the raised version (see
  // Session::cellStamp): the difference counts the other changes.
  std::uint64_t OccupancyPlacements = 0;
  // The session each placement function stamped, at the low bits of the
  // version it raised: what changed between two versions, for answers that
  // are kept across changes and read again only where their sessions moved.
  static constexpr std::size_t StampLogSize = 256;
  std::array<std::int32_t, StampLogSize> StampLog{};

  // Version letter of the last data, solution or free-text file read.
  char LoadedFileVersion = 'G';

  // Data set state kept by the data file reader and the data commands.
  bool DataLoaded = false;  // a data set is in memory (new, read or imported)
  // Stretches of a day between breaks, in half-hours, computed from the breaks.
  static constexpr int DayBlockLimit = 10;
  int DayBlockCount = 1;
  std::array<int, DayBlockLimit> DayBlockStart{0, -1, -1, -1, -1, -1, -1, -1, -1, -1};

  std::string DataPath;
  std::string SolutionPath;
  std::string DataFolder;

  // State of manual editing kept for the solution frames.
  std::int32_t CurrentSession = -1;
  static constexpr int DisplacedCapacity = 205;
  // Assignment indices, -1 free (zeros would list assignment 0 as displaced).
  std::array<std::int32_t, DisplacedCapacity> DisplacedSessions = [] {
    std::array<std::int32_t, DisplacedCapacity> empty{};
    empty.fill(-1);
    return empty;
  }();

  // Sessions marked for a permutation: entries 1..9 in marking order, each
  // the session and the slot of the cell clicked (-1, -1 empty); entry 0 is
  // not used. The timetables show the entry numbers on their cells.
  struct PermutationEntry {
    std::int32_t session = -1;
    std::int32_t slot = -1;
  };
  static constexpr int PermutationEntries = 10;
  std::array<PermutationEntry, PermutationEntries> PermutationList{};

  // The rest of the manual editing state: the edited session, the pending
  // free text, the session description and the last exchange.
  EditingState Editing;

  // The entity array that the next entity lookup searches.
  EntityKind CurrentEntityKind = EntityKind::Group;

  // Placement: the candidate combinations of one search step and the move
  // list (entry MoveListEntry), their count and the entry being shown; the
  // odometer positions of flexible connection levels 1..9 (entry 0 unused).
  std::vector<PlacementCombination> Combinations =
      std::vector<PlacementCombination>(CombinationEntries);
  int CombinationCount = 0;
  int CombinationShown = 0;
  std::array<std::int32_t, 10> FlexArrangementCounters{};

  // Assignment keys and connection grids.
  // Member assignments of each connection, counted by AsignaClav.
  std::array<std::uint8_t, ConnectionLimit> ConnectionSizes{};
  // Last split id handed out; the connection grids and the session stack share it.
  std::int32_t SplitIdCounter = -1;

  // Difficulty order and session stack: the work arrays that the checks
  // before generating and Numerar fill and the generator reads.
  StackTables Stack;

  bool Allocated() const { return !Assignments.empty(); }

  // Accessors by index: nothing for a negative index or one at or past the
  // capacity. Defined here so that the search's inner loops inline them.
  Assignment* AssignmentAt(int i) { return At(Assignments, i, AssignmentCapacity); }
  const Assignment* AssignmentAt(int i) const { return At(Assignments, i, AssignmentCapacity); }
  Session* SessionAt(int i) { return At(Sessions, i, SessionCapacity); }
  const Session* SessionAt(int i) const { return At(Sessions, i, SessionCapacity); }
  AssignmentKey* AssignmentKeyAt(int i);
  const AssignmentKey* AssignmentKeyAt(int i) const;
  FreeText* FreeTextAt(int i);
  const FreeText* FreeTextAt(int i) const;
  // Nothing when the connection has no grid, row > rows (row == rows is the
  // marker row) or column >= columns.
  ConnectionCell* ConnectionCellAt(int connection, int row, int column);
  const ConnectionCell* ConnectionCellAt(int connection, int row, int column) const;

  // The connection with a number that may index the connection array
  // (0..999); nothing for every other value, 29999 ("none") among them.
  Connection* ConnectionAt(int number);
  const Connection* ConnectionAt(int number) const;

  // The entities of a kind, their count and capacity.
  std::vector<Entity>& EntitiesOf(EntityKind kind) {
    return kind == EntityKind::Group ? Groups : kind == EntityKind::Teacher ? Teachers : Rooms;
  }
  const std::vector<Entity>& EntitiesOf(EntityKind kind) const {
    return kind == EntityKind::Group ? Groups : kind == EntityKind::Teacher ? Teachers : Rooms;
  }
  int EntityCountOf(EntityKind kind) const {
    return kind == EntityKind::Group ? GroupCount : kind == EntityKind::Teacher ? TeacherCount : RoomCount;
  }
  int& EntityCountRef(EntityKind kind) {
    return kind == EntityKind::Group ? GroupCount : kind == EntityKind::Teacher ? TeacherCount : RoomCount;
  }
  int EntityCapacityOf(EntityKind kind) const {
    return kind == EntityKind::Group ? GroupCapacity : kind == EntityKind::Teacher ? TeacherCapacity : RoomCapacity;
  }
  Entity* EntityAt(EntityKind kind, int i) { return At(EntitiesOf(kind), i, EntityCapacityOf(kind)); }
  const Entity* EntityAt(EntityKind kind, int i) const { return At(EntitiesOf(kind), i, EntityCapacityOf(kind)); }

  // Cells of every grid and occupancy of the current days and hours.
  int SlotCount() const { return Days * HoursPerDay * 2; }
  // Half-hours of one day.
  int SlotsPerDay() const { return HoursPerDay * 2; }

 private:
  template <typename T>
  static T* At(std::vector<T>& v, int i, int capacity) {
    if (i < 0 || i >= capacity || static_cast<std::size_t>(i) >= v.size()) return nullptr;
    return &v[static_cast<std::size_t>(i)];
  }
  template <typename T>
  static const T* At(const std::vector<T>& v, int i, int capacity) {
    if (i < 0 || i >= capacity || static_cast<std::size_t>(i) >= v.size()) return nullptr;
    return &v[static_cast<std::size_t>(i)];
  }
};

// Default colour i mod 23 of the palette, for i >= 0.
std::int32_t PaletteColour(int i);

// The 24 default colours, in palette order after white and black.
extern const std::array<std::int32_t, 24> DefaultColours;

// Allocates every array with its capacity and sets the start values; false
// (with everything released again) when an allocation fails.
bool AllocateModel(Model& model);
void FreeModel(Model& model);
// Empties the data part: records, counts, comments, palette, connection defaults.
void ResetModel(Model& model);
// Empties the solution part; the free texts too when withFreeTexts.
void ClearSessions(Model& model, bool withFreeTexts);
void ClearAssignmentKeys(Model& model);
void FreeAssignmentKeys(Model& model);
void ClearOccupancy(Model& model);
void FreeGrids(Model& model);
// Gives an entity its availability grid (all '.') and occupancy (all -1)
// when it has none yet.
void AllocateEntityGrids(Entity& entity);
// The head of the session's ring: the first non-filler member with the
// smallest offset + part; the session itself for a ring of fillers.
int RingHead(const Model& model, int session);
// 0 no half hours; 1 an assignment uses "½"; 2 a session starts on a half
// hour; 3 a free text stands on a half hour.
int HalfHourUse(const Model& model);

}  // namespace vestrado
