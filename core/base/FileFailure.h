#pragma once
// What the user is told when a file cannot be written or read: the system's
// reason in the user's words, the file and what it means for the data.

#include <string>

#include "core/base/UserInterface.h"

namespace vestrado {

// The system's reason for an error number, in the language file's words
// ("disco lleno", "carpeta de solo lectura", ...); empty for 0. A file that
// may not be read is said to be so, not its folder read-only.
std::string SystemReasonText(const UserInterface& ui, int error, bool reading = false);

// The same in the program's own Spanish words, for the code that has no
// user interface at hand.
std::string SystemReasonText(int error);
// ": " and that reason, or "" when the system gave none (0).
std::string ReasonSuffix(int error);

// The text, the path and, when the system gave one, its reason.
std::string FailureText(const UserInterface& ui, const std::string& text, const std::string& path, int error);

// "No se han salvado los datos." with the path and, when the system gave
// one, its reason: the message of a writer that failed.
std::string WriteFailureText(const UserInterface& ui, const std::string& path, int error);

// "Imposible abrir archivo." with the path and the system's reason.
std::string OpenFailureText(const UserInterface& ui, const std::string& path, int error);

// "Archivo incompatible." with the path and the reason of the refusal.
std::string RefusedFileText(const UserInterface& ui, const std::string& path, const std::string& reason);

// The reason of a file whose length is not what its header announces:
// "El archivo tiene N bytes de más." for a positive difference (the file is
// longer), "... de menos." for a negative one ("1 byte" for one).
std::string LengthMismatchText(const UserInterface& ui, long long difference);

// "Versión desconocida: X", the letter shown as its code when it is no
// printable character.
std::string UnknownVersionText(const UserInterface& ui, char version);

}  // namespace vestrado
