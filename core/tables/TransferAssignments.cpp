// Fill and commit of the assignments table.
#include <cstdio>

#include "core/base/FixedText.h"
#include "core/model/AssignmentKeys.h"
#include "core/model/ConditionCodes.h"
#include "core/tables/TransferRows.h"

namespace vestrado {
namespace {

using transfer::Get;
using transfer::Put;
using transfer::PutInt;

// The number is padded to three digits, so 7 becomes "007", and any value outside 1..999 gives an
// empty cell.
std::string ConnectionText(int number) {
  if (number < 1 || number > 999) return {};
  char text[8];
  std::snprintf(text, sizeof text, "%03d", number);
  return text;
}

// A connection number as typed: empty, 0 or outside 1..999 is no
// connection; a valid number not in its three-digit form is written back to
// the row in that form.
std::int16_t ReadConnection(dbf::Table& t, const char* field) {
  long long n = 0;
  // Text that is empty or not a number, and any number outside 1..999, reads as no connection.
  if (!transfer::GetNumber(t, field, n) || n < 1 || n > 999) return static_cast<std::int16_t>(NoneIndex);
  const std::string shown = ConnectionText(static_cast<int>(n));
  // A cell typed as "7" reads as 7 and is rewritten as "007", while a cell that already reads
  // "007" is never edited. If the edit or post fails, the number is still returned.
  if (Get(t, field) != shown && t.Edit()) {
    Put(t, field, shown);
    if (!t.Post()) t.Cancel();
  }
  return static_cast<std::int16_t>(n);
}

void ClearAssignment(Assignment& a) {
  a = Assignment{};
  // The three connection fields use NoneIndex as their empty value, the same value that
  // ReadConnection returns for an empty cell.
  a.NCON = a.NCONFLEX = a.NIVELCON = static_cast<std::int16_t>(NoneIndex);
}

void PutAssignment(dbf::Table& t, int i, const Assignment& a) {
  // N is the slot plus one, so a slot the fill skips leaves a gap in the numbering.
  PutInt(t, "N", i + 1);
  Put(t, "ASIG", FieldText(a.ASIG));
  Put(t, "GRUP", FieldText(a.GRUP));
  Put(t, "PROF", FieldText(a.PROF));
  Put(t, "AULA", FieldText(a.AULA));
  Put(t, "EDIFICIO", transfer::CharText(a.EDIFICIO));
  // Zero students shows as an empty cell, and the commit reads an empty cell back as 0.
  Put(t, "NALUM", a.NALUM == 0 ? std::string() : std::to_string(a.NALUM));
  Put(t, "NHORAS", FieldText(a.NHORAS));
  Put(t, "SESI", FieldText(a.SESI));
  Put(t, "TIPO", transfer::CharText(a.TIPO));
  Put(t, "NCON", ConnectionText(a.NCON));
  Put(t, "NCONFLEX", ConnectionText(a.NCONFLEX));
  Put(t, "NIVELCON", a.NIVELCON >= 1 && a.NIVELCON <= 9 ? std::to_string(a.NIVELCON) : std::string());
  Put(t, "SESICON", FieldText(a.SESICON));
  // The stored codes are shown as text, and TextToCodes turns them back into codes on reading.
  Put(t, "PREF", CodesToText(FieldText(a.PREF)));
}

void ReadAssignment(dbf::Table& t, const Model& model, Assignment& a) {
  SetField(a.ASIG, Get(t, "ASIG"));
  SetField(a.GRUP, Get(t, "GRUP"));
  SetField(a.PROF, Get(t, "PROF"));
  SetField(a.AULA, Get(t, "AULA"));
  a.EDIFICIO = transfer::FirstChar(Get(t, "EDIFICIO"));
  long long n = 0;
  a.NALUM = static_cast<std::int16_t>(transfer::GetNumber(t, "NALUM", n) ? n : 0);
  SetField(a.NHORAS, Get(t, "NHORAS"));
  SetField(a.SESI, Get(t, "SESI"));
  a.TIPO = transfer::FirstChar(Get(t, "TIPO"));
  a.NCON = ReadConnection(t, "NCON");
  a.NCONFLEX = ReadConnection(t, "NCONFLEX");
  a.NIVELCON = static_cast<std::int16_t>(transfer::GetNumber(t, "NIVELCON", n) && n >= 1 && n <= 9 ? n : NoneIndex);
  SetField(a.SESICON, Get(t, "SESICON"));
  TextToCodes(model, Get(t, "PREF"), a.PREF);
}

// The assignments table's filter, set aside while a commit reads every row.
struct SetAsideFilter {
  // The filter's text, handler and flag are saved, then the handler and flag are turned off so
  // that First and Next visit every row.
  explicit SetAsideFilter(dbf::Table& t)
      : table(t), text(t.Filter()), handler(t.OnFilterRecord), filtered(t.Filtered()) {
    table.OnFilterRecord = nullptr;
    table.SetFiltered(false);
  }
  ~SetAsideFilter() {
    table.SetFilter(text);
    table.OnFilterRecord = handler;
    table.SetFiltered(filtered);
  }
  SetAsideFilter(const SetAsideFilter&) = delete;
  SetAsideFilter& operator=(const SetAsideFilter&) = delete;

