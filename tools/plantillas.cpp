// Builds the template tables that ship with the program: the base tables in
// resources/plantillas and the same tables in the template "general".
// Run by hand from anywhere: tools/plantillas.sh (builds and runs it).
//   plantillas <project folder>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dbf/Database.h"
#include "core/dbf/Table.h"
#include "core/tables/TemplateSchemas.h"

using namespace vestrado;

namespace {

// One row of the subject-name table; Build writes it to N (numbered by position), ABREV, ABREV8,
// NOMBRE, POND and COLORFONDO, with COLORFUENT fixed at "0" and ESTILOFOND at 0.
struct Name {
  const char* abrev;
  const char* abrev8;
  const char* nombre;  // Windows-1252
  int pond;
  // Build stores this as decimal text, so 0xC0E0FF becomes "12640511".
  int colour;  // 0x00BBGGRR
};

// Light background colours, so that the black letters stay legible.
const Name kNames[] = {
    {"LEN", "LENGUA", "Lengua Castellana y Literatura", 2, 0xC0E0FF},
    {"MAT", "MATEMAT", "Matem\xE1ticas", 2, 0xFFE0C0},
    {"ING", "INGLES", "Ingl\xE9s", 2, 0xC0FFC0},
    {"GEH", "GEOGHIST", "Geograf\xED" "a e Historia", 1, 0xE0C0FF},
    {"BIO", "BIOLOGIA", "Biolog\xED" "a y Geolog\xED" "a", 1, 0xC0FFFF},
    {"FQ", "FISQUIM", "F\xEDsica y Qu\xEDmica", 1, 0xFFFFC0},
    {"EF", "EDFISICA", "Educaci\xF3n F\xEDsica", 1, 0xFFC0FF},
    {"MUS", "MUSICA", "M\xFAsica", 1, 0xD0D0FF},
    {"PLA", "PLASTICA", "Educaci\xF3n Pl\xE1stica, Visual y Audiovisual", 1, 0xD0FFD0},
    {"TEC", "TECNOLOG", "Tecnolog\xED" "a y Digitalizaci\xF3n", 1, 0xFFD0D0},
    {"REL", "RELIGION", "Religi\xF3n", 1, 0xE0E0E0},
    {"AEV", "ATENCEDU", "Atenci\xF3n Educativa", 1, 0xF0F0F0},
    {"FRA", "FRANCES", "Franc\xE9s", 1, 0xC8E8FF},
    {"ALE", "ALEMAN", "Alem\xE1n", 1, 0xE8FFC8},
    {"TUT", "TUTORIA", "Tutor\xED" "a", 1, 0xFFFFFF},
};

// One row of the per-level subject table; nivcur must be one of the ESO1 to ESO4 codes that Build
// writes to the levels table, and abrev is one of the kNames abbreviations.
struct Subject {
  const char* nivcur;
  const char* abrev;
  const char* bloque;
  const char* hours;
  const char* sessions;
};

// Rows for one level must stay together, because Build restarts N whenever nivcur changes: the 13
// ESO1 rows get N 1 to 13, and ESO2 starts again at 1. In these rows, sessions holds one '1' for
// each hour in hours, so "4" goes with "1111".
const Subject kSubjects[] = {
    {"ESO1", "LEN", "C", "4", "1111"}, {"ESO1", "MAT", "C", "4", "1111"}, {"ESO1", "ING", "C", "4", "1111"},
    {"ESO1", "GEH", "C", "3", "111"},  {"ESO1", "BIO", "C", "3", "111"},  {"ESO1", "EF", "C", "2", "11"},
    {"ESO1", "MUS", "C", "2", "11"},   {"ESO1", "PLA", "C", "2", "11"},   {"ESO1", "TUT", "C", "1", "1"},
    {"ESO1", "REL", "O", "1", "1"},    {"ESO1", "AEV", "O", "1", "1"},    {"ESO1", "FRA", "O", "2", "11"},
    {"ESO1", "ALE", "O", "2", "11"},   {"ESO2", "LEN", "C", "4", "1111"}, {"ESO2", "MAT", "C", "4", "1111"},
    {"ESO2", "ING", "C", "3", "111"},  {"ESO2", "GEH", "C", "3", "111"},  {"ESO2", "FQ", "C", "3", "111"},
    {"ESO2", "EF", "C", "2", "11"},    {"ESO2", "MUS", "C", "2", "11"},   {"ESO2", "TEC", "C", "2", "11"},
    {"ESO2", "TUT", "C", "1", "1"},    {"ESO2", "REL", "O", "1", "1"},    {"ESO2", "AEV", "O", "1", "1"},
    {"ESO2", "FRA", "O", "2", "11"},   {"ESO2", "ALE", "O", "2", "11"},   {"ESO3", "LEN", "C", "4", "1111"},
    {"ESO3", "MAT", "C", "4", "1111"}, {"ESO3", "ING", "C", "3", "111"},  {"ESO3", "GEH", "C", "3", "111"},
    {"ESO3", "BIO", "C", "2", "11"},   {"ESO3", "FQ", "C", "2", "11"},    {"ESO3", "EF", "C", "2", "11"},
    {"ESO3", "TEC", "C", "2", "11"},   {"ESO3", "PLA", "C", "2", "11"},   {"ESO3", "TUT", "C", "1", "1"},
    {"ESO3", "REL", "O", "1", "1"},    {"ESO3", "AEV", "O", "1", "1"},    {"ESO3", "FRA", "O", "2", "11"},
    {"ESO4", "LEN", "C", "4", "1111"}, {"ESO4", "MAT", "C", "4", "1111"}, {"ESO4", "ING", "C", "4", "1111"},
    {"ESO4", "GEH", "C", "3", "111"},  {"ESO4", "EF", "C", "2", "11"},    {"ESO4", "TUT", "C", "1", "1"},
    {"ESO4", "BIO", "O", "3", "111"},  {"ESO4", "FQ", "O", "3", "111"},   {"ESO4", "TEC", "O", "3", "111"},
    {"ESO4", "MUS", "O", "3", "111"},  {"ESO4", "FRA", "O", "3", "111"},  {"ESO4", "REL", "O", "1", "1"},
    {"ESO4", "AEV", "O", "1", "1"},
};

// Each overload returns the field setter's result, so a failed set can stop the && chains in
// Build. Literals such as "0" pick the string overload, and int values pick the integer one.
bool Put(dbf::Table& t, const char* field, const std::string& value) { return t.FieldByName(field).SetAsString(value); }
bool Put(dbf::Table& t, const char* field, long long value) { return t.FieldByName(field).SetAsInteger(value); }

// Creates the folder and the template tables, then fills names, levels and subjects in that order.
// It returns false at the first failing step, and only a failure of CreateTemplateTables prints a
// reason here.
bool Build(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  dbf::Database db("QuimarPl", folder);
  if (!CreateTemplateTables(db)) {
    std::fprintf(stderr, "%s\n", db.LastError().c_str());
    return false;
  }
  dbf::Table names(&db, NomAsgPlSchema().creationName), levels(&db, NivCurPlSchema().creationName),
      subjects(&db, AsigCurPlSchema().creationName);
  if (!names.Open() || !levels.Open() || !subjects.Open()) return false;
  // n numbers the name rows 1 to 15 in kNames order and is reused below for the subject rows.
  int n = 1;
  for (const Name& r : kNames) {
    // && short-circuits, so Post runs only after every field was set, and the first failure skips
    // the remaining setters.
    const bool ok = names.Append() && Put(names, "N", n++) && Put(names, "ABREV", r.abrev) &&
                    Put(names, "ABREV8", r.abrev8) && Put(names, "NOMBRE", r.nombre) && Put(names, "POND", r.pond) &&
                    Put(names, "COLORFONDO", std::to_string(r.colour)) && Put(names, "COLORFUENT", "0") &&
                    Put(names, "ESTILOFOND", 0) && names.Post();
    if (!ok) return false;
  }
  // Four level rows: NIVCUR is NIVEL joined to CURSO, so course "3" gives "ESO3".
  for (const char* course : {"1", "2", "3", "4"}) {
    const bool ok = levels.Append() && Put(levels, "NIVCUR", std::string("ESO") + course) &&
                    Put(levels, "NIVEL", "ESO") && Put(levels, "CURSO", course) && levels.Post();
    if (!ok) return false;
  }
  std::string level;
  for (const Subject& r : kSubjects) {
    // level starts empty, so the first row also resets n to 1; after that, only a change of nivcur
    // resets it.
    if (level != r.nivcur) n = 1;
    level = r.nivcur;
    // NHORAS and SESIONES are passed as strings, so they go through SetAsString and not
    // SetAsInteger.
    const bool ok = subjects.Append() && Put(subjects, "N", n++) && Put(subjects, "NIVCUR", r.nivcur) &&
                    Put(subjects, "ABREV", r.abrev) && Put(subjects, "BLOQUE", r.bloque) &&
                    Put(subjects, "NHORAS", r.hours) && Put(subjects, "SESIONES", r.sessions) && subjects.Post();
    if (!ok) return false;
  }
  return true;
}

}  // namespace

// Returns 2 on a wrong argument count, 1 if any folder fails and 0 once both folders are built.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <project folder>\n", argv[0]);
    return 2;
  }
  // The base folder and its "general" subfolder get identical tables. A failure in the base folder
  // stops the run before "general" is built.
  const std::filesystem::path root = std::filesystem::path(argv[1]) / "resources" / "plantillas";
  for (const std::filesystem::path& folder : {root, root / "general"}) {
    if (!Build(folder)) {
      std::fprintf(stderr, "cannot build the template tables in %s\n", folder.string().c_str());
      return 1;
    }
    std::printf("%s written\n", folder.string().c_str());
  }
  return 0;
}
