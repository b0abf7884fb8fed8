#include "core/editing/DragMove.h"

#include <algorithm>

#include "core/editing/ChangeUnderWay.h"
#include "core/editing/EditingHost.h"
#include "core/editing/ManualEditing.h"
#include "core/editing/PlacementReport.h"
#include "core/editing/RingJournal.h"
#include "core/generation/SessionGeometry.h"
#include "core/model/Combinations.h"
#include "core/model/FreeTextAtCell.h"
#include "core/model/Placement.h"

namespace vestrado {

DragOrigin DragOriginAt(const Model& model, EntityKind kind, int entity, int day, int slot) {
  DragOrigin origin;
  origin.day = day;
  origin.slot = slot;
  origin.entity = entity;
  origin.session = SessionAtCell(model, kind, entity, day, slot);
  origin.freeText = FreeTextAtCell(model, day, slot, kind, entity);
  return origin;
}

int DropAtCell(Model& model, EditingHost& host, EntityKind kind, const DragOrigin& origin, int day, int slot) {
  if (day == origin.day && slot == origin.slot) return -1;
  if (origin.session < 0 && origin.freeText < 0) return -1;
  ResetCombinations(model, 1);
  int ringStart = -1;
  RingSnapshot before;
  if (origin.session >= 0) {
    // The move list shows the ring leaving its earliest start.
    int earliest = -1, first = origin.session;
    ForEachRingMember(model, origin.session, [&](int m) {
      const int start = model.SessionAt(m)->startSlot;
      if (start >= 0 && (earliest < 0 || start < earliest)) earliest = start;
      first = std::min(first, m);
      return true;
    });
    AppendMove(MoveList(model), first, -1, earliest);
    // Where PlaceRing puts the ring back: not every member need start at
    // the earliest slot, nor hold the pressed entity's cell there.
    ringStart = RingStartSlot(model, origin.session);
    before = RingSnapshot(model, origin.session);
  }
  // The drag picks the ring or text up before the report asks: until it is
  // put down, the timetable as it was has it at its origin.
  const bool wasModified = model.SolutionModified;
  const FreeText text = origin.freeText >= 0 ? *model.FreeTextAt(origin.freeText) : FreeText{};
  const ChangeUnderWay pickUp(host, [&](Model& m) {
    if (origin.session >= 0) {
      before.Restore(m);
      if (ringStart >= 0) PlaceRing(m, origin.session, ringStart);
    } else {
      *m.FreeTextAt(origin.freeText) = text;
    }
  });
  RemoveAtCell(model, host.Ui(), kind, origin.entity, origin.day, origin.slot);
  const int result = PlaceAtCell(model, host, day, slot);
  if (result == ReportNoPoner) {
    if (origin.session >= 0) {
      // Back exactly as it stood: fixed or marked again, with the rooms and
      // teachers it had chosen, at its own start slot.
      before.Restore(model);
      if (ringStart >= 0 && !PlaceRing(model, origin.session, ringStart)) {
        // Cannot happen while the origin cells stay free; should it, the
        // ring stays picked up and the user is told, never lost unseen.
        UserInterface& ui = host.Ui();
        SetCurrentSession(model, ui, origin.session);
        ui.Message(ui.LangText("SNoVuelve", "La sesi\xF3n no ha podido volver a su sitio: queda sin colocar."),
                   Caption::Attention, Buttons::Ok);
        return result;
      }
      model.CurrentSession = -1;
      SetCurrentSession(model, host.Ui(), -1);
      model.SolutionModified = wasModified;
    } else if (origin.freeText >= 0 && model.Editing.FreeTextPending()) {
      const int record = AllocateFreeText(model);
      if (record >= 0) {
        *model.FreeTextAt(record) = model.Editing.PendingFreeText;
        model.FreeTextAt(record)->slot = static_cast<std::int16_t>(origin.day * model.SlotsPerDay() + origin.slot);
        SetPendingFreeText(model, host.Ui(), record);
        model.SolutionModified = wasModified;
      }
    }
  }
  return result;
}

}  // namespace vestrado
