/*
 * Defines the layout of each of the three template tables once, as a function-local static built
 * on the first call, and creates the three tables empty from those layouts. Every index orders a
 * single field and is named after it.
 */
#include "core/tables/TemplateSchemas.h"

namespace vestrado {
namespace {

std::vector<dbf::IndexDef> TemplateIndexes(std::initializer_list<const char*> names) {
  std::vector<dbf::IndexDef> out;
  // Each field name is given twice, as {n, n}, so "ABREV" yields {"ABREV", "ABREV"}.
  for (const char* n : names) out.push_back({n, n});
  return out;
}

}  // namespace

const TableSchema& NomAsgPlSchema() {
  // The colours are 10-character text fields, which WriteSubjectColours fills with decimal texts.
  static const TableSchema s{"NomAsgpl.dbf",
                             {dbf::Int16Field("N"), dbf::CharField("ABREV", 4), dbf::CharField("ABREV8", 8),
                              dbf::CharField("NOMBRE", 40), dbf::Int16Field("POND"), dbf::CharField("COLORFUENT", 10),
                              dbf::CharField("COLORFONDO", 10), dbf::Int16Field("ESTILOFOND")},
                             TemplateIndexes({"N", "ABREV", "ABREV8", "NOMBRE"})};
  return s;
}

const TableSchema& NivCurPlSchema() {
  static const TableSchema s{"NivCurPl.dbf",
                             {dbf::CharField("NIVCUR", 8), dbf::CharField("NIVEL", 5), dbf::CharField("CURSO", 3)},
                             TemplateIndexes({"NIVCUR"})};
  return s;
}

const TableSchema& AsigCurPlSchema() {
  static const TableSchema s{"AsigCurPl.DBF",
                             {dbf::Int32Field("N"), dbf::CharField("NIVCUR", 8), dbf::CharField("ABREV", 4),
                              dbf::CharField("BLOQUE", 1), dbf::CharField("NHORAS", 3),
                              dbf::CharField("SESIONES", 28)},
                             TemplateIndexes({"NIVCUR", "ABREV"})};
  return s;
}

bool CreateTemplateTables(dbf::Database& database) {
  for (const TableSchema* s : {&NomAsgPlSchema(), &NivCurPlSchema(), &AsigCurPlSchema()}) {
    // Creation stops at the first failure, and any tables made before it stay in the folder.
    if (!database.CreateTable(s->creationName, s->fields, s->indexes)) return false;
  }
  return true;
}

}  // namespace vestrado
