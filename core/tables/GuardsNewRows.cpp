// Defaults of new rows, and the capacity limits of the subject-name,
// teacher, group and room tables.
#include <string>

#include "core/tables/Guards.h"
#include "core/tables/Transfer.h"

namespace vestrado {
namespace {

// The field of an assignment that names an entity of the kind.
const char* EntityField(EntityKind kind) {
  switch (kind) {
    case EntityKind::Teacher:
      return "PROF";
    case EntityKind::Group:
      return "GRUP";
    case EntityKind::Room:
      return "AULA";
  }
  return "";
}

std::string CurrentAbrev(dbf::Table& t) {
  const dbf::Field f = t.FindField("ABREV");
  return t.Active() && f.IsValid() ? f.AsString() : std::string();
}

void SetText(dbf::Table& t, const char* field, std::string_view value) {
  dbf::Field f = t.FindField(field);
  if (f.IsValid()) f.SetAsString(value);
}

void SetNumber(dbf::Table& t, const char* field, long long value) {
  dbf::Field f = t.FindField(field);
  if (f.IsValid()) f.SetAsInteger(value);
}

// Holds a table's views from repainting while it lives.
class ControlsHeld {
 public:
  explicit ControlsHeld(dbf::Table& t) : t_(t) { t_.DisableControls(); }
  ~ControlsHeld() { t_.EnableControls(); }
  ControlsHeld(const ControlsHeld&) = delete;
  ControlsHeld& operator=(const ControlsHeld&) = delete;

 private:
  dbf::Table& t_;
};

}  // namespace

void TableGuards::SubjectNameDefaults(dbf::Table& t) {
  SetNumber(t, "POND", 1);
  SetNumber(t, "N", dm_.NextNumber);
  SetNumber(t, "COLORFONDO", PaletteColour(dm_.NextNumber));
  SetNumber(t, "ESTILOFOND", 4);
  SetNumber(t, "COLORFUENT", 0);
}

void TableGuards::TablaNomAsgNewRecord(dbf::Table& t) {
  if (t.RecordCount() >= model_.SubjectNameCapacity) {
    t.First();  // drops the row being inserted
    return;
  }
  SubjectNameDefaults(t);
}

void TableGuards::TablaNomAsgPlNewRecord(dbf::Table& t) { SubjectNameDefaults(t); }

bool TableGuards::AssignmentsFull(dbf::Table& t) {
  // Counted over the whole file: the cursor may see only a filter's rows or
  // one teacher's, group's or room's.
  const auto data = t.Data();
  if (dm_.BulkInsert != 0 || !data || static_cast<int>(data->LiveCount()) < model_.AssignmentCapacity) return false;
  Refuse(t, AssignmentsFullText(ui_, model_.AssignmentCapacity), Caption::Attention);
  return true;
}

void TableGuards::TablaAsigNewRecord(dbf::Table& t) {
  if (AssignmentsFull(t)) return;
  SetNumber(t, "N", dm_.NextNumber);
}

void TableGuards::TablaAsigCurPlNewRecord(dbf::Table& t) {
  SetNumber(t, "N", dm_.NextNumber);
  dbf::Table& levels = dm_.TablaNivCurPl;
  const dbf::Field nivcur = levels.FindField("NIVCUR");
  SetText(t, "NIVCUR", levels.Active() && nivcur.IsValid() ? nivcur.AsString() : std::string());
}

void TableGuards::TablaAsigEstructNewRecord(dbf::Table& t) {
  if (AssignmentsFull(t)) return;
  ControlsHeld held(t);
  switch (frame_.ActivePage()) {
    case DataPage::Teachers:
      SetText(t, EntityField(EntityKind::Teacher), CurrentAbrev(dm_.TablaProf));
      break;
    case DataPage::Groups:
      SetText(t, EntityField(EntityKind::Group), CurrentAbrev(dm_.TablaGrup));
      break;
    case DataPage::Rooms:
      SetText(t, EntityField(EntityKind::Room), CurrentAbrev(dm_.TablaAula));
      break;
    case DataPage::Connections: {
      const bool flexible = frame_.FlexibleLabel() == ui_.LangText("SFlexible", "Flexible");
      SetText(t, flexible ? "NCONFLEX" : "NCON", CurrentAbrev(dm_.TablaConex));
      break;
    }
    default:
      break;
  }
}

void TableGuards::EntityNewRecord(dbf::Table& t, EntityKind kind) {
  const int rows = t.RecordCount();
  if (rows >= model_.EntityCapacityOf(kind)) {
    t.First();  // drops the row being inserted
    return;
  }
  const int n = (rows + 1) * 10;
  SetNumber(t, "N", n);
  SetText(t, "ABREV", std::to_string(n));
  if (kind == EntityKind::Teacher) {
    SetNumber(t, "MAXHDIA", model_.MaxHoursPerDay);
    SetNumber(t, "MINHDIA", model_.MinHoursPerDay);
  } else {
    SetNumber(t, "MAXALUM", 0);
  }
  const std::string free(200, '.');
  SetText(t, "CUAD1", free);
  SetText(t, "CUAD2", free);
  frame_.RefreshPreferenceEditor();
  // A row made in a grid exists with its defaults before anything is typed;
  // a fill sets the fields itself and posts.
  if (dm_.BulkInsert == 0) t.Post();
}

}  // namespace vestrado
