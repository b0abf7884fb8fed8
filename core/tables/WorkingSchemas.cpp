/*
 * Builds the layouts of the program's dBase tables and the ordered list of start-up steps that
 * delete and re-create them. Each public getter keeps its layout in a function-local static, so it
 * is built on the first call and the same object is returned after that. Each step holds its own
 * copy of a layout. The assignments layout comes from one field builder in two variants: the
 * working one and the older exchange one.
 */
#include "core/tables/WorkingSchemas.h"

#include "core/model/ConditionCodes.h"

namespace vestrado {
namespace {

using dbf::CharField;
using dbf::FloatField;
using dbf::Int16Field;
using dbf::Int32Field;

// Width of the conditions field in the exchange layout only; the working tables use
// ConditionTextLimit instead.
constexpr int ExchangePrefSize = 80;
// A colour is a signed 32-bit Windows value: "-2147483648" takes eleven places.
constexpr int ColourDigits = 11;

// Gives each listed field an index under its own name: {"N", "ABREV"} yields index N on field N
// and index ABREV on field ABREV.
std::vector<dbf::IndexDef> FieldIndexes(std::initializer_list<const char*> names) {
  std::vector<dbf::IndexDef> out;
  for (const char* n : names) out.push_back({n, n});
  return out;
}

TableSchema MakeNomAsg() {
  return {"NomAsg.dbf",
          {Int16Field("N"), CharField("ABREV", 4), CharField("ABREV8", 8), CharField("NOMBRE", 40), Int16Field("POND"),
           CharField("COLORFUENT", ColourDigits), CharField("COLORFONDO", ColourDigits), Int16Field("ESTILOFOND")},
          FieldIndexes({"N", "ABREV", "ABREV8", "NOMBRE"})};
}

// Both variants have fifteen fields in the same order and differ only in the twelfth and the last.
// The twelfth is TIPOCON, one wide, in the exchange layout and NCONFLEX, three wide, in the
// working one.
std::vector<dbf::FieldDef> AsigFields(bool exchange) {
  return {Int16Field("N"),
          CharField("ASIG", 4),
          CharField("GRUP", 4),
          CharField("PROF", 4),
          CharField("AULA", 4),
          CharField("NALUM", 4),
          CharField("NHORAS", 3),
          CharField("SESI", 28),
          CharField("TIPO", 1),
          CharField("NCON", 3),
          CharField("SESICON", 28),
          exchange ? CharField("TIPOCON", 1) : CharField("NCONFLEX", 3),
          CharField("NIVELCON", 2),
          CharField("EDIFICIO", 1),
          // The exchange layout is the other products' and keeps their size.
          CharField("PREF", exchange ? ExchangePrefSize : ConditionTextLimit)};
}

TableSchema MakeProf() {
  return {"Prof",
          {Int16Field("N"), CharField("NOMBRE", 40), CharField("ABREV", 4), Int16Field("MAXHDIA"),
           Int16Field("MINHDIA"), CharField("DEPART", 40), CharField("PREF", ConditionTextLimit), CharField("CUAD1", 200),
           CharField("CUAD2", 200)},
          FieldIndexes({"N", "NOMBRE", "ABREV", "DEPART"})};
}

TableSchema MakeGrup() {
  TableSchema s{"Grup",
                {Int16Field("N"), CharField("ABREV", 4), CharField("TURNO", 1), CharField("NIVEL", 5),
                 CharField("CURSO", 3), CharField("GRUPO", 1), Int16Field("MAXALUM"), CharField("PREF", ConditionTextLimit),
                 CharField("CUAD1", 200), CharField("CUAD2", 200)},
                FieldIndexes({"N", "ABREV"})};
  // Besides the per-field indexes, one compound index orders groups by shift, level, course and
  // group letter together.
  s.indexes.push_back({"TNCG", "TURNO+NIVEL+CURSO+GRUPO"});
  return s;
}

TableSchema MakeAula() {
  return {"Aula",
          {Int16Field("N"), CharField("ABREV", 4), CharField("NOMBRE", 40), Int16Field("MAXALUM"),
           CharField("EDIFICIO", 1), CharField("PREF", ConditionTextLimit), CharField("CUAD1", 200), CharField("CUAD2", 200)},
          FieldIndexes({"N", "ABREV", "NOMBRE", "EDIFICIO"})};
}

TableSchema MakeAsigprof() {
  TableSchema s{"Asigprof", {Int16Field("N"), CharField("ASIG", 4), CharField("NIVEL", 5), CharField("CURSO", 3)},
                FieldIndexes({"N", "ASIG", "NIVEL", "CURSO"})};
  // Ten teacher slots follow the course, each a PR code paired with an NGR count: PR1, NGR1, PR2,
  // NGR2 and so on up to NGR10. That makes 24 fields in all.
  for (int i = 1; i <= 10; ++i) {
    s.fields.push_back(CharField("PR" + std::to_string(i), 4));
    s.fields.push_back(CharField("NGR" + std::to_string(i), 2));
  }
  return s;
}

}  // namespace

const TableSchema& NomAsgSchema() {
  static const TableSchema s = MakeNomAsg();
  return s;
}

const TableSchema& AsigSchema() {
  static const TableSchema s{"Asig", AsigFields(false),
                             FieldIndexes({"N", "ASIG", "GRUP", "PROF", "AULA", "NCON", "NCONFLEX", "EDIFICIO"})};
  return s;
}

const TableSchema& ImportAsigSchema() {
  static const TableSchema s{"Asig", AsigFields(true),
                             FieldIndexes({"N", "ASIG", "GRUP", "PROF", "AULA", "NCON", "EDIFICIO"})};
  return s;
}

const TableSchema& ProfSchema() {
  static const TableSchema s = MakeProf();
  return s;
}

const TableSchema& GrupSchema() {
  static const TableSchema s = MakeGrup();
  return s;
}

const TableSchema& AulaSchema() {
  static const TableSchema s = MakeAula();
  return s;
}

const TableSchema& ConexSchema() {
  static const TableSchema s{
      "Conex",
      {CharField("ABREV", 4), CharField("COLORFUENT", ColourDigits), CharField("COLORFONDO", ColourDigits), Int16Field("ESTILOFOND")},
      FieldIndexes({"ABREV"})};
  return s;
}

const TableSchema& ErroresSchema() {
  static const TableSchema s{
      "Errores", {CharField("TEXTO", 100), CharField("TABLA", 20), Int16Field("LINEA"), Int16Field("ITEM")}, {}};
  return s;
}

const TableSchema& AsigprofSchema() {
  static const TableSchema s = MakeAsigprof();
  return s;
}

const TableSchema& SolucSchema() {
  static const TableSchema s{"Soluc",
                             {CharField("ASIG", 4), CharField("PROF", 4), CharField("CODGRUPO", 4),
                              CharField("TURNO", 1), CharField("NIVEL", 5), CharField("CURSO", 3),
                              CharField("GRUPO", 1), CharField("AULA", 4), Int16Field("DIA"), FloatField("HORA"),
                              FloatField("SESIONES")},
                             FieldIndexes({"ASIG", "PROF"})};
  return s;
}

// Built anew on each call rather than kept static, because each of the eight lists needs its own
// creation name. The fields and indexes are the same for all of them.
TableSchema SessionListSchema(const std::string& creationName) {
  return {creationName,
          {Int16Field("POSICION"), Int16Field("NUM"), CharField("ASIG", 4), CharField("PROF", 4),
           CharField("PROFR", 4), CharField("GRUP", 4), CharField("GRUPR", 4), CharField("AULA", 4),
           CharField("AULAR", 4), CharField("SESION", 3), CharField("TIPO", 1), CharField("CON", 3),
           CharField("CONFLEX", 3), CharField("NIVELCON", 2), CharField("DIAHORA", 15)},
          FieldIndexes({"POSICION", "NUM", "ASIG", "PROF", "PROFR", "GRUP", "GRUPR", "AULA", "AULAR", "SESION",
                        "TIPO", "CON", "NIVELCON", "CONFLEX", "DIAHORA"})};
}

const TableSchema& TextocelSchema() {
  static const TableSchema s{"Textocel", {CharField("TEXTO", 25)}, FieldIndexes({"TEXTO"})};
  return s;
}

const TableSchema& DepartSchema() {
  static const TableSchema s{"Depart", {CharField("DEP", 40)}, FieldIndexes({"DEP"})};
  return s;
}

const TableSchema& IncidenSchema() {
  // Like NomAsg's, this creation name carries ".dbf" itself. NASIG is a 32-bit integer, unlike the
  // 16-bit N of the other tables.
  static const TableSchema s{"inciden.dbf", {Int32Field("NASIG"), CharField("TEXTO", 200)}, FieldIndexes({"NASIG"})};
  return s;
}

const std::vector<CreationStep>& CreationSteps() {
  // The lambda runs once, on the first call, and fills the steps in the order the start-up
  // follows. Each step first deletes its listed files, which are a table and its .mdx index where
  // both exist.
  static const std::vector<CreationStep> steps = [] {
    auto pair = [](const std::string& base) { return std::vector<std::string>{base + ".dbf", base + ".mdx"}; };
    std::vector<CreationStep> s;
    s.push_back({pair("nomasg"), true, NomAsgSchema(), ""});
    // The four tables of assignments, teachers, groups and rooms also get an empty staging twin;
    // asigtemp is the list the group wizard fills.
    s.push_back({pair("asig"), true, AsigSchema(), "asigtemp"});
    s.push_back({pair("prof"), true, ProfSchema(), "proftemp"});
    s.push_back({pair("grup"), true, GrupSchema(), "gruptemp"});
    s.push_back({pair("aula"), true, AulaSchema(), "aulatemp"});
    s.push_back({pair("conex"), true, ConexSchema(), ""});
    // The error list has no index file, so only its .dbf is deleted.
    s.push_back({{"errores.dbf"}, true, ErroresSchema(), ""});
    s.push_back({pair("asigprof"), true, AsigprofSchema(), ""});
    s.push_back({pair("soluc"), true, SolucSchema(), ""});
    for (const char* list : {"SinColoc", "Coloc", "Fijas", "Marcadas", "Reasig", "noprohib", "noprefer", "noalter"}) {
      s.push_back({pair(list), true, SessionListSchema(list), ""});
    }
    // celda.dbf is only removed: creates is false and the schema is left empty, so nothing is
    // built in its place.
    s.push_back({{"celda.dbf"}, false, {}, ""});
    s.push_back({pair("textocel"), true, TextocelSchema(), ""});
    s.push_back({pair("Depart"), true, DepartSchema(), ""});
    s.push_back({pair("inciden"), true, IncidenSchema(), ""});
    return s;
  }();
  return steps;
}

}  // namespace vestrado
