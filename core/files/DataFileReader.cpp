#include <algorithm>
#include <cerrno>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

#include "core/base/FileFailure.h"
#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"
#include "core/files/DataFile.h"
#include "core/files/DataFileForms.h"
#include "core/files/DataFileGridCodes.h"
#include "core/files/DataFilePaths.h"
#include "core/model/DayBlocks.h"
#include "core/model/RecordCodecs.h"

namespace vestrado {
namespace {

// No data file of the largest model comes near this; a larger file is read
// only this far (the rest could never be records) so that a foreign file
// does not take the memory.
constexpr std::size_t ReadLimit = 8u << 20;

// Reads at most ReadLimit bytes of the file; size is the file's whole
// length. False, with the system's error number, when it cannot be read.
bool ReadDataBytes(const std::string& path, std::string& bytes, std::uintmax_t& size, int& error) {
  std::error_code ec;
  error = 0;
  if (path.empty()) {
    error = ENOENT;
    return false;
  }
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = ec ? ec.value() : std::filesystem::is_directory(path, ec) ? EISDIR : ENOENT;
    return false;
  }
  size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = ec.value();
    return false;
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = errno;
    return false;
  }
  bytes.resize(ReadLimit);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) {
    error = EIO;
    return false;
  }
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return true;
}

// Why a file is no data file of ours, or none that can be read as it
// stands; empty when it fits. Checked before the model is touched.
std::string RefusalReason(const UserInterface& ui, const std::string& bytes, std::uintmax_t fileSize,
                          const Model& m, DataFileHeader& header, std::size_t& start, bool& tooLarge) {
  tooLarge = false;
  const HeaderVerdict verdict =
      ParseDataFileHeader(bytes, header, start) ? CheckDataFileHeader(header, m) : HeaderVerdict::NotDataFile;
  switch (verdict) {
    case HeaderVerdict::Accepted:
      break;
    case HeaderVerdict::TooLarge:
      tooLarge = true;
      return ui.LangText("SArchivNoCabe", "Este archivo no cabe en la memoria.");
    case HeaderVerdict::NotDataFile:
      return ui.LangText("SArchivNoDatos", "No es un archivo de datos.");
    case HeaderVerdict::UnknownVersion:
      return UnknownVersionText(ui, header.version);
    case HeaderVerdict::Incompatible:
      return ui.LangText("SArchivCabecera", "La cabecera tiene valores fuera de sus l\xEDmites.");
  }
  // The version letter and the counts tell the length exactly: a changed
  // letter, a wrong count, bytes appended or cut would otherwise be read as
  // other data.
  const auto expected = static_cast<std::uintmax_t>(start) + DataFileBodySize(header);
  if (fileSize == expected) return {};
  const long long difference = fileSize > expected ? static_cast<long long>(fileSize - expected)
                                                   : -static_cast<long long>(expected - fileSize);
  return LengthMismatchText(ui, difference);
}

// The parameters that a refused read gives back.
struct Parameters {
  int days, hoursPerDay, breaks[6], maxHoursPerDay, minHoursPerDay, halfHourMode;
  int dayBlockCount;
  std::array<int, Model::DayBlockLimit> dayBlockStart;

  explicit Parameters(const Model& m)
      : days(m.Days), hoursPerDay(m.HoursPerDay), breaks{}, maxHoursPerDay(m.MaxHoursPerDay),
        minHoursPerDay(m.MinHoursPerDay), halfHourMode(m.HalfHourMode), dayBlockCount(m.DayBlockCount),
        dayBlockStart(m.DayBlockStart) {
    std::copy(std::begin(m.Breaks), std::end(m.Breaks), breaks);
  }
  void Restore(Model& m) const {
    m.Days = days;
    m.HoursPerDay = hoursPerDay;
    std::copy(std::begin(breaks), std::end(breaks), m.Breaks);
    m.MaxHoursPerDay = maxHoursPerDay;
    m.MinHoursPerDay = minHoursPerDay;
    m.HalfHourMode = halfHourMode;
    m.DayBlockCount = dayBlockCount;
    m.DayBlockStart = dayBlockStart;
  }
};

