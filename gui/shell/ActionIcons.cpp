/*
 * Maps the object name of a menu item or speed button to an icon. A static table groups the names
 * that share an icon with up to two freedesktop theme names and a style pixmap to fall back on.
 * One entry also has an icon shipped with the program. ActionIcon scans the table in order and
 * builds the icon of the first entry that lists the name; names not in the table get a null QIcon.
 */
#include "gui/shell/ActionIcons.h"

#include <QStyle>
#include <iterator>

#include "gui/common/ThemeIcons.h"

namespace vestrado {
namespace {

struct IconSpec {
  // Unused slots are null because aggregate initialisation zero-fills them, and the lookup skips
  // them.
  const char* items[5];  // the items that show the icon
  // An entry with a single theme name leaves the second slot null.
  const char* names[2];  // freedesktop names, first found wins
  QStyle::StandardPixmap fallback;
  // Only the filter entry sets this; every other entry leaves it null and goes straight to the
  // theme with its style fallback.
  const char* shipped = nullptr;  // the program's own icon, before the style's
};

// Returns the static table and writes its entry count through count; the table is initialised
// once, on the first call.
const IconSpec* Specs(std::size_t& count) {
  static const IconSpec specs[] = {
      {{"SpeedButton4", "SpeedButton1", "SpeedButton15", "MNuevosdatos0", "MNuevosDatos"},
       {"document-new"},
       QStyle::SP_FileIcon},
      {{"SpeedButton8", "SpeedButton2", "SpeedButton16", "MAbrirDatos0", "MAbrirDatos"},
       {"document-open"},
       QStyle::SP_DialogOpenButton},
      {{"SpeedButton3", "SpeedButton17", "MSalvarDatos"}, {"document-save"}, QStyle::SP_DialogSaveButton},
      {{"MSalvarDatosComo"}, {"document-save-as"}, QStyle::SP_DialogSaveButton},
      {{"SpeedButton5", "SpeedButton18", "MNuevaSol"}, {"appointment-new", "window-new"}, QStyle::SP_FileDialogNewFolder},
      {{"SpeedButton6", "SpeedButton19", "MAbrirSol"}, {"x-office-calendar", "folder-open"}, QStyle::SP_DirOpenIcon},
      {{"SpeedButton7", "SpeedButton20", "MSalvarSol"}, {"media-floppy", "document-save"}, QStyle::SP_DriveFDIcon},
      {{"SpeedButton9", "SpeedButton22", "MImprimir0", "MImprimir"}, {"document-print"}, QStyle::SP_ComputerIcon},
      {{"SpeedButtonCorta", "MCortar"}, {"edit-cut"}, QStyle::SP_DialogDiscardButton},
      {{"SpeedButtonCopia", "MCopiar", "SpeedButtonCopiaClip"}, {"edit-copy"}, QStyle::SP_FileDialogContentsView},
      {{"SpeedButtonPega", "MPegar"}, {"edit-paste"}, QStyle::SP_DialogApplyButton},
      {{"MBorrar"}, {"edit-delete"}, QStyle::SP_TrashIcon},
      {{"MInsertar"}, {"list-add"}, QStyle::SP_CustomBase},
      {{"MSuprimirLinea"}, {"list-remove"}, QStyle::SP_CustomBase},
      {{"MRecuperarLinea"}, {"edit-undo"}, QStyle::SP_CustomBase},
      {{"SpeedButtonPref"}, {"preferences-system", "preferences-other"}, QStyle::SP_FileDialogDetailedView},
      // Buscar: the magnifier; Filtrar: a funnel.
      {{"SpeedButtonBusca", "MBuscar"}, {"edit-find", "system-search"}, QStyle::SP_FileDialogContentsView},
      {{"SpeedButtonFiltro", "MFiltro"}, {"view-filter", "funnel"}, QStyle::SP_CustomBase, "filtrar"},
      {{"SpeedButtonEditar"}, {"document-edit", "accessories-text-editor"}, QStyle::SP_FileDialogInfoView},
      {{"SpeedButtonQuitar"}, {"list-remove"}, QStyle::SP_ArrowUp},
      {{"SpeedButtonPoner"}, {"list-add"}, QStyle::SP_ArrowDown},
      {{"SpeedButtonFijar"}, {"object-locked", "system-lock-screen"}, QStyle::SP_DialogYesButton},
      {{"SpeedButtonfijartodo"}, {"emblem-readonly", "changes-prevent"}, QStyle::SP_DialogApplyButton},
      {{"SpeedButtonFijarhorario"}, {"x-office-spreadsheet", "emblem-system"}, QStyle::SP_FileDialogDetailedView},
      {{"SpeedButtonMarcar"}, {"emblem-important"}, QStyle::SP_MessageBoxWarning},
      {{"SpeedButtonMarcartodo"}, {"emblem-favorite", "starred"}, QStyle::SP_MessageBoxInformation},
      {{"SpeedButtonPermutar"}, {"view-refresh", "object-rotate-right"}, QStyle::SP_BrowserReload},
      {{"SpeedButtonIntercambiar"}, {"mail-send-receive", "go-jump"}, QStyle::SP_ArrowRight},
      {{"SpeedButtonConfCelda"}, {"preferences-desktop", "document-properties"}, QStyle::SP_FileDialogDetailedView},
      {{"MSalir", "MSalir1"}, {"application-exit", "system-log-out"}, QStyle::SP_DialogCloseButton},
      {{"MParametrosGenerales"}, {"document-properties"}, QStyle::SP_CustomBase},
      {{"MPonerTodas"}, {"media-playback-start"}, QStyle::SP_MediaPlay},
      {{"MFuente0", "MFuente"}, {"preferences-desktop-font"}, QStyle::SP_CustomBase},
      {{"MCambioIdioma0", "MCambioIdioma"}, {"preferences-desktop-locale"}, QStyle::SP_CustomBase},
      {{"MCopiaSeguridad0", "MCopiaSeguridad"}, {"drive-harddisk"}, QStyle::SP_DriveHDIcon},
      {{"MContenidos0", "MContenidos"}, {"help-contents", "help-browser"}, QStyle::SP_DialogHelpButton},
      {{"MComoUsarAyuda0", "MComoUsar"}, {"help-faq", "help-browser"}, QStyle::SP_DialogHelpButton},
      {{"MAcercaDe0", "MAcercaDe"}, {"help-about"}, QStyle::SP_MessageBoxInformation},
  };
  // std::size takes the entry count from the array itself, so adding an entry needs no other
  // change.
  count = std::size(specs);
  return specs;
}

}  // namespace

QIcon ActionIcon(const QString& name) {
  std::size_t count = 0;
  const IconSpec* specs = Specs(count);
  for (std::size_t i = 0; i < count; ++i) {
    for (const char* item : specs[i].items) {
      // The comparison is exact and case-sensitive, so names such as SpeedButtonfijartodo must
      // match as written.
      if (item == nullptr || name != QLatin1String(item)) continue;
      if (specs[i].shipped != nullptr) {
        // The theme is tried first without a style fallback, so a themed icon still wins; the
        // shipped icon is used only when this lookup gives a null icon.
        const QIcon themed = ThemeIcon(specs[i].names);
        return themed.isNull() ? ShippedIcon(specs[i].shipped) : themed;
      }
      // Otherwise the theme names are tried with the entry's style pixmap as the fallback.
      return ThemeIcon(specs[i].names, specs[i].fallback);
    }
  }
  return {};
}

}  // namespace vestrado
