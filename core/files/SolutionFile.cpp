#include "core/files/SolutionFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "core/base/AtomicFile.h"
#include "core/base/CodePage.h"
#include "core/base/FileFailure.h"
#include "core/base/FixedText.h"
#include "core/base/Paths.h"
#include "core/base/SafeFormat.h"
#include "core/files/FreeTextFile.h"
#include "core/files/SolutionChecks.h"
#include "core/files/SolutionConnectionRings.h"
#include "core/files/SolutionHalfHours.h"
#include "core/files/SolutionHeader.h"
#include "core/files/SolutionLeftOut.h"
#include "core/files/SolutionRecord.h"
#include "core/files/SolutionUnrecordedWeek.h"
#include "core/files/SolutionWeek.h"
#include "core/model/Placement.h"
#include "core/model/RegenerationSteps.h"

namespace vestrado {
namespace {

// " - Trabajando . . .: <path>" in the first status panel and the hourglass
// while a file is read or written.
class StatusDisplay {
 public:
  StatusDisplay(UserInterface& ui, const std::string& path) : ui_(ui), busy_(ui) {
    ui_.SetStatusText(0, ui_.LangText("STrabajando", " - Trabajando . . .") + ": " + path);
  }
  ~StatusDisplay() { ui_.SetStatusText(0, ""); }
  StatusDisplay(const StatusDisplay&) = delete;
  StatusDisplay& operator=(const StatusDisplay&) = delete;

