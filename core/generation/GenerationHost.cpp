/*
 * Builds the incident for a chosen pool teacher: the assignment number, with the session's text
 * set inside a fixed sentence.
 */
#include "core/generation/GenerationHost.h"

namespace vestrado {

Incident MakeIncident(std::int32_t assignment, std::string_view sessionText) {
  Incident incident;
  incident.NASIG = assignment;
  incident.TEXTO = "Compruebe en la soluci\xF3n si el profesor de la asignatura ";
  incident.TEXTO += sessionText;
  incident.TEXTO += " es correcto.";
  return incident;
}

}  // namespace vestrado
