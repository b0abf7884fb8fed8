#pragma once
// The group wizard's work on the tables: a group of pupils and its
// assignments made from one level and course of a template. The common
// subjects of the level enter the group's list (the staging table asigtemp)
// at once, the optional ones wait in a list of their own from which they are
// moved in; creating the group writes the group row, replaces its
// assignments by the list and adds the subject names the school lacks.

#include <array>
#include <string>
#include <vector>

#include "core/tables/DataModule.h"

namespace vestrado {

// Shift, first letter of the level, first letter of the course, group
// letter: the first character of each part that is not empty.
std::string GroupAbbreviation(const std::string& shift, const std::string& level, const std::string& course,
                              const std::string& group);

// A subject of a level and course of the template.
struct TemplateSubject {
  std::string abrev;
  std::string bloque;  // "C" common, "O" optional
  std::string hours;
  std::string sessions;
};

struct OptionalSubject {
  std::string code;
  std::string name;
};

class GroupWizard {
 public:
  static constexpr int OptionalRows = 100;

  explicit GroupWizard(DataModule& dm) : dm_(dm) {}

  // Opens the tables the wizard uses, deletes the untouched new row of an
  // otherwise empty groups table and empties both lists.
  void Start();
  // Points the template database at the template of that name (a plain
  // folder name; anything else changes nothing), goes to its first level and
  // course and empties both lists. False when the name was refused or the
  // template's tables could not be opened.
  bool SelectTemplate(const std::string& name);

  // The current level and course row of the template.
  std::string CurrentNivCur();
  std::string CurrentLevel();
  std::string CurrentCourse();
  bool GoToLevelCourse(const std::string& nivcur);

  void ClearLists();
  // Rebuilds both lists for GroupAbbrev and GroupLevelCourse: a group in the
  // data brings its assignments and is offered every template subject it
  // lacks; a new one starts from the template.
  void LoadGroupSubjects();
  // A new group: the common subjects into the list, the others offered.
  void LoadTemplateSubjects(const std::string& nivcur, const std::string& abrev);

  // Moves the optional subject of that row into the group; false when the
  // row is empty or its code is no subject of the level and course.
  bool MoveIn(int row);
  void MoveAllIn();
  // Moves the current subject of the group back into the optional list
  // (its teacher and room are lost); false when it has no code or the
  // optional list is full.
  bool MoveBack();
  void MoveAllBack();

  // Writes the group (or keeps the row of an existing one), its assignments
  // from the list and the missing subject names; renumbers the subject names
  // by code and the assignments in their order. False, with nothing
  // written, when the code is empty or the groups table is full.
  bool CreateGroup(const std::string& shift, const std::string& groupLetter, const std::string& abrev);

  // True when the groups table holds a row with that code.
  bool GroupExists(const std::string& abrev);

  std::string GroupAbbrev;
  std::string GroupLevelCourse;
  std::array<OptionalSubject, OptionalRows> Optional;
  int CurrentOptional = 0;

 private:
  std::vector<TemplateSubject> SubjectsOf(const std::string& nivcur);
  std::string TemplateName(const std::string& code);
  bool Offer(const std::string& code, const std::string& name);
  bool AppendToList(const TemplateSubject& s, const std::string& group);
  void AddMissingSubjectName(const std::string& code);

  DataModule& dm_;
  std::string offeredLevelCourse_;
};

}  // namespace vestrado