// Empties the data set and the solution: no data set loaded, nothing modified.
void EmptyModel(Model& m) {
  FreeGrids(m);
  ResetModel(m);
  ClearSessions(m, true);
  m.DataLoaded = false;
  m.SolutionExists = false;
  m.SolutionModified = false;
  m.SessionsUpToDate = false;
  m.DataModified = false;
}

void ApplyHeader(Model& m, const DataFileHeader& h) {
  m.Days = h.days;
  m.HoursPerDay = h.hoursPerDay;
  std::copy(std::begin(h.breaks), std::end(h.breaks), m.Breaks);
  m.MaxHoursPerDay = h.maxHoursPerDay;
  m.MinHoursPerDay = h.minHoursPerDay;
  m.HalfHourMode = h.halfHourMode;
  m.SubjectNameCount = h.subjectNames;
  m.GroupCount = h.groups;
  m.TeacherCount = h.teachers;
  m.RoomCount = h.rooms;
  m.AssignmentCount = h.assignments;
  m.PoolCount = h.version >= 'A' ? h.pools : 0;
  ComputeDayBlocks(m);
}

enum class ReadOutcome { Read, Short, OutOfMemory };

class BlockReader {
 public:
  BlockReader(Model& m, const DataFileHeader& h, DataFileInput& in, DataFileReadResult& result)
      : m_(m), h_(h), v_(h.version), in_(in), result_(result) {}

  // The place text of an allocation that failed.
  const std::string& Place() const { return place_; }

