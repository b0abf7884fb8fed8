#pragma once
// The transfers of the data window between the model (the master copy) and
// the working tables: a fill writes the model's records into an emptied
// table, a commit reads the table back into the model, sets the count and
// runs the validation of that kind. New rows get their defaults from the
// table handlers (Guards.h), which the fills rely on: install them first.
//
// Every function returns false, with the reason in the context's error, when
// a table could not be opened, emptied or written; a commit still reads what
// it can, since leaving a page can never be refused.

#include <string>
#include <string_view>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "core/tables/TransferFrame.h"

namespace vestrado {

// The validation a commit runs on what it has written into the model; its
// findings go to the errors table.
class CommitChecks {
 public:
  virtual ~CommitChecks() = default;
  virtual void SubjectNames() = 0;
  virtual void Entities(EntityKind kind) = 0;  // every record of the kind
  virtual void Assignments() = 0;
  virtual void TeacherPools() = 0;
};

struct TransferContext {
  DataModule& dm;
  Model& model;
  UserInterface& ui;
  DataFrameState& frame;
  CommitChecks& checks;
  std::string error;  // the last failure, for the caller to report
};

// Subject names (Nomasg.dbf, in the order of N).
bool FillSubjectNamesTable(TransferContext& ctx);
bool CommitSubjectNamesTable(TransferContext& ctx);

// Teachers (prof.dbf), groups (grup.DBF) or rooms (aula.DBF), read back in
// the order of the table's current index.
bool FillEntityTable(TransferContext& ctx, EntityKind kind);
bool CommitEntityTable(TransferContext& ctx, EntityKind kind);
inline bool FillTeachersTable(TransferContext& ctx) { return FillEntityTable(ctx, EntityKind::Teacher); }
inline bool FillGroupsTable(TransferContext& ctx) { return FillEntityTable(ctx, EntityKind::Group); }
inline bool FillRoomsTable(TransferContext& ctx) { return FillEntityTable(ctx, EntityKind::Room); }
inline bool CommitTeachersTable(TransferContext& ctx) { return CommitEntityTable(ctx, EntityKind::Teacher); }
inline bool CommitGroupsTable(TransferContext& ctx) { return CommitEntityTable(ctx, EntityKind::Group); }
inline bool CommitRoomsTable(TransferContext& ctx) { return CommitEntityTable(ctx, EntityKind::Room); }

// Assignments (asig.dbf). The commit reads every row whatever filter the
// user set (and sets the filter back), rebuilds the assignment keys, adds the
// missing teacher pools and validates.
bool FillAssignmentsTable(TransferContext& ctx);
// Rows past the capacity are not stored: the user is told how many.
bool CommitAssignmentsTable(TransferContext& ctx);
// The message that the assignments are at their capacity.
std::string AssignmentsFullText(UserInterface& ui, int capacity);
// Adds a teacher pool (subject, level and course, no teachers) for every
// assignment with a "*" teacher whose group is known and has none yet;
// stops adding at the pool capacity.
void AddMissingTeacherPools(Model& model);

// Teacher pools (AsigProf.DBF).
bool FillTeacherPoolsTable(TransferContext& ctx);
bool CommitTeacherPoolsTable(TransferContext& ctx);

// Connections (conex.dbf): one row for every connection that has members
// (built by the assignment keys), with its colours. Shown only; nothing is
// committed from it.
bool FillConnectionsTable(TransferContext& ctx);

// The data comment as the comment page shows it (without a final empty
// line), and the page's text written back (at most 1190 characters).
constexpr std::size_t CommentTextLimit = 1190;
std::string DataCommentText(const Model& model);
void CommitDataComment(Model& model, std::string_view text);

}  // namespace vestrado
