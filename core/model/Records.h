#pragma once
// The fixed-layout records of the timetable model. Text fields are
// NUL-terminated Windows-1252 byte arrays whose size includes the terminator;
// codes are 4 characters in 5 bytes. The records stored in files have codecs
// of their own (RecordCodecs.h); the layouts here are the in-memory forms.

#include <cstdint>
#include <vector>

namespace vestrado {

constexpr std::int32_t NoneIndex = 29999;  // no group, teacher, room, connection
constexpr std::int32_t AnyIndex = 29998;   // a teacher or room still to be chosen
constexpr int CodeSize = 5;
constexpr int DaysLimit = 7;
constexpr int HoursPerDayLimit = 20;
constexpr int MaxSlots = DaysLimit * HoursPerDayLimit * 2;  // 280 half-hours

// A subject name (table NomAsg).
struct SubjectName {
  char NOMBRE[41];
  char ABREV[CodeSize];
  char ABREV8[9];
  std::uint8_t POND;
  std::int32_t COLORFONDO;
  std::int32_t ESTILOFOND;
  std::int32_t COLORFUENT;
};

// A group (table Grup), teacher (table Prof) or room (table Aula).
struct Entity {
  std::int16_t N;
  // Teachers and rooms: NOMBRE. Groups: TURNO[2], NIVEL[6], CURSO[4], GRUPO[2].
  char name[41];
  char ABREV[CodeSize];
  // Groups and rooms: MAXALUM (int16). Teachers: MAXHDIA, MINHDIA (bytes).
  std::uint8_t limits[2];
  // Teachers: DEPART. Rooms: EDIFICIO (one character).
  char second[41];
  std::uint8_t readMark;
  char PREF[41];
  // Availability grid: one AvailabilityCode per slot ('.' free). Allocated
  // with MaxSlots cells, so that no change of days or hours can take an
  // index past its end; empty until the entity first receives data.
  std::vector<char> grid;
  // Occupancy: the session index per slot, negative when free.
  std::vector<std::int32_t> occupancy;

  bool HasGrids() const { return !grid.empty(); }

  // Group fields inside the name area.
  char* TURNO() { return name + 0; }
  char* NIVEL() { return name + 2; }
  char* CURSO() { return name + 8; }
  char* GRUPO() { return name + 12; }
  const char* TURNO() const { return name + 0; }
  const char* NIVEL() const { return name + 2; }
  const char* CURSO() const { return name + 8; }
  const char* GRUPO() const { return name + 12; }
  static constexpr int TurnoSize = 2, NivelSize = 6, CursoSize = 4, GrupoSize = 2;

  std::int16_t MAXALUM() const {
    return static_cast<std::int16_t>(limits[0] | (limits[1] << 8));
  }
  void SetMAXALUM(std::int16_t v) {
    limits[0] = static_cast<std::uint8_t>(v & 0xFF);
    limits[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  }
  std::uint8_t MAXHDIA() const { return limits[0]; }
  std::uint8_t MINHDIA() const { return limits[1]; }
  void SetMAXHDIA(std::uint8_t v) { limits[0] = v; }
  void SetMINHDIA(std::uint8_t v) { limits[1] = v; }

  // Zeroes every field and releases the grids.
  void Clear();
};

// A teaching assignment (table Asig).
struct Assignment {
  char ASIG[CodeSize];
  char GRUP[CodeSize];
  char PROF[CodeSize];
  char AULA[CodeSize];
  char EDIFICIO;
  char NHORAS[4];
  char SESI[29];
  std::int16_t NALUM;
  char TIPO;
  std::int16_t NCON;
  std::int16_t NCONFLEX;
  std::int16_t unused;
  std::int16_t NIVELCON;
  char SESICON[29];
  char PREF[41];
};

// A teacher pool (table AsigProf).
struct TeacherPool {
  char ASIG[CodeSize];
  char NIVEL[6];
  char CURSO[4];
  char PR[10][CodeSize];
  std::uint8_t NGR[10];
  std::uint8_t used[10];  // groups already given to each teacher (run time)
  // The use counters as the data file held them, written back unchanged:
  // the run-time counters above depend on the last session build and on
  // whether the pools were committed from the data window, not on anything
  // the user changed.
  std::uint8_t storedUsed[10];
};

// A text placed on a timetable cell.
struct FreeText {
  std::int16_t slot;  // -1: record unused
  char teacher[CodeSize];
  char group[CodeSize];
  char room[CodeSize];
  char lines[5][26];
};

// One cell of a connection grid (run time).
struct ConnectionCell {
  std::int32_t assignment = -1;
  std::uint8_t length = 255;
  std::int16_t part = -1;
  std::int16_t count = -1;
  std::int16_t offset = 0;
  std::int16_t splitId = static_cast<std::int16_t>(NoneIndex);
  std::int32_t startSlot = -1;
  std::int32_t session = -1;
};

// A connection, indexed by connection number 0..999.
struct Connection {
  std::vector<std::int32_t> members;  // member assignments, ended by -1 (run time)
  std::int32_t COLORFONDO = 0;
  std::int32_t ESTILOFOND = 0;
  std::int32_t COLORFUENT = 0;
  std::int32_t flexible = 0;           // used as a flexible connection (run time)
  std::vector<ConnectionCell> grid;    // (rows + 1) x columns cells plus one spare
  std::int32_t rows = 0;
  std::int32_t columns = 0;

