#pragma once
// Conversion between the Windows-1252 bytes that the model keeps and the
// QString that Qt shows.

#include <QString>
#include <string>
#include <string_view>

class QObject;

namespace vestrado {

QString FromAnsi(std::string_view text);
std::string ToAnsi(const QString& text);

// A label whose text the program computes while it runs (the busy room, the
// free rooms, a count): the translation of a window's static captions, at
// its opening or at a change of language, leaves that text alone.
void MarkRunTimeText(QObject& object);
bool IsRunTimeText(const QObject& object);

}  // namespace vestrado
