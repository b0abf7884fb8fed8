/*
 * Writes template tables for the tests from plain structs. TemplateContent carries the rows for
 * the subject-name, level and subject tables, and SmallTemplate gives one fixed example.
 * WriteTemplate creates the folder, makes the three tables through CreateTemplateTables, and
 * appends the rows in the order given. Name and subject rows get N counted from 1. Level rows get
 * NIVCUR built by joining level and course. Every name row gets the same colour texts and style.
 */
#pragma once
// Template folders written for the tests: the three template tables with
// the rows given, in a folder under "plantillas" of the program folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/dbf/Database.h"
#include "core/dbf/Table.h"
#include "core/tables/TemplateSchemas.h"

namespace vestrado::test {

struct TemplateName {
  std::string abrev, abrev8, nombre;
  // pond is 1 unless a row gives another weight.
  int pond = 1;
};
struct TemplateLevel {
  std::string nivel, curso;
};
// Hours and sessions stay as text and are written with SetAsString, so values holding the \xBD
// byte go in unchanged.
struct TemplateSubjectRow {
  std::string nivcur, abrev, bloque, hours, sessions;
};

struct TemplateContent {
  std::vector<TemplateName> names;
  std::vector<TemplateLevel> levels;
  std::vector<TemplateSubjectRow> subjects;
};

// ESO 1 with common MAT and LEN and optional FRA and ALE, stored in that
// order; ESO 2 with MAT only. ALE has no subject name in the template.
inline TemplateContent SmallTemplate() {
  return {{{"MAT", "MATEMAT", "Matem\xE1ticas", 3}, {"LEN", "LENGUA", "Lengua", 2}, {"FRA", "FRANCES", "Franc\xE9s", 1}},
          {{"ESO", "1"}, {"ESO", "2"}},
          {{"ESO1", "MAT", "C", "4", "1111"},
           {"ESO1", "LEN", "C", "3", "111"},
           {"ESO1", "FRA", "O", "2", "11"},
           {"ESO1", "ALE", "O", "2\xBD", "11\xBD"},
           {"ESO2", "MAT", "C", "4", "22"}}};
}

// The ASSERT macros in this void helper return only from the helper. A caller keeps running after
// a failure here unless it checks for fatal failures itself.
inline void WriteTemplate(const std::filesystem::path& folder, const TemplateContent& content) {
  std::filesystem::create_directories(folder);
  dbf::Database db("T", folder);
  ASSERT_TRUE(CreateTemplateTables(db)) << db.LastError();
  dbf::Table names(&db, "NomAsgpl.dbf"), levels(&db, "NivCurPl.dbf"), subjects(&db, "AsigCurPl.DBF");
  ASSERT_TRUE(names.Open() && levels.Open() && subjects.Open());
  int n = 1;
  for (const TemplateName& r : content.names) {
    ASSERT_TRUE(names.Append());
    names.FieldByName("N").SetAsInteger(n++);
    names.FieldByName("ABREV").SetAsString(r.abrev);
    names.FieldByName("ABREV8").SetAsString(r.abrev8);
    names.FieldByName("NOMBRE").SetAsString(r.nombre);
    names.FieldByName("POND").SetAsInteger(r.pond);
    // The colours are stored as decimal text: background "255", letter "0", style 0. The tests
    // that read a written row expect exactly these values.
    names.FieldByName("COLORFONDO").SetAsString("255");
    names.FieldByName("COLORFUENT").SetAsString("0");
    names.FieldByName("ESTILOFOND").SetAsInteger(0);
    ASSERT_TRUE(names.Post());
  }
  for (const TemplateLevel& r : content.levels) {
    ASSERT_TRUE(levels.Append());
    // NIVCUR is NIVEL followed by CURSO, so "ESO" and "1" give "ESO1". The subject rows' nivcur
    // must match this text.
    levels.FieldByName("NIVCUR").SetAsString(r.nivel + r.curso);
    levels.FieldByName("NIVEL").SetAsString(r.nivel);
    levels.FieldByName("CURSO").SetAsString(r.curso);
    ASSERT_TRUE(levels.Post());
  }
  // N starts again at 1, so the subject rows are numbered 1 to 5 across all levels rather than
  // within each level. ESO2's MAT gets 5.
  n = 1;
  for (const TemplateSubjectRow& r : content.subjects) {
    ASSERT_TRUE(subjects.Append());
    subjects.FieldByName("N").SetAsInteger(n++);
    subjects.FieldByName("NIVCUR").SetAsString(r.nivcur);
    subjects.FieldByName("ABREV").SetAsString(r.abrev);
    subjects.FieldByName("BLOQUE").SetAsString(r.bloque);
    subjects.FieldByName("NHORAS").SetAsString(r.hours);
    subjects.FieldByName("SESIONES").SetAsString(r.sessions);
    ASSERT_TRUE(subjects.Post());
  }
}

}  // namespace vestrado::test
