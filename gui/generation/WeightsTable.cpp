/*
 * Defines the dbf table of generation weight profiles and moves data in and out of it. It reads
 * the current row's weights, clamped to the allowed range, writes a list of profiles into a newly
 * created table, and supplies the default profiles. The reader and writer look fields up by the
 * names declared in WeightsTableFields, so a rename must be made in all three places.
 */
#include "gui/generation/WeightsTable.h"

#include <algorithm>

namespace vestrado {

std::vector<dbf::FieldDef> WeightsTableFields() {
  return {dbf::CharField("DESCRIP", WeightsDescriptionLength), dbf::Int16Field("HUECOS"),
          dbf::Int16Field("PROHIB"),    dbf::Int16Field("PREFER"),
          dbf::Int16Field("ALTER"),     dbf::Int16Field("PONDER")};
}

GenerationWeights WeightsOfCurrentRow(dbf::Table& table) {
  GenerationWeights w;
  // An inactive or empty table returns a default-constructed GenerationWeights.
  if (!table.Active() || table.IsEmpty()) return w;
  const auto value = [&table](const char* name) {
    const dbf::Field field = table.FindField(name);
    // A missing field reads as 0, and a present one is clamped to MinWeight..MaxWeight. A stored
    // value above MaxWeight, for example, becomes MaxWeight.
    return field.IsValid() ? std::clamp(field.AsInteger(), MinWeight, MaxWeight) : 0;
  };
  w.HUECOS = value("HUECOS");
  w.PROHIB = value("PROHIB");
  w.PREFER = value("PREFER");
  w.PONDER = value("PONDER");
  w.ALTER = value("ALTER");
  return w;
}

bool WriteWeightsTable(dbf::Database& database, const std::vector<WeightProfile>& profiles) {
  // The write runs in order: create the table, open it, then append each profile. It returns false
  // at the first step that fails.
  if (!database.CreateTable(WeightsTableName, WeightsTableFields())) return false;
  dbf::Table table(&database, WeightsTableName);
  if (!table.Open()) return false;
  for (const WeightProfile& p : profiles) {
    const bool ok = table.Append() && table.FieldByName("DESCRIP").SetAsString(p.description) &&
                    table.FieldByName("HUECOS").SetAsInteger(p.weights.HUECOS) &&
                    table.FieldByName("PROHIB").SetAsInteger(p.weights.PROHIB) &&
                    table.FieldByName("PREFER").SetAsInteger(p.weights.PREFER) &&
                    table.FieldByName("ALTER").SetAsInteger(p.weights.ALTER) &&
                    table.FieldByName("PONDER").SetAsInteger(p.weights.PONDER) && table.Post();
    if (!ok) return false;
  }
  table.Close();
  return true;
}

// Five profiles, each a description plus five weights, written by WriteWeightsTable in this order.
std::vector<WeightProfile> ShippedWeightProfiles() {
  // Weight order: HUECOS, PROHIB, PREFER, PONDER, ALTER.
  return {
      {"Equilibrada: todas las condiciones pesan igual", {50, 50, 50, 50, 50}},
      {"Pocos huecos en los horarios de los profesores", {100, 40, 20, 20, 20}},
      {"Respetar prohibiciones y preferencias de los profesores", {30, 100, 80, 20, 20}},
      {"Respetar ponderaci\xF3n y alternancia de las asignaturas", {30, 40, 20, 100, 80}},
      {"Solo huecos", {100, 0, 0, 0, 0}},
  };
}

}  // namespace vestrado
