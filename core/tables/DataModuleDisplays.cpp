// How the grids show the fields of the data module's tables: order, titles
// ("~" breaks a title into two lines), widths, hidden fields and input masks.
#include "core/tables/DataModule.h"

namespace vestrado {
namespace {

using Display = dbf::FieldDisplay;

// A visible column with the given name, title and width, and no mask.
Display Shown(const char* name, const char* label, int width) { return {name, label, width, true, ""}; }
// A column kept out of the grid: width 0, not shown, and an empty title unless one is given.
Display Hidden(const char* name, const char* label = "") { return {name, label, 0, false, ""}; }

// The masks tested on entry in every grid over the assignments.
void AddAssignmentMasks(std::vector<Display>& fields) {
  // Each pair is a field name and the entry mask set on it; the masks are used as they stand.
  static const std::pair<const char*, const char*> masks[] = {
      {"NALUM", "#[#][#]"},
      {"NCON", "#[#][#]"},
      {"NHORAS", "*3[#,\xBD]"},
      {"SESI", "*14[#,\xBD,.]"},
      {"SESICON", "*14[#,(,),\xBD,.]"},
  };
  // Every field in the list with that name gets the mask, duplicates included. A masked field
  // missing from the list is appended as shown, titled with its own name, with width 0 and the
  // mask.
  for (const auto& [name, mask] : masks) {
    bool found = false;
    for (Display& d : fields) {
      if (d.name == name) {
        d.mask = mask;
        found = true;
      }
    }
    if (!found) fields.push_back({name, name, 0, true, mask});
  }
}

// The structure grids' columns: the assignment list without the leading N column, with N and PREF
// hidden at the end. NHORAS is 4 wide here against 3 in TablaAsig, and TIPO and NCON have other
// titles.
std::vector<Display> AssignmentStructure() {
  return {Shown("ASIG", "Asig", 6),          Shown("GRUP", "Grupo", 6),
          Shown("PROF", "Prof.", 6),         Shown("AULA", "Aula", 6),
          Shown("EDIFICIO", "Edif", 1),      Shown("NALUM", "N\xBA~" "Alum", 4),
          Shown("NHORAS", "N\xBA~Hor", 4),   Shown("SESI", "Sesiones", 14),
          Shown("TIPO", "Tip", 4),           Shown("NCON", "N\xBA~" "Conex", 3),
          Shown("NCONFLEX", "N\xBA~" "ConFlex", 3), Shown("NIVELCON", "Nivel~ConFlex", 4),
          Shown("SESICON", "Sesiones~conectadas", 14), Hidden("N"),
          Hidden("PREF", "Preferencias")};
}

}  // namespace

void DataModule::SetUpDisplays() {
  // Only five fields are shown here; the colour and style fields stay hidden, though the template
  // copy below shows them.
  TablaNomAsg.SetDisplayFields({Shown("N", "N\xBA", 10), Shown("ABREV", "Abrev", 4),
                                Shown("ABREV8", "Abrev. larga", 8), Shown("NOMBRE", "Nombre", 40),
                                Shown("POND", "Pond", 10), Hidden("COLORFUENT"), Hidden("COLORFONDO"),
                                Hidden("ESTILOFOND")});

  // Every masked field (NALUM, NCON, NHORAS, SESI, SESICON) is already in this list, so
  // AddAssignmentMasks sets the masks in place and appends nothing.
  std::vector<Display> asig = {Shown("N", "N", 4),
                               Shown("ASIG", "Asig.", 6),
                               Shown("GRUP", "Grupo", 6),
                               Shown("PROF", "Prof.", 6),
                               Shown("AULA", "Aula", 6),
                               Shown("EDIFICIO", "Edif", 1),
                               Shown("NALUM", "N\xBA~" "Alum", 4),
                               Shown("NHORAS", "N\xBA~Hor", 3),
                               Shown("SESI", "Sesiones", 14),
                               Shown("TIPO", "Tipo~Hora", 4),
                               Shown("NCON", "N\xBA~" "Con", 4),
                               Shown("NCONFLEX", "N\xBA~" "ConFlex", 3),
                               Shown("NIVELCON", "Nivel~ConFlex", 4),
                               Shown("SESICON", "Sesiones~conectadas", 14),
                               Hidden("PREF")};
  AddAssignmentMasks(asig);
  TablaAsig.SetDisplayFields(asig);

  // One masked list is built once and given to both structure components, so their grids stay
  // alike.
  std::vector<Display> structure = AssignmentStructure();
  AddAssignmentMasks(structure);
  TablaAsigEstruct.SetDisplayFields(structure);
  TablaAsigEditSes.SetDisplayFields(structure);

  // All eight fields are shown untitled with width 0, whereas the list component below shows only
  // ABREV and NOMBRE.
  TablaNomAsgPl.SetDisplayFields({Shown("N", "", 0), Shown("ABREV", "", 0), Shown("ABREV8", "", 0),
                                  Shown("NOMBRE", "", 0), Shown("POND", "", 0), Shown("COLORFUENT", "", 0),
                                  Shown("COLORFONDO", "", 0), Shown("ESTILOFOND", "", 0)});
  TablaNomAsgPlList.SetDisplayFields({Shown("ABREV", "", 4), Shown("NOMBRE", "", 40), Hidden("N"), Hidden("ABREV8"),
                                      Hidden("POND"), Hidden("COLORFUENT"), Hidden("COLORFONDO"),
                                      Hidden("ESTILOFOND")});
  // NIVEL and CURSO are shown untitled beside the combined NIVCUR.
  TablaNivCurPl.SetDisplayFields({Shown("NIVCUR", "Nivel/Curso", 8), Shown("NIVEL", "", 5), Shown("CURSO", "", 3)});
  // NOMBRE of a template subject is looked up by its ABREV in the template subject names.
  TablaAsigCurPl.SetDisplayFields({Shown("N", "", 0), Shown("NOMBRE", "Nombre", 30), Hidden("ABREV", "Abrev"),
                                   Hidden("NIVCUR"), Hidden("BLOQUE"), Hidden("NHORAS"), Hidden("SESIONES")});

  // Titles with "~" take two lines in the grid; PREF, CUAD1, CUAD2 and N stay hidden.
  TablaProfTemp.SetDisplayFields({Shown("ABREV", "Abrev.", 6), Shown("NOMBRE", "Nombre", 40),
                                  Shown("DEPART", "Departamento", 40), Shown("MAXHDIA", "Max~Horas D\xED" "a", 8),
                                  Shown("MINHDIA", "Min~Horas D\xED" "a", 8), Hidden("PREF"), Hidden("CUAD1"),
                                  Hidden("CUAD2"), Hidden("N")});
  // Every group field is shown, untitled and with width 0.
  TablaGrupTemp.SetDisplayFields({Shown("ABREV", "", 0), Shown("TURNO", "", 0), Shown("NIVEL", "", 0),
                                  Shown("CURSO", "", 0), Shown("GRUPO", "", 0), Shown("MAXALUM", "", 0)});
  TablaAulaTemp.SetDisplayFields({Shown("ABREV", "Abrev.", 6), Shown("NOMBRE", "Nombre", 40),
                                  Shown("MAXALUM", "Max~Alumnos", 10), Shown("EDIFICIO", "Edif", 1), Hidden("PREF"),
                                  Hidden("CUAD1"), Hidden("CUAD2"), Hidden("N")});
  // The staging grid shows five columns and lists every other assignment field as hidden.
  // AddAssignmentMasks therefore finds NALUM, NCON and SESICON here and masks them in place
  // instead of appending them as visible columns.
  std::vector<Display> staging = {Shown("ASIG", "", 4),   Shown("PROF", "", 4),    Shown("AULA", "", 4),
                                  Shown("NHORAS", "", 7), Shown("SESI", "", 20),   Hidden("N"),
                                  Hidden("GRUP"),         Hidden("NALUM"),         Hidden("TIPO"),
                                  Hidden("NCON"),         Hidden("SESICON"),       Hidden("NCONFLEX"),
                                  Hidden("NIVELCON"),     Hidden("EDIFICIO"),      Hidden("PREF")};
  AddAssignmentMasks(staging);
  TablaAsigTemp.SetDisplayFields(staging);
}

}  // namespace vestrado