  dbf::Table& table;
  std::string text;
  std::function<bool(dbf::Table&)> handler;
  bool filtered;
};

}  // namespace

bool FillAssignmentsTable(TransferContext& ctx) {
  DataModule& dm = ctx.dm;
  // The structure table is closed during the rewrite and reopened even when the fill failed,
  // because Open is evaluated before "&& ok".
  dm.TablaAsigEstruct.Close();
  bool ok = true;
  {
    transfer::BulkFill fill(ctx, dm.TablaAsig);
    for (int i = 0; i < ctx.model.AssignmentCount && fill.Ok(); ++i) {
      const Assignment& a = ctx.model.Assignments[static_cast<std::size_t>(i)];
      if (a.ASIG[0] == '\0') continue;  // leaves a gap in N
      fill.AddRow([&](dbf::Table& t) { PutAssignment(t, i, a); });
    }
    ok = fill.Ok();
  }
  ok = dm.TablaAsigEstruct.Open() && ok;
  ctx.frame.AssignmentsTableFilled();
  return ok;
}

std::string AssignmentsFullText(UserInterface& ui, int capacity) {
  return ui.LangText("SMaxAsignaturas", "Se ha alcanzado el m\xE1ximo de asignaturas:") + " " + std::to_string(capacity);
}

bool CommitAssignmentsTable(TransferContext& ctx) {
  DataModule& dm = ctx.dm;
  Model& m = ctx.model;
  dbf::Table& t = dm.TablaAsig;
  dm.TablaAsigEstruct.CheckBrowseMode();
  bool ok = true;
  {
    transfer::CommitWalk walk(ctx, t);
    if (walk.Ok()) {
      // Every slot up to the capacity is cleared first, so no earlier assignment survives past the
      // new count.
      for (int k = 0; k < m.AssignmentCapacity; ++k) ClearAssignment(m.Assignments[static_cast<std::size_t>(k)]);
      // This is declared after the walk, so it is destroyed first and the user's filter is back
      // before walk.Clean runs.
      SetAsideFilter filter(t);
      dm.TablaAsigEstruct.Close();
      int i = 0;
      // With a capacity of 3 and rows A, empty, B, C, D, the slots 0..2 get A, B and C. The empty
      // row takes no slot, and the loop stops with D as the current row, which is then counted as
      // a surplus of 1.
      for (t.First(); walk.HasRow() && i < m.AssignmentCapacity; walk.Next()) {
        Assignment& a = m.Assignments[static_cast<std::size_t>(i)];
        ClearAssignment(a);
        if (Get(t, "ASIG").empty()) continue;
        ReadAssignment(t, m, a);
        ++i;
      }
      // Rows past the capacity (the table guards refuse new ones; an
      // import may bring them) are said, never dropped unseen.
      int surplus = 0;
      // Only rows with a subject are counted.
      for (; walk.HasRow(); walk.Next()) surplus += Get(t, "ASIG").empty() ? 0 : 1;
      if (surplus > 0) {
        ctx.ui.Message(AssignmentsFullText(ctx.ui, m.AssignmentCapacity) + "\n" +
                           ctx.ui.LangText("SAsigNoGuardadas", "Asignaturas no salvadas:") + " " +
                           std::to_string(surplus),
                       Caption::Attention, Buttons::Ok);
      }
      m.AssignmentCount = i;
      // The keys are marked stale so that AsignaClav rebuilds them from the new rows.
      m.AssignmentKeysStale = true;
      AsignaClav(m, ctx.ui);
    }
    ok = walk.Clean();
  }
  // This runs even when the table could not be read, on whatever the model holds.
  AddMissingTeacherPools(m);
  ctx.checks.Assignments();
  ctx.frame.ApplyErrorPaneRule();
  return dm.TablaAsigEstruct.Open() && ok;
}

}  // namespace vestrado
