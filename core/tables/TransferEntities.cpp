// Fills and commits of the subject names, teachers, groups and rooms.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/base/FixedText.h"
#include "core/model/ConditionCodes.h"
#include "core/model/Lookups.h"
#include "core/tables/TransferRows.h"

namespace vestrado {
namespace {

using transfer::Get;
using transfer::GetInt;
using transfer::Put;
using transfer::PutInt;

// Each of the two grid fields holds this many cells.
constexpr int GridFieldCells = 200;

struct EntityTables {
  dbf::Table& table;
  dbf::Table& list;
};

EntityTables TablesOf(DataModule& dm, EntityKind kind) {
  switch (kind) {
    case EntityKind::Teacher:
      return {dm.TablaProf, dm.TablaProfList};
    case EntityKind::Group:
      return {dm.TablaGrup, dm.TablaGrupList};
    case EntityKind::Room:
      break;
  }
  return {dm.TablaAula, dm.TablaAulaList};
}

// The grid's cells of the current week into CUAD1 (the first 200) and CUAD2
// (the rest). An entity without a grid is shown free.
void PutGrid(dbf::Table& t, const Entity& e, int cells) {
  std::string all = e.HasGrids() ? std::string(e.grid.data(), static_cast<std::size_t>(cells))
                                 : std::string(static_cast<std::size_t>(cells), '.');
  const std::size_t first = std::min<std::size_t>(all.size(), GridFieldCells);
  Put(t, "CUAD1", all.substr(0, first));
  Put(t, "CUAD2", all.substr(first));
}

// Copies at most count cells of text into cells from start; cells past the
// end of the text become zero characters (the entity check reports them).
void CopyCells(std::vector<char>& grid, int start, int count, const std::string& text) {
  for (int k = 0; k < count; ++k) {
    grid[static_cast<std::size_t>(start + k)] = k < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(k)] : '\0';
  }
}

void ReadGrid(dbf::Table& t, Entity& e, int cells) {
  AllocateEntityGrids(e);
  CopyCells(e.grid, 0, std::min(cells, GridFieldCells), Get(t, "CUAD1"));
  if (cells > GridFieldCells) CopyCells(e.grid, GridFieldCells, cells - GridFieldCells, Get(t, "CUAD2"));
}

void PutEntity(dbf::Table& t, const Model& model, EntityKind kind, const Entity& e) {
  PutInt(t, "N", e.N);
  Put(t, "ABREV", FieldText(e.ABREV));
  switch (kind) {
    case EntityKind::Teacher:
      Put(t, "NOMBRE", FieldText(e.name));
      PutInt(t, "MAXHDIA", e.MAXHDIA());
      PutInt(t, "MINHDIA", e.MINHDIA());
      Put(t, "DEPART", FieldText(e.second));
      break;
    case EntityKind::Group:
      Put(t, "TURNO", FieldText(e.TURNO(), Entity::TurnoSize));
      Put(t, "NIVEL", FieldText(e.NIVEL(), Entity::NivelSize));
      Put(t, "CURSO", FieldText(e.CURSO(), Entity::CursoSize));
      Put(t, "GRUPO", FieldText(e.GRUPO(), Entity::GrupoSize));
      PutInt(t, "MAXALUM", e.MAXALUM());
      break;
    case EntityKind::Room:
      Put(t, "NOMBRE", FieldText(e.name));
      PutInt(t, "MAXALUM", e.MAXALUM());
      Put(t, "EDIFICIO", transfer::CharText(e.second[0]));
      break;
  }
  Put(t, "PREF", CodesToText(FieldText(e.PREF)));
  PutGrid(t, e, model.SlotCount());
}

void ReadEntity(dbf::Table& t, const Model& model, EntityKind kind, Entity& e) {
  e.N = static_cast<std::int16_t>(GetInt(t, "N"));
  SetField(e.ABREV, Get(t, "ABREV"));
  switch (kind) {
    case EntityKind::Teacher:
      SetField(e.name, Get(t, "NOMBRE"));
      SetField(e.second, Get(t, "DEPART"));
      e.SetMAXHDIA(static_cast<std::uint8_t>(GetInt(t, "MAXHDIA") & 0xFF));
      e.SetMINHDIA(static_cast<std::uint8_t>(GetInt(t, "MINHDIA") & 0xFF));
      break;
    case EntityKind::Group:
      std::memset(e.name, 0, sizeof e.name);
      SetField(e.TURNO(), Entity::TurnoSize, Get(t, "TURNO"));
      SetField(e.NIVEL(), Entity::NivelSize, Get(t, "NIVEL"));
      SetField(e.CURSO(), Entity::CursoSize, Get(t, "CURSO"));
      SetField(e.GRUPO(), Entity::GrupoSize, Get(t, "GRUPO"));
      e.SetMAXALUM(static_cast<std::int16_t>(GetInt(t, "MAXALUM")));
      break;
    case EntityKind::Room:
      std::memset(e.name, 0, sizeof e.name);
      SetField(e.name, Get(t, "NOMBRE"));
      SetField(e.second, Get(t, "EDIFICIO").substr(0, 1));
      e.SetMAXALUM(static_cast<std::int16_t>(GetInt(t, "MAXALUM")));
      break;
  }
  TextToCodes(model, Get(t, "PREF"), e.PREF);
  ReadGrid(t, e, model.SlotCount());
}

}  // namespace

