/*
 * Sets up Qt's icon theme lookup and hands out icons: UseDesktopIconTheme widens the search paths,
 * then picks a theme and a fallback among installed ones, which ThemeIcon then queries by name.
 * ShippedIcon and ProgramIcon read from the program's resources instead.
 */
#include "gui/common/ThemeIcons.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace vestrado {
namespace {

// Installed means some search path holds the theme's folder with an index.theme file.
bool ThemeInstalled(const QString& theme) {
  for (const QString& path : QIcon::themeSearchPaths()) {
    if (QFileInfo::exists(QDir(path).filePath(theme + QStringLiteral("/index.theme")))) return true;
  }
  return false;
}

// An empty name or hicolor counts as no theme, so one is still picked.
bool NoTheme(const QString& name) { return name.isEmpty() || name == QLatin1String("hicolor"); }

// The freedesktop icon folders: some platforms (a bare X server without a
// desktop, offscreen) give Qt none of them.
void AddFreedesktopSearchPaths() {
  QStringList paths = QIcon::themeSearchPaths();
  QStringList wanted{QDir::homePath() + QStringLiteral("/.icons")};
  const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
  wanted << dataHome + QStringLiteral("/icons");
  const QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
  for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    wanted << dir + QStringLiteral("/icons");
  }
  // Only existing folders not yet listed are added, and the paths are reset only then.
  bool changed = false;
  for (const QString& path : wanted) {
    if (!paths.contains(path) && QFileInfo(path).isDir()) {
      paths << path;
      changed = true;
    }
  }
  if (changed) QIcon::setThemeSearchPaths(paths);
}

}  // namespace

void UseDesktopIconTheme() {
  AddFreedesktopSearchPaths();
  // Without a desktop (a bare X server, a remote session) Qt finds no theme.
  if (NoTheme(QIcon::themeName())) {
    for (const char* theme : {"Tango", "Adwaita", "breeze", "oxygen"}) {
      if (ThemeInstalled(QString::fromLatin1(theme))) {
        QIcon::setThemeName(QString::fromLatin1(theme));
        break;
      }
    }
  }
  if (NoTheme(QIcon::fallbackThemeName())) {
    for (const char* theme : {"Tango", "Adwaita"}) {
      const QString name = QString::fromLatin1(theme);
      // The fallback never repeats the main theme: with Adwaita chosen and no Tango installed,
      // none is set.
      if (name != QIcon::themeName() && ThemeInstalled(name)) {
        QIcon::setFallbackThemeName(name);
        break;
      }
    }
  }
}

QIcon ThemeIcon(std::span<const char* const> names, QStyle::StandardPixmap fallback) {
  for (const char* name : names) {
    if (name == nullptr) continue;
    const QString plain = QString::fromLatin1(name);
    // Each name is tried plain, then with -symbolic, before the next.
    for (const QString& candidate : {plain, plain + QStringLiteral("-symbolic")}) {
      if (QIcon::hasThemeIcon(candidate)) return QIcon::fromTheme(candidate);
    }
  }
  // SP_CustomBase asks for no fallback; with no style none can be drawn; both give a null icon.
  if (fallback == QStyle::SP_CustomBase || QApplication::style() == nullptr) return {};
  return QApplication::style()->standardIcon(fallback);
}

QIcon ShippedIcon(const char* name) {
  return QIcon(QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg"));
}

QIcon ProgramIcon() { return ShippedIcon("vestrado"); }

}  // namespace vestrado
