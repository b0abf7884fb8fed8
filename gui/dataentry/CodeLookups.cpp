/*
 * Builds the lookup editors over the model's codes. ModelCodeList gathers the titles and rows of
 * one kind, LookupCaption picks the dialog's caption, and NewCodeLookup joins both into a
 * LookupComboDlg. That editor holds at most four characters and asks for its rows again each time
 * the list is opened.
 */
#include "gui/dataentry/CodeLookups.h"

#include <QLineEdit>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "gui/common/CodeLists.h"
#include "gui/common/LookupComboDlg.h"
#include "gui/common/StoredText.h"
#include "gui/common/Text.h"

namespace vestrado {

CodeList ModelCodeList(const Model& model, const UserInterface& ui, LookupKind kind, bool anyFirst) {
  CodeList list;
  auto text = [&ui](const char* key, const char* spanish) { return FromAnsi(ui.LangText(key, spanish)); };
  // The abbreviation column always comes first. Groups add four more titles and the other kinds
  // add one, so a group list has five columns and the rest have two.
  list.titles << text("SAbrev", "Abrev");
  if (kind == LookupKind::Groups) {
    list.titles << text("STurno", "Turno") << text("SNivel", "Nivel") << text("SCurso", "Curso")
                << text("SGrupo", "Grupo");
  } else {
    list.titles << text("SNombre", "Nombre");
  }
  // The "*" row goes in before the codes, so with anyFirst it is always row 0.
  if (anyFirst) list.rows.push_back({QStringLiteral("*")});
  std::vector<QStringList> rows;
  switch (kind) {
    case LookupKind::Subjects: rows = SubjectNameRows(model); break;
    case LookupKind::Groups: rows = EntityRows(model, EntityKind::Group); break;
    case LookupKind::Teachers: rows = EntityRows(model, EntityKind::Teacher); break;
    case LookupKind::Rooms: rows = EntityRows(model, EntityKind::Room); break;
  }
  list.rows.insert(list.rows.end(), rows.begin(), rows.end());
  return list;
}

std::string LookupCaption(const UserInterface& ui, LookupKind kind) {
  switch (kind) {
    case LookupKind::Subjects: return ui.LangText("SListaNomAsig", "Lista de nombres de asignaturas");
    case LookupKind::Groups: return ui.LangText("SListaGrup", "Lista de grupos");
    case LookupKind::Teachers: return ui.LangText("SListaProf", "Lista de profesores");
    // Rooms falls through to the return below, and so does any value outside the four cases.
    case LookupKind::Rooms: break;
  }
  return ui.LangText("SListaAulas", "Lista de aulas");
}

LookupComboDlg* NewCodeLookup(const QString& name, Model& model, UserInterface& ui, LookupKind kind, bool anyFirst,
                              QWidget* parent) {
  auto* lookup = new LookupComboDlg(name, parent);
  // A code has four places: a fifth typed or pasted is refused with a word.
  GuardStoredText(*lookup->Edit(), ui, {}, 4);
  lookup->SetCaption(FromAnsi(LookupCaption(ui, kind)));
  // The lambda holds the model and the interface by reference, so both must outlive the lookup.
  // The list is rebuilt each time the lookup asks for its rows.
  lookup->Rows = [&model, &ui, kind, anyFirst] { return ModelCodeList(model, ui, kind, anyFirst); };
  return lookup;
}

}  // namespace vestrado