 private:
  UserInterface& ui_;
  BusyCursor busy_;
};

void ShowCannotOpen(UserInterface& ui, const std::string& path) {
  std::error_code ec;
  const int error = std::filesystem::is_directory(path, ec) ? EISDIR : FileExists(path) ? EACCES : ENOENT;
  ui.Message(OpenFailureText(ui, path, error), Caption::Attention, Buttons::Ok);
}

// The failure of whichever of the two files failed first.
void ShowCannotWrite(UserInterface& ui, const AtomicFileWriter& solution, const std::string& solutionPath,
                     const AtomicFileWriter& freeTexts, const std::string& freeTextPath) {
  const bool solutionFailed = solution.Failed() || !freeTexts.Failed();
  ui.Message(FailureText(ui, ui.LangText("SSolucionNoGrabada", "No se ha salvado la soluci\xF3n."),
                         solutionFailed ? solutionPath : freeTextPath,
                         solutionFailed ? solution.Error() : freeTexts.Error()),
             Caption::Attention, Buttons::Ok);
}

// Everything a solution file holds, read and checked before the model is touched.
struct LoadedSolution {
  char version = 0;
  std::vector<Session> sessions;
  char comment[Model::CommentSize] = {};
  std::vector<FreeText> freeTexts;
  // The week it was made for, when the file says.
  SolutionWeek week;
  // The codes of every session, for the messages.
  std::vector<std::string> codes;
  // The sessions that name a subject, group, teacher or room gone from the
  // data, with what is gone.
  std::vector<std::pair<int, LeftOutReason>> gone;
  // The companion that could not be read whole, and why ("" when it was).
  std::string unreadFreeTexts;
  std::string freeTextProblem;
};

std::string NumberedText(const UserInterface& ui, const char* key, const char* fallback,
                     std::initializer_list<FormatArg> args) {
  return SafeFormat(ui.LangText(key, fallback), fallback, args);
}

// Why the sessions' rings do not hold together, or "". Every writer keeps
// each ring on consecutive sessions, its first member naming its last and
// every other member the one before it; a ring that does not close, or runs
// through another, would send the editing round for ever or move classes
// of other rings with it.
// Reads and checks the sessions and the comment; "" when they were read,
// else the whole message of the refusal.
std::string ParseSessions(const Model& model, UserInterface& ui, std::string_view bytes, const std::string& path,
                          LoadedSolution& out) {
  const auto refused = [&](const std::string& reason) { return RefusedFileText(ui, path, reason); };
  const auto header = ParseSolutionHeader(bytes);
  if (!header || !SolutionMagicPrefix(*header)) {
    return refused(ui.LangText("SArchivNoSoluc", "No es un archivo de soluciones."));
  }
  if (!IsKnownSolutionVersion(header->version)) return refused(UnknownVersionText(ui, header->version));
  if (header->count >= model.SessionCapacity) {
    return ui.LangText("SArchivNoCabe", "Este archivo no cabe en la memoria.") + "\n" + path;
  }
  // The count is the index of the last session: -1 is a solution without
  // sessions (a data set with no classes), which the writer stores as such.
  if (header->count < -1) {
    return refused(ui.LangText("SArchivCabecera", "La cabecera tiene valores fuera de sus l\xEDmites."));
  }
  out.version = header->version;

  const auto sessionCount = static_cast<std::size_t>(header->count + 1);
  const std::size_t recordSize = SessionRecordSizeFor(header->version);
  // The count tells the length exactly: a wrong count or bytes appended or
  // cut would otherwise be read as other sessions or none.
  const std::size_t expected = header->dataOffset + sessionCount * recordSize + Model::CommentSize;
  if (bytes.size() != expected) {
    return refused(LengthMismatchText(ui, bytes.size() > expected ? static_cast<long long>(bytes.size() - expected)
                                                                  : -static_cast<long long>(expected - bytes.size())));
  }

  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + header->dataOffset;
  out.sessions.resize(sessionCount);
  out.codes.resize(sessionCount);
  int shownPercent = -1;
  for (std::size_t i = 0; i < sessionCount; ++i) {
    ReadSessionRecord(model, header->version, data + i * recordSize, out.sessions[i]);
    SessionFileRecord record;
    if (DecodeSessionRecordOfVersion(header->version, data + i * recordSize, record)) {
      out.codes[i] = SessionCodes(record);
      if (NamesAGoneSubject(record, out.sessions[i])) {
        out.gone.emplace_back(static_cast<int>(i), LeftOutReason::GoneSubject);
      } else if (NamesAGoneEntity(record, out.sessions[i])) {
        out.gone.emplace_back(static_cast<int>(i), LeftOutReason::GoneEntity);
      }
    }
    const int percent = static_cast<int>(i * 100 / sessionCount);
    if (percent % 10 == 0 && percent != shownPercent) {
      shownPercent = percent;
      ui.SetStatusText(0, "trabajando      " + std::to_string(percent) + "%");
    }
  }
  // A ring that does not close sends the editing round for ever; a class
  // of no length would count as placed and occupy nothing.
  const std::string fault = SessionsFault(ui, out.sessions, header->version);
  if (!fault.empty()) return refused(fault);
  if (recordSize == SessionFileRecordSize && sessionCount > 0) {
    SessionFileRecord first;
    DecodeSessionFileRecord(data, first);
    out.week = DecodeWeek(first.weekDays, first.weekHours);
  }
  // Rings whose links close but that cut a connection's block in two, or
  // run two blocks into one, contradict the data the file is read over.
  const std::string connectionFault = ConnectionRingFault(model, ui, out.sessions, header->version, out.week);
  if (!connectionFault.empty()) return refused(connectionFault);
  std::memcpy(out.comment, data + sessionCount * recordSize, Model::CommentSize);
  TerminateField(out.comment, Model::CommentSize);
  if (VersionBefore(header->version, 'B')) {
    ConvertFieldCp850ToCp1252(out.comment, Model::CommentSize);
  }
  return {};
}

// Why a free-text file could not be read whole.
std::string FreeTextProblem(const UserInterface& ui, FreeTextParse parse, const FreeTextFileContents& contents) {
  switch (parse) {
    case FreeTextParse::NotFreeTextFile:
      return ui.LangText("SArchivNoTextos", "No es un archivo de textos libres.");
    case FreeTextParse::UnknownVersion:
      return UnknownVersionText(ui, contents.version);
    case FreeTextParse::BadCount:
      return ui.LangText("SArchivCabecera", "La cabecera tiene valores fuera de sus l\xEDmites.");
    case FreeTextParse::Length:
      return LengthMismatchText(ui, contents.lengthDifference);
    case FreeTextParse::Ok:
      break;
  }
  return {};
}

// The companion, when there is one: its texts, or why they could not be
// read. A damaged companion never keeps the timetable from opening.
void ParseFreeTexts(const Model& model, const UserInterface& ui, const std::string& solutionPath,
                    LoadedSolution& out) {
  const std::string companion = FreeTextPathFor(solutionPath);
  std::error_code ec;
  if (!std::filesystem::exists(companion, ec)) return;
  std::string bytes;
  if (!ReadWholeFile(companion, bytes)) {
    const int error = std::filesystem::is_directory(companion, ec) ? EISDIR : EACCES;
    out.unreadFreeTexts = companion;
    out.freeTextProblem = ui.LangText("SMotivo", "Motivo:") + " " + SystemReasonText(ui, error, true) + ".";
    return;
  }
  FreeTextFileContents contents;
  // Free texts stand on the cells of the week the solution was made for.
  const int slots = out.week.Recorded() ? out.week.SlotCount() : model.SlotCount();
  const FreeTextParse parse = ParseFreeTextFile(bytes, model.FreeTextCapacity, slots, contents);
  if (parse != FreeTextParse::Ok) {
    out.unreadFreeTexts = companion;
    out.freeTextProblem = FreeTextProblem(ui, parse, contents);
    return;
  }
  out.freeTexts = std::move(contents.texts);
  // Texts left out would be lost for good by the next save.
  if (contents.beyondCapacity > 0) {
    out.unreadFreeTexts = companion;
    out.freeTextProblem = NumberedText(ui, "SDemasiadosTextos",
                                   "Tiene m\xE1s textos libres de los %d que caben; se han le\xED" "do los primeros.",
                                   {static_cast<long long>(model.FreeTextCapacity)});
  } else if (contents.outsideWeek == 1) {
    out.unreadFreeTexts = companion;
    out.freeTextProblem = ui.LangText("STextoFueraSemana",
                                      "1 de ellos cae fuera de la semana; los dem\xE1s se han le\xED" "do.");
  } else if (contents.outsideWeek > 0) {
    out.unreadFreeTexts = companion;
    out.freeTextProblem = NumberedText(ui, "STextosFueraSemana",
                                   "%d de ellos caen fuera de la semana; los dem\xE1s se han le\xED" "do.",
                                   {static_cast<long long>(contents.outsideWeek)});
  }
}

// "The free texts could not be read": the timetable opened without them
// (or without those it could not place), and the damaged file is kept
// until the user agrees to replace it.
void ShowFreeTextProblem(UserInterface& ui, const LoadedSolution& loaded) {
  ui.Message(ui.LangText("STextosNoLeidos", "No se han podido leer los textos libres de la soluci\xF3n.") +
                 "\n" + loaded.unreadFreeTexts + "\n" + loaded.freeTextProblem,
             Caption::Attention, Buttons::Ok);
}

// The whole-hour rings of a solution in half-hour members, the codes and
// the gone sessions following them; false when they would not fit in
// memory.
bool HalveRings(LoadedSolution& loaded, std::size_t capacity, std::vector<LeftOutRing>& leftOut) {
  HalvedSolution halved = SplitIntoHalfHours(loaded.sessions);
  if (halved.sessions.size() > capacity) return false;
  std::vector<std::string> codes(halved.sessions.size());
  for (std::size_t k = 0; k < loaded.codes.size(); ++k) {
    const auto from = static_cast<std::size_t>(halved.newIndex[k]);
    const std::size_t to =
        k + 1 < loaded.codes.size() ? static_cast<std::size_t>(halved.newIndex[k + 1]) : halved.sessions.size();
    for (std::size_t j = from; j < to; ++j) codes[j] = loaded.codes[k];
  }
  for (auto& gone : loaded.gone) gone.first = halved.newIndex[static_cast<std::size_t>(gone.first)];
  for (const auto& [first, classes] : halved.leftOut) {
    leftOut.push_back({codes[static_cast<std::size_t>(first)], classes, LeftOutReason::NoHalfHours});
  }
  loaded.sessions = std::move(halved.sessions);
  loaded.codes = std::move(codes);
  return true;
}

// Writes the session into the occupancy of the entity over the cells it
// covers.
void MarkOccupancy(Model& model, EntityKind kind, std::int32_t index, const std::vector<int>& cells, int session) {
  if (!IsEntityIndex(index) || index >= model.EntityCountOf(kind)) return;
  Entity* entity = model.EntityAt(kind, index);
  if (entity == nullptr) return;
  ++model.OccupancyVersion;
  for (int cell : cells) {
    if (static_cast<std::size_t>(cell) < entity->occupancy.size()) entity->occupancy[static_cast<std::size_t>(cell)] = session;
  }
}

void Commit(Model& model, LoadedSolution& loaded, const SolutionReadHooks& hooks) {
  ClearSessions(model, true);
  // The solution's sessions are written into the occupancies: an entity
  // that has none yet gets one, or its sessions would not show.
  for (EntityKind kind : {EntityKind::Teacher, EntityKind::Group, EntityKind::Room}) {
    for (int i = 0; i < model.EntityCountOf(kind); ++i) {
      if (Entity* e = model.EntityAt(kind, i)) AllocateEntityGrids(*e);
    }
  }
  model.LastSession = static_cast<int>(loaded.sessions.size()) - 1;
  for (std::size_t i = 0; i < loaded.sessions.size(); ++i) model.Sessions[i] = loaded.sessions[i];
  std::memcpy(model.SolutionComment, loaded.comment, Model::CommentSize);
  for (std::size_t i = 0; i < loaded.freeTexts.size(); ++i)
    model.FreeTexts[i] = loaded.freeTexts[i];
  model.FreeTextCount = static_cast<int>(loaded.freeTexts.size());

  const int slots = model.SlotCount();
  for (int i = 0; i <= model.LastSession; ++i) {
    Session& s = model.Sessions[static_cast<std::size_t>(i)];
    if (s.length == 1) model.HalfHourMode = 1;
    if (hooks.linkTeacherPool) hooks.linkTeacherPool(model, i);
    if (s.startSlot < 0 || s.startSlot + s.length - 1 >= slots) {
      s.startSlot = -1;
      continue;
    }
    const std::vector<int> cells = SessionCells(model, s);
    for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
      MarkOccupancy(model, kind, EffectiveEntity(s, kind), cells, i);
    }
  }
  model.LoadedFileVersion = loaded.version;
  model.SolutionExists = true;
  model.SessionsUpToDate = false;
  model.SolutionModified = false;
}

void CollectCellTexts(const Model& model, SolutionReadResult& result) {
  result.cellTexts.clear();
  for (int i = 0; i < model.FreeTextCount; ++i) {
    for (const auto& line : model.FreeTexts[static_cast<std::size_t>(i)].lines) {
      const std::string text(FieldText(line));
      if (text.empty()) continue;
      bool known = false;
      for (const auto& t : result.cellTexts) known = known || t == text;
      if (!known) result.cellTexts.push_back(text);
    }
  }
}

}  // namespace

