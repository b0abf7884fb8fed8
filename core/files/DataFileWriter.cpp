/*
 * Writes the model as a data file through an atomic writer. It first refuses any model the reader
 * would refuse, telling the user why unless nothing is loaded. It then writes the header with the
 * subject names, then one block for each of groups, teachers and rooms, each holding records
 * followed by grids, in the order the reader takes them. A final block holds assignments, teacher
 * pools, the comment and connections, and the file is committed. DataModified is cleared only when
 * every write and the commit succeeded.
 */
#include <string>

#include "core/base/AtomicFile.h"
#include "core/base/FileFailure.h"
#include "core/files/DataFile.h"
#include "core/model/RecordCodecs.h"

namespace vestrado {
namespace {

// Both bounds are inclusive.
bool Between(int v, int low, int high) { return v >= low && v <= high; }

enum class Refusal { None, NothingLoaded, Shape, Breaks, Counts };

// A model that the reader would refuse is never written.
Refusal WriteRefusal(const Model& m) {
  if (!m.Allocated() || !m.DataLoaded) return Refusal::NothingLoaded;
  if (!Between(m.Days, 1, DaysLimit) || !Between(m.HoursPerDay, 1, HoursPerDayLimit)) return Refusal::Shape;
  // A break may equal HoursPerDay but not exceed it; with 6 hours a day, a break at 7 refuses the
  // write.
  for (int b : m.Breaks) {
    if (!Between(b, 0, m.HoursPerDay)) return Refusal::Breaks;
  }
  // Each count must lie within its capacity and HalfHourMode must be 0 or 1; the daily hour limits
  // are only checked for being non-negative.
  const bool counts = Between(m.SubjectNameCount, 0, m.SubjectNameCapacity) &&
                      Between(m.GroupCount, 0, m.GroupCapacity) && Between(m.TeacherCount, 0, m.TeacherCapacity) &&
                      Between(m.RoomCount, 0, m.RoomCapacity) && Between(m.AssignmentCount, 0, m.AssignmentCapacity) &&
                      Between(m.PoolCount, 0, Model::PoolCapacity) && Between(m.HalfHourMode, 0, 1) &&
                      m.MaxHoursPerDay >= 0 && m.MinHoursPerDay >= 0;
  return counts ? Refusal::None : Refusal::Counts;
}

// Says why the data were not written, so that a save or a close that
// refuses never leaves the user guessing. Without a data set there is
// nothing to lose and nothing is said.
void ReportRefusal(UserInterface& ui, Refusal refusal, const std::string& target) {
  std::string reason;
  switch (refusal) {
    case Refusal::None:
    // Without a loaded data set nothing would be lost, so no message is shown.
    case Refusal::NothingLoaded:
      return;
    case Refusal::Shape:
      reason = ui.LangText("SDatosNoGrabDias", "El n\xBA de d\xED" "as o de horas est\xE1 fuera de sus l\xEDmites.");
      break;
    case Refusal::Breaks:
      reason = ui.LangText("SDatosNoGrabCortes",
                           "Hay cortes m\xE1s all\xE1 del n\xBA de horas por d\xED" "a.\n"
                           "Corr\xEDjalos en Par\xE1metros generales.");
      break;
    case Refusal::Counts:
      reason = ui.LangText("SDatosNoGrabLimites", "Los datos exceden los l\xEDmites del archivo.");
      break;
  }
  ui.Message(ui.LangText("SDatosNoGrabados", "No se han salvado los datos.") + "\n" + target + "\n" + reason,
             Caption::Attention, Buttons::Ok);
}

// Grows out once by count times size and encodes each record into its own slice, so record i
// starts at offset i times size from the old end.
template <typename Record>
void AppendRecords(std::string& out, const std::vector<Record>& list, int count, std::size_t size,
                   void (*encode)(const Record&, unsigned char*)) {
  const std::size_t at = out.size();
  out.resize(at + size * static_cast<std::size_t>(count));
  auto* p = reinterpret_cast<unsigned char*>(out.data() + at);
  for (int i = 0; i < count; ++i) encode(list[static_cast<std::size_t>(i)], p + size * static_cast<std::size_t>(i));
}

void AppendEntityBlock(std::string& out, const Model& m, EntityKind kind) {
  const auto& list = m.EntitiesOf(kind);
  const int count = m.EntityCountOf(kind);
  AppendRecords(out, list, count, EntityRecordSize, &EncodeEntity);
  // Every grid is written as exactly SlotCount bytes: a longer grid is cut at that length, and a
  // shorter or empty one is replaced by free cells.
  const auto slots = static_cast<std::size_t>(m.SlotCount());
  for (int i = 0; i < count; ++i) {
    const Entity& e = list[static_cast<std::size_t>(i)];
    if (e.grid.size() >= slots) {
      out.append(e.grid.data(), slots);
    } else {
      out.append(slots, '.');  // an entity not yet given a grid is free everywhere
    }
  }
}

}  // namespace

bool WriteDataFile(Model& m, UserInterface& ui, const std::string& path) {
  const std::string target = path.empty() ? m.DataPath : path;
  if (const Refusal refusal = WriteRefusal(m); refusal != Refusal::None) {
    ReportRefusal(ui, refusal, target);
    return false;
  }
  AtomicFileWriter writer(target);
  // An empty target is reported as a write failure with the writer's error, just like a file that
  // cannot be opened.
  if (target.empty() || !writer.Open()) {
    ui.Message(WriteFailureText(ui, target, writer.Error()), Caption::Attention, Buttons::Ok);
    return false;
  }

  bool written = true;
  {
    BusyCursor busy(ui);
    ui.SetStatusText(0, WorkingStatusText(ui, target));
    std::string block = FormatDataFileHeader(m);
    AppendRecords(block, m.SubjectNames, m.SubjectNameCount, SubjectNameRecordSize, &EncodeSubjectName);
    written = writer.Write(block);
    for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
      block.clear();
      AppendEntityBlock(block, m, kind);
      // Once a write fails, the && skips every later Write, though the blocks are still built.
      written = written && writer.Write(block);
    }
    block.clear();
    AppendRecords(block, m.Assignments, m.AssignmentCount, AssignmentRecordSize, &EncodeAssignment);
    AppendRecords(block, m.TeacherPools, m.PoolCount, TeacherPoolRecordSize, &EncodeTeacherPool);
    block.append(m.DataComment, Model::CommentSize);
    // The member lists and flexible flags are run-time values, written as zero.
    AppendRecords(block, m.Connections, Model::ConnectionLimit, ConnectionRecordSize, &EncodeConnection);
    // Commit runs only when every earlier write succeeded.
    written = written && writer.Write(block) && writer.Commit();
    // The status text is cleared before any failure message is shown.
    ui.SetStatusText(0, "");
  }
  if (!written) {
    ui.Message(WriteFailureText(ui, target, writer.Error()), Caption::Attention, Buttons::Ok);
    return false;
  }
  m.DataModified = false;
  return true;
}

}  // namespace vestrado
