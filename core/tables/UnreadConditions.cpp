/*
 * Finds, before a save, the first condition text whose items cannot all be read, and words the
 * question to ask about it. Teachers, groups, rooms and then assignments are scanned, each through
 * a second cursor opened on the same table file. The scan stops at the first text with an
 * unreadable item.
 */
#include "core/tables/UnreadConditions.h"

#include "core/base/SafeFormat.h"
#include "core/model/ConditionCodes.h"

namespace vestrado {

std::optional<UnreadCondition> FirstUnreadCondition(const Model& model, DataModule& dm) {
  const std::pair<dbf::Table*, bool> tables[] = {
      {&dm.TablaProf, false}, {&dm.TablaGrup, false}, {&dm.TablaAula, false}, {&dm.TablaAsig, true}};
  for (const auto& [shown, assignments] : tables) {
    // Tables that are closed, or whose second cursor cannot be opened, are left out of the scan.
    if (!shown->Active()) continue;
    // A cursor of its own, so that the rows shown and their handlers stay
    // as they are.
    dbf::Table scan(shown->GetDatabase(), shown->TableName());
    if (!scan.Open()) continue;
    for (bool row = scan.First(); row && !scan.Eof(); row = scan.Next()) {
      const std::string item = UnreadConditionItem(model, scan.FieldByName("PREF").AsString());
      if (item.empty()) continue;
      // An assignment is named by subject and group, for example "MAT 1A"; any other record is
      // named by its code.
      std::string record = scan.FieldByName(assignments ? "ASIG" : "ABREV").AsString();
      if (assignments) record += " " + scan.FieldByName("GRUP").AsString();
      return UnreadCondition{record, item};
    }
  }
  return std::nullopt;
}

std::string UnreadConditionQuestion(const UserInterface& ui, const UnreadCondition& unread) {
  const char* fallback =
      "No se entiende la condici\xF3n %s de %s: el archivo no conservar\xE1 ni ella ni las que la siguen. "
      "\xBFSalvar de todos modos?";
  // The item is passed first and the record second, in the order of "%s de %s" in the fallback
  // text.
  return SafeFormat(ui.LangText("SCondicionSinSalvar", fallback), fallback, {unread.item, unread.record});
}

}  // namespace vestrado
