// Wiring of the table handlers onto the data module's components.
#include "core/tables/Guards.h"

namespace vestrado {
namespace {

using Handler = void (TableGuards::*)(dbf::Table&);

// Each hook keeps its own shared copy of the guards pointer, so the TableGuards object lives while
// any table still holds one of these hooks and is destroyed once every such hook is cleared or
// replaced.
dbf::Table::Hook Bind(const std::shared_ptr<TableGuards>& guards, Handler handler) {
  return [guards, handler](dbf::Table& t) { ((*guards).*handler)(t); };
}

}  // namespace

void InstallTableGuards(DataModule& dm, Model& model, UserInterface& ui, DataFrameState& frame) {
  // A single guards object backs all sixteen hooks below, so every handler works through the same
  // module, model, interface and frame references given here.
  const auto g = std::make_shared<TableGuards>(dm, model, ui, frame);
  dm.TablaNomAsg.OnNewRecord = Bind(g, &TableGuards::TablaNomAsgNewRecord);
  dm.TablaNomAsgPl.OnNewRecord = Bind(g, &TableGuards::TablaNomAsgPlNewRecord);
  dm.TablaAsig.OnNewRecord = Bind(g, &TableGuards::TablaAsigNewRecord);
  dm.TablaAsigCurPl.OnNewRecord = Bind(g, &TableGuards::TablaAsigCurPlNewRecord);
  dm.TablaAsigEstruct.OnNewRecord = Bind(g, &TableGuards::TablaAsigEstructNewRecord);
  dm.TablaProf.OnNewRecord = Bind(g, &TableGuards::TablaProfNewRecord);
  dm.TablaGrup.OnNewRecord = Bind(g, &TableGuards::TablaGrupNewRecord);
  dm.TablaAula.OnNewRecord = Bind(g, &TableGuards::TablaAulaNewRecord);
  // Only TablaNomAsg gets a BeforeInsert hook; the entity tables guard deletions alone.
  dm.TablaNomAsg.BeforeInsert = Bind(g, &TableGuards::TablaNomAsgBeforeInsert);
  dm.TablaNomAsg.BeforeDelete = Bind(g, &TableGuards::TablaNomAsgBeforeDelete);
  dm.TablaProf.BeforeDelete = Bind(g, &TableGuards::TablaProfBeforeDelete);
  dm.TablaGrup.BeforeDelete = Bind(g, &TableGuards::TablaGrupBeforeDelete);
  dm.TablaAula.BeforeDelete = Bind(g, &TableGuards::TablaAulaBeforeDelete);
  dm.TablaNivCurPl.BeforePost = Bind(g, &TableGuards::TablaNivCurPlBeforePost);
  dm.TablaNomAsgPl.BeforePost = Bind(g, &TableGuards::TablaNomAsgPlBeforePost);
  dm.TablaAsigCurPl.BeforePost = Bind(g, &TableGuards::TablaAsigCurPlBeforePost);
}

// Clears exactly the sixteen hooks the install set: eight OnNewRecord, TablaNomAsg's BeforeInsert,
// four BeforeDelete and three BeforePost. Dropping the last hook releases the guards object.
void RemoveTableGuards(DataModule& dm) {
  for (dbf::Table* t : {&dm.TablaNomAsg, &dm.TablaNomAsgPl, &dm.TablaAsig, &dm.TablaAsigCurPl,
                        &dm.TablaAsigEstruct, &dm.TablaProf, &dm.TablaGrup, &dm.TablaAula}) {
    t->OnNewRecord = nullptr;
  }
  dm.TablaNomAsg.BeforeInsert = nullptr;
  for (dbf::Table* t : {&dm.TablaNomAsg, &dm.TablaProf, &dm.TablaGrup, &dm.TablaAula}) t->BeforeDelete = nullptr;
  for (dbf::Table* t : {&dm.TablaNivCurPl, &dm.TablaNomAsgPl, &dm.TablaAsigCurPl}) t->BeforePost = nullptr;
}

}  // namespace vestrado
