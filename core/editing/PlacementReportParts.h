#pragma once
// The pieces of the placement report's analysis: moves, the lines of the
// cell checks, of fixed sessions in the way, of covered free texts and of
// the rings to displace.

#include <string>

#include "core/editing/PlacementReport.h"

namespace vestrado::report {

// The group, teacher and room whose free texts a placement covers.
struct Entities {
  int group = NoneIndex;
  int teacher = NoneIndex;
  int room = NoneIndex;
};

std::string Cut(const std::string& text, std::size_t length);
std::string Code(const Model& model, EntityKind kind, int index);
bool AssignmentPlaced(const Model& model, int assignment);

// Appends a move to the move list; when it is full, a line says so and the
// result is false (the change is then refused, never made half recorded).
bool AddMove(Model& model, PlacementReport& report, int session, int newSlot, int oldSlot);

// "Es necesario desplazar una sesión fija: (...)" for session.
void FixedLine(const Model& model, UserInterface& ui, PlacementReport& report, int session);
// The fixed or locked sessions that stand in the way of member at slot.
void FixedInTheWay(const Model& model, UserInterface& ui, PlacementReport& report, int member, int slot);

// The warning line of a cell check; false for CellOk.
bool SessionCellLine(const Model& model, UserInterface& ui, PlacementReport& report, int member, int code);
bool FreeTextCellLine(UserInterface& ui, PlacementReport& report, int code, const FreeText& text);

Entities EntitiesOfText(const Model& model, const FreeText& text);
// The used free texts in [from, to) of the entities: a line and a move each,
// and each noted in the host's ReportedFreeTexts; true when there was one.
bool CoveredFreeTexts(Model& model, EditingHost& host, PlacementReport& report, int from, int to,
                      const Entities& entities);
// The rings of the first 20 entries: a move each and their lines; true when
// there was one. A full move list raises blocking.
bool DisplacedRings(Model& model, UserInterface& ui, PlacementReport& report, const DisplacementList& list,
                    bool freeText, bool& blocking);

}  // namespace vestrado::report
