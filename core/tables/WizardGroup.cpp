/*
 * Builds a group and its assignments from a template of subjects per level and course. Start and
 * SelectTemplate open the tables and clear the shared state: the staged list in TablaAsigTemp, the
 * Optional slots and CurrentOptional. LoadGroupSubjects fills the list either from an existing
 * group's assignments or from the template's block C subjects, offering other template subjects in
 * Optional; MoveIn and MoveBack shift subjects between the two, using offeredLevelCourse_ set by
 * the load. CreateGroup then writes the group row and one assignment per filled list row,
 * replacing the group's earlier assignments.
 */
#include "core/tables/WizardGroup.h"

#include "core/tables/TemplateFolders.h"
#include "core/tables/WizardRows.h"

namespace vestrado {
namespace {

// Copied from the list row to the new assignment in CreateGroup, after N, ASIG and GRUP, which are
// set on their own.
const char* const kAssignmentFields[] = {"PROF",    "AULA",     "NALUM",    "NHORAS",   "SESI",
                                         "TIPO",    "NCON",     "SESICON",  "NCONFLEX", "NIVELCON",
                                         "EDIFICIO", "PREF"};

// A field absent from the table reads as empty, so it counts as blank.
std::string GroupText(dbf::Table& t, const char* field) {
  const dbf::Field f = t.FindField(field);
  return f.IsValid() ? f.AsString() : std::string();
}

void SetGroupText(dbf::Table& t, const char* field, const std::string& value) {
  dbf::Field f = t.FindField(field);
  if (f.IsValid()) f.SetAsString(value);
}

std::string First(const std::string& s) { return s.substr(0, 1); }

// True when every field the list shows is blank: a row inserted in the grid
// and never filled.
bool BlankListRow(dbf::Table& t) {
  for (const char* f : {"ASIG", "PROF", "AULA", "NHORAS", "SESI"}) {
    if (!GroupText(t, f).empty()) return false;
  }
  return true;
}

// Numbers the visible rows 1..n in the cursor's order.
void Number(dbf::Table& t) {
  // Bookmarks are gathered first, so numbering follows the order the cursor had before any row
  // changed. n advances only when the row could be reached and edited: of three rows with the
  // second not editable, the others get 1 and 2.
  std::vector<dbf::Bookmark> rows;
  for (bool more = t.First(); more && !t.Eof(); more = t.Next()) rows.push_back(t.GetBookmark());
  int n = 1;
  for (const dbf::Bookmark& row : rows) {
    if (!t.GotoBookmark(row) || !t.Edit()) continue;
    if (!t.FieldByName("N").SetAsInteger(n++) || !t.Post()) t.Cancel();
  }
}

}  // namespace

// E.g. shift M, level ESO, course 1 and group A give ME1A; an empty part adds nothing.
std::string GroupAbbreviation(const std::string& shift, const std::string& level, const std::string& course,
                              const std::string& group) {
  return First(shift) + First(level) + First(course) + First(group);
}

void GroupWizard::Start() {
  for (dbf::Table* t : {&dm_.TablaNivCurPl, &dm_.TablaAsigCurPl, &dm_.TablaNomAsgPl, &dm_.TablaNomAsgPlList,
                        &dm_.TablaAsigTemp, &dm_.TablaGrup, &dm_.TablaGrupList, &dm_.TablaAsig, &dm_.TablaNomAsg,
                        &dm_.TablaNomAsgList, &dm_.TablaProfList, &dm_.TablaAulaList}) {
    if (!t->Active()) t->Open();
  }
  dbf::Table& groups = dm_.TablaGrup;
  groups.CheckBrowseMode();
  // Only the untouched new row goes: a lone group the user filled in stays.
  if (groups.Active() && groups.RecordCount() == 1 && groups.First() &&
      UntouchedNewRow(groups, {"TURNO", "NIVEL", "CURSO", "GRUPO"})) {
    groups.Delete();
  }
  dm_.TablaGrupList.First();
  ClearLists();
}

// An empty name skips the name test; a nonempty invalid one returns false with nothing changed.
// Otherwise the lists are cleared whatever the result, which tells whether the template tables
// opened.
bool GroupWizard::SelectTemplate(const std::string& name) {
  if (!name.empty() && !ValidTemplateName(name)) return false;
  PointTemplateDatabase(dm_, name);
  const bool ok = OpenTemplateTables(dm_);
  dm_.TablaAsigCurPl.SetFiltered(false);
  dm_.TablaAsigCurPl.OnFilterRecord = nullptr;
  if (dm_.TablaNivCurPl.Active()) dm_.TablaNivCurPl.First();
  ClearLists();
  return ok;
}

// Read from the current level and course row; empty when that list is closed or empty.
std::string GroupWizard::CurrentNivCur() {
  dbf::Table& l = dm_.TablaNivCurPl;
  return l.Active() && !l.IsEmpty() ? GroupText(l, "NIVCUR") : std::string();
}
std::string GroupWizard::CurrentLevel() {
  dbf::Table& l = dm_.TablaNivCurPl;
  return l.Active() && !l.IsEmpty() ? GroupText(l, "NIVEL") : std::string();
}
std::string GroupWizard::CurrentCourse() {
  dbf::Table& l = dm_.TablaNivCurPl;
  return l.Active() && !l.IsEmpty() ? GroupText(l, "CURSO") : std::string();
}

bool GroupWizard::GoToLevelCourse(const std::string& nivcur) {
  return dm_.TablaNivCurPl.Active() && dm_.TablaNivCurPl.Locate("NIVCUR", nivcur);
}

// Empties the staged list and every optional slot, opening the list first if it was closed.
void GroupWizard::ClearLists() {
  dbf::Table& list = dm_.TablaAsigTemp;
  list.DisableControls();
  if (!list.Active()) list.Open();
  if (list.Active()) list.EmptyTable();
  Optional.fill({});
  CurrentOptional = 0;
  list.EnableControls();
}

// Uses a separate object on the groups file; false when it cannot be opened, which leads
// CreateGroup to append a new group.
bool GroupWizard::GroupExists(const std::string& abrev) {
  dbf::Table probe(&dm_.Database, dm_.TablaGrup.TableName(), "ABREV");
  if (!probe.Open()) return false;
  return probe.Locate("ABREV", abrev);
}

std::vector<TemplateSubject> GroupWizard::SubjectsOf(const std::string& nivcur) {
  std::vector<TemplateSubject> out;
  dbf::Table subjects(&dm_.DatabasePlanti, dm_.TablaAsigCurPl.TableName(), "NIVCUR");
  if (!subjects.Open()) return out;
  subjects.SetRange({nivcur}, {nivcur});
  for (bool more = subjects.First(); more && !subjects.Eof(); more = subjects.Next()) {
    if (GroupText(subjects, "NIVCUR") != nivcur) continue;  // a key range matches by prefix
    out.push_back({GroupText(subjects, "ABREV"), GroupText(subjects, "BLOQUE"), GroupText(subjects, "NHORAS"),
                   GroupText(subjects, "SESIONES")});
  }
  return out;
}

std::string GroupWizard::TemplateName(const std::string& code) {
  dbf::Table names(&dm_.DatabasePlanti, dm_.TablaNomAsgPl.TableName(), "ABREV");
  if (!names.Open() || !names.Locate("ABREV", code)) return {};
  return GroupText(names, "NOMBRE");
}

// Slots fill from the front, and MoveIn shifts later slots forward, so empty slots stay at the
// end.
bool GroupWizard::Offer(const std::string& code, const std::string& name) {
  for (OptionalSubject& row : Optional) {
    if (!row.code.empty()) continue;
    row = {code, name};
    return true;
  }
  return false;  // the list is full: the subject is not offered
}

// GRUP is written only when given, so rows moved in from the optional list carry none until
// CreateGroup sets it.
bool GroupWizard::AppendToList(const TemplateSubject& s, const std::string& group) {
  dbf::Table& list = dm_.TablaAsigTemp;
  if (!list.Append()) return false;
  SetGroupText(list, "ASIG", s.abrev);
  if (!group.empty()) SetGroupText(list, "GRUP", group);
  SetGroupText(list, "NHORAS", s.hours);
  SetGroupText(list, "SESI", s.sessions);
  if (list.Post()) return true;
  list.Cancel();
  return false;
}

void GroupWizard::LoadGroupSubjects() {
  ClearLists();
  // No abbreviation leaves both lists empty; a group not yet stored is filled from the template of
  // the current level and course.
  if (GroupAbbrev.empty()) return;
  if (!GroupExists(GroupAbbrev)) {
    LoadTemplateSubjects(CurrentNivCur(), GroupAbbrev);
    return;
  }
  dbf::Table& assignments = dm_.TablaAsig;
  dbf::Table& list = dm_.TablaAsigTemp;
  list.DisableControls();
  assignments.CheckBrowseMode();
  // Switches the assignments component to the GRUP index; only the range is cancelled afterwards,
  // not the index.
  assignments.SetIndexName("GRUP");
  assignments.SetRange({GroupAbbrev}, {GroupAbbrev});
  for (bool more = assignments.First(); more && !assignments.Eof(); more = assignments.Next()) {
    if (GroupText(assignments, "GRUP") != GroupAbbrev || !list.Append()) continue;
    for (const char* f : {"N", "ASIG", "GRUP", "PROF", "AULA", "NALUM", "NHORAS", "SESI", "TIPO", "NCON", "SESICON",
                          "NCONFLEX", "NIVELCON", "EDIFICIO", "PREF"}) {
      dbf::Field from = assignments.FindField(f);
      dbf::Field to = list.FindField(f);
      if (!from.IsValid() || !to.IsValid()) continue;
      if (from.Type() == 'N') {
        if (!from.IsNull()) to.SetAsInteger(from.AsInteger());
      } else {
        to.SetAsString(from.AsString());
      }
    }
    if (!list.Post()) list.Cancel();
  }
  assignments.CancelRange();
  // The list is put on the ASIG index for the Locate below, which keeps subjects already in the
  // group out of the offer.
  list.SetIndexName("ASIG");
  offeredLevelCourse_ = GroupLevelCourse;
  // Uses GroupLevelCourse, while a new group is loaded from the current template row.
  for (const TemplateSubject& s : SubjectsOf(GroupLevelCourse)) {
    if (list.Locate("ASIG", s.abrev)) continue;
    Offer(s.abrev, TemplateName(s.abrev));
  }
  CurrentOptional = 0;
  list.First();
  list.EnableControls();
}

void GroupWizard::LoadTemplateSubjects(const std::string& nivcur, const std::string& abrev) {
  dbf::Table& list = dm_.TablaAsigTemp;
  list.DisableControls();
  offeredLevelCourse_ = nivcur;
  for (const TemplateSubject& s : SubjectsOf(nivcur)) {
    // Subjects whose BLOQUE is C go straight into the list with the group's abbreviation; the
    // others are offered, and dropped when every slot is taken.
    if (s.bloque == "C") {
      AppendToList(s, abrev);
    } else {
      Offer(s.abrev, TemplateName(s.abrev));
    }
  }
  CurrentOptional = 0;
  list.First();
  list.EnableControls();
}

// Hours and sessions come from the template row of offeredLevelCourse_ with the same code; a code
// not found there, or a failed append, returns false and leaves the slot. E.g. slots A, B, C with
// MoveIn(1) leave A, C and an empty slot.
bool GroupWizard::MoveIn(int row) {
  if (row < 0 || row >= OptionalRows || Optional[row].code.empty()) return false;
  const std::string code = Optional[row].code;
  for (const TemplateSubject& s : SubjectsOf(offeredLevelCourse_)) {
    if (s.abrev != code) continue;
    if (!AppendToList(s, std::string())) return false;
    for (int i = row; i < OptionalRows - 1; ++i) Optional[i] = Optional[i + 1];
    Optional[OptionalRows - 1] = {};
    return true;
  }
  return false;
}

// Always moves slot 0, since each success shifts the next subject into it; once slot 0 fails the
// later tries fail too.
void GroupWizard::MoveAllIn() {
  for (int i = 0; i < OptionalRows; ++i) {
    CurrentOptional = 0;
    MoveIn(0);
  }
}

bool GroupWizard::MoveBack() {
  dbf::Table& list = dm_.TablaAsigTemp;
  if (!list.Active() || list.IsEmpty()) return false;
  list.CheckBrowseMode();
  const std::string code = GroupText(list, "ASIG");
  if (code.empty()) return false;
  std::string name = TemplateName(code);
  if (name.empty()) {
    dbf::Table names(&dm_.Database, dm_.TablaNomAsg.TableName(), "ABREV");
    if (names.Open() && names.Locate("ABREV", code)) name = GroupText(names, "NOMBRE");
  }
  // With every optional row taken the subject stays in the group rather
  // than being lost.
  if (!Offer(code, name)) return false;
  return list.Delete();
}

void GroupWizard::MoveAllBack() {
  dbf::Table& list = dm_.TablaAsigTemp;
  if (!list.Active()) return;
  // A row without a code stays in the list; the walk passes over it.
  for (bool more = list.First(); more && !list.Eof();) {
    // A success restarts from the first row, as the deletion moves the cursor; each success
    // removes a row, so the walk ends.
    if (MoveBack()) {
      more = list.First();
    } else {
      more = list.Next();
    }
  }
}

void GroupWizard::AddMissingSubjectName(const std::string& code) {
  dbf::Table probe(&dm_.Database, dm_.TablaNomAsg.TableName(), "ABREV");
  // Only a code missing from the working names and present in the template names is added, with
  // its ABREV8, NOMBRE and POND copied.
  if (!probe.Open() || probe.Locate("ABREV", code)) return;
  dbf::Table names(&dm_.DatabasePlanti, dm_.TablaNomAsgPl.TableName(), "ABREV");
  if (!names.Open() || !names.Locate("ABREV", code)) return;
  dbf::Table& subjects = dm_.TablaNomAsg;
  dm_.NextNumber = subjects.RecordCount() + 1;
  if (!subjects.Append()) return;  // the table is full
  SetGroupText(subjects, "ABREV", code);
  SetGroupText(subjects, "ABREV8", GroupText(names, "ABREV8"));
  SetGroupText(subjects, "NOMBRE", GroupText(names, "NOMBRE"));
  subjects.FieldByName("POND").SetAsInteger(names.FieldByName("POND").AsInteger());
  if (!subjects.Post()) subjects.Cancel();
}

bool GroupWizard::CreateGroup(const std::string& shift, const std::string& groupLetter, const std::string& abrev) {
  // A group without a code could never be named by its assignments.
  if (abrev.find_first_not_of(' ') == std::string::npos) return false;
  dbf::Table& groups = dm_.TablaGrup;
  dbf::Table& assignments = dm_.TablaAsig;
  dbf::Table& list = dm_.TablaAsigTemp;
  groups.CheckBrowseMode();
  list.CheckBrowseMode();
  groups.DisableControls();
  groups.SetIndexName("ABREV");
  bool ok = true;
  // For an existing group only its assignments are deleted and rewritten; the group row's shift,
  // level, course and letter stay as they were.
  if (GroupExists(abrev)) {
    dbf::Table old(&dm_.Database, assignments.TableName(), "GRUP");
    if (old.Open()) {
      old.SetRange({abrev}, {abrev});
      for (bool more = old.First(); more && !old.Eof();) {
        // A matching row is deleted and the walk goes on from where the deletion leaves the
        // cursor; a failed deletion stops it.
        more = GroupText(old, "GRUP") == abrev ? old.Delete() && !old.Eof() : old.Next();
      }
    }
  } else {
    const int before = groups.RecordCount();
    groups.Append();
    // The append counts as done when the table is in insert state or holds more rows than before.
    if (groups.State() == dbf::TableState::Insert || groups.RecordCount() > before) {
      groups.Edit();
      SetGroupText(groups, "ABREV", abrev);
      SetGroupText(groups, "TURNO", shift);
      SetGroupText(groups, "NIVEL", CurrentLevel());
      SetGroupText(groups, "CURSO", CurrentCourse());
      SetGroupText(groups, "GRUPO", groupLetter);
      if (!groups.Post()) groups.Cancel();
    } else {
      ok = false;  // the groups table is full: nothing is written
    }
  }
  if (ok) {
    std::vector<dbf::Bookmark> rows;
    // Bookmarks are taken first; blank rows are skipped, and every assignment gets the group's
    // code whatever GRUP the list row had, with N 0 when the list's N is null.
    for (bool more = list.First(); more && !list.Eof(); more = list.Next()) rows.push_back(list.GetBookmark());
    for (const dbf::Bookmark& row : rows) {
      if (!list.GotoBookmark(row) || BlankListRow(list)) continue;
      const std::string code = GroupText(list, "ASIG");
      if (!assignments.Append()) continue;
      const dbf::Field n = list.FieldByName("N");
      assignments.FieldByName("N").SetAsInteger(n.IsNull() ? 0 : n.AsInteger());
      SetGroupText(assignments, "ASIG", code);
      SetGroupText(assignments, "GRUP", abrev);
      for (const char* f : kAssignmentFields) SetGroupText(assignments, f, GroupText(list, f));
      if (!assignments.Post()) assignments.Cancel();
      AddMissingSubjectName(code);
    }
    // Subject names are renumbered 1..n in ABREV order, then the assignments in the component's
    // current order.
    dbf::Table byCode(&dm_.Database, dm_.TablaNomAsg.TableName(), "ABREV");
    if (byCode.Open()) Number(byCode);
    assignments.CancelRange();
    const dbf::Bookmark keep = assignments.GetBookmark();
    Number(assignments);
    // The assignment row that was current is returned to when its bookmark is still valid.
    if (!keep.Empty() && assignments.BookmarkValid(keep)) assignments.GotoBookmark(keep);
  }
  // Reopened so the group list reads the table again, including a group just appended.
  dm_.TablaGrupList.Close();
  dm_.TablaGrupList.Open();
  groups.EnableControls();
  return ok;
}

}  // namespace vestrado