  bool HasGrid() const { return !grid.empty(); }
};

// The resolved indices and decoded patterns of one assignment (run time).
struct AssignmentKey {
  std::int32_t subject = NoneIndex;
  std::int32_t group = NoneIndex;
  std::int32_t teacher = NoneIndex;
  std::int32_t room = NoneIndex;
  std::int32_t poolRow = -1;
  std::int32_t NCON = NoneIndex;
  std::int32_t NCONFLEX = NoneIndex;
  std::int32_t NIVELCON = NoneIndex;
  std::int32_t patternCount = 0;
  std::int32_t connectedCount = 0;
  std::int32_t weeklySessions = 0;
  std::uint8_t pattern[15] = {};
  std::uint8_t connectedPattern[15] = {};
  std::uint8_t placedInGrid = 0;
};

// Session flag bits.
constexpr std::uint8_t SessionFixed = 1;
constexpr std::uint8_t SessionMarked = 2;
constexpr std::uint8_t SessionPlacedByRun = 4;

// One placeable piece of a ring (run time).
struct Session {
  std::int32_t assignment = 0;  // -1: filler cell of a connection grid
  std::int32_t subject = 0;
  std::int32_t group = 0;
  std::int32_t teacher = 0;
  std::int32_t chosenTeacher = 0;
  std::int32_t savedChosenTeacher = 0;
  std::int32_t room = 0;
  std::int32_t chosenRoom = 0;
  std::int32_t savedChosenRoom = 0;
  std::int32_t group2 = 0;
  std::int32_t teacher2 = 0;
  std::int32_t room2 = 0;
  std::int32_t poolRow = 0;
  std::int32_t next = 0;
  std::uint8_t flags = 0;
  std::int32_t startSlot = 0;
  std::uint8_t length = 0;
  std::int32_t pupils = 0;
  std::uint8_t type = 0;
  std::int16_t offset = 0;
  std::int16_t part = 0;
  std::int16_t count = 0;
  std::int16_t splitId = 0;
  std::uint8_t building = 0;
  std::int16_t NCON = 0;
  std::int16_t NCONFLEX = 0;
  std::int16_t NIVELCON = 0;
  std::uint8_t splitUp = 0;
  std::uint8_t gridRow = 0;
  std::uint8_t gridColumn = 0;
  std::int32_t regenerationMark = 0;
  // The low half of the model's OccupancyVersion when a placement function
  // last wrote or freed cells as this session (other writers leave it; see
  // Model::OccupancyPlacements).
  std::uint32_t cellStamp = 0;

  bool Placed() const { return startSlot >= 0; }
};

}  // namespace vestrado
