/*
 * Compares two models in a fixed order: scalar parameters and counts, subject names, each entity
 * kind with its grids, assignments, teacher pools, the data comment and the connections. It stops
 * at the first difference with a message naming it. Records are compared through the byte images
 * their codecs encode, so only what the stored form holds counts. AsReadBack passes a model
 * through the data file writer and reader to give the form a read copy would have.
 */
#include "tests/support/ModelCompare.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/files/DataFile.h"
#include "core/model/RecordCodecs.h"

namespace vestrado::test {
namespace {

// Encodes record i of both vectors into two reused buffers of the record size and compares the
// bytes. On the first difference it stores i in first and returns false, and it leaves first
// unchanged on success. Both vectors must hold at least count records.
template <typename Record>
bool SameImages(const std::vector<Record>& a, const std::vector<Record>& b, int count, std::size_t size,
                void (*encode)(const Record&, unsigned char*), int& first) {
  std::vector<unsigned char> x(size), y(size);
  for (int i = 0; i < count; ++i) {
    encode(a[static_cast<std::size_t>(i)], x.data());
    encode(b[static_cast<std::size_t>(i)], y.data());
    if (x != y) {
      first = i;
      return false;
    }
  }
  return true;
}

}  // namespace

::testing::AssertionResult SameDataSet(const Model& e, const Model& a) {
  auto fail = [](const std::string& what) { return ::testing::AssertionFailure() << what; };
  // The positions give the number in the failure message: 0 and 1 are days and hours, 2 to 7 the
  // six breaks, 8 and 9 the max and min hours, and 10 the half-hour mode. Positions 11 to 16 are
  // the counts of subject names, groups, teachers, rooms, assignments and pools, so #13 means the
  // teacher counts differ.
  const int ep[] = {e.Days, e.HoursPerDay, e.Breaks[0], e.Breaks[1], e.Breaks[2], e.Breaks[3], e.Breaks[4],
                    e.Breaks[5], e.MaxHoursPerDay, e.MinHoursPerDay, e.HalfHourMode, e.SubjectNameCount,
                    e.GroupCount, e.TeacherCount, e.RoomCount, e.AssignmentCount, e.PoolCount};
  const int ap[] = {a.Days, a.HoursPerDay, a.Breaks[0], a.Breaks[1], a.Breaks[2], a.Breaks[3], a.Breaks[4],
                    a.Breaks[5], a.MaxHoursPerDay, a.MinHoursPerDay, a.HalfHourMode, a.SubjectNameCount,
                    a.GroupCount, a.TeacherCount, a.RoomCount, a.AssignmentCount, a.PoolCount};
  // Counts are checked first so the record loops below can use the expected model's counts for
  // both models.
  for (std::size_t i = 0; i < std::size(ep); ++i) {
    if (ep[i] != ap[i]) {
      return fail("parameter or count #" + std::to_string(i) + ": " + std::to_string(ep[i]) + " vs " +
                  std::to_string(ap[i]));
    }
  }
  int first = -1;
  if (!SameImages(e.SubjectNames, a.SubjectNames, e.SubjectNameCount, SubjectNameRecordSize, &EncodeSubjectName,
                  first)) {
    return fail("subject name " + std::to_string(first));
  }
  // names is indexed by k, which advances in the same order as the kinds listed in the loop.
  const char* names[] = {"group", "teacher", "room"};
  int k = 0;
  for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
    const auto& el = e.EntitiesOf(kind);
    const auto& al = a.EntitiesOf(kind);
    if (!SameImages(el, al, e.EntityCountOf(kind), EntityRecordSize, &EncodeEntity, first)) {
      return fail(std::string(names[k]) + " " + std::to_string(first));
    }
    // Grids are compared over the current slot count only, so bytes past the present days and
    // hours are ignored; a grid shorter than that fails.
    const auto slots = static_cast<std::size_t>(e.SlotCount());
    for (int i = 0; i < e.EntityCountOf(kind); ++i) {
      const auto& eg = el[static_cast<std::size_t>(i)].grid;
      const auto& ag = al[static_cast<std::size_t>(i)].grid;
      if (eg.size() < slots || ag.size() < slots || std::memcmp(eg.data(), ag.data(), slots) != 0) {
        return fail(std::string(names[k]) + " grid " + std::to_string(i));
      }
    }
    ++k;
  }
  if (!SameImages(e.Assignments, a.Assignments, e.AssignmentCount, AssignmentRecordSize, &EncodeAssignment,
                  first)) {
    return fail("assignment " + std::to_string(first));
  }
  if (!SameImages(e.TeacherPools, a.TeacherPools, e.PoolCount, TeacherPoolRecordSize, &EncodeTeacherPool,
                  first)) {
    return fail("teacher pool " + std::to_string(first));
  }
  // The whole comment buffer is compared, including bytes after the text.
  if (std::memcmp(e.DataComment, a.DataComment, Model::CommentSize) != 0) return fail("data comment");
  // Connections are compared over all ConnectionLimit entries rather than over a count.
  if (!SameImages(e.Connections, a.Connections, Model::ConnectionLimit, ConnectionRecordSize, &EncodeConnection,
                  first)) {
    return fail("connection " + std::to_string(first));
  }
  return ::testing::AssertionSuccess();
}

// Works on a copy, so the caller's model stays as it was. Write or read failures are recorded as
// non-fatal test failures and the read model is returned anyway, and the scratch file is removed
// either way.
Model AsReadBack(const Model& model, const TempFolder& folder) {
  Model written = model;
  SilentUserInterface silent;
  const std::string path = (folder / "reference.DAT").string();
  EXPECT_TRUE(WriteDataFile(written, silent, path));
  Model read;
  AllocateModel(read);
  EXPECT_TRUE(ReadDataFile(read, silent, path));
  std::filesystem::remove(path);
  return read;
}

}  // namespace vestrado::test
