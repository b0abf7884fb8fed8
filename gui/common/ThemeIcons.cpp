#include "gui/common/ThemeIcons.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace vestrado {
namespace {

bool ThemeInstalled(const QString& theme) {
  for (const QString& path : QIcon::themeSearchPaths()) {
    if (QFileInfo::exists(QDir(path).filePath(theme + QStringLiteral("/index.theme")))) return true;
  }
  return false;
}

bool NoTheme(const QString& name) { return name.isEmpty() || name == QLatin1String("hicolor"); }

}  // namespace

void UseDesktopIconTheme() {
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
    for (const QString& candidate : {plain, plain + QStringLiteral("-symbolic")}) {
      if (QIcon::hasThemeIcon(candidate)) return QIcon::fromTheme(candidate);
    }
  }
  if (fallback == QStyle::SP_CustomBase || QApplication::style() == nullptr) return {};
  return QApplication::style()->standardIcon(fallback);
}

}  // namespace vestrado
