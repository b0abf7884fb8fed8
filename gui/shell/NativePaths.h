#pragma once
// The model keeps file paths as the file system's own bytes (UTF-8 here),
// while the texts it shows are Windows-1252: conversions for the windows.

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <string>

#include "gui/common/Text.h"

namespace vestrado {

// A path chosen in a dialog, as the model keeps it.
inline std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A path (or part of one) of the model, to show: the file system's UTF-8,
// or Windows-1252 for a path that is no UTF-8 (one typed into an old file).
inline QString ShownPath(const std::string& path) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString shown = utf8(QByteArray::fromStdString(path));
  return utf8.hasError() ? FromAnsi(path) : shown;
}

// A path (or part of one) of the model, to put into a Windows-1252 message.
inline std::string AnsiPath(const std::string& path) { return ToAnsi(ShownPath(path)); }

}  // namespace vestrado
