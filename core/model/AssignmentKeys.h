#pragma once
// Assignment keys: every assignment's codes resolved to indices, its teacher
// pool row found and its session patterns decoded; then the member lists and
// grids of the connections.

namespace vestrado {

class Model;
class UserInterface;

// Most member assignments of one connection.
constexpr int ConnectionMemberLimit = 99;

// Builds keys, member lists and connection grids while AssignmentKeysStale
// is set (true at once otherwise). False after a message when a connection
// has too many members ("SDemasAsigConect"; the keys are cleared) or memory
// runs out ("MEMORIA INSUFICIENTE EN ASIGNACLAV 1" / "2").
bool AsignaClav(Model& model, UserInterface& ui);

}  // namespace vestrado