  ReadOutcome Run() {
    if (!SubjectNames()) return ReadOutcome::Short;
    for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
      const ReadOutcome outcome = Entities(kind);
      if (outcome != ReadOutcome::Read) return outcome;
    }
    if (!Assignments()) return ReadOutcome::Short;
    if (!Pools() || !Comment() || !Connections()) return ReadOutcome::Short;
    return ReadOutcome::Read;
  }

 private:
  bool SubjectNames() {
    const std::size_t size = SubjectNameFormSize(v_, h_.FormMark());
    for (int i = 0; i < m_.SubjectNameCount; ++i) {
      const unsigned char* p = in_.Take(size);
      if (p == nullptr) return false;
      ReadSubjectNameForm(p, v_, h_.FormMark(), i, m_.SubjectNames[static_cast<std::size_t>(i)]);
    }
    return true;
  }

  ReadOutcome Entities(EntityKind kind) {
    auto& list = m_.EntitiesOf(kind);
    const int count = m_.EntityCountOf(kind);
    const std::size_t size = EntityFormSize(v_);
    for (int i = 0; i < count; ++i) {
      const unsigned char* p = in_.Take(size);
      if (p == nullptr) return ReadOutcome::Short;
      ReadEntityForm(p, v_, list[static_cast<std::size_t>(i)]);
    }
    if (kind == EntityKind::Teacher) CollectDepartments(list, count);
    const std::size_t gridSize = GridFormSize(v_, m_.Days, m_.HoursPerDay);
    const int placeBase = kind == EntityKind::Group ? 1 : kind == EntityKind::Teacher ? 3 : 5;
    for (int i = 0; i < count; ++i) {
      Entity& e = list[static_cast<std::size_t>(i)];
      if (kind == EntityKind::Teacher && v_ == '2') {
        // Version "2" kept no daily limits per teacher: the data set's own apply.
        e.SetMAXHDIA(static_cast<std::uint8_t>(std::clamp(m_.MaxHoursPerDay, 0, 255)));
        e.SetMINHDIA(static_cast<std::uint8_t>(std::clamp(m_.MinHoursPerDay, 0, 255)));
      }
      try {
        AllocateEntityGrids(e);
      } catch (const std::bad_alloc&) {
        place_ = "EN LEER " + std::to_string(placeBase + (e.grid.empty() ? 0 : 1));
        return ReadOutcome::OutOfMemory;
      }
      if (kind == EntityKind::Group && v_ == '9') SplitVersion9GroupText(e);
      const unsigned char* grid = in_.Take(gridSize);
      if (grid == nullptr) return ReadOutcome::Short;
      ReadGridForm(grid, v_, m_.Days, m_.HoursPerDay, e);
      if (kind == EntityKind::Group) {
        if (v_ <= '8') std::memset(e.name, 0, sizeof e.name);
        e.readMark = 1;
        DeriveGroupFieldsFromCode(e);
      } else {
        e.readMark = 1;
      }
    }
    return ReadOutcome::Read;
  }

  void CollectDepartments(const std::vector<Entity>& teachers, int count) {
    auto& deps = result_.departments;
    for (int i = 0; i < count; ++i) {
      const std::string dep(FieldText(teachers[static_cast<std::size_t>(i)].second));
      if (std::find(deps.begin(), deps.end(), dep) == deps.end()) deps.push_back(dep);
    }
  }

  bool Assignments() {
    const std::size_t size = AssignmentFormSize(v_);
    for (int i = 0; i < m_.AssignmentCount; ++i) {
      Assignment* a = m_.AssignmentAt(i);
      const unsigned char* p = in_.Take(size);
      if (a == nullptr || p == nullptr) return false;
      ReadAssignmentForm(p, v_, *a);
      if (v_ == '9') RaiseVersion9ConditionDays(*a);
    }
    return true;
  }

  bool Pools() {
    if (v_ < 'A') return true;
    for (int i = 0; i < m_.PoolCount; ++i) {
      const unsigned char* p = in_.Take(TeacherPoolRecordSize);
      if (p == nullptr) return false;
      DecodeTeacherPool(p, m_.TeacherPools[static_cast<std::size_t>(i)]);
    }
    return true;
  }

  bool Comment() {
    if (v_ < '4') return true;
    const unsigned char* p = in_.Take(Model::CommentSize);
    if (p == nullptr) return false;
    std::memcpy(m_.DataComment, p, Model::CommentSize);
    TerminateField(m_.DataComment);
    return true;
  }

  bool Connections() {
    const std::size_t size = ConnectionFormSize(v_);
    if (size == 0) return true;
    const unsigned char* p = in_.Take(size * Model::ConnectionLimit);
    if (p == nullptr) return false;
    for (int i = 0; i < Model::ConnectionLimit; ++i) {
      ReadConnectionForm(p + size * static_cast<std::size_t>(i), v_, m_.Connections[static_cast<std::size_t>(i)]);
    }
    return true;
  }

  Model& m_;
  const DataFileHeader& h_;
  char v_;
  DataFileInput& in_;
  DataFileReadResult& result_;
  std::string place_;
};

void RenumberEntities(Model& m) {
  for (EntityKind kind : {EntityKind::Teacher, EntityKind::Group, EntityKind::Room}) {
    auto& list = m.EntitiesOf(kind);
    for (int i = 0; i < m.EntityCountOf(kind); ++i) {
      list[static_cast<std::size_t>(i)].N = static_cast<std::int16_t>(10 * (i + 1));
    }
  }
}

// Shows the working status text and the hourglass while it lives.
class WorkingStatus {
 public:
  WorkingStatus(UserInterface& ui, const std::string& path) : ui_(ui), busy_(ui) {
    ui_.SetStatusText(0, WorkingStatusText(ui_, path));
  }
  ~WorkingStatus() { ui_.SetStatusText(0, ""); }
  WorkingStatus(const WorkingStatus&) = delete;
  WorkingStatus& operator=(const WorkingStatus&) = delete;

 private:
  UserInterface& ui_;
  BusyCursor busy_;
};

// A read that failed half-way (the model could not hold what the file
// holds): the data set is gone, nothing is left to save over a file.
void EmptyAfterFailedRead(Model& m, const Parameters& before) {
  EmptyModel(m);
  before.Restore(m);
}

