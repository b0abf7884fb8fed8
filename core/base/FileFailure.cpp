/*
 * Builds the messages shown when a file cannot be read or written. SystemReasonText turns an error
 * number into a phrase looked up through ui.LangText, with Spanish default words. WithReason joins
 * the caller's message, the path and a "Motivo:" line carrying that phrase. The public helpers
 * choose the message key and whether the failure was a read or a write. The numbered texts go
 * through SafeFormat, with the default format passed beside the looked-up one.
 */
#include "core/base/FileFailure.h"

#include <cerrno>

#include "core/base/AtomicFile.h"
#include "core/base/SafeFormat.h"

namespace vestrado {

std::string SystemReasonText(const UserInterface& ui, int error, bool reading) {
  // This is checked before the switch, which would otherwise call a read refused by EACCES or
  // EPERM a read-only folder.
  if (reading && (error == EACCES || error == EPERM)) return ui.LangText("SSinPermisoLeer", "sin permiso para leerlo");
  switch (error) {
    // No error gives an empty reason, and WithReason then leaves out the whole "Motivo:" line.
    case 0:
      return {};
    case ENOSPC:
      return ui.LangText("SDiscoLleno", "disco lleno");
    case EDQUOT:
      return ui.LangText("SCuotaAgotada", "cuota de disco agotada");
    case EROFS:
    case EACCES:
    case EPERM:
      return ui.LangText("SCarpetaSoloLectura", "carpeta de solo lectura");
    case ENOENT:
    case ENOTDIR:
      return ui.LangText("SNoExiste", "no existe el archivo o la carpeta");
    case EISDIR:
      return ui.LangText("SEsCarpeta", "es una carpeta");
    case ENAMETOOLONG:
      return ui.LangText("SNombreLargo", "nombre demasiado largo");
    case EIO:
      return ui.LangText("SErrorDisco", "error de lectura o escritura del disco");
    default: {
      static constexpr char fallback[] = "error del sistema n.\xBA %d";
      return SafeFormat(ui.LangText("SErrorSistema", fallback), fallback, {static_cast<long long>(error)});
    }
  }
}

// The reading flag keeps its default of false, so EACCES and EPERM give the read-only folder
// phrase here.
std::string SystemReasonText(int error) { return SystemReasonText(SilentUserInterface{}, error); }

std::string ReasonSuffix(int error) { return error != 0 ? ": " + SystemReasonText(error) : std::string(); }

namespace {

std::string WithReason(const UserInterface& ui, const std::string& message, const std::string& path, int error,
                       bool reading) {
  std::string text = message;
  if (!path.empty()) text += "\n" + path;
  // Only for a write refused by EACCES or EPERM, and only when there is a path and IsReadOnlyFile
  // reports it: the reason then names the file instead of its folder.
  const bool readOnlyFile = !reading && (error == EACCES || error == EPERM) && !path.empty() && IsReadOnlyFile(path);
  const std::string reason = readOnlyFile ? ui.LangText("SArchivoSoloLectura", "archivo de solo lectura")
                                          : SystemReasonText(ui, error, reading);
  // With the default words, OpenFailureText for "/d/a.dat" and ENOENT gives three lines:
  // "Imposible abrir archivo.", "/d/a.dat" and "Motivo: no existe el archivo o la carpeta.".
  if (!reason.empty()) text += "\n" + ui.LangText("SMotivo", "Motivo:") + " " + reason + ".";
  return text;
}

}  // namespace

std::string FailureText(const UserInterface& ui, const std::string& message, const std::string& path, int error) {
  return WithReason(ui, message, path, error, false);
}

std::string WriteFailureText(const UserInterface& ui, const std::string& path, int error) {
  return FailureText(ui, ui.LangText("SDatosNoGrabados", "No se han salvado los datos."), path, error);
}

std::string OpenFailureText(const UserInterface& ui, const std::string& path, int error) {
  return WithReason(ui, ui.LangText("SImposibleAbrir", "Imposible abrir archivo."), path, error, true);
}

std::string RefusedFileText(const UserInterface& ui, const std::string& path, const std::string& reason) {
  std::string text = ui.LangText("SArchivNoComp", "Archivo incompatible.");
  if (!path.empty()) text += "\n" + path;
  if (!reason.empty()) text += "\n" + reason;
  return text;
}

std::string LengthMismatchText(const UserInterface& ui, long long difference) {
  // Plus or minus one takes the singular phrase before the numbered formats are tried.
  if (difference == 1) return ui.LangText("SUnByteDeMas", "El archivo tiene 1 byte de m\xE1s.");
  if (difference == -1) return ui.LangText("SUnByteDeMenos", "El archivo tiene 1 byte de menos.");
  static constexpr char more[] = "El archivo tiene %d bytes de m\xE1s.";
  static constexpr char fewer[] = "El archivo tiene %d bytes de menos.";
  // A difference of 0 also falls here and reads as 0 bytes more. A negative difference such as -5
  // is printed as 5 with the "de menos" text.
  if (difference >= 0) return SafeFormat(ui.LangText("SBytesDeMas", more), more, {difference});
  return SafeFormat(ui.LangText("SBytesDeMenos", fewer), fewer, {-difference});
}

std::string UnknownVersionText(const UserInterface& ui, char version) {
  static constexpr char fallback[] = "Versi\xF3n desconocida: %s";
  const auto code = static_cast<unsigned char>(version);
  std::string shown(1, version);
  // Control bytes such as 0x07 are shown as "0x07", because the raw byte would print nothing
  // visible. Bytes of 0x80 and above are shown as they are.
  if (code < 0x20 || code == 0x7F) {
    static constexpr char digits[] = "0123456789ABCDEF";
    shown = std::string("0x") + digits[code >> 4] + digits[code & 0xF];
  }
  return SafeFormat(ui.LangText("SArchivVersion", fallback), fallback, {shown});
}

}  // namespace vestrado