bool FillSubjectNamesTable(TransferContext& ctx) {
  ctx.dm.TablaNomAsgList.Close();
  bool ok = true;
  {
    transfer::BulkFill fill(ctx, ctx.dm.TablaNomAsg);
    for (int i = 0; i < ctx.model.SubjectNameCount && fill.Ok(); ++i) {
      const SubjectName& s = ctx.model.SubjectNames[static_cast<std::size_t>(i)];
      fill.AddRow([&](dbf::Table& t) {
        PutInt(t, "N", i + 1);
        Put(t, "NOMBRE", FieldText(s.NOMBRE));
        Put(t, "ABREV", FieldText(s.ABREV));
        Put(t, "ABREV8", FieldText(s.ABREV8));
        PutInt(t, "POND", s.POND);
        PutInt(t, "COLORFONDO", s.COLORFONDO);
        PutInt(t, "COLORFUENT", s.COLORFUENT);
        PutInt(t, "ESTILOFOND", s.ESTILOFOND);
      });
    }
    ok = fill.Ok();
  }
  return ctx.dm.TablaNomAsgList.Open() && ok;
}

bool CommitSubjectNamesTable(TransferContext& ctx) {
  Model& m = ctx.model;
  int i = 0;
  bool ok = true;
  {
    transfer::CommitWalk walk(ctx, ctx.dm.TablaNomAsg);
    for (; walk.HasRow() && i < m.SubjectNameCapacity; walk.Next(), ++i) {
      dbf::Table& t = ctx.dm.TablaNomAsg;
      SubjectName& s = m.SubjectNames[static_cast<std::size_t>(i)];
      s = SubjectName{};
      SetField(s.NOMBRE, Get(t, "NOMBRE"));
      SetField(s.ABREV, Get(t, "ABREV"));
      SetField(s.ABREV8, Get(t, "ABREV8"));
      s.POND = static_cast<std::uint8_t>(GetInt(t, "POND") & 0xFF);
      s.COLORFONDO = GetInt(t, "COLORFONDO");
      s.COLORFUENT = GetInt(t, "COLORFUENT");
      s.ESTILOFOND = GetInt(t, "ESTILOFOND");
    }
    ok = walk.Clean();
    if (walk.Ok()) m.SubjectNameCount = i;
  }
  ctx.checks.SubjectNames();
  ctx.frame.ApplyErrorPaneRule();
  return ok;
}

bool FillEntityTable(TransferContext& ctx, EntityKind kind) {
  const EntityTables tables = TablesOf(ctx.dm, kind);
  tables.list.Close();
  // The solution windows' cursors on the file would lose their rows under them.
  ctx.frame.CloseSolutionFrameTables(kind);
  bool ok = true;
  {
    transfer::BulkFill fill(ctx, tables.table);
    const auto& list = ctx.model.EntitiesOf(kind);
    for (int i = 0; i < ctx.model.EntityCountOf(kind) && fill.Ok(); ++i) {
      fill.AddRow([&](dbf::Table& t) { PutEntity(t, ctx.model, kind, list[static_cast<std::size_t>(i)]); });
    }
    ok = fill.Ok();
  }
  ok = tables.list.Open() && ok;
  ctx.frame.ReopenSolutionFrameTables(kind);
  return ok;
}

namespace {

// The record slot of each row read while a solution names the records by
// slot: a row goes back to the record of its code; a row whose code no
// record has (a new row, a code changed) takes the first record left over,
// then the slots after the last record. Empty when rows are missing.
std::vector<int> StoredSlots(const Model& m, EntityKind kind, const std::vector<Entity>& rows) {
  const int count = m.EntityCountOf(kind);
  // Rows deleted under a solution (refused by the table guards) leave no
  // slot map that would keep the records together: the table's order holds.
  if (static_cast<int>(rows.size()) < count) return {};
  std::vector<int> slots(rows.size(), -1);
  std::vector<bool> taken(static_cast<std::size_t>(count), false);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int slot = FindEntity(m, kind, FieldText(rows[r].ABREV), -1);
    if (slot < 0 || slot >= count || taken[static_cast<std::size_t>(slot)]) continue;
    taken[static_cast<std::size_t>(slot)] = true;
    slots[r] = slot;
  }
  int next = 0;
  for (int& slot : slots) {
    if (slot >= 0) continue;
    while (next < count && taken[static_cast<std::size_t>(next)]) ++next;
    slot = next++;
  }
  return slots;
}

}  // namespace

bool CommitEntityTable(TransferContext& ctx, EntityKind kind) {
  Model& m = ctx.model;
  const EntityTables tables = TablesOf(ctx.dm, kind);
  auto& list = m.EntitiesOf(kind);
  std::vector<Entity> rows;
  bool ok = true;
  bool read = false;
  {
    transfer::CommitWalk walk(ctx, tables.table);
    for (; walk.HasRow() && static_cast<int>(rows.size()) < m.EntityCapacityOf(kind); walk.Next()) {
      rows.push_back(list[rows.size()]);
      ReadEntity(tables.table, m, kind, rows.back());
    }
    ok = walk.Clean();
    read = walk.Ok();
  }
  if (read) {
    // The table lists the rows by code. While a solution exists its
    // sessions and occupancies name the entities by record slot, so each
    // row goes back into the slot it came from; otherwise the model takes
    // the table's order.
    const std::vector<int> slots = m.SolutionExists ? StoredSlots(m, kind, rows) : std::vector<int>{};
    for (std::size_t r = 0; r < rows.size(); ++r) {
      Entity& target = list[slots.empty() ? r : static_cast<std::size_t>(slots[r])];
      // The occupancy belongs to the slot, whatever row comes into it; a
      // slot that never held an entity gets one with every half-hour free
      // (without it the entity would read as free under any session).
      rows[r].occupancy = target.occupancy;
      AllocateEntityGrids(rows[r]);
      rows[r].readMark = target.readMark;
      target = std::move(rows[r]);
    }
    m.EntityCountRef(kind) = static_cast<int>(rows.size());
  }
  ctx.checks.Entities(kind);
  ctx.frame.ApplyErrorPaneRule();
  return ok;
}

}  // namespace vestrado
