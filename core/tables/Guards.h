#pragma once
// The handlers that the data module's tables run on their events, whoever
// inserts, posts or deletes a row (the data window's grids, its fills from
// the model, the wizards, the template window): new rows get their defaults,
// the subject-name, teacher, group and room tables keep within the model's
// capacities, teachers, groups and rooms in use or under a solution cannot be
// deleted, and the template tables keep their keys unique. A refusal aborts
// the operation silently (after the handler's own message, if any).

#include <memory>

#include "core/base/UserInterface.h"
#include "core/dbf/Table.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "core/tables/TransferFrame.h"

namespace vestrado {

class TableGuards {
 public:
  TableGuards(DataModule& dm, Model& model, UserInterface& ui, DataFrameState& frame)
      : dm_(dm), model_(model), ui_(ui), frame_(frame) {}

  // New rows.
  void TablaNomAsgNewRecord(dbf::Table& t);
  void TablaNomAsgPlNewRecord(dbf::Table& t);
  void TablaAsigNewRecord(dbf::Table& t);
  void TablaAsigCurPlNewRecord(dbf::Table& t);
  void TablaAsigEstructNewRecord(dbf::Table& t);
  void TablaProfNewRecord(dbf::Table& t) { EntityNewRecord(t, EntityKind::Teacher); }
  void TablaGrupNewRecord(dbf::Table& t) { EntityNewRecord(t, EntityKind::Group); }
  void TablaAulaNewRecord(dbf::Table& t) { EntityNewRecord(t, EntityKind::Room); }

  // The subject names keep their order while a solution names them by place.
  void TablaNomAsgBeforeInsert(dbf::Table& t) { SubjectOrderGuard(t); }
  void TablaNomAsgBeforeDelete(dbf::Table& t) { SubjectOrderGuard(t); }

  // Deletions.
  void TablaProfBeforeDelete(dbf::Table& t) { EntityBeforeDelete(t, EntityKind::Teacher); }
  void TablaGrupBeforeDelete(dbf::Table& t) { EntityBeforeDelete(t, EntityKind::Group); }
  void TablaAulaBeforeDelete(dbf::Table& t) { EntityBeforeDelete(t, EntityKind::Room); }

  // Posts of the template tables.
  void TablaNivCurPlBeforePost(dbf::Table& t);
  void TablaNomAsgPlBeforePost(dbf::Table& t);
  void TablaAsigCurPlBeforePost(dbf::Table& t);

 private:
  void EntityNewRecord(dbf::Table& t, EntityKind kind);
  void EntityBeforeDelete(dbf::Table& t, EntityKind kind);
  void SubjectOrderGuard(dbf::Table& t);
  // True, after the message, when the assignments are at their capacity.
  bool AssignmentsFull(dbf::Table& t);
  void SubjectNameDefaults(dbf::Table& t);
  void Refuse(dbf::Table& t, const std::string& text, Caption caption);

  DataModule& dm_;
  Model& model_;
  UserInterface& ui_;
  DataFrameState& frame_;
};

// Sets the handlers on the data module's tables. The model, the user
// interface and the frame state are held by reference until the handlers are
// removed or installed again: the caller keeps them alive meanwhile.
void InstallTableGuards(DataModule& dm, Model& model, UserInterface& ui, DataFrameState& frame);
// Clears every handler InstallTableGuards set.
void RemoveTableGuards(DataModule& dm);

}  // namespace vestrado
