#pragma once
// The validation of the school's data: four checks (subject names,
// assignments, teacher pools, and groups, teachers or rooms) that write
// every fault they find as a row of the errors table, under a section header
// of their own, and raise the model's ErrorsPresent. They also repair a few
// things in the model on the way: trailing blanks of codes, the assignment
// count, the padding of the session patterns, the half-hour mode and
// invalid grid characters.
//
// Faults are data, not failures: a check never stops at one, and the caller
// reads ErrorsPresent. No check runs while the model's ChecksEnabled is clear.
// The messages come from the language file (section "Otros") and are used
// as formats only through the safe formatter, with the Spanish defaults.

#include <string>
#include <string_view>

#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/dbf/Table.h"
#include "core/model/Model.h"
#include "core/texts/LanguageTexts.h"

namespace vestrado {

class Validation {
 public:
  // errors: the data module's errors table (TablaErrores on errores.dbf).
  Validation(Model& model, dbf::Table& errors, const UserInterface& ui);

  // The whole check of a kind: a header row, then every record.
  void CheckSubjectNames();
  void CheckAssignments();
  void CheckTeacherPools();
  // One record. CheckTeacherPool of the last row also cross-checks every
  // row against the assignments that take their teacher from a pool.
  void CheckSubjectName(int i);
  void CheckAssignment(int i);
  void CheckTeacherPool(int r);

  // Groups ("Grup"), teachers ("Prof") or rooms ("Aula"), compared without
  // regard to case; index -1 checks every record, else only that one.
  // ErrorsPresent is cleared after the header, so that it then reflects only
  // this check. True when a fault was found, and for an unknown kind (which
  // writes nothing); false while ChecksEnabled is clear.
  bool CheckEntities(std::string_view kind, int index);
  bool CheckEntities(EntityKind kind, int index = -1);

  // The errors-table services that the checks before generating use too.
  void ClearErrorTable();
  void AddErrorRow(const std::string& text, std::string_view table, int line, int item);
  // False once a row could not be written into the errors table.
  bool AllRowsWritten() const { return allWritten_; }

 private:
  // A text of the language file formatted with args (the Spanish default
  // when the file's text does not fit them).
  std::string Text(const LangKey& entry, std::initializer_list<FormatArg> args) const;
  // A fault row of record line whose text has the record's number (line + 1).
  void Fault(const LangKey& entry, std::string_view table, int line, int item);
  void Header(const LangKey& entry, std::string_view table, std::string_view suffix = "");

  // The numbered checks of one assignment, in their order.
  void CheckAssignmentCodes(int i);
  void CheckAssignmentHours(int i);
  void CheckConnectionNumbers(int i);
  void CheckFlexibleConnection(int i);
  void CheckConnectedSessions(int i);
  void CheckPoolDefined(int i);
  void CheckParentheses(int i);
  // The cross-check of every pool row against the assignments.
  void CrossCheckPools();

  Model& model_;
  dbf::Table& errors_;
  const UserInterface& ui_;
  bool allWritten_ = true;
};

}  // namespace vestrado
