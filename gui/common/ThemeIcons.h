#pragma once
// Icons from the desktop's icon theme by their freedesktop names, falling
// back to the style's standard icons; the program's own icon and the few
// command icons that themes lack are shipped with the program.

#include <QIcon>
#include <QStyle>
#include <initializer_list>
#include <span>

namespace vestrado {

// Chooses the icon themes once at start: the desktop's own when it has one,
// otherwise the first installed of a few common themes; an installed
// full-colour theme fills in the names that the first one lacks.
void UseDesktopIconTheme();

// The theme's icon of the first of the names that the theme has (each also
// tried as its "-symbolic" variant), else the style's standard icon
// (QStyle::SP_CustomBase for none: then a null icon).
// Null entries of names are skipped.
QIcon ThemeIcon(std::span<const char* const> names, QStyle::StandardPixmap fallback = QStyle::SP_CustomBase);
inline QIcon ThemeIcon(std::initializer_list<const char*> names,
                       QStyle::StandardPixmap fallback = QStyle::SP_CustomBase) {
  return ThemeIcon(std::span<const char* const>(names.begin(), names.size()), fallback);
}
inline QIcon ThemeIcon(const char* name, QStyle::StandardPixmap fallback = QStyle::SP_CustomBase) {
  return ThemeIcon({name}, fallback);
}

// The program's icon, shown by every window.
QIcon ProgramIcon();

// An icon shipped with the program (resources/icons/<name>.svg).
QIcon ShippedIcon(const char* name);

}  // namespace vestrado
