#pragma once
// The single entry of the generator: prepares the model and the incidents
// table, shows the generation window modally for the run of a mode word,
// and afterwards restores the frames, opens a solution frame when none is
// open and the data have no errors, and lists the incidents of the run.

#include <string_view>

namespace vestrado {

class GenerationShell;

// Mode words: "PonerTodas", "PonerNoColocadas", "PonerEditada",
// "PonerDesplazadas", "MoverNoCondic", "MoverMarcadas", "MoverEditada".
// False, doing nothing, for another word or while the shell has no engine.
bool RunGenerator(GenerationShell& shell, std::string_view modeWord);

}  // namespace vestrado
