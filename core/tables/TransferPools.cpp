// Teacher pools, connections and the data comment.
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/base/FixedText.h"
#include "core/model/Lookups.h"
#include "core/tables/TransferRows.h"

namespace vestrado {
namespace {

using transfer::Get;
using transfer::Put;
using transfer::PutInt;

// Builds the numbered column names of a pool row: "PR" with 3 gives "PR3", so the loops below
// reach PR1 to PR10 and NGR1 to NGR10.
std::string Numbered(const char* prefix, int k) { return prefix + std::to_string(k); }

}  // namespace

// Gives every assignment whose teacher starts with '*' a pool for its subject and its group's
// level and course, unless one already matches on exact text. Assignments whose group code matches
// no group are skipped. New pools go after the last one, so a second assignment with the same
// subject, level and course finds the pool just added and adds no duplicate.
void AddMissingTeacherPools(Model& m) {
  for (int i = 0; i < m.AssignmentCount; ++i) {
    const Assignment& a = m.Assignments[static_cast<std::size_t>(i)];
    if (a.PROF[0] != '*') continue;
    const int g = FindEntity(m, EntityKind::Group, FieldText(a.GRUP), -1);
    if (g < 0) continue;
    const Entity& group = m.Groups[static_cast<std::size_t>(g)];
    const std::string_view level = FieldText(group.NIVEL(), 5);
    const std::string_view course = FieldText(group.CURSO(), 3);
    bool known = false;
    // Linear search that stops at the first pool matching on all three texts.
    for (int p = 0; p < m.PoolCount && !known; ++p) {
      const TeacherPool& pool = m.TeacherPools[static_cast<std::size_t>(p)];
      known = FieldText(pool.ASIG) == FieldText(a.ASIG) && FieldText(pool.NIVEL) == level &&
              FieldText(pool.CURSO) == course;
    }
    if (known) continue;
    // At the capacity no pool is added; the assignments check reports the
    // pool as missing.
    if (m.PoolCount >= Model::PoolCapacity) continue;
    // A record past the count may hold an old pool: it starts empty.
    TeacherPool& pool = m.TeacherPools[static_cast<std::size_t>(m.PoolCount++)];
    pool = TeacherPool{};
    SetField(pool.ASIG, FieldText(a.ASIG));
    SetField(pool.NIVEL, level);
    SetField(pool.CURSO, course);
  }
}

// Writes one row per pool, in model order, numbered N from 1. The loop stops at the first row that
// cannot be posted, and the result says whether every row was written.
bool FillTeacherPoolsTable(TransferContext& ctx) {
  transfer::BulkFill fill(ctx, ctx.dm.TablaAsigProf);
  for (int i = 0; i < ctx.model.PoolCount && fill.Ok(); ++i) {
    const TeacherPool& p = ctx.model.TeacherPools[static_cast<std::size_t>(i)];
    fill.AddRow([&](dbf::Table& t) {
      PutInt(t, "N", i + 1);
      Put(t, "ASIG", FieldText(p.ASIG));
      Put(t, "NIVEL", FieldText(p.NIVEL));
      Put(t, "CURSO", FieldText(p.CURSO));
      for (int k = 0; k < 10; ++k) {
        Put(t, Numbered("PR", k + 1), FieldText(p.PR[k]));
        // A zero count is written as blank text; the commit reads a blank cell back as 0, because
        // GetNumber fails on it.
        Put(t, Numbered("NGR", k + 1), p.NGR[k] == 0 ? std::string() : std::to_string(p.NGR[k]));
      }
    });
  }
  return fill.Ok();
}

// Rebuilds the pools from the table rows, in table order, overwriting records from index 0. The
// pool count changes only when the walk could read the table. The pool checks and the error-pane
// rule run even when the walk failed. The result is false when the table could not be opened or a
// pending edit was dropped.
bool CommitTeacherPoolsTable(TransferContext& ctx) {
  Model& m = ctx.model;
  dbf::Table& t = ctx.dm.TablaAsigProf;
  int i = 0;
  bool ok = true;
  // The stored use counters of each pool go with its subject, level and course.
  const std::vector<TeacherPool> before(m.TeacherPools.begin(), m.TeacherPools.begin() + m.PoolCount);
  {
    transfer::CommitWalk walk(ctx, t);
    // Rows past the capacity are not read, as with the other tables.
    for (; walk.HasRow() && i < Model::PoolCapacity; walk.Next(), ++i) {
      TeacherPool& p = m.TeacherPools[static_cast<std::size_t>(i)];
      p = TeacherPool{};
      SetField(p.ASIG, Get(t, "ASIG"));
      SetField(p.NIVEL, Get(t, "NIVEL"));
      SetField(p.CURSO, Get(t, "CURSO"));
      for (int k = 0; k < 10; ++k) {
        SetField(p.PR[k], Get(t, Numbered("PR", k + 1)));
        long long n = 0;
        // Only the low byte is kept: 300 is stored as 44 and -1 as 255. A blank or non-numeric
        // cell gives 0.
        p.NGR[k] = static_cast<std::uint8_t>(transfer::GetNumber(t, Numbered("NGR", k + 1), n) ? (n & 0xFF) : 0);
      }
      for (const TeacherPool& old : before) {
        if (FieldText(old.ASIG) == FieldText(p.ASIG) && FieldText(old.NIVEL) == FieldText(p.NIVEL) &&
            FieldText(old.CURSO) == FieldText(p.CURSO)) {
          std::memcpy(p.storedUsed, old.storedUsed, sizeof p.storedUsed);
          break;
        }
      }
    }
    ok = walk.Clean();
    // When the walk could not read the table, the old count stays as it was.
    if (walk.Ok()) m.PoolCount = i;
  }
  ctx.checks.TeacherPools();
  ctx.frame.ApplyErrorPaneRule();
  return ok;
}

// Adds one row per connection number that has members. The row's key is the number in three digits
// (7 becomes "007"), and a key already in the table is not added twice.
bool FillConnectionsTable(TransferContext& ctx) {
  dbf::Table& t = ctx.dm.TablaConex;
  bool ok = true;
  {
    transfer::BulkFill fill(ctx, t);
    for (int n = 0; n < Model::ConnectionLimit && fill.Ok(); ++n) {
      const Connection& c = ctx.model.Connections[static_cast<std::size_t>(n)];
      if (c.members.empty()) continue;
      char key[8];
      std::snprintf(key, sizeof key, "%03d", n);
      if (t.FindKey({key})) continue;
      fill.AddRow([&](dbf::Table& row) {
        Put(row, "ABREV", key);
        PutInt(row, "COLORFONDO", c.COLORFONDO);
        PutInt(row, "ESTILOFOND", c.ESTILOFOND);
        PutInt(row, "COLORFUENT", c.COLORFUENT);
      });
    }
    ok = fill.Ok();
  }
  // Runs after the fill's scope has ended, so the views are repainting again and the table is on
  // its first row.
  ctx.frame.ConnectionsTableFilled(t.Active() && !t.IsEmpty());
  return ok;
}

// Drops one trailing line break at most: "a\r\n" gives "a", "a\n" gives "a", and "a\r\n\r\n" gives
// "a\r\n".
std::string DataCommentText(const Model& m) {
  std::string text(FieldText(m.DataComment));
  // The page shows no empty last line.
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) {
    text.resize(text.size() - 2);
  } else if (!text.empty() && text.back() == '\n') {
    text.pop_back();
  }
  return text;
}

// Zeroes the whole buffer, then copies at most CommentTextLimit bytes, so a longer text is cut
// off.
void CommitDataComment(Model& m, std::string_view text) {
  std::memset(m.DataComment, 0, sizeof m.DataComment);
  const std::size_t n = std::min(text.size(), CommentTextLimit);
  std::memcpy(m.DataComment, text.data(), n);
}

}  // namespace vestrado