bool ReadSolutionFile(Model& model, UserInterface& ui, const std::string& path,
                      SolutionReadResult* result, const SolutionReadHooks& hooks) {
  const std::string target = path.empty() ? model.SolutionPath : path;
  std::string bytes;
  if (!ReadWholeFile(target, bytes)) {
    ShowCannotOpen(ui, target);
    return false;
  }
  // The reading's progress leaves the status bar before anything is said
  // or asked.
  std::optional<StatusDisplay> status(std::in_place, ui, target);
  LoadedSolution loaded;
  const auto abandon = [&model] {
    ClearSessions(model, true);
    model.FreeTextCount = 0;
    model.SolutionExists = false;
    model.SolutionModified = false;
    return false;
  };
  const std::string refusal = ParseSessions(model, ui, bytes, target, loaded);
  if (!refusal.empty()) {
    status.reset();
    ui.Message(refusal, Caption::Attention, Buttons::Ok);
    return abandon();
  }
  // A solution made for another week is moved onto the data's, each
  // session at its own day and hour, never read as if it fitted.
  const SolutionWeek week = WeekOf(model);
  if (!loaded.week.Recorded()) {
    status.reset();
    const std::optional<SolutionWeek> madeFor = WeekForUnrecordedSolution(model, ui, loaded.sessions, target);
    if (!madeFor) return abandon();
    if (!madeFor->SameSlots(week)) loaded.week = *madeFor;
  }
  ParseFreeTexts(model, ui, target, loaded);
  std::vector<LeftOutRing> leftOut;
  // A solution of half hours takes the data to half hours (below): its
  // sessions stay as they are.
  const bool halve = loaded.week.Recorded() && !loaded.week.halfHours && week.halfHours;
  const bool moved = loaded.week.Recorded() && (!loaded.week.SameSlots(week) || halve);
  int movedOut = 0;
  if (moved) {
    for (const auto& [session, classes] : MoveOntoWeek(loaded.sessions, loaded.freeTexts, loaded.week, week)) {
      leftOut.push_back({loaded.codes[static_cast<std::size_t>(session)], classes, LeftOutReason::NotInWeek});
      movedOut += classes;
    }
  }
  // Whole hours read into half hours: each hour becomes the two half-hours
  // the data stack it as.
  if (halve && !HalveRings(loaded, static_cast<std::size_t>(model.SessionCapacity), leftOut)) {
    ui.Message(ui.LangText("SArchivNoCabe", "Este archivo no cabe en la memoria.") + "\n" + target, Caption::Attention,
               Buttons::Ok);
    return abandon();
  }
  // What has no cell to stand on leaves the timetable, with the reason: a
  // class of a subject, group, teacher or room that is gone, and one that
  // runs past the end of its day.
  for (const auto& [session, reason] : loaded.gone) {
    if (!loaded.sessions[static_cast<std::size_t>(session)].Placed()) continue;
    leftOut.push_back({loaded.codes[static_cast<std::size_t>(session)], UnplaceRing(loaded.sessions, session), reason});
  }
  for (std::size_t i = 0; i < loaded.sessions.size(); ++i) {
    if (FitsWeek(loaded.sessions[i], week)) continue;
    leftOut.push_back({loaded.codes[i], UnplaceRing(loaded.sessions, static_cast<int>(i)), LeftOutReason::PastEndOfDay});
  }
  Commit(model, loaded, hooks);
  status.reset();
  if (loaded.week.halfHours) model.HalfHourMode = 1;
  if (!loaded.unreadFreeTexts.empty()) ShowFreeTextProblem(ui, loaded);
  if (result != nullptr) CollectCellTexts(model, *result);
  // One message says what was moved and every session left out, and why.
  std::string said = moved ? WeekChangeText(ui, loaded.week, week, movedOut) : std::string();
  const std::string list = LeftOutText(ui, leftOut);
  if (!list.empty()) said += (said.empty() ? "" : "\n\n") + list;
  if (!said.empty()) ui.Message(said, Caption::Attention, Buttons::Ok);
  return true;
}

