#pragma once
// Conversion between the Windows-1252 bytes that the model keeps and the
// QString that Qt shows.

#include <QString>
#include <string>
#include <string_view>

namespace vestrado {

QString FromAnsi(std::string_view text);
std::string ToAnsi(const QString& text);

}  // namespace vestrado