// A data file read and checked, not yet taken into the model.
struct DataFileBytes {
  std::string bytes;
  DataFileHeader header;
  std::size_t start = 0;
};

// Reads the file and checks its header and length; false, after telling
// the user why with the file's name, when it cannot be read as a data set.
bool InspectDataFile(const Model& m, UserInterface& ui, const std::string& target, DataFileBytes& file) {
  std::uintmax_t fileSize = 0;
  int error = 0;
  if (!m.Allocated() || !ReadDataBytes(target, file.bytes, fileSize, error)) {
    ui.Message(OpenFailureText(ui, target, error), Caption::Attention, Buttons::Ok);
    return false;
  }
  bool tooLarge = false;
  const std::string reason = RefusalReason(ui, file.bytes, fileSize, m, file.header, file.start, tooLarge);
  if (reason.empty()) return true;
  ui.Message(tooLarge ? reason + "\n" + target : RefusedFileText(ui, target, reason), Caption::Attention,
             Buttons::Ok);
  return false;
}

}  // namespace

std::string WorkingStatusText(const UserInterface& ui, const std::string& path) {
  return ui.LangText("STrabajando", " - Trabajando . . .") + ": " + path;
}

bool CheckDataFile(const Model& m, UserInterface& ui, const std::string& path) {
  DataFileBytes file;
  return InspectDataFile(m, ui, path, file);
}

bool ReadDataFile(Model& m, UserInterface& ui, const std::string& path, DataFileReadResult* result) {
  const std::string target = path.empty() ? m.DataPath : path;
  DataFileBytes file;
  // A refused file leaves the data set in memory as it was.
  if (!InspectDataFile(m, ui, target, file)) return false;
  const DataFileHeader& header = file.header;
  const std::string& bytes = file.bytes;
  const std::size_t start = file.start;
  const Parameters before(m);
  m.ErrorsPresent = false;
  EmptyModel(m);
  ApplyHeader(m, header);

  DataFileReadResult scratch;
  DataFileReadResult& out = result != nullptr ? *result : scratch;
  out.departments.clear();
  ReadOutcome outcome;
  std::string place;
  {
    WorkingStatus status(ui, target);
    DataFileInput input(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), start);
    BlockReader reader(m, header, input, out);
    outcome = reader.Run();
    place = reader.Place();
  }
  if (outcome == ReadOutcome::OutOfMemory) {
    out.departments.clear();
    EmptyAfterFailedRead(m, before);
    ui.ShowOutOfMemory(place);
    return false;
  }
  if (outcome == ReadOutcome::Short) {
    // The length was checked: only a record that the model cannot hold gets here.
    out.departments.clear();
    EmptyAfterFailedRead(m, before);
    ui.Message(RefusedFileText(ui, target, {}), Caption::Attention, Buttons::Ok);
    return false;
  }

  for (auto& c : m.Connections) {
    std::vector<std::int32_t>().swap(c.members);
    std::vector<ConnectionCell>().swap(c.grid);
    c.flexible = c.rows = c.columns = 0;
  }
  if (header.version < 'B') ConvertOemTexts(m);
  if (header.version < 'C') RenumberEntities(m);
  // After the conversion, which turns an old file's half mark into ours.
  if (HalfHourUse(m) != 0) m.HalfHourMode = 1;
  const std::string gridMessage = TakeUnknownGridCodesAsFree(m, ui);

  m.LoadedFileVersion = header.version;
  m.DataLoaded = true;
  m.EarlierWeek = {};
  m.SolutionExists = m.SolutionModified = m.SessionsUpToDate = m.DataModified = false;
  m.SolutionPath = SolutionFolderOf(m.DataPath);
  m.DataFolder = DataFolderOf(m.DataPath);
  if (!gridMessage.empty()) ui.Message(gridMessage + "\n" + target, Caption::Attention, Buttons::Ok);
  return true;
}

}  // namespace vestrado