std::string EncodeSolutionFile(const Model& model) {
  std::string bytes = FormatSolutionHeader(model.LastSession < -1 ? -1 : model.LastSession);
  unsigned char record[SessionFileRecordSize];
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session* s = model.SessionAt(i);
    if (s == nullptr) break;
    WriteSessionRecord(model, *s, record);
    bytes.append(reinterpret_cast<const char*>(record), SessionFileRecordSize);
  }
  bytes.append(model.SolutionComment, Model::CommentSize);
  return bytes;
}

bool SolutionFileHolds(const Model& model, const std::string& path) {
  const std::string target = path.empty() ? model.SolutionPath : path;
  std::string onDisk;
  if (target.empty() || !ReadWholeFile(target, onDisk) || onDisk != EncodeSolutionFile(model)) return false;
  const std::string freeTextPath = FreeTextPathFor(target);
  if (!FileExists(freeTextPath)) return FreeTextsInUse(model) == 0;
  return ReadWholeFile(freeTextPath, onDisk) && onDisk == EncodeFreeTextFile(model);
}

std::uint64_t SolutionFingerprint(const Model& model) {
  // FNV-1a over the two files' bytes.
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::string& bytes : {EncodeSolutionFile(model), EncodeFreeTextFile(model)}) {
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  return hash == 0 ? 1 : hash;
}

bool WriteSolutionFile(Model& model, UserInterface& ui, const std::string& path) {
  const std::string target = path.empty() ? model.SolutionPath : path;
  const std::string freeTextPath = FreeTextPathFor(target);
  // A companion that cannot be read whole may still hold texts the user
  // wants: it is written over only when the user agrees.
  LoadedSolution onDisk;
  ParseFreeTexts(model, ui, target, onDisk);
  bool replaceFreeTexts = true;
  if (!onDisk.unreadFreeTexts.empty()) {
    static constexpr char fallback[] =
        "Los textos libres de %s no se pueden leer enteros. \xBFReemplazar ese archivo por los textos libres "
        "actuales?\n(No: se salva la soluci\xF3n y ese archivo se deja como est\xE1.)";
    const Answer answer = ui.Message(SafeFormat(ui.LangText("SReemplazarTextos", fallback), fallback, {freeTextPath}) +
                                         "\n" + onDisk.freeTextProblem,
                                     Caption::Warning, Buttons::YesNoCancel);
    if (answer == Answer::Cancel) return false;
    replaceFreeTexts = answer == Answer::Yes;
  }
  for (int i = 0; i <= model.LastSession; ++i) {
    if (Session* s = model.SessionAt(i)) s->flags &= SessionFixed | SessionMarked;
  }
  StatusDisplay status(ui, target);
  AtomicFileWriter solution(target);
  AtomicFileWriter freeTexts(freeTextPath);
  // Both files are complete before either replaces its old version.
  const bool ok = solution.Open() && (!replaceFreeTexts || freeTexts.Open()) &&
                  solution.Write(EncodeSolutionFile(model)) &&
                  (!replaceFreeTexts || freeTexts.Write(EncodeFreeTextFile(model))) && solution.Commit() &&
                  (!replaceFreeTexts || freeTexts.Commit());
  if (!ok) {
    ShowCannotWrite(ui, solution, target, freeTexts, freeTextPath);
    return false;
  }
  model.FreeTextCount = FreeTextsInUse(model);
  model.SolutionModified = false;
  return true;
}

}  // namespace vestrado
